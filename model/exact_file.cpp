/*
 * Writes an exact system as lines of keyword and values, and reads such a text, or a classic file,
 * back. ReadAnySystem picks the format from the first bytes; for the exact one,
 * ParseExactSystemText takes words line by line from TLines and hands them to one TExactParser,
 * which keeps state between lines: keywords seen, a root awaiting its mirror image, and whether
 * 'end' has come. The first problem stops the reading, and results reach the caller's objects only
 * once the whole text has passed. Problems travel up as text, with the line number and then the
 * path put in front on the way.
 */
#include "model/exact_file.h"

#include "model/export.h"
#include "model/names.h"
#include "model/quote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>
#include <vector>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Runs of blanks and blanks at either end give no empty words, so a blank line gives an empty
// list. The words are views into the line's text and must not outlive it.
std::vector<std::string_view> WordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

std::string Quoted(std::string_view word)
{
    return QuoteTyped(ShownName(std::string(word)));
}

// The lines of a text, numbered from 1, its words split on blanks; a line may end in "\r\n".
class TLines {
public:
    explicit TLines(std::string_view text) : text_(text) {}

    // The next line's words; false after the last line.
    bool Next(std::vector<std::string_view>& words, std::optional<std::string>& problem)
    {
        if (at_ >= text_.size())
            return false;
        // Without a further '\n', find gives npos and min cuts it to the size; at_ then lands one
        // past the size, which the test above takes as the end. So "a\nb" and "a\nb\n" both have
        // two lines.
        const size_t end = std::min(text_.find('\n', at_), text_.size());
        std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The words are filled and true is returned even for a line that is too long, so a caller
        // must look at problem before it uses them. The '\r' is already off and does not count
        // towards the length.
        if (line.size() > size_t(kMaxExactLineLength))
            problem = At("longer than " + std::to_string(kMaxExactLineLength) + " characters");
        words = WordsOf(line);
        return true;
    }

    int Number() const { return number_; }
    std::string At(const std::string& what) const { return AtLine(number_, what); }
    static std::string AtLine(int number, const std::string& what)
    {
        return "line " + std::to_string(number) + ": " + what;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    int number_ = 0;
};

std::optional<double> FiniteNumber(std::string_view word)
{
    double value = 0;
    const char* end = word.data() + word.size();
    // from_chars ignores the locale and accepts no leading blank or plus sign. It can stop early,
    // as at the x of 1.5x, so stop must be the end of the word; it also reads inf and nan, which
    // isfinite then refuses.
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The reading of the lines after the first, keyword by keyword.
class TExactParser {
public:
    explicit TExactParser(TLines& lines) : lines_(lines) {}

    // Needs at least one word. Returns the problem without a line number, which the caller adds.
    std::optional<std::string> Line(const std::vector<std::string_view>& words)
    {
        const std::string_view keyword = words[0];
        if (ended_)
            return "text after the line 'end'";
        // Comes before the keywords are told apart, so that no other line, 'end' included, can
        // follow half a pair. Root compares the numbers when the keyword matches.
        if (pendingMirror_ && keyword != pendingMirror_->keyword)
            return Unpaired();
        if (keyword == "end")
            return End(words);
        if (keyword == "pole" || keyword == "zero")
            return Root(words);
        if (keyword == "samples")
            return Samples(words);
        if (keyword == "units")
            return Units(words);
        for (const TRealKeyword& real : RealKeywords())
            if (keyword == real.keyword)
                return Real(words, real);
        return "unknown keyword " + Quoted(keyword);
    }

    // What remains wrong once every line is read.
    std::optional<std::string> Finish() const
    {
        if (!ended_)
            return TLines::AtLine(lines_.Number() + 1, "the text ends before the line 'end'");
        return std::nullopt;
    }

    TExactSystem sys;
    TRanges ranges;

private:
    struct TRealKeyword {
        const char* keyword;
        std::optional<double> TRanges::*field;  // nullptr: the gain
        const char* rule;                       // what a value must be
        bool (*holds)(double);
    };

    static bool Positive(double v) { return v > 0; }

    static const std::vector<TRealKeyword>& RealKeywords()
    {
        static const std::vector<TRealKeyword> keywords = {
            {"gain", nullptr, "a gain is never 0", [](double v) { return v != 0; }},
            {"plane", &TRanges::planeReach, "must be above 0", Positive},
            {"omega-min", &TRanges::omegaMin, "must be above 0", Positive},
            {"omega-max", &TRanges::omegaMax, "must be above 0", Positive},
            {"time", &TRanges::tMax, "must be above 0", Positive},
        };
        return keywords;
    }

    // A root off the real axis waiting for its mirror image on the next line.
    struct TMirror {
        std::string keyword;
        TComplex root;
        int line;
    };

    static std::optional<std::string> Arity(const std::vector<std::string_view>& words,
                                            size_t count, const char* what)
    {
        if (words.size() == count + 1)
            return std::nullopt;
        return std::string(words[0]) + " takes " + what;
    }

    bool Seen(std::string_view keyword) const
    {
        return std::find(seen_.begin(), seen_.end(), keyword) != seen_.end();
    }

    std::optional<std::string> Once(std::string_view keyword)
    {
        if (Seen(keyword))
            return "a second line " + std::string(keyword);
        seen_.emplace_back(keyword);
        return std::nullopt;
    }

    // Said on the line that should have held the mirror image.
    std::optional<std::string> Unpaired() const
    {
        const TComplex root = pendingMirror_->root;
        return "not the mirror image " + ExactText(root.real()) + " " + ExactText(-root.imag()) +
               " of " + pendingMirror_->keyword + " " + ExactText(root.real()) + " " +
               ExactText(root.imag()) + " on line " + std::to_string(pendingMirror_->line);
    }

    std::optional<std::string> End(const std::vector<std::string_view>& words)
    {
        if (std::optional<std::string> problem = Arity(words, 0, "nothing"))
            return problem;
        if (!Seen("gain"))
            return "no line gain before the line 'end'";
        // Compared only here because the two lines may come in either order and either may be
        // absent. Equal limits are refused as well.
        if (ranges.omegaMin && ranges.omegaMax && !(*ranges.omegaMin < *ranges.omegaMax))
            return "omega-min " + ExactText(*ranges.omegaMin) + " is not below omega-max " +
                   ExactText(*ranges.omegaMax);
        ended_ = true;
        return std::nullopt;
    }

    std::optional<std::string> Root(const std::vector<std::string_view>& words)
    {
        if (std::optional<std::string> problem = Arity(words, 2, "two numbers, sigma and omega"))
            return problem;
        const std::optional<double> sigma = FiniteNumber(words[1]);
        const std::optional<double> omega = FiniteNumber(words[2]);
        if (!sigma || !omega)
            return Quoted(sigma ? words[2] : words[1]) + " is not a finite number";
        const bool pole = words[0] == "pole";
        std::vector<TComplex>& roots = pole ? sys.poles : sys.zeros;
        if (roots.size() == size_t(kMaxRoots))
            return "more than " + std::to_string(kMaxRoots) + (pole ? " poles" : " zeros");
        const TComplex root(*sigma, *omega);
        if (pendingMirror_) {
            // The comparison is exact: pole -1 2 is closed by pole -1 -2 but not by pole -1
            // -2.0001. Either sign may come first, and both entries are stored in the order read,
            // next to each other, as PairAt expects of a pair.
            if (root.real() != pendingMirror_->root.real() ||
                root.imag() != -pendingMirror_->root.imag())
                return Unpaired();
            pendingMirror_.reset();
        } else if (root.imag() != 0) {
            pendingMirror_ = TMirror{std::string(words[0]), root, lines_.Number()};
        }
        roots.push_back(root);
        return std::nullopt;
    }

    std::optional<std::string> Real(const std::vector<std::string_view>& words,
                                    const TRealKeyword& real)
    {
        if (std::optional<std::string> problem = Arity(words, 1, "one number"))
            return problem;
        if (std::optional<std::string> problem = Once(words[0]))
            return problem;
        const std::optional<double> value = FiniteNumber(words[1]);
        if (!value)
            return Quoted(words[1]) + " is not a finite number";
        if (!real.holds(*value))
            return std::string(real.keyword) + " " + ExactText(*value) + ": " + real.rule;
        if (real.field)
            ranges.*real.field = *value;
        else
            sys.gain = *value;
        return std::nullopt;
    }

    std::optional<std::string> Samples(const std::vector<std::string_view>& words)
    {
        if (std::optional<std::string> problem = Arity(words, 1, "one whole number"))
            return problem;
        if (std::optional<std::string> problem = Once(words[0]))
            return problem;
        const std::string_view word = words[1];
        int count = 0;
        // A number too big for int comes back as an error, and 1e3 stops at the e, so both are
        // refused along with counts out of range.
        const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), count);
        if (error != std::errc() || stop != word.data() + word.size() || count < kMinGridSamples ||
            count > kMaxGridSamples)
            return "samples " + Quoted(word) + " is not a whole number from " +
                   std::to_string(kMinGridSamples) + " to " + std::to_string(kMaxGridSamples);
        ranges.samples = count;
        return std::nullopt;
    }

    std::optional<std::string> Units(const std::vector<std::string_view>& words)
    {
        if (std::optional<std::string> problem = Arity(words, 1, "hz or rad/s"))
            return problem;
        if (std::optional<std::string> problem = Once(words[0]))
            return problem;
        if (words[1] != "hz" && words[1] != "rad/s")
            return "units " + Quoted(words[1]) + " is neither hz nor rad/s";
        ranges.hertz = words[1] == "hz";
        return std::nullopt;
    }

    TLines& lines_;
    std::optional<TMirror> pendingMirror_;
    std::vector<std::string> seen_;
    bool ended_ = false;
};

std::string Line(const std::string& keyword, double value)
{
    return keyword + " " + ExactText(value) + "\n";
}

}  // namespace

bool BeginsExactFormat(std::string_view text)
{
    const std::string_view word = kExactFormatWord;
    // The character after the word is tested so that a longer word with the same beginning does
    // not pass. The word must start at the first byte; a blank before it makes this false.
    return text.substr(0, word.size()) == word &&
           (text.size() == word.size() || IsBlank(text[word.size()]) || text[word.size()] == '\r' ||
            text[word.size()] == '\n');
}

std::string ExactSystemText(const TExactSystem& sys, const TRanges& ranges)
{
    std::string text =
        std::string(kExactFormatWord) + " " + std::to_string(kExactFormatVersion) + "\n";
    text += Line("gain", sys.gain);
    // Roots go out in stored order, which keeps the two entries of a pair on adjacent lines, as
    // the parser demands. The list holds pointers, so no roots are copied.
    for (const auto& [keyword, roots] : {std::pair{"pole", &sys.poles}, {"zero", &sys.zeros}})
        for (const TComplex& root : *roots)
            text += std::string(keyword) + " " + ExactText(root.real()) + " " +
                    ExactText(root.imag()) + "\n";
    if (ranges.planeReach)
        text += Line("plane", *ranges.planeReach);
    if (ranges.omegaMin)
        text += Line("omega-min", *ranges.omegaMin);
    if (ranges.omegaMax)
        text += Line("omega-max", *ranges.omegaMax);
    if (ranges.tMax)
        text += Line("time", *ranges.tMax);
    if (ranges.samples)
        text += "samples " + std::to_string(*ranges.samples) + "\n";
    if (ranges.hertz)
        text += "units hz\n";
    // The parser refuses a text without this line, so a file cut short before it is not taken for
    // a whole one.
    return text + "end\n";
}

std::optional<std::string> ParseExactSystemText(std::string_view text, TExactSystem& sys,
                                                TRanges& ranges)
{
    if (text.size() > size_t(kMaxExactFileBytes))
        return "longer than " + std::to_string(kMaxExactFileBytes) + " bytes";
    TLines lines(text);
    std::vector<std::string_view> words;
    std::optional<std::string> problem;
    if (!lines.Next(words, problem) || problem || words.empty() || words[0] != kExactFormatWord)
        return problem ? problem
                       : lines.At(std::string("the first line is not ") + kExactFormatWord + " " +
                                  std::to_string(kExactFormatVersion));
    if (words.size() != 2 || words[1] != std::to_string(kExactFormatVersion))
        return lines.At(
            "unknown version " + (words.size() > 1 ? Quoted(words[1]) : std::string("(none)")) +
            " of the exact format; this program reads " + std::to_string(kExactFormatVersion));
    TExactParser parser(lines);
    while (lines.Next(words, problem)) {
        if (problem)
            return problem;
        // Blank lines are passed over, even between the two roots of a pair, but they still count
        // in the line numbers.
        if (words.empty())
            continue;
        if (std::optional<std::string> refusal = parser.Line(words))
            return lines.At(*refusal);
    }
    if (std::optional<std::string> refusal = parser.Finish())
        return refusal;
    sys = parser.sys;
    ranges = parser.ranges;
    return std::nullopt;
}

std::optional<std::string> ReadAnySystem(const std::string& path, TReadSystem& read)
{
    // A classic text begins with a number, an exact one with a word: a classic file reads from
    // the same stream untouched, and so exactly as ReadWholeSystem reads it.
    TFileRead classic{true, "", {TReadReport::Short, 0}};
    TSystem record;
    std::string text;
    bool exact = false;
    const TFileOpen file = ReadFileText(path, [&](std::istream& in) {
        // peek leaves the character in the stream, so ReadSystem still starts at the first byte.
        // An empty file gives end of file here and goes the classic way too.
        if (in.peek() != kExactFormatWord[0]) {
            classic.text = ReadSystem(in, record);
            return;
        }
        // One byte beyond the limit is enough to make ParseExactSystemText refuse a file that is
        // too long, without reading the rest: with 16384 bytes allowed, at most 16385 are read.
        // The second resize cuts the text to what sgetn delivered.
        text.resize(size_t(kMaxExactFileBytes) + 1);
        text.resize(size_t(in.rdbuf()->sgetn(text.data(), std::streamsize(text.size()))));
        exact = BeginsExactFormat(text);
        if (!exact) {
            // The stream has been read from by now, so the classic reader gets the bytes from the
            // text instead.
            std::istringstream begun(text);
            classic.text = ReadSystem(begun, record);
        }
    });
    if (!file.readable)
        classic = {false, file.reason, classic.text};
    // A file that could not be read takes this way whatever its format, so that WholeSystemProblem
    // words the failure.
    if (!exact || !file.readable) {
        if (std::optional<std::string> problem = WholeSystemProblem(path, classic))
            return problem;
        read = {TFileFormat::Classic, record, ExactOf(record), {}};
        return std::nullopt;
    }
    TReadSystem exactRead{TFileFormat::Exact, TSystem(), {}, {}};
    if (std::optional<std::string> problem =
            ParseExactSystemText(text, exactRead.exact, exactRead.ranges))
        return ShownName(path) + ": " + *problem;
    read = exactRead;
    return std::nullopt;
}

TFileWrite WriteAnySystemFile(const std::string& path, const TSystem& record,
                              const TExactSystem& sys, const TRanges& ranges)
{
    // ExactOf(record) is what ReadAnySystem gives back for a classic file, so equality means that
    // this format loses nothing of sys. A set range forces the exact format, as a classic file
    // reads back with none.
    if (!ranges.IsSet() && ExactOf(record) == sys)
        return WriteSystemFile(path, record);
    return WriteFileSafely(path, ExactSystemText(sys, ranges));
}
