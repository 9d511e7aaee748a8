#include "cli/cli.h"
#include "cli/options.h"
#include "model/files.h"
#include "panes/frame.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"
#include "state/state.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

// The panes exactly as the window paints them; "all" sets them on the grey client area.
QImage Render(const TZentrixState& state, const std::string& pane)
{
    struct Pane {
        const char* name;
        QRect place;
        TPanePaint paint;
    };
    const Pane panes[] = {
        {"splane", kSplaneRect, [&](TDC& dc) { PaintSplane(dc, state); }},
        {"magnitude", kScope1Rect, [&](TDC& dc) { PaintScope1(dc, state); }},
        {"time", kScope2Rect, [&](TDC& dc) { PaintScope2(dc, state); }},
    };
    for (const Pane& p : panes) {
        if (pane == p.name)
            return PaintImage(p.place.size(), p.paint);
    }
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    image.fill(kWindowGrey);
    QPainter painter(&image);
    {
        TDC dc(painter);
        PaintFrames(dc);
    }
    for (const Pane& p : panes)
        PaintOnWhite(painter, p.place, p.paint);
    return image;
}

const char kHelp[] =
    "usage: zentrix-cli render FILE [--slot FILE]... [--db] [--impulse|--step] -o OUT.png\n"
    "                          [--pane splane|magnitude|time|all]\n"
    "Draws the panes of the window for the system in FILE (recomputed; default input:\n"
    "step) with up to four slot files overlaid as stored, on a linear or (--db) decibel\n"
    "magnitude axis, and writes a PNG. 'all' (the default) draws the three panes at their\n"
    "places on the grey client area.\n";

}  // namespace

int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    std::string file, output, pane = "all";
    std::vector<std::string> slotFiles;
    int16_t showStep = 1, scaleLinear = 1;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(FlagOption("--db", [&scaleLinear] { scaleLinear = 0; }));
    options.push_back({"--slot", true, [&](const std::string& slot) {
                           if (slotFiles.size() == 4)
                               return Unexpected("--slot", ": at most four slots");
                           slotFiles.push_back(slot);
                           return std::string();
                       }});
    options.push_back(ValueOption("-o", output));
    options.push_back(ValueOption("--pane", pane, {"splane", "magnitude", "time", "all"}));
    if (const int status = ParseArgs("render", args, options, &file, err))
        return status;
    if (file.empty() || output.empty()) {
        err << "zentrix-cli render: expected a FILE and -o OUT.png (try --help)\n";
        return kExitUsage;
    }

    // Fonts need a GUI application; the offscreen platform needs no display. Qt's own
    // notices about the environment would only clutter a script's error output.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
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
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    auto state = std::make_unique<TZentrixState>();
    std::optional<TSystem> current = ReadCompleteSystem(file, err);
    if (!current)
        return kExitBadFile;
    state->System[0] = *current;
    state->ShowStep = showStep;
    state->ScaleLinear = scaleLinear;
    state->System[0].CalcGetOutput(showStep);
    for (size_t n = 0; n < slotFiles.size(); ++n) {
        std::optional<TSystem> slot = ReadCompleteSystem(slotFiles[n], err);
        if (!slot)
            return kExitBadFile;
        state->System[n + 1] = *slot;
        state->Overlay[n + 1] = 1;
    }
    state->LoadBitmaps();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!Render(*state, pane).save(&buffer, "PNG")) {
        err << "zentrix-cli render: cannot encode the picture as PNG\n";
        return kExitBadFile;
    }
    const std::string_view bytes(png.constData(), size_t(png.size()));
    if (const TFileWrite write = WriteFileSafely(output, bytes); !write) {
        err << "zentrix-cli render: cannot write " << output << ": " << write.reason << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}
