/*
 * Exports one system as code, JSON and CSV under a German locale and looks for numbers written
 * with a point.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/export.h"
#include "support/german_locale.h"
#include "support/records.h"

namespace {

// The decimal comma of the user's locale must not reach text that other programs read.
TEST_F(GermanLocale, ExportedTextKeepsTheDecimalPoint)
{
    // The poles are -0.5 -+ 1.5i, so the denominator is s^2 + s + 0.25 + 2.25. The zero is (137 -
    // 144) / 72 = -0.0972222, and the gain at zero frequency is 0.0972222 / 2.5 = 0.0388888.
    TSystem sys = WithRoots({{108, 252}, {108, 36}}, {{137, 144}});
    sys.CalcGetOutput(1);
    const TMetrics metrics = MetricsOf(sys);
    const struct {
        std::string text, expected;
    } cases[] = {
        {TransferFunctionCode(sys, TCodeKind::Latex), "s^{2} + s + 2.5"},
        {TransferFunctionCode(sys, TCodeKind::Latex), "(s + 0.0972222)"},
        {TransferFunctionCode(sys, TCodeKind::Matlab), "p = [-0.5-1.5i; -0.5+1.5i];"},
        {TransferFunctionCode(sys, TCodeKind::Scipy), "zeros = [-0.09722222222222222]"},
        {ResponsesJson(sys, 1, &metrics), "\"dc_gain\": 0.0388888"},
        {ResponsesCsv(sys), "\n1,0.10558982,"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.text.find(c.expected), std::string::npos) << c.expected << " in\n" << c.text;
}

}  // namespace
