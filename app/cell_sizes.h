#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

// Draws cells as the standard delegate does and remembers each text's size: a table whose
// columns fit their contents measures every cell of a column at each change, though most
// texts are those it measured before. The cells it serves differ in nothing but their text.
class TRememberedSizes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont font_;  // what the sizes were measured in
};
