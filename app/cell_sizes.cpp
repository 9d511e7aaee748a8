/*
 * Spares repeated text measuring in tables whose columns are fitted to their contents. Fit takes
 * the wider of the cells' and the header's hints for each column, and both kinds of hint can come
 * from a hash keyed by text. Since the key holds nothing but the text, each hash is emptied when
 * the font changes.
 */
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
    // A full hash is emptied whole and fills again from the cells measured next, so it holds at
    // most 4096 texts.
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
    // In Fixed mode neither the header nor the user resizes a section, which leaves the widths to
    // Fit.
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.installEventFilter(this);
    Fit();
}

void TFittedColumns::Fit()
{
    QHeaderView& header = *table_.horizontalHeader();
    // QTableView makes sizeHintForColumn protected; it is public in the base class, hence the base
    // reference.
    const QAbstractItemView& view = table_;  // where the cells' width is asked for
    const int least = header.minimumSectionSize(), most = header.maximumSectionSize();
    for (int c = 0; c < header.count(); ++c) {
        const int width =
            std::clamp(std::max(view.sizeHintForColumn(c), HeaderHint(c)), least, most);
        if (header.sectionSize(c) != width)
            header.resizeSection(c, width);
    }
}

int TFittedColumns::HeaderHint(int column)
{
    const QHeaderView& header = *table_.horizontalHeader();
    const QString text = header.model()->headerData(column, Qt::Horizontal).toString();
    const auto known = headerHints_.constFind(text);
    if (known != headerHints_.constEnd())
        return *known;
    return *headerHints_.insert(text, header.sectionSizeHint(column));
}

bool TFittedColumns::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The hints must go before Fit runs, or it would use widths measured in the old font or style.
    if (type == QEvent::FontChange || type == QEvent::StyleChange)
        headerHints_.clear();
    if (type == QEvent::Show || type == QEvent::FontChange || type == QEvent::StyleChange)
        Fit();
    return QObject::eventFilter(watched, event);
}
