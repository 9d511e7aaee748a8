/*
 * Drives the gain field by keyboard against a real document and checks both directions: the field
 * follows the document's gain, previews and undo included, and a number entered with Return
 * becomes one step of the history. Text that is no usable gain leaves document, field and history
 * alone and is reported through the Refused signal.
 */
#include "app/gain_field.h"
#include "support/scripted_dialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GainField : public testing::Test {
protected:
    void SetUp() override
    {
        // One pole at -1 and a gain of 2, the value the tests expect the field to go back to.
        document.EditExact(QStringLiteral("Set up"), {2, {-1}, {}});
        TLoopView loop;
        // The field shows only beside the locus, so without this the wait for its exposure below
        // would fail.
        loop.locus = true;
        document.SetLoopView(loop);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        // Counted after the set-up, so that the tests measure only the steps they cause
        // themselves.
        steps = document.History().count();
    }
    void Type(const QString& text)
    {
        // The selection makes the keys replace the old number; without it they would be added to
        // the 2 already there.
        field.Field().selectAll();
        QTest::keyClicks(&field.Field(), text);
        QTest::keyClick(&field.Field(), Qt::Key_Return);
    }

    TScriptedDialogs dialogs;
    TDocument document;
    // Built from the document, so it has to be declared after it.
    TGainField field{nullptr, document};
    int steps = 0;
};

TEST_F(GainField, ShowsTheGainLiveAndSetsWhatIsTypedAsOneStep)
{
    document.SetLoopView({});
    EXPECT_FALSE(field.isVisible()) << "only beside the locus";
    TLoopView loop;
    loop.locus = true;
    document.SetLoopView(loop);
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.Field().text(), QStringLiteral("2"));
    // A preview shows in the field without touching the history; ending it brings back the 2 that
    // was never replaced.
    document.PreviewExact({0.1, {-1}, {}});
    EXPECT_EQ(field.Field().text(), QStringLiteral("0.1"));
    document.EndPreview();
    EXPECT_EQ(field.Field().text(), QStringLiteral("2"));
    // Blanks around the number are ignored, and a negative gain is accepted.
    Type(QStringLiteral(" -3.25 "));
    EXPECT_EQ(document.Exact().gain, -3.25);
    EXPECT_EQ(document.History().count(), steps + 1);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("Set gain"));
    document.History().undo();
    EXPECT_EQ(field.Field().text(), QStringLiteral("2"));
}

TEST_F(GainField, WhatIsNoGainChangesNothingAndSaysWhy)
{
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {
        {"abc", "K 'abc' is not a number; nothing changed"}, {"0", "K 0: "}, {"inf", "K inf: "}};
    for (const auto& c : cases) {
        // A fresh spy for each case keeps the count at one refusal per entry.
        QSignalSpy refused(&field, &TGainField::Refused);
        Type(QString::fromLatin1(c.typed));
        ASSERT_EQ(refused.count(), 1) << c.typed;
        EXPECT_TRUE(refused.front().front().toString().startsWith(QString::fromUtf8(c.reason)))
            << refused.front().front().toString().toStdString();
        EXPECT_EQ(document.Exact().gain, 2);
        EXPECT_EQ(field.Field().text(), QStringLiteral("2"));
    }
    EXPECT_EQ(document.History().count(), steps);
}

}  // namespace
