#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QTableView;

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

// Keeps each column of a table as wide as its header and cells need, as a header that resizes
// to its contents does, and touches the header only when a width changes: such a header lays
// itself out and repaints at every change of a cell, though the widths seldom move. What a
// header's text needs is measured once for each text, font and style.
class TFittedColumns : public QObject {
public:
    explicit TFittedColumns(QTableView& table);

    // After the cells or the header's texts changed.
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int HeaderHint(int column);

    QTableView& table_;
    QHash<QString, int> headerHints_;
};
