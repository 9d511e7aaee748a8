#include "cli/offscreen.h"

#include <cstdio>
#include <cstdlib>

// The offscreen platform needs no display. Qt's own notices about the environment would only
// clutter a script's error output.
std::unique_ptr<QGuiApplication> OffscreenApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtFatalMsg)
            return;
        std::fprintf(stderr, "zentrix-cli: %s\n", qPrintable(text));
        std::abort();
    });
    static int argc = 1;
    static char name[] = "zentrix-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
