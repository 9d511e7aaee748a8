/*
 * Takes one system through the program from end to end: typed into the System window, saved,
 * cleared, opened again, then read from the metrics table, the phase curve and the exported code.
 * It is a single test because each stage works on what the stage before left in the document. The
 * expected figures are independent of the program's own calculations, except for the exported
 * text, which is compared with the generator's result.
 */
#include "app/system_window.h"
#include "model/export.h"
#include "state/derived.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using ExactWorkflow = TWindowFixture;

// 10 / (s (s + 5)(s + 7)), entered in the System window, saved, opened again and read back.
// The figures were printed once by scipy.signal.freqs (the phase unwrapped from 0.1 rad/s).
TEST_F(ExactWorkflow, AnExactSystemEnteredInTheSystemWindowComesBackFromItsFile)
{
    window.MenuAction(CM_VIEWSYSTEM)->trigger();
    TSystemWindow& system = *window.SystemWindow();
    // These are Qt object names. findChild returns null for an unknown one and static_cast checks
    // no type, so both must match the System window.
    const auto part = [&](const char* name) {
        return system.findChild<QWidget*>(QString::fromLatin1(name));
    };
    for (const char* pole : {"0", "-5", "-7"}) {
        static_cast<QLineEdit*>(part("addSigma"))->setText(pole);
        QTest::mouseClick(static_cast<QPushButton*>(part("add")), Qt::LeftButton);
    }
    auto* gain = static_cast<QLineEdit*>(part("gain"));
    gain->setText("10");
    // setText does not emit editingFinished, so the signal is sent by hand to make the window take
    // the gain.
    emit gain->editingFinished();

    dialogs.fileAnswers = {Path("plant.ztx")};
    window.DoFileSaveAs();
    window.DoFileNew();
    // If the old system were still here, the check after opening could pass without the file being
    // read.
    ASSERT_EQ(document.Exact(), TExactSystem{});
    dialogs.fileAnswers = {Path("plant.ztx")};
    window.DoFileOpen();
    const TExactSystem plant{10, {{0, 0}, {-5, 0}, {-7, 0}}, {}};
    EXPECT_EQ(document.Exact(), plant);
    EXPECT_EQ(gain->text(), "10");
    EXPECT_EQ(window.windowTitle(), "Zentrix - plant.ztx");
    EXPECT_TRUE(dialogs.messages.empty());

    auto* metrics = static_cast<QTableWidget*>(part("metrics"));
    // Row 8 by hand: 10 / (0.1 * sqrt(25.01) * sqrt(49.01)) is about 2.856. The single pole at the
    // origin makes the system marginally stable.
    const struct {
        int row;
        const char* text;
    } figures[] = {
        {0, "marginally stable"},
        {1, "infinite"},
        {2, "—"},
        {8, "2.856"},  // |H(j0.1)| = 2.8562801576526784
        {9, "0.1 rad/s"},
        {10, "—"},
    };
    for (const auto& f : figures)
        EXPECT_EQ(metrics->item(f.row, 0)->text(), QString::fromUtf8(f.text)) << f.row;

    // The Phase window's readout at the pointer.
    const struct {
        // At 0.1 the phase is -90 - atan(0.1 / 5) - atan(0.1 / 7), about -91.964. At 10 it passes
        // -180, so a wrapped result of about +151.557 would fail.
        double omega, degrees;
    } phases[] = {{0.1, -91.96421829986372}, {1, -109.44003482817621}, {10, -208.44292862436337}};
    const TSource source = PhaseSourceOf(state, 0);
    const TPhaseResponse curve = PhaseOfSource(source);
    for (const auto& p : phases)
        EXPECT_NEAR(PhaseOfSourceAt(source, curve, p.omega).phaseDeg, p.degrees, 1e-9) << p.omega;

    dialogs.fileAnswers = {Path("plant.py")};
    window.DoFileExport(CM_EXPORTSCIPY);
    const std::string code = ReadText(Path("plant.py"));
    EXPECT_EQ(code, TransferFunctionCode(plant, TCodeKind::Scipy));
    EXPECT_NE(code.find("gain = 10\n"), std::string::npos);
}

}  // namespace
