#pragma once

#include "app/state.h"

#include <QWidget>

class TScope1Window : public QWidget {
public:
    TScope1Window(QWidget* parent, const TZentrixState& state);

    static QString GetClassName() { return QStringLiteral("Scope1"); }

private:
    const TZentrixState& state_;
};
