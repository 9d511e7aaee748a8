/*
 * Turns a system record into a flat run of numbers and back, and names the value at a given
 * position in that run. A single walk, VisitValues, serves all three uses: one visitor appends
 * text, one parses and checks it, one counts up to a wanted position. The numbers carry no labels,
 * so the order of the walk is the format, and changing it also moves the positions that read
 * reports give. Reading fills a copy of the record and hands it over at the end unless a count was
 * refused.
 */
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "model/finite.h"
#include "model/system.h"

namespace {

// Only sizes the writer's buffer ahead; the string still grows if the text turns out longer.
constexpr int kValues = 429;

// A value's name in parts, as in PolePos[3].y: field, index (-1 for none), member.
struct Name {
    const char* field;
    int index;
    const char* member;
};

// Points is deduced with its constness, so the same walk serves a const record and one being
// filled. All kMaxRoots slots are walked, whatever the counts before them say.
template <class Points, class Visitor>
bool VisitPoints(Points& points, const char* field, Visitor& visit)
{
    for (int i = 0; i < kMaxRoots; ++i)
        if (!visit.Integer(points[i].x, Name{field, i, ".x"}) ||
            !visit.Integer(points[i].y, Name{field, i, ".y"}))
            return false;
    return true;
}

template <class Reals, class Visitor>
bool VisitReals(Reals& reals, const char* field, Visitor& visit)
{
    int i = 0;
    // The reference lets a reader's value land in the record itself and not in a copy.
    for (auto& value : reals)
        if (!visit.Real(value, Name{field, i++, ""}))
            return false;
    return true;
}

// Walks the values of the text form in their order; a visitor stops the walk by returning false.
template <class Record, class Visitor>
bool VisitValues(Record& sys, Visitor& visit)
{
    // && goes left to right and skips the rest after the first false, so a failure leaves the
    // later fields unvisited.
    return visit.Count(sys.NumPoles, kMaxRoots, Name{"NumPoles", -1, ""}) &&
           visit.Count(sys.NumZeros, kMaxRoots, Name{"NumZeros", -1, ""}) &&
           VisitPoints(sys.PolePos, "PolePos", visit) &&
           VisitPoints(sys.ZeroPos, "ZeroPos", visit) &&
           VisitReals(sys.FreqVector, "FreqVector", visit) &&
           VisitReals(sys.MagVector, "MagVector", visit) &&
           VisitReals(sys.OutputVector, "OutputVector", visit) &&
           visit.Count(sys.NumQuotient, kMaxQuotient, Name{"NumQuotient", -1, ""}) &&
           VisitReals(sys.QuotientCoef, "QuotientCoef", visit);
}

// ---- Writing

// Drops trailing zeros after the point, and the point if nothing follows it.
char* TrimFraction(char* begin, char* end)
{
    char* point = begin;
    while (point != end && *point != '.')
        ++point;
    // Without a point the trailing zeros belong to the integer: 100 must not become 1.
    if (point == end)
        return end;
    char* last = end;
    // The point stops this loop at the latest: 1.500000 keeps 1.5, and 2.000000 is left with a
    // bare point for the next step to drop.
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    return last;
}

// Fixed with 6 decimals when the leading digit stands between 10^-4 and 10^6, else scientific
// with up to 6; the choice follows the value before rounding, ties round to even.
char* WriteReal(char* p, char* end, float value)
{
    // Negative zero compares equal too and loses its sign here. Without this case zero would take
    // the scientific branch.
    if (value == 0.0f) {
        *p = '0';
        return p + 1;
    }
    // Infinity has no 'e' for the exponent search below to stop at, and NaN cannot be cast to an
    // integer, so both leave here as words.
    if (!std::isfinite(value))
        return std::to_chars(p, end, value).ptr;
    // The float nearest 10^-4 lies below it: the fixed range starts at the next one up.
    static const float fixedFrom = std::nextafter(0.0001f, 1.0f);
    const float magnitude = std::fabs(value);
    // 9999999 is still written in full, while 10000000 becomes 1e+07.
    if (magnitude < fixedFrom || magnitude >= 1e7f) {
        char* stop =
            std::to_chars(p, end, static_cast<double>(value), std::chars_format::scientific, 6).ptr;
        char* exponent = p;
        while (*exponent != 'e')
            ++exponent;
        // The exponent moves left over the dropped zeros, so 1.500000e+10 becomes 1.5e+10. Copying
        // forwards is right for the overlap, as out never passes exponent.
        char* out = TrimFraction(p, exponent);
        while (exponent != stop)
            *out++ = *exponent++;
        return out;
    }
    // Exact in double (24 + 14 bits), so rint rounds the true value, ties to even.
    const auto millionths = static_cast<uint64_t>(std::rint(static_cast<double>(magnitude) * 1e6));
    // The smallest magnitude that gets here rounds to 100 millionths, so a minus never stands
    // before a bare 0.
    if (value < 0)
        *p++ = '-';
    p = std::to_chars(p, end, millionths / 1000000).ptr;
    uint32_t fraction = static_cast<uint32_t>(millionths % 1000000);
    if (fraction == 0)
        return p;
    *p++ = '.';
    // Each stripped zero takes one place off the six, which keeps the zeros right after the point:
    // 0.05 is 50000 millionths, stripped to 5 with two places and filled in backwards as 05.
    int digits = 6;
    // The return above keeps 0 out of this loop, which would not end on it.
    while (fraction % 10 == 0)
        fraction /= 10, --digits;
    for (int i = digits - 1; i >= 0; --i, fraction /= 10)
        p[i] = static_cast<char>('0' + fraction % 10);
    return p + digits;
}

// The longer form has 15 characters; the sixteenth pays for the separating space when the whole
// text is reserved.
constexpr int kLongestValue = 16;  // "-1234567.123456" or "-1.234568e+38"

// Appends to a string the caller owns, which must outlive the writer. None of its visits returns
// false, so its walk runs to the end.
struct Writer {
    std::string& text;

    bool Count(int16_t value, int, Name) { return Integer(value, Name{}); }
    bool Integer(int16_t value, Name)
    {
        char digits[kLongestValue];
        Append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return true;
    }
    bool Real(float value, Name)
    {
        char digits[kLongestValue];
        Append(digits, WriteReal(digits, digits + sizeof digits, value));
        return true;
    }
    void Append(const char* begin, const char* end)
    {
        text.append(begin, end);
        // The last value gets its space too, so reading it back ends at that space and not at the
        // end of the stream.
        text.push_back(' ');
    }
};

// ---- Reading

bool IsSpace(int c)
{
    // This test and those below take the int that Peek returns, so that end of file belongs to
    // none of the classes, and they do not depend on a locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsSign(int c)
{
    return c == '+' || c == '-';
}
bool IsPoint(int c)
{
    return c == '.';
}
bool IsExponent(int c)
{
    return c == 'e' || c == 'E';
}

// Expects letters in text and a lower-case word, since 0x20 folds the case of ASCII letters only.
// The length check at the end keeps "nano" from passing as "nan".
bool SameLetters(const std::string& text, const char* word)
{
    size_t i = 0;
    for (; word[i] != '\0'; ++i)
        if (i == text.size() || (text[i] | 0x20) != word[i])
            return false;
    return i == text.size();
}

// For a decimal number too far from 1 for float32: whether it is too large (else too small).
bool AboveOne(const std::string& digits)
{
    // The place of the first non-zero digit plus the written exponent gives the power of ten:
    // 0.001e50 has -3 + 50 = 47 and is too large, 100e-60 has 2 - 60 = -58 and is too small.
    constexpr long kNone = -2000000;  // below any exponent the token can give
    int integerDigits = 0;
    long lead = kNone;  // power of ten of the first non-zero digit
    size_t i = 0;
    // Leading zeros do not count: 0012 has two integer digits, so its lead is 1.
    for (; i < digits.size() && IsDigit(digits[i]); ++i)
        if (digits[i] != '0' || integerDigits > 0)
            ++integerDigits;
    if (integerDigits > 0)
        lead = integerDigits - 1;
    if (i < digits.size() && digits[i] == '.') {
        // The first ++i steps over the point, so place -1 is that of the tenths.
        for (int place = -1; ++i < digits.size() && IsDigit(digits[i]); --place)
            if (lead == kNone && digits[i] != '0')
                lead = place;
    }
    long exponent = 0;
    if (i < digits.size()) {
        // ReadReal calls this only once from_chars has taken the whole token, so what is left is
        // an e with at least one digit after it.
        const bool negative = digits[++i] == '-';
        if (digits[i] == '-' || digits[i] == '+')
            ++i;
        // Capping at each digit keeps the product within a 32-bit long, however many digits
        // follow.
        for (; i < digits.size(); ++i)
            exponent = std::min(exponent * 10 + (digits[i] - '0'), 1000000L);
        if (negative)
            exponent = -exponent;
    }
    return lead + exponent >= 0;
}

// Parses straight from the caller's stream buffer with one character of lookahead, so what follows
// the last value stays unread. A field is assigned only after its value has passed the checks.
class Reader {
public:
    explicit Reader(std::streambuf& buf) : buf_(buf) {}

    bool Count(int16_t& field, int max, Name)
    {
        long value = 0;
        if (!ReadInteger(value))
            return false;
        // Both 0 and max are allowed. Unlike Short, Refused makes ReadSystem leave the caller's
        // record untouched.
        if (value < 0 || value > max)
            return Fail(TReadReport::Refused);
        field = static_cast<int16_t>(value);
        return Advance();
    }

    bool Integer(int16_t& field, Name)
    {
        long value = 0;
        if (!ReadInteger(value))
            return false;
        if (value < INT16_MIN || value > INT16_MAX)
            return Fail(TReadReport::Short);
        field = static_cast<int16_t>(value);
        return Advance();
    }

    bool Real(float& field, Name)
    {
        float value = 0.0f;
        if (!ReadReal(value))
            return false;
        field = value;
        return Advance();
    }

    TReadReport Report() const { return report_; }
    bool ReachedEnd() const { return atEnd_; }

private:
    // Counts stored values only, so at a failure position_ is the zero-based position of the value
    // that failed, as ValueName counts it.
    bool Advance()
    {
        ++position_;
        return true;
    }

    // Its false travels up through VisitValues and ends the walk, so the first failure is the one
    // reported.
    bool Fail(TReadReport::Outcome outcome)
    {
        report_ = TReadReport{outcome, position_};
        return false;
    }

    int Peek()
    {
        // sgetc looks without taking. Once set, atEnd_ stays set, even if the value that met the
        // end was complete.
        const int c = buf_.sgetc();
        if (c == std::char_traits<char>::eof())
            atEnd_ = true;
        return c;
    }

    // Takes the next character into the token if it is wanted. A token that would outgrow
    // kMaxTokenLength stops here and fails as a garbled value, however much input follows.
    template <class Wanted>
    bool TakeIf(Wanted wanted)
    {
        if (!wanted(Peek()))
            return false;
        // Checked only after the character proved wanted, so a token of exactly kMaxTokenLength
        // characters still passes.
        if (token_.size() == size_t(kMaxTokenLength)) {
            overlong_ = true;
            return false;
        }
        token_.push_back(static_cast<char>(buf_.sbumpc()));
        return true;
    }

    // Takes a run of wanted characters; true if there was one.
    template <class Wanted>
    bool TakeRun(Wanted wanted)
    {
        bool any = false;
        while (TakeIf(wanted))
            any = true;
        return any;
    }

    void StartToken()
    {
        while (IsSpace(Peek()))
            buf_.sbumpc();
        token_.clear();
        overlong_ = false;
    }

    // A run of digits after an optional sign, as integer extraction takes it.
    bool ReadInteger(long& value)
    {
        StartToken();
        TakeIf(IsSign);
        TakeRun(IsDigit);
        // from_chars takes no plus, so the sign is left out of the parse and applied afterwards. A
        // token no longer than its sign has no digits.
        const size_t sign = token_.empty() || IsDigit(token_[0]) ? 0 : 1;
        if (token_.size() == sign || overlong_)
            return Fail(TReadReport::Short);
        const auto result =
            std::from_chars(token_.data() + sign, token_.data() + token_.size(), value);
        // Only digits follow the sign, so the one possible error is overflow. LONG_MAX then fails
        // the caller's range check, and its negative still fits a long.
        if (result.ec != std::errc())
            value = LONG_MAX;
        if (token_[0] == '-')
            value = -value;
        return true;
    }

    // Sign, digits, point, digits, exponent, as float extraction takes them; also the words
    // inf, infinity and nan, which strtod-like readers accept. Whatever is beyond the float32
    // range becomes its nearest end, NaN becomes 0.
    bool ReadReal(float& value)
    {
        StartToken();
        // The sign is taken but kept out of token_ and applied at the end, so -inf becomes
        // -FLT_MAX.
        const bool negative = Peek() == '-';
        if (Peek() == '+' || Peek() == '-')
            buf_.sbumpc();
        if (IsLetter(Peek())) {
            TakeRun(IsLetter);
            if (overlong_)
                return Fail(TReadReport::Short);
            if (SameLetters(token_, "nan"))
                value = 0.0f;
            else if (SameLetters(token_, "inf") || SameLetters(token_, "infinity"))
                value = FLT_MAX;
            else
                return Fail(TReadReport::Short);
        } else {
            bool mantissa = TakeRun(IsDigit);
            TakeIf(IsPoint);
            // TakeRun stands first because || would otherwise skip the digits after the point
            // whenever some stood before it. Thus 5. and .5 are numbers and a lone point is not.
            mantissa = TakeRun(IsDigit) || mantissa;
            if (mantissa && TakeIf(IsExponent)) {
                TakeIf(IsSign);
                TakeRun(IsDigit);
            }
            const char* first = token_.data();
            const char* last = first + token_.size();
            const auto result = std::from_chars(first, last, value);
            // from_chars stops before an e that has no digits, so 1e and 2e+ end short of last and
            // fail.
            if (!mantissa || overlong_ || result.ptr != last)
                return Fail(TReadReport::Short);
            // from_chars gives no value in this case, so it is chosen here: 1e50 becomes FLT_MAX,
            // 1e-60 becomes 0.
            if (result.ec == std::errc::result_out_of_range)
                value = AboveOne(token_) ? FLT_MAX : 0.0f;
        }
        if (negative)
            value = -value;
        return true;
    }

    std::streambuf& buf_;
    std::string token_;
    bool overlong_ = false;
    int position_ = 0;
    bool atEnd_ = false;
    TReadReport report_{TReadReport::Complete, -1};
};

// Ignores the values and stops the walk at the wanted visit by returning false.
struct Namer {
    explicit Namer(int wantedPosition) : wanted(wantedPosition) {}

    int wanted;
    int position = 0;
    std::string name;

    bool Count(int16_t, int, Name n) { return Integer(0, n); }
    bool Integer(int16_t, Name n) { return Visit(n); }
    bool Real(float, Name n) { return Visit(n); }
    bool Visit(Name n)
    {
        if (position++ != wanted)
            return true;
        name = n.field;
        if (n.index >= 0)
            name += "[" + std::to_string(n.index) + "]";
        name += n.member;
        return false;
    }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, TSystem sys)
{
    // The text is built whole and goes out in one unformatted write, so the stream's width,
    // precision and locale have no effect on it.
    std::string text;
    text.reserve(kValues * kLongestValue);
    Writer writer{text};
    VisitValues(static_cast<const TSystem&>(sys), writer);
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Drops the report; the caller learns of a failure from the stream's state alone.
std::istream& operator>>(std::istream& in, TSystem& sys)
{
    ReadSystem(in, sys);
    return in;
}

TReadReport ReadSystem(std::istream& in, TSystem& sys)
{
    // With true the sentry leaves leading space to the reader. On a stream that is already failed
    // or at its end it sets failbit itself.
    const std::istream::sentry ready(in, true);
    if (!ready)
        return TReadReport{TReadReport::Short, 0};
    // Starting from the caller's values lets those the text does not reach keep what they held.
    TSystem read = sys;
    Reader reader(*in.rdbuf());
    VisitValues(read, reader);
    const TReadReport report = reader.Report();
    std::ios_base::iostate state =
        reader.ReachedEnd() ? std::ios_base::eofbit : std::ios_base::goodbit;
    if (report.outcome == TReadReport::Short)
        state |= std::ios_base::failbit;
    if (report.outcome == TReadReport::Refused)
        state |= std::ios_base::badbit;
    else
        sys = read;
    // Comes after the assignment because setstate throws if the caller enabled exceptions for
    // these bits.
    in.setstate(state);
    return report;
}

std::string ValueName(int position)
{
    // Only the order of its fields matters. A position outside the walk, such as the -1 of a
    // complete report, gives an empty name.
    static const TSystem layout;
    Namer namer(position);
    VisitValues(layout, namer);
    return namer.name;
}
