#include "app/cell_sizes.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace {

// A live drag shows a new text at each move: enough for every cell of a few tables.
constexpr qsizetype kRemembered = 4096;

}  // namespace

QSize TRememberedSizes::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.font != font_ || sizes_.size() >= kRemembered) {
        sizes_.clear();
        font_ = option.font;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto known = sizes_.constFind(text);
    if (known != sizes_.constEnd())
        return *known;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(text, size);
    return size;
}

TFittedColumns::TFittedColumns(QTableView& table) : QObject(&table), table_(table)
{
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.installEventFilter(this);
    Fit();
}

void TFittedColumns::Fit()
{
    QHeaderView& header = *table_.horizontalHeader();
    const QAbstractItemView& view = table_;  // where the cells' width is asked for
    for (int c = 0; c < header.count(); ++c) {
        const int width = std::clamp(std::max(view.sizeHintForColumn(c), header.sectionSizeHint(c)),
                                     header.minimumSectionSize(), header.maximumSectionSize());
        if (header.sectionSize(c) != width)
            header.resizeSection(c, width);
    }
}

bool TFittedColumns::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::StyleChange: Fit(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
