#pragma once

#include "app/state.h"

#include <QWidget>

class TScope2Window : public QWidget {
public:
    TScope2Window(QWidget* parent, const TZentrixState& state);

    static QString GetClassName() { return QStringLiteral("Scope2"); }

private:
    const TZentrixState& state_;
};
