/*
 * Evaluates system files into JSON or CSV text, one alone or many on several threads. EvaluateFile
 * reads a file and computes either its classic record or an exact system on the ranges in force.
 * For many files, EvalOne reshapes that text into a JSON line or rows led by the file's name, and
 * EvalFiles writes the results in the order given, whichever thread finishes first. A failure
 * travels in the result's error member, so one bad file does not stop the others.
 */
#include "cli/batch.h"

#include "cli/cli.h"
#include "cli/options.h"
#include "model/closed_loop.h"
#include "model/export.h"
#include "model/files.h"
#include "model/margins.h"
#include "model/names.h"
#include "model/ranges.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

namespace {

// Results are made a block at a time, so that memory stays flat over any number of files.
constexpr size_t kBlock = 512;

using TEvalResult = TEvaluation;

const char kHex[] = "0123456789abcdef";

// A JSON string of valid UTF-8: a byte that is not part of UTF-8 becomes U+FFFD.
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    // A length of 0 marks a byte that starts no valid sequence. It is replaced and stepped over
    // alone; without the max below, the loop would stay on it for ever.
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = (unsigned char)text[at];
        const size_t length = Utf8Length(text, at);
        if (length == 0) {
            quoted += "\xef\xbf\xbd";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (c < 0x20) {
            quoted += "\\u00";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted.append(text, at, length);
        }
        at += std::max<size_t>(1, length);
    }
    return quoted + "\"";
}

// The file's key, and for a name that is not UTF-8 its bytes in hexadecimal besides, from
// which the name comes back exactly.
std::string JsonFile(const std::string& path)
{
    std::string members = "\"file\": " + JsonString(path);
    if (IsUtf8(path))
        return members;
    members += ", \"file_hex\": \"";
    for (const unsigned char c : path) {
        members += kHex[c >> 4];
        members += kHex[c & 15];
    }
    return members + "\"";
}

std::string CsvField(const std::string& text)
{
    // Only a comma, a quote or a line break needs quoting. A quote inside is doubled, so a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The object of ResponsesJson on one line, with the file first.
std::string JsonLine(const std::string& path, const std::string& pretty)
{
    std::string line = "{" + JsonFile(path) + ",";
    // Begins after the opening brace, which line already holds, and leaves out the last character,
    // the final newline, which the return adds again. A newline and the indentation after it
    // become one space; a JSON string cannot hold a raw newline, so only layout is touched.
    for (size_t i = 1; i + 1 < pretty.size(); ++i) {
        if (pretty[i] != '\n') {
            line += pretty[i];
            continue;
        }
        line += ' ';
        while (i + 1 < pretty.size() && pretty[i + 1] == ' ')
            ++i;
    }
    return line + "\n";
}

// The rows of ResponsesCsv, each after the file's field, without the header.
std::string CsvRows(const std::string& path, const std::string& csv)
{
    const std::string field = CsvField(path) + ",";
    std::string rows;
    // Starting after the first newline drops the header. Each row must end in a newline, the last
    // one too, since end + 1 is taken as the start of the next.
    for (size_t start = csv.find('\n') + 1; start < csv.size();) {
        const size_t end = csv.find('\n', start);
        rows += field + csv.substr(start, end - start + 1);
        start = end + 1;
    }
    return rows;
}

TEvalResult EvalOne(const std::string& path, const TEvalSettings& settings)
{
    TEvalResult result = EvaluateFile(path, settings);
    // A failed file still gets its object in JSON, so lines and files match one to one; in CSV it
    // adds no row, and only err tells of it.
    if (result.error)
        result.text = settings.json ? "{" + JsonFile(path) +
                                          ", \"error\": " + JsonString(*result.error) + "}\n"
                                    : "";
    else
        result.text = settings.json ? JsonLine(path, result.text) : CsvRows(path, result.text);
    return result;
}

// The ranges in force for a file: those asked for in place of its own.
TRanges RangesFor(const TReadSystem& read, const TEvalSettings& settings)
{
    const TRanges& asked = settings.ranges;
    TRanges ranges = read.ranges;
    // Each range is replaced by itself: --omega-min alone keeps the file's omega-max. The merged
    // pair can therefore be out of order, which EvaluateFile checks afterwards.
    for (std::optional<double> TRanges::*field :
         {&TRanges::planeReach, &TRanges::omegaMin, &TRanges::omegaMax, &TRanges::tMax})
        if (asked.*field)
            ranges.*field = asked.*field;
    if (asked.samples)
        ranges.samples = asked.samples;
    // EvalFiles runs with fileUnits false, so that a file's own hertz cannot put one file's rows
    // in another unit than the shared header.
    ranges.hertz = asked.hertz || (settings.fileUnits && read.ranges.hertz);
    return ranges;
}

}  // namespace

TEvaluation EvaluateFile(const std::string& path, const TEvalSettings& settings)
{
    TReadSystem read;
    if (std::optional<std::string> error = ReadAnySystem(InputPath(path), read))
        return {"", error};
    TLoopFigures loop;
    if (settings.metrics) {
        TExactSystem open = read.exact;
        // The gain is scaled on a copy, because the margins belong to the open loop K G even when
        // the closed loop is evaluated below.
        open.gain *= settings.loopGain.value_or(1);
        loop.margins = MarginsOf(open);
    }
    std::optional<TMetrics> metrics;
    if (read.format == TFileFormat::Classic && !settings.ranges.IsSet() && !settings.loopGain) {
        TSystem& sys = read.record;
        // This must come before the text is made: ResponsesCsv is given no input of its own, so
        // showStep reaches it only through what is computed here.
        sys.CalcGetOutput(settings.showStep);
        if (settings.metrics)
            metrics = MetricsOf(sys);
        return {settings.json
                    ? ResponsesJson(sys, settings.showStep, metrics ? &*metrics : nullptr, &loop)
                    : ResponsesCsv(sys),
                std::nullopt};
    }
    const TRanges ranges = RangesFor(read, settings);
    // The command line's check sees only the options, so the merged pair is checked here:
    // --omega-min 50 with a file's omega-max of 10 fails at this point. Equal bounds fail too.
    if (ranges.omegaMin && ranges.omegaMax && !(*ranges.omegaMin < *ranges.omegaMax))
        return {"", ShownName(InputPath(path)) + ": omega-min " + ExactText(*ranges.omegaMin) +
                        " is not below omega-max " + ExactText(*ranges.omegaMax)};
    TExactSystem sys = read.exact;
    if (settings.loopGain) {
        const std::optional<TExactSystem> closed = ClosedLoopSystem(sys, *settings.loopGain);
        if (!closed)
            return {"", ShownName(InputPath(path)) +
                            ": no closed loop at K = " + ExactText(*settings.loopGain) +
                            " (1 + K G(s) is 0 at every s, or its coefficients overflow)"};
        // From here sys is the closed loop, so the ranges left unset, the metrics and the
        // responses are derived from it, while loop.margins stays with the open loop.
        sys = *closed;
        loop.closedLoopPoles = sys.poles;
    }
    if (settings.metrics) {
        const TViewRanges view = RangesOf(sys, ranges);
        metrics = MetricsOf(sys, view.omegaMin, view.omegaMax);
    }
    return {settings.json ? ResponsesJson(sys, ranges, settings.showStep,
                                          metrics ? &*metrics : nullptr, &loop)
                          : ResponsesCsv(sys, ranges, settings.showStep),
            std::nullopt};
}

int EvalFiles(const std::vector<std::string>& files, const TEvalSettings& settings, int jobs,
              std::ostream& out, std::ostream& err)
{
    if (!settings.json) {
        // Every row shares the header: with --hz the frequencies are in Hz.
        TRanges units;
        units.hertz = settings.ranges.hertz;
        // The header is cut from a throwaway evaluation of an empty system, so that its columns
        // follow those of the rows. Only the first line is used, so the smallest grid will do.
        units.samples = kMinGridSamples;
        const std::string header = settings.ranges.hertz ? ResponsesCsv(TExactSystem(), units, 1)
                                                         : ResponsesCsv(TSystem());
        out << "file," << header.substr(0, header.find('\n') + 1);
    }
    // More jobs than cores or files would only wait.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1 above.
    const size_t wanted = std::min({size_t(jobs), cores, files.size()});
    size_t running = wanted;
    std::string startFailure;
    bool failed = false;
    std::vector<TEvalResult> results;
    std::vector<std::thread> workers;
    workers.reserve(running);
    for (size_t first = 0; first < files.size(); first += kBlock) {
        const size_t count = std::min(kBlock, files.size() - first);
        // The vector gets its full size before a thread starts and is not resized while they run.
        // The counter hands out each index once, so every element has one writer and needs no
        // lock.
        results.assign(count, {});
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < count; i = next++)
                results[i] = EvalOne(files[first + i], settings);
        };
        // The calling thread is one job; the others run on the threads the system gives.
        for (size_t j = 1; j < std::min(running, count); ++j) {
            try {
                workers.emplace_back(work);
            } catch (const std::system_error& failure) {
                // j counts the calling thread and the j - 1 workers already started: a failure at
                // j = 3 leaves 3 running. Lowering it ends this loop and keeps later blocks from
                // asking for more threads.
                running = j;
                startFailure = failure.code().message();
            }
        }
        work();
        // All workers must be joined before the results are read, and before next and work, which
        // they use by reference, go out of scope.
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
        for (const TEvalResult& result : results) {
            out << result.text;
            if (result.error) {
                failed = true;
                // The file's line comes before its error where both go to one terminal.
                out.flush();
                err << "zentrix-cli: " << *result.error << "\n";
            }
        }
    }
    // Fewer threads only make the run slower, so this is told once at the end and leaves the exit
    // status alone.
    if (running < wanted)
        err << "zentrix-cli eval: " << running << " of " << wanted
            << " jobs ran (a thread could not be started: " << startFailure << ")\n";
    return failed ? kExitBadFile : kExitOk;
}
