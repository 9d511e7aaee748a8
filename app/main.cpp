#include "app/arguments.h"
#include "app/mainwin.h"
#include "zentrix/version.h"

#include <csignal>
#include <iostream>

namespace {

std::vector<std::string> Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace

int main(int argc, char** argv)
{
    // Help and version need no display, so they are answered before Qt connects to one.
    switch (ParseCommandLine(Arguments(argc, argv)).action) {
    case TCommandLine::Help: std::cout << UsageText(); return 0;
    case TCommandLine::Version: std::cout << "zentrix " ZENTRIX_VERSION "\n"; return 0;
    default: break;
    }
    // Beyond the file size limit a write fails with EFBIG and its temporary is removed.
    std::signal(SIGXFSZ, SIG_IGN);
    // The application takes its own options (-platform, -display, ...) out of argv.
    TMainApp app(argc, argv);
    const TCommandLine line = ParseCommandLine(Arguments(argc, argv));
    if (line.action == TCommandLine::Usage) {
        std::cerr << "zentrix: " << line.error << "\n" << UsageText();
        return 2;
    }
    return app.Run(line.file);
}
