#include "app/mainwin.h"
#include "cli_fixture.h"
#include "model/files.h"
#include "panes/phase_plot.h"
#include "picture/picture.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

using Render = TCliFixture;

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Load(const std::string& path)
{
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// The same state in the window and on the command line gives the same pixels.
TEST_F(Render, PanesMatchTheWindowsOwnPainting)
{
    const std::string current = WriteSystem("sys.ztx", {{100, 100}, {200, 144}}, {{50, 144}});
    WriteSystem("1.dat", {{72, 144}});
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TZentrixWindow window;
    window.DoInputImpulse();
    window.DoRecall(1);
    TSystem read;
    ASSERT_EQ(ReadSystemFile(current, read).text.outcome, TReadReport::Complete);
    window.OpenFile(current);
    window.DoScaleDb();
    QDir::setCurrent(previous);

    struct Pane {
        const char* name;
        QWidget* widget;
    } panes[] = {{"splane", window.SplaneWindow()},
                 {"magnitude", window.Scope1Window()},
                 {"time", window.Scope2Window()}};
    const std::vector<std::string> common = {"render",      current, "--slot",
                                             Path("1.dat"), "--db",  "--impulse"};
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.name);
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--pane", pane.name, "-o", Path(std::string(pane.name) + ".png")});
        const TResult result = Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Load(Path(std::string(pane.name) + ".png")), Grab(pane.widget));
    }

    std::vector<std::string> args = common;
    args.insert(args.end(), {"-o", Path("all.png")});
    ASSERT_EQ(Run(args).status, 0);
    const QImage all = Load(Path("all.png"));
    ASSERT_EQ(all.size(), QSize(kClientWidth, kClientHeight));
    for (const Pane& pane : panes)
        EXPECT_EQ(all.copy(pane.widget->geometry()), Grab(pane.widget)) << pane.name;
    const QImage client = Grab(window.centralWidget());
    for (int x = 0; x < kClientWidth; ++x)
        ASSERT_EQ(all.pixel(x, 22), client.pixel(x, 22)) << x;  // frames and grey between panes
}

// The phase plot of the current system and a slot, as the phase window paints it.
TEST_F(Render, PhasePaneIsThePhasePlot)
{
    const std::string current = WriteSystem("sys.ztx", {{108, 36}}, {{100, 144}});
    const std::string slot = WriteSystem("1.dat", {{72, 144}});
    const TResult result =
        Run({"render", current, "--slot", slot, "--pane", "phase", "-o", Path("phase.png")});
    ASSERT_EQ(result.status, 0) << result.err;

    TZentrixState state;
    ASSERT_FALSE(ReadWholeSystem(current, state.System[0]));
    ASSERT_FALSE(ReadWholeSystem(slot, state.System[1]));
    state.Overlay[1] = 1;
    state.Loaded[1] = true;
    QImage expected(kPhasePictureSize, QImage::Format_RGB32);
    QPainter painter(&expected);
    PaintPhasePlot(painter, expected.rect(), state, {});
    painter.end();
    EXPECT_EQ(Load(Path("phase.png")), expected);
}

// The locus drawn as the window draws it, and only when asked for.
TEST_F(Render, LocusIsTheWindowsOwnDrawing)
{
    const std::string current = WriteSystem("sys.ztx", {{126, 144}, {54, 144}});
    const TResult plain = Run({"render", current, "--pane", "splane", "-o", Path("plain.png")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const TResult result =
        Run({"render", current, "--pane", "splane", "--locus", "-o", Path("locus.png")});
    ASSERT_EQ(result.status, 0) << result.err;

    TZentrixWindow window;
    window.OpenFile(current);
    EXPECT_EQ(Load(Path("plain.png")), Grab(window.SplaneWindow()));
    TLoopView loop;
    loop.locus = true;
    window.Document().SetLoopView(loop);
    const QImage locus = Load(Path("locus.png"));
    EXPECT_EQ(locus, Grab(window.SplaneWindow()));
    int pixels = 0;
    for (int y = 0; y < locus.height(); ++y)
        for (int x = 0; x < locus.width(); ++x)
            pixels += locus.pixel(x, y) == kLocusColor.rgb();
    EXPECT_GT(pixels, 100);
}

}  // namespace
