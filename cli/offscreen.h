#pragma once

#include <QGuiApplication>
#include <memory>

// The GUI application that fonts and pictures need, on the offscreen platform, unless one
// runs already (then null).
std::unique_ptr<QGuiApplication> OffscreenApplication();
