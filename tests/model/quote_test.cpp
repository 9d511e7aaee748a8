/*
 * Pins down how QuoteTyped repeats typed text: up to 16 characters whole between two marks, beyond
 * that the first 16, an ellipsis and the full length with thousands separators.
 */
#include "model/quote.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Appends whole pieces, so a character of several bytes stays intact.
std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(QuoteTyped, QuotesAShortTextWholeAndALongOneByItsFirstCharacters)
{
    const struct {
        std::string typed;
        const char* mark;
        std::string quoted;
    } cases[] = {
        {"", "'", "''"},
        {"abc", "'", "'abc'"},
        {"2.5", "", "2.5"},
        {Repeated("1", 16), "'", "'" + Repeated("1", 16) + "'"},
        {Repeated("1", 17), "'", "'" + Repeated("1", 16) + "…' (17 characters)"},
        {Repeated("1", 10000), "'", "'" + Repeated("1", 16) + "…' (10,000 characters)"},
        {Repeated("1", 1234567), "", Repeated("1", 16) + "… (1,234,567 characters)"},
        // Characters, not bytes: a character of several bytes is never cut.
        {Repeated("σ", 16), "'", "'" + Repeated("σ", 16) + "'"},
        {Repeated("σ", 20), "'", "'" + Repeated("σ", 16) + "…' (20 characters)"},
    };
    // The extra message is a length in bytes, so the twenty σ show as 40.
    for (const auto& c : cases)
        EXPECT_EQ(QuoteTyped(c.typed, c.mark), c.quoted) << c.typed.size();
}

}  // namespace
