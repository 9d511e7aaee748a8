/*
 * Checks that ReadSystem limits the length of a single number. A stream buffer that never ends
 * shows that reading stops soon after kMaxTokenLength characters; without a limit, that test would
 * not finish. Numbers of exactly the limit and of one character more then fix where the boundary
 * lies.
 */
#include "model/system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

constexpr int kFirstReal = 34;  // FreqVector[0]

// The first values of a fresh record's text, each followed by a space.
std::string FirstValues(int count)
{
    std::ostringstream text;
    text << TSystem();
    std::istringstream in(text.str());
    std::string values;
    std::string token;
    for (int i = 0; i < count && in >> token; ++i)
        values += token + " ";
    return values;
}

// A prefix, then one character without end; counts the characters handed out.
class TEndless : public std::streambuf {
public:
    TEndless(std::string prefix, char fill) : prefix_(std::move(prefix)), fill_(fill) {}
    size_t Served() const { return served_; }

protected:
    // Refills the whole buffer with what is left of the prefix and then the fill character, and
    // never reports an end. served_ counts characters as they are loaded, so it includes up to a
    // buffer of 256 that the reader has not consumed yet.
    int_type underflow() override
    {
        for (char& c : buffer_) {
            c = served_ < prefix_.size() ? prefix_[served_] : fill_;
            ++served_;
        }
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::string prefix_;
    char fill_;
    size_t served_ = 0;
    char buffer_[256];
};

TEST(TokenLength, AnEndlessNumberFailsOnceItOutgrowsTheBound)
{
    const struct {
        const char* name;
        std::string prefix;
        char fill;
        int failedValue;
    } cases[] = {
        {"digits as the first count", "", '7', 0},
        {"digits as a coordinate", FirstValues(2), '1', 2},
        {"digits as a real", FirstValues(kFirstReal), '5', kFirstReal},
        {"decimals of a real", FirstValues(kFirstReal) + "0.", '0', kFirstReal},
        {"letters as a real", FirstValues(kFirstReal), 'n', kFirstReal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEndless endless(c.prefix, c.fill);
        std::istream in(&endless);
        TSystem sys;
        const TReadReport report = ReadSystem(in, sys);
        EXPECT_EQ(report.outcome, TReadReport::Short);
        EXPECT_EQ(report.failedValue, c.failedValue);
        // The 512 characters of slack are two buffers, which leaves room for characters loaded
        // ahead but not read.
        EXPECT_LE(endless.Served(), c.prefix.size() + kMaxTokenLength + 512);
    }
}

TEST(TokenLength, ANumberOfTheBoundsLengthStillReads)
{
    std::ostringstream whole;
    whole << TSystem();
    // FirstValues repeats the writer's characters exactly, so its length is the offset of the
    // value after FreqVector[0].
    const std::string rest = whole.str().substr(FirstValues(kFirstReal + 1).size());
    const struct {
        const char* name;
        int position;
        std::string (*token)(int length);
    } forms[] = {
        {"a coordinate with leading zeros", 2,
         [](int length) { return std::string(size_t(length) - 1, '0') + "7"; }},
        {"a real with trailing decimals", kFirstReal,
         [](int length) { return "7." + std::string(size_t(length) - 2, '0'); }},
    };
    for (const auto& form : forms) {
        for (const int length : {kMaxTokenLength, kMaxTokenLength + 1}) {
            SCOPED_TRACE(std::string(form.name) + ", " + std::to_string(length) + " characters");
            std::ostringstream text;
            text << FirstValues(form.position) << form.token(length) << " ";
            if (form.position == kFirstReal)
                text << rest;
            std::istringstream in(text.str());
            TSystem sys;
            const TReadReport report = ReadSystem(in, sys);
            if (length == kMaxTokenLength) {
                // The coordinate's text ends right after it, so that read still comes up short,
                // but at position 3. What matters is that the long number itself was accepted; one
                // more character must make it the failing value.
                EXPECT_NE(report.failedValue, form.position);
                EXPECT_EQ(form.position == 2 ? sys.PolePos[0].x : sys.FreqVector[0], 7);
            } else {
                EXPECT_EQ(report.outcome, TReadReport::Short);
                EXPECT_EQ(report.failedValue, form.position);
            }
        }
    }
}

}  // namespace
