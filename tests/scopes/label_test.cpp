/*
 * Checks the text that ImpulseLabel makes of a system's quotient coefficients: the mark, then each
 * weight with one decimal and two blanks. WithWeights fills in the coefficients directly, so no
 * poles, zeros or calculation are involved. The cases cover rounding, very long texts and a locale
 * with a decimal comma.
 */
#include "scopes/scope2.h"
#include "support/german_locale.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <string>
#include <vector>

namespace {

const QString kMark = QString(QChar(0x00F0)) + QStringLiteral("  ");

// The coefficients are copied without a bounds check, so the list must fit QuotientCoef; the
// longest one here has ten.
TSystem WithWeights(const std::vector<float>& weights)
{
    TSystem system;
    system.NumQuotient = static_cast<int16_t>(weights.size());
    for (size_t k = 0; k < weights.size(); ++k) {
        system.QuotientCoef[k] = weights[k];
    }
    return system;
}

struct TLabelCase {
    std::vector<float> weights;
    const char* text;  // after the mark and its two blanks
};

TEST(ImpulseLabel, MarkThenEachWeightWithOneDecimalAndTwoBlanks)
{
    // A weight of zero is still listed, and one that rounds to zero keeps its sign, as in "-0.0".
    const TLabelCase cases[] = {
        {{1.0f}, "1.0  "},    {{1.0f, 1.0f}, "1.0  1.0  "}, {{1.0f, 0.0f}, "1.0  0.0  "},
        {{-2.75f}, "-2.8  "}, {{0.25f}, "0.2  "},  // an exact half rounds to even, as printf does
        {{0.05f}, "0.1  "},                        // the float lies just above 0.05
        {{-0.04f}, "-0.0  "}, {{1234.56f}, "1234.6  "},
    };
    for (const TLabelCase& c : cases) {
        EXPECT_EQ(ImpulseLabel(WithWeights(c.weights)), kMark + QString::fromLatin1(c.text))
            << c.text;
    }
}

TEST(ImpulseLabel, NeverCutHoweverLong)
{
    const std::vector<float> weights(10, 1e30f);
    // The float nearest to 1e30, written out in full: 31 digits, the decimal and two blanks make
    // 35 characters, and ten of them with the mark 353.
    const std::string weight = "1000000015047466219876688855040.0  ";
    std::string expected;
    for (int k = 0; k < 10; ++k) {
        expected += weight;
    }
    const QString label = ImpulseLabel(WithWeights(weights));
    EXPECT_EQ(label, kMark + QString::fromStdString(expected));
    EXPECT_GT(label.size(), 79);
}

TEST_F(GermanLocale, ImpulseLabelKeepsTheDecimalPoint)
{
    // Shows first that the comma is in force; otherwise the test would pass without proving
    // anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(ImpulseLabel(WithWeights({1.0f, 2.5f})), kMark + QStringLiteral("1.0  2.5  "));
}

}  // namespace
