/*
 * Builds a system from the roots, coefficients and gain of a command line and writes it as text.
 * While the line is parsed, the options just collect what was given; then either MakeExact or
 * MakeOnTheGrid turns it into a system, roots first in command-line order and coefficients after
 * them. Both answer with the line that refuses the input, which CliMake prints before it stops
 * with kExitBadFile. The gain travels apart from the classic record, in the exact system, and at
 * the end helps decide which format is written.
 */
#include "cli/cli.h"
#include "cli/options.h"
#include "model/exact_coefficients.h"
#include "model/exact_file.h"
#include "model/export.h"
#include "model/names.h"
#include "model/placement.h"
#include "model/polynomial.h"
#include "model/quote.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

// One root as given on the command line, placed once the whole line is read.
struct TGivenRoot {
    // The value stays as typed, so that a refusal can repeat it. What first and second mean
    // depends on option: pane pixels for --pole and --zero, a point of the s-plane for --s-pole
    // and --s-zero.
    std::string option, value;
    double first, second;
};

// Places one root as a click would; the line that refuses it, if it is refused.
std::optional<std::string> Place(TSystem& sys, const TGivenRoot& root)
{
    const std::string& option = root.option;
    // The option's name settles two separate questions: pole or zero here, and s-plane point or
    // pixel in the next statement. For "--s-zero", pole is false and PlaceRoot is called.
    const bool pole = option == "--pole" || option == "--s-pole";
    const std::optional<TRefusal> refusal = option == "--s-pole" || option == "--s-zero"
                                                ? PlaceRoot(sys, pole, {root.first, root.second})
                                                : PlaceAtPixel(sys, pole, root.first, root.second);
    if (!refusal)
        return std::nullopt;
    // The refusal's text completes a sentence that starts with the option and its value, and for a
    // root outside the plane that sentence still needs its verb.
    const char* verb = refusal->kind == TRefusal::OutsideThePlane ? "lies " : "";
    return option + " " + root.value + " " + verb + refusal->Text();
}

// The option keeps the name pointer and a reference to roots, so both must outlive it. The last
// true makes it repeatable, since a system may have many roots.
TOption RootOption(const char* name, std::vector<TGivenRoot>& roots)
{
    return {name, true,
            [name, &roots](const std::string& value) -> std::optional<std::string> {
                TGivenRoot root{name, value, 0, 0};
                if (!ParsePair(value, root.first, root.second))
                    return "expects two numbers as A,B, not " + QuoteTyped(ShownName(value));
                // The root options share one list, which keeps their order across different
                // options. That order matters on the grid, where a root can snap to those placed
                // before it.
                roots.push_back(root);
                return std::nullopt;
            },
            true};
}

// The coefficients of --num or --den, with the text they were given as.
struct TGivenCoefficients {
    std::string text;
    // The constant 1 stands in for whichever of --num and --den is left out: "--den 1,2" alone
    // means 1/(s+2).
    TPolynomial coefficients{1.0};
};

// Parses into a local and stores it after success, so given stays empty unless the coefficients
// were accepted.
TOption CoefficientsOption(const char* name, std::optional<TGivenCoefficients>& given)
{
    return {name, true, [&given](const std::string& value) -> std::optional<std::string> {
                TGivenCoefficients parsed{value, {}};
                if (const std::optional<TRefusal> refusal =
                        ParseCoefficients(value, parsed.coefficients))
                    return refusal->Text();
                given = parsed;
                return std::nullopt;
            }};
}

std::string Help()
{
    // The limits in the text come from the model's constants, so the help follows when they
    // change.
    const std::string reach = ExactText(kPlaneReach);
    const std::string degree = std::to_string(kMaxDegree);
    return "usage: zentrix-cli make [--pole X,Y]... [--zero X,Y]...\n"
           "                        [--s-pole SIGMA,OMEGA]... [--s-zero SIGMA,OMEGA]...\n"
           "                        [--num A,B,...] [--den C,D,...] [--gain K] [--exact]\n"
           "                        [--impulse|--step] [-o FILE]\n"
           "Builds a system as the mouse would: X,Y are pane pixels (0.." +
           std::to_string(kPlaneSize - 1) + ", the real axis\non row " +
           std::to_string(kPlaneOrigin) +
           "), snapped to the real axis and to existing roots; an off-axis root\n"
           "comes with its conjugate. SIGMA,OMEGA (-" +
           reach + ".." + reach +
           ") go to the nearest pixel. The\n"
           "responses are computed (default input: step) and the text form is written to\n"
           "FILE, or to standard output without -o or with -o -.\n"
           "--num and --den give the numerator's and the denominator's real coefficients,\n"
           "highest power first (degree at most " +
           degree +
           "); their roots go to the nearest pixels\n"
           "as SIGMA,OMEGA do, after the other roots, and the largest placement error goes\n"
           "to standard error. Roots outside the s-plane, a degree above " +
           degree +
           ", a leading zero\n"
           "and a coefficient that is not finite are refused with status 1.\n"
           "--gain K (finite, not 0) multiplies the system, as does the ratio of the leading\n"
           "coefficients; a system whose gain is not 1 is written in the exact format.\n"
           "--exact keeps every root as given, anywhere, with no grid and no snapping, and\n"
           "writes the exact format; it takes --s-pole, --s-zero, --num, --den and --gain.\n";
}

// The exact system of the roots and coefficients as given, or the line that refuses it.
std::optional<std::string> MakeExact(const std::vector<TGivenRoot>& roots,
                                     const std::optional<TGivenCoefficients>& numerator,
                                     const std::optional<TGivenCoefficients>& denominator,
                                     TExactSystem& sys)
{
    for (const TGivenRoot& root : roots) {
        const bool pole = root.option == "--s-pole";
        std::vector<TComplex>& list = pole ? sys.poles : sys.zeros;
        // An off-axis root brings its conjugate and takes two entries: "1,2" is stored as 1+2i and
        // 1-2i, while "1,0" is stored once.
        const size_t entries = root.second == 0 ? 1 : 2;
        // ParsePair turns away NaN but does not itself test for infinity, so that is caught here.
        if (!std::isfinite(root.first) || !std::isfinite(root.second))
            return root.option + " " + root.value + " is not a finite number";
        // Room is checked for the whole pair before anything is added. With kMaxRoots - 1 entries
        // in the list a real root still fits, but a pair is refused, and no root is left without
        // its conjugate.
        if (list.size() + entries > size_t(kMaxRoots))
            return root.option + " " + root.value + " " +
                   TRefusal{TRefusal::NoRoom, pole ? "poles" : "zeros"}.Text();
        list.emplace_back(root.first, root.second);
        if (entries == 2)
            list.emplace_back(root.first, -root.second);
    }
    if (numerator || denominator) {
        const TExactFromCoefficients made =
            ExactSystemOf(numerator.value_or(TGivenCoefficients()).coefficients,
                          denominator.value_or(TGivenCoefficients()).coefficients);
        // Chooses the option whose text a refusal quotes. It is read through part without a test,
        // so a refusal has to concern a part that was given.
        const std::optional<TGivenCoefficients>& part = made.inNumerator ? numerator : denominator;
        if (made.refusal)
            return (made.inNumerator ? "--num " : "--den ") + part->text + ": " +
                   made.refusal->Text();
        // Poles go first, so when both lists would overflow the line names --den. A part left out
        // is the constant 1, which has no roots to add, so its missing text is not needed here.
        for (const bool pole : {true, false}) {
            std::vector<TComplex>& list = pole ? sys.poles : sys.zeros;
            const std::vector<TComplex>& more = pole ? made.sys.poles : made.sys.zeros;
            if (list.size() + more.size() > size_t(kMaxRoots))
                return (pole ? "--den " + denominator->text : "--num " + numerator->text) + ": " +
                       TRefusal{TRefusal::NoRoom, pole ? "poles" : "zeros"}.Text();
            list.insert(list.end(), more.begin(), more.end());
        }
        // The gain already holds --gain, hence the product: --gain 2 with leading coefficients 6
        // and 2 gives 2 * 3 = 6.
        sys.gain *= made.sys.gain;
    }
    return std::nullopt;
}

// The record of the roots as clicks would place them, or the line that refuses them; the gain
// of the leading coefficients goes to gain.
std::optional<std::string> MakeOnTheGrid(const std::vector<TGivenRoot>& roots,
                                         const std::optional<TGivenCoefficients>& numerator,
                                         const std::optional<TGivenCoefficients>& denominator,
                                         TSystem& sys, double& gain, std::ostream& err)
{
    // Stops at the first refused root. The roots before it stay in sys, so the caller must not use
    // the record after a refusal.
    for (const TGivenRoot& root : roots)
        if (const std::optional<std::string> refusal = Place(sys, root))
            return refusal;
    // Without coefficients the gain stays as it came and no placement error is reported.
    if (!numerator && !denominator)
        return std::nullopt;
    const TPlacement placed =
        PlaceCoefficients(sys, numerator.value_or(TGivenCoefficients()).coefficients,
                          denominator.value_or(TGivenCoefficients()).coefficients);
    if (placed.refusal) {
        const bool inNumerator = placed.refusedPart == TPlacement::Numerator;
        return (inNumerator ? "--num " : "--den ") + (inNumerator ? numerator : denominator)->text +
               ": " + placed.refusal->Text();
    }
    // Goes to err because out may be carrying the system's text itself.
    err << "zentrix-cli make: largest placement error " << ExactText(placed.largestError)
        << " (pixel grid 1/72)\n";
    gain *= placed.gain;
    return std::nullopt;
}

}  // namespace

int CliMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help is looked for before parsing, so it is shown even when the rest of the line would be
    // refused.
    if (IsHelp(args)) {
        out << Help();
        return kExitOk;
    }
    // 1 is the step input and 0 the impulse, as InputOptions sets them.
    int16_t showStep = 1;
    std::string output;
    bool exact = false;
    std::optional<double> gain;
    std::vector<TGivenRoot> roots;
    std::optional<TGivenCoefficients> numerator, denominator;
    // The options write through references to the locals above, which therefore have to be
    // declared first and live until ParseArgs returns.
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("-o", output));
    for (const char* root : {"--pole", "--zero", "--s-pole", "--s-zero"})
        options.push_back(RootOption(root, roots));
    options.push_back(CoefficientsOption("--num", numerator));
    options.push_back(CoefficientsOption("--den", denominator));
    options.push_back(
        NumberOption("--gain", gain, "other than 0", [](double v) { return v != 0; }));
    options.push_back(FlagOption("--exact", [&exact] { exact = true; }));
    // The null file pointer means that the command takes no FILE, so a stray operand is refused.
    if (const int status = ParseArgs("make", args, options, nullptr, err))
        return status;
    // This has to wait until the whole line is parsed, because --exact may come after the roots.
    // Dropping the two dashes turns "--pole" into the suggestion "--s-pole".
    for (const TGivenRoot& root : roots) {
        if (exact && (root.option == "--pole" || root.option == "--zero")) {
            err << "zentrix-cli make: " << root.option
                << " gives a pane pixel, which --exact does not use: give --s-"
                << root.option.substr(2) << " SIGMA,OMEGA (try --help)\n";
            return kExitUsage;
        }
    }

    // On the grid this carries the gain alone until the roots are copied in at the end; with
    // --exact it receives the roots directly.
    TExactSystem sys{gain.value_or(1.0), {}, {}};
    TSystem record;
    const std::optional<std::string> refusal =
        exact ? MakeExact(roots, numerator, denominator, sys)
              : MakeOnTheGrid(roots, numerator, denominator, record, sys.gain, err);
    if (refusal) {
        err << "zentrix-cli make: " << *refusal << "\n";
        return kExitBadFile;
    }
    // Factors that were each accepted can still give a product out of range: --gain 1e200 with a
    // ratio of 1e200 overflows to infinity, and two tiny factors can underflow to 0.
    if (!std::isfinite(sys.gain) || sys.gain == 0) {
        err << "zentrix-cli make: the gain (--gain times the ratio of the leading coefficients) is "
            << ExactText(sys.gain) << ", not a finite number other than 0\n";
        return kExitBadFile;
    }
    // The product counts here, not whether --gain was given: --gain 2 --num 1 --den 2 gives 2 *
    // 0.5 = 1 and so the classic format.
    if (!exact && sys.gain == 1) {
        // The responses must be computed for the chosen input before the record is written out.
        record.CalcGetOutput(showStep);
        std::ostringstream text;
        text << record;
        return WriteOutput("make", output, text.str(), out, err);
    }
    if (!exact) {
        // The poles and zeros are copied one list at a time, since assigning the whole system
        // would overwrite the gain gathered in sys.
        const TExactSystem onTheGrid = ExactOf(record);
        sys.poles = onTheGrid.poles;
        sys.zeros = onTheGrid.zeros;
    }
    return WriteOutput("make", output, ExactSystemText(sys, {}), out, err);
}
