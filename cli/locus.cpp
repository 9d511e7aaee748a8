/*
 * Traces the root locus of the system in one file and prints it as JSON or CSV. The options fill a
 * TLocusOptions, the file's ranges add the plane's reach, and RootLocus does the tracing from
 * both. The printing functions only format its result, and all their numbers pass through Number.
 * A system for which no locus is returned ends with status 1 and nothing on out.
 */
#include "model/locus.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "model/export.h"
#include "model/names.h"
#include "model/ranges.h"

#include <ostream>
#include <sstream>

namespace {

const char kHelp[] =
    "usage: zentrix-cli locus FILE [--k-max K] [--negative] [--format json|csv]\n"
    "Traces the root locus of 1 + K G(s) = 0 for the system G in FILE (its gain included):\n"
    "the closed-loop poles under unity negative feedback as K grows from 0, each branch from\n"
    "its open-loop pole, in steps that keep consecutive points within 2 % of their distance\n"
    "from the origin. By default K ends where every branch lies outside the s-plane the file\n"
    "shows or on its zero; --k-max K (a finite number above 0) ends it there. --negative\n"
    "traces the complementary locus, K from 0 down to -K max.\n"
    "JSON (the default): \"branches\", each a list of {\"k\", \"re\", \"im\"}; \"asymptotes\"\n"
    "with their \"centroid\" (null with as many zeros as poles) and \"angles_deg\";\n"
    "\"breakaway\", the points {\"k\", \"re\", \"im\"} where branches meet and part; and\n"
    "\"crossings\", {\"k\", \"omega\"} where a branch crosses the jw axis (omega >= 0; the\n"
    "mirror branch crosses at -omega). CSV: one row per point, branch,k,re,im.\n"
    "A system with more zeros than poles has no locus here (status 1).\n";

// -0 as 0.
std::string Number(double value)
{
    // Adding +0.0 turns -0.0 into +0.0 under the usual rounding and leaves every other number as
    // it is, so a point on the real axis does not print a negative zero.
    return ExactText(value + 0.0);
}

std::string PointJson(const TLocusPoint& p)
{
    return "{\"k\": " + Number(p.k) + ", \"re\": " + Number(p.s.real()) +
           ", \"im\": " + Number(p.s.imag()) + "}";
}

// Works for any list with size() and an index, and any callable that returns a std::string for an
// element. The separator goes before each element but the first, so an empty list gives [].
template <typename List, typename Element>
std::string JsonList(const List& list, Element element, const char* separator)
{
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i)
        text += (i ? separator : "") + element(list[i]);
    return text + "]";
}

std::string LocusJson(const TLocus& locus)
{
    std::ostringstream out;
    out << "{\n  \"branches\": [";
    // Each branch takes a line of its own, with the comma written before every branch but the
    // first because JSON allows none after the last.
    for (size_t b = 0; b < locus.branches.size(); ++b)
        out << (b ? "," : "") << "\n    " << JsonList(locus.branches[b], PointJson, ", ");
    // The closing bracket moves to a new line only if there were branches; a system without poles
    // to start from can thus print an empty list on one line.
    out << (locus.branches.empty() ? "" : "\n  ") << "],\n";
    out << "  \"asymptotes\": {\"centroid\": "
        << (locus.centroid ? Number(*locus.centroid) : std::string("null"))
        << ", \"angles_deg\": " << JsonList(locus.asymptoteAnglesDeg, Number, ", ") << "},\n";
    out << "  \"breakaway\": " << JsonList(locus.breakPoints, PointJson, ", ") << ",\n";
    out << "  \"crossings\": "
        << JsonList(
               locus.crossings,
               [](const TLocusCrossing& c) {
                   return "{\"k\": " + Number(c.k) + ", \"omega\": " + Number(c.omega) + "}";
               },
               ", ")
        << "\n}\n";
    return out.str();
}

// Branches are numbered from 0 in the order of locus.branches, and a branch's rows stay together
// in the order of its points. The asymptotes, breakaway points and crossings are left out, as they
// do not fit these columns.
std::string LocusCsv(const TLocus& locus)
{
    std::string text = "branch,k,re,im\n";
    for (size_t b = 0; b < locus.branches.size(); ++b)
        for (const TLocusPoint& p : locus.branches[b])
            text += std::to_string(b) + ',' + Number(p.k) + ',' + Number(p.s.real()) + ',' +
                    Number(p.s.imag()) + '\n';
    return text;
}

}  // namespace

int CliLocus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    // The default stays in place unless --format overwrites it.
    std::string file, format = "json";
    TLocusOptions options;
    // These options write into options and format, which must therefore be declared before them
    // and outlive the parse.
    const std::vector<TOption> known = {
        PositiveOption("--k-max", options.kMax),
        FlagOption("--negative", [&options] { options.negative = true; }),
        ValueOption("--format", format, {"csv", "json"}),
    };
    if (const int status = ParseArgs("locus", args, known, &file, err))
        return status;
    if (file.empty()) {
        err << "zentrix-cli locus: expected one FILE (try --help)\n";
        return kExitUsage;
    }
    const std::optional<TReadSystem> read = ReadCompleteSystem(file, err);
    if (!read)
        return kExitBadFile;
    // Can be set only once the file is read, since the reach comes from its ranges or, where they
    // set none, from RangesOf. It matters when --k-max is absent and the end of K has to be found
    // from the plane shown.
    options.reach = RangesOf(read->exact, read->ranges).planeReach;
    const std::optional<TLocus> locus = RootLocus(read->exact, options);
    if (!locus) {
        err << "zentrix-cli: " << ShownName(file)
            << ": the root locus needs no more zeros than poles (" << read->exact.zeros.size()
            << " zeros, " << read->exact.poles.size() << " poles)\n";
        return kExitBadFile;
    }
    out << (format == "json" ? LocusJson(*locus) : LocusCsv(*locus));
    return kExitOk;
}
