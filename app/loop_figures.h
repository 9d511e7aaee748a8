#pragma once

#include <QLabel>

class TDocument;

// The closed loop's step figures under the System window's metrics while View › Closed loop is
// on: T = L / (1 + L) of the current system L, through the exact engine. Hidden otherwise.
class TClosedLoopFigures : public QLabel {
    Q_OBJECT
public:
    TClosedLoopFigures(QWidget* parent, const TDocument& document);

private:
    void Refresh();

    const TDocument& document_;
};
