// One pointer move over the magnitude pane with the readouts on: the status bar's text, the
// hairline and the lines from jw to the roots, painted as the window paints them.
#include "app/mainwin.h"
#include "paint_support.h"
#include "resources/commands.h"
#include "scopes/scope1.h"
#include "splane/splane.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

void HoverOverTheMagnitude(benchmark::State& bench)
{
    EnsureApplication();
    TZentrixWindow window;
    for (const auto& [x, y] : {std::pair{60, 60}, std::pair{120, 100}, std::pair{200, 40}}) {
        window.DoPole();
        window.SplaneWindow()->WMLButtonDown(int16_t(x), int16_t(y));
        window.DoZero();
        window.SplaneWindow()->WMLButtonDown(int16_t(x + 20), int16_t(y + 30));
    }
    window.MenuAction(CM_VIEWREADOUTS)->trigger();  // off at first: on
    window.show();
    QCoreApplication::processEvents();
    QWidget& pane = *window.Scope1Window();
    int step = 0;
    for (auto _ : bench) {
        const QPointF at(20 + step++ % 350, 80);
        QMouseEvent move(QEvent::MouseMove, at, pane.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&pane, &move);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(HoverOverTheMagnitude)->Unit(benchmark::kMicrosecond);

}  // namespace
