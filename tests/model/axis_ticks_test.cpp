/*
 * Checks the tick values of linear and logarithmic axes and the text written beside them.
 * LinearTicks and LogTicks return the ticks and hand back their step, which TickText needs to
 * choose its digits. Values splits a list into numbered ticks and bare grid lines, so each test
 * can check the two apart.
 */
#include "model/axis_ticks.h"
#include "support/german_locale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TTickTextCase {
    double value, step;
    const char* text;
};

TEST(TickText, AsShortAsTheStepAllows)
{
    const TTickTextCase cases[] = {
        {0.25, 0.05, "0.25"},
        {-3, 1, "-3"},
        {100, 20, "100"},
        {1.5, 0.5, "1.5"},
        {0.1, 0.1, "0.1"},
        {1e-05, 0, "1e-05"},
        {2e6, 5e5, "2e+06"},
        {0.0001, 0.0001, "0.0001"},
        // A sum of steps that misses zero by its rounding is still "0", never "-0".
        {-2.7755575615628914e-17, 0.1, "0"},
        {0, 1, "0"},
    };
    for (const TTickTextCase& c : cases)
        EXPECT_EQ(TickText(c.value, c.step), c.text) << c.value << " by " << c.step;
}

using TickTextLocale = GermanLocale;

// A German locale writes a decimal comma, which must not reach the labels.
TEST_F(TickTextLocale, KeepsTheDecimalPoint)
{
    EXPECT_EQ(TickText(0.25, 0.05), "0.25");
    EXPECT_EQ(TickText(2e6, 5e5), "2e+06");
}

std::vector<double> Values(const std::vector<TTick>& ticks, bool labelled)
{
    std::vector<double> values;
    for (const TTick& tick : ticks) {
        if (tick.labelled == labelled)
            values.push_back(tick.value);
    }
    return values;
}

TEST(LinearTicks, MultiplesOfARoundStepWithin)
{
    double step = 0;
    // A span of 1.4 over 7 gives the step 0.2, and its multiples inside the range run from -0.2 to
    // 1.0, seven in all.
    const std::vector<TTick> ticks = LinearTicks(-0.3, 1.1, 7, &step);
    EXPECT_DOUBLE_EQ(step, 0.2);
    const std::vector<double> values = Values(ticks, true);
    ASSERT_EQ(values.size(), 7u);
    EXPECT_DOUBLE_EQ(values.front(), -0.2);
    EXPECT_DOUBLE_EQ(values.back(), 1.0);
    EXPECT_EQ(Values(ticks, false).size(), 0u);
    EXPECT_TRUE(LinearTicks(1, 1, 5).empty());
    // 1e308 * 10 overflows to infinity; such a range gives no ticks, as an empty one does.
    EXPECT_TRUE(LinearTicks(0, 1e308 * 10, 5).empty());
}

TEST(LogTicks, DecadesNumberedAndTheStepsBetweenAsGridLines)
{
    // Starts at -1 so that the 0 expected below proves the step was written.
    double step = -1;
    const std::vector<TTick> ticks = LogTicks(0.1, 100, 10, &step);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(Values(ticks, true), (std::vector<double>{0.1, 1, 10, 100}));
    // Three decades, each with the lines at 2 to 9 times its start: 3 * 8 = 24.
    EXPECT_EQ(Values(ticks, false).size(), 3u * 8);
}

TEST(LogTicks, ManyDecadesNumberEveryFew)
{
    const std::vector<TTick> ticks = LogTicks(1e-6, 1e6, 4);
    // Of the 13 decades from 1e-6 to 1e6 every third is numbered, which makes 5 and leaves 8.
    EXPECT_EQ(Values(ticks, true), (std::vector<double>{1e-6, 1e-3, 1, 1e3, 1e6}));
    EXPECT_EQ(Values(ticks, false).size(), 8u) << "the other decades, as grid lines alone";
}

// Within less than a decade the ticks are linear, and their numbers need the step: 2.2 and 2.4
// each read as their own step would both be "2".
TEST(LogTicks, WithinADecadeTheLinearStepNumbersThem)
{
    double step = 0;
    const std::vector<TTick> ticks = LogTicks(2.1, 3.3, 6, &step);
    EXPECT_DOUBLE_EQ(step, 0.2);
    const std::vector<double> values = Values(ticks, true);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(TickText(values.front(), step), "2.2");
}

}  // namespace
