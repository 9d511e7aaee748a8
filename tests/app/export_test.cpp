/*
 * Triggers the export items of the menu and compares the files they write with what the export
 * functions return for the same state. The dialog's answers are queued before an item is
 * triggered, and the request it made is read afterwards from dialogs.files. The PNG test compares
 * the two sizes pixel by pixel, and the last test covers a cancelled dialog and two ways a write
 * can fail.
 */
#include "file_limit.h"
#include "model/export.h"
#include "picture/picture.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using Export = TWindowFixture;

// Each item asks for a file of its kind and writes there what zentrix-cli export would.
TEST_F(Export, EachItemWritesItsFileThroughTheSaveDialog)
{
    // The poles lie 108 pixels either side of row 144, the real axis, and so form a conjugate
    // pair.
    Hold(WithRoots({{108, 252}, {108, 36}}, {{72, 144}}));
    // Slot 1 holds a different system, so a text export that took the wrong one would not match.
    // Only the SVG is made from the whole state.
    TSystem slot = WithRoots({{72, 144}});
    slot.CalcGetOutput(1);
    ShowSlot(1, slot);
    const TSystem& current = state.System[0];
    const struct {
        int id;
        const char* pattern;
        std::string text;  // empty: a picture, checked below
    } cases[] = {
        {CM_EXPORTCSV, "*.csv", ResponsesCsv(current)},
        {CM_EXPORTJSON, "*.json", ResponsesJson(current, 1)},
        {CM_EXPORTPYTHON, "*.py", TransferFunctionCode(current, TCodeKind::PythonControl)},
        {CM_EXPORTSCIPY, "*.py", TransferFunctionCode(current, TCodeKind::Scipy)},
        {CM_EXPORTMATLAB, "*.m", TransferFunctionCode(current, TCodeKind::Matlab)},
        {CM_EXPORTLATEX, "*.tex", TransferFunctionCode(current, TCodeKind::Latex)},
        {CM_EXPORTSVG, "*.svg", PanesSvg(state)},
    };
    for (const auto& c : cases) {
        // Typed without an extension, the name gets the format's.
        const QString typed = Path(QStringLiteral("out%1").arg(c.id));
        // The name carries the item's id, which keeps the two .py exports from sharing a file.
        dialogs.fileAnswers.push_back(typed);
        window.MenuAction(c.id)->trigger();
        ASSERT_FALSE(dialogs.files.empty());
        EXPECT_EQ(dialogs.files.back().pattern, c.pattern);
        EXPECT_EQ(dialogs.files.back().kind, TFileRequest::Save);
        EXPECT_FALSE(QFile::exists(typed));
        // mid(1) drops the star, so "*.csv" adds ".csv" to the typed name.
        EXPECT_EQ(ReadText(typed + QString(c.pattern).mid(1)), c.text) << c.pattern;
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(document.FileName()) << "an export names no document";
}

TEST_F(Export, PngAtTwiceTheSizeMakesEachPixelATwoByTwoBlock)
{
    Hold(WithRoots({{108, 252}, {108, 36}}));
    dialogs.fileAnswers = {Path("one.png"), Path("two.png")};
    window.MenuAction(CM_EXPORTPNG)->trigger();
    window.MenuAction(CM_EXPORTPNG2X)->trigger();
    const QImage one(Path("one.png")), two(Path("two.png"));
    // QImage's comparison also looks at the pixel format, and a loaded PNG need not be RGB32.
    EXPECT_EQ(one.convertToFormat(QImage::Format_RGB32), PanesImage(state));
    ASSERT_EQ(two.size(), one.size() * 2);
    // A sample of the pixels is enough: (3, 7), for example, must fill (6, 14), (7, 14), (6, 15)
    // and (7, 15).
    for (int y = 0; y < one.height(); y += 7) {
        for (int x = 0; x < one.width(); x += 3) {
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                ASSERT_EQ(two.pixel(2 * x + d.x(), 2 * y + d.y()), one.pixel(x, y))
                    << x << "," << y;
        }
    }
}

TEST_F(Export, CancelWritesNothingAndAFailedWriteSaysSo)
{
    // No answer is queued, which stands for the user cancelling the dialog.
    window.MenuAction(CM_EXPORTLATEX)->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    const QString missing = Path("missing/dir/h.tex");
    dialogs.fileAnswers.push_back(missing);
    window.MenuAction(CM_EXPORTLATEX)->trigger();
    ExpectOneMessage(dialogs, "Cannot save file\n\n" + missing + ": No such file or directory");

    dialogs.messages.clear();
    dialogs.fileAnswers.push_back(Path("full.png"));
    {
        // The limit holds for the whole process, so the block ends it before anything else is
        // written. The picture needs more than 100 bytes, so its write fails partway.
        const TFileSizeLimit fullDisk(100);
        window.MenuAction(CM_EXPORTPNG)->trigger();
    }
    ExpectOneMessage(dialogs, "Cannot save file\n\n" + Path("full.png") + ": File too large");
    // The failed write must not leave a truncated picture behind.
    EXPECT_FALSE(QFile::exists(Path("full.png")));
}

}  // namespace
