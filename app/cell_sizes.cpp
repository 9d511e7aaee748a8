#include "app/cell_sizes.h"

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
