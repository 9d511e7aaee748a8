#include "cli/batch.h"

#include "cli/cli.h"
#include "cli/options.h"
#include "model/export.h"
#include "model/files.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>
#include <thread>

namespace {

// Results are made a block at a time, so that memory stays flat over any number of files.
constexpr size_t kBlock = 512;

struct TEvalResult {
    std::string text;
    std::string error;  // "PATH: what is wrong", or "" when the file was whole
};

std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (c < 0x20) {
            const char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        } else {
            quoted += char(c);
        }
    }
    return quoted + "\"";
}

std::string CsvField(const std::string& text)
{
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
    std::string line = "{\"file\": " + JsonString(path) + ",";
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
    for (size_t start = csv.find('\n') + 1; start < csv.size();) {
        const size_t end = csv.find('\n', start);
        rows += field + csv.substr(start, end - start + 1);
        start = end + 1;
    }
    return rows;
}

TEvalResult EvalOne(const std::string& path, const TEvalSettings& settings)
{
    TSystem sys;
    TEvalResult result;
    result.error = ReadWholeSystem(path, sys);
    if (!result.error.empty()) {
        if (settings.json)
            result.text = "{\"file\": " + JsonString(path) +
                          ", \"error\": " + JsonString(result.error) + "}\n";
        return result;
    }
    sys.CalcGetOutput(settings.showStep);
    if (!settings.json) {
        result.text = CsvRows(path, ResponsesCsv(sys));
        return result;
    }
    const std::optional<TMetrics> metrics =
        settings.metrics ? std::optional<TMetrics>(MetricsOf(sys)) : std::nullopt;
    result.text =
        JsonLine(path, ResponsesJson(sys, settings.showStep, metrics ? &*metrics : nullptr));
    return result;
}

}  // namespace

int EvalFiles(const std::vector<std::string>& files, const TEvalSettings& settings, int jobs,
              std::ostream& out, std::ostream& err)
{
    if (!settings.json) {
        const std::string header = ResponsesCsv(TSystem());
        out << "file," << header.substr(0, header.find('\n') + 1);
    }
    bool failed = false;
    std::vector<TEvalResult> results;
    for (size_t first = 0; first < files.size(); first += kBlock) {
        const size_t count = std::min(kBlock, files.size() - first);
        results.assign(count, {});
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < count; i = next++)
                results[i] = EvalOne(files[first + i], settings);
        };
        std::vector<std::thread> workers;
        for (int j = 1; j < std::min<int>(jobs, int(count)); ++j)
            workers.emplace_back(work);
        work();
        for (std::thread& worker : workers)
            worker.join();
        for (const TEvalResult& result : results) {
            out << result.text;
            if (!result.error.empty()) {
                failed = true;
                err << "zentrix-cli: " << result.error << "\n";
            }
        }
    }
    return failed ? kExitBadFile : kExitOk;
}
