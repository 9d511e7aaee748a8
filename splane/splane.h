#pragma once

#include "app/state.h"

#include <QWidget>
#include <cstdint>

// The s-plane pane: shows the current system and the shown slots, edits System[0].
class TSplaneWindow : public QWidget {
    Q_OBJECT
public:
    TSplaneWindow(QWidget* parent, TZentrixState& state);

    static QString GetClassName() { return QStringLiteral("Splane"); }

    void DoPole();
    void DoZero();

signals:
    // Sent at the end of every edit; the main window recomputes and repaints.
    void UpdateMessage();

private:
    TZentrixState& state_;
};
