/*
 * Feeds 1500 generated texts to ReadSystem, in turn a cut-off written system, loose tokens and a
 * written system with random edits. Each round checks the report against the record, then
 * recalculates and checks the values again. One generator is passed by reference through all the
 * helpers, so adding or removing a draw changes every later text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "model/system.h"
#include "support/records.h"

namespace {

// Seeded and quick: random and damaged texts go through the reader and the calculation under
// the sanitizers; whatever was read stays within the record's limits and computes to finite
// values.
std::string WrittenRandomSystem(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(0, 8);
    std::uniform_int_distribution<int> coord(-400, 700);
    TSystem sys;
    for (int i = 0; i < 8; ++i) {
        int x = coord(rng), y = coord(rng);
        // The limit is drawn anew for each i, so a pole is tried with chance (8 - i) / 9: 8/9 for
        // the first, 1/9 for the last.
        if (i < count(rng))
            sys.CreatePole(x, y);
        x = coord(rng), y = coord(rng);
        if (i < count(rng))
            sys.CreateZero(x, y);
    }
    sys.CalcGetOutput(static_cast<int16_t>(count(rng) % 2));
    std::ostringstream out;
    out << sys;
    return out.str();
}

std::string RandomTokens(std::mt19937& rng)
{
    static const char* const pieces[] = {
        "0",      "1",       "8",     "9",     "10",   "11",   "-1",
        "144",    "-32768",  "32767", "99999", "1e38", "1e39", "-1e400",
        "1e-45",  "1e-999",  "inf",   "-inf",  "nan",  "-nan", "0.5",
        ".",      "-",       "+",     "e",     "1e",   "x",    "3.4028236e38",
        "0.0001", "1.5e+07", "  ",    "\n",    "\t",   "\r\n"};
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 500);
    std::string text;
    for (int n = length(rng); n > 0; --n)
        text += std::string(pieces[piece(rng)]) + " ";
    return text;
}

std::string Damaged(std::string text, std::mt19937& rng)
{
    static const char alphabet[] = "0123456789+-.eE \n\tinfaINFAx";
    std::uniform_int_distribution<size_t> where(0, text.size());
    // Bounds are inclusive and sizeof counts the closing NUL, hence - 2 to stay on real
    // characters.
    std::uniform_int_distribution<size_t> what(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> edits(1, 12);
    for (int n = edits(rng); n > 0; --n) {
        // Edits change the length while the range of where stays fixed, so the remainder brings
        // the position back within the text. It may equal the size, which insert accepts but the
        // other two edits must skip.
        const size_t at = where(rng) % (text.size() + 1);
        switch (n % 3) {
        case 0: text.insert(at, 1, alphabet[what(rng)]); break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        default:
            if (at < text.size())
                text[at] = alphabet[what(rng)];
            break;
        }
    }
    // Keeps at least half of the text; a length past the end is clamped by substr. With 1000
    // characters, a draw of 100 keeps 600 and one of 700 keeps them all.
    return text.substr(0, where(rng) % (text.size() + 1) + text.size() / 2);
}

TEST(ReaderFuzz, WhateverIsReadComputesToFiniteValues)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        switch (round % 3) {
        case 0: text = WrittenRandomSystem(rng).substr(0, rng() % 4000); break;
        case 1: text = RandomTokens(rng); break;
        default: text = Damaged(WrittenRandomSystem(rng), rng); break;
        }
        // Starting from a pair rather than an empty system lets the Refused check notice a record
        // that was cleared.
        TSystem sys = WithRoots({{100, 100}, {100, 188}});
        const TSystem before = sys;
        std::istringstream in(text);
        const TReadReport report = ReadSystem(in, sys);
        SCOPED_TRACE(text);
        switch (report.outcome) {
        case TReadReport::Complete: ASSERT_EQ(report.failedValue, -1); break;
        // A short read has to name the value it stopped at, but nothing here requires the record
        // to be unchanged.
        case TReadReport::Short:
            ASSERT_TRUE(report.failedValue >= 0 && report.failedValue < 429);
            break;
        case TReadReport::Refused:
            ASSERT_TRUE(report.failedValue == 0 || report.failedValue == 1 ||
                        report.failedValue == 418);
            ASSERT_TRUE(SameRecord(sys, before));
            break;
        }
        // These limits hold for every outcome, and come before the calculation, which works from
        // the record as read.
        ASSERT_TRUE(sys.NumPoles >= 0 && sys.NumPoles <= 8);
        ASSERT_TRUE(sys.NumZeros >= 0 && sys.NumZeros <= 8);
        ASSERT_TRUE(sys.NumQuotient >= 0 && sys.NumQuotient <= 10);
        ASSERT_TRUE(AllFinite(sys));
        // The argument alternates by 2 and the kind of text by 3, so six rounds cover each
        // pairing.
        sys.CalcGetOutput(static_cast<int16_t>(round % 2));
        ASSERT_TRUE(AllFinite(sys));
    }
}

}  // namespace
