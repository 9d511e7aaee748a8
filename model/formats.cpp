/*
 * Ties each export form to the functions that write it, through one constant table read by enum
 * value, by command-line name or in order. Small adapters give the differing writers the two
 * signatures a row holds, dropping arguments a writer does not take. An index built at compile
 * time maps the enum's order onto the table's own, and a static_assert stops the build unless the
 * two match one to one.
 */
#include "model/formats.h"

#include "model/export.h"

#include <array>
#include <iterator>

namespace {

// The kind is a template argument because a row holds plain function pointers, which carry no
// state.
template <TCodeKind kind>
std::string Code(const TSystem& sys, int16_t)
{
    return TransferFunctionCode(sys, kind);
}

template <TCodeKind kind>
std::string ExactCode(const TExactSystem& sys, const TRanges&, int16_t)
{
    return TransferFunctionCode(sys, kind);
}

std::string ExactCsv(const TExactSystem& sys, const TRanges& ranges, int16_t showStep)
{
    return ResponsesCsv(sys, ranges, showStep);
}

std::string ExactJson(const TExactSystem& sys, const TRanges& ranges, int16_t showStep)
{
    return ResponsesJson(sys, ranges, showStep);
}

std::string Csv(const TSystem& sys, int16_t)
{
    return ResponsesCsv(sys);
}

std::string Json(const TSystem& sys, int16_t showStep)
{
    return ResponsesJson(sys, showStep);
}

// Row order differs from enum order: Python is row 0 here but has enum value 5.
constexpr TExportFormatRow kRows[] = {
    {TExportFormat::Python, "python", "*.py", Code<TCodeKind::PythonControl>,
     ExactCode<TCodeKind::PythonControl>},
    {TExportFormat::Scipy, "scipy", "*.py", Code<TCodeKind::Scipy>, ExactCode<TCodeKind::Scipy>},
    {TExportFormat::Matlab, "matlab", "*.m", Code<TCodeKind::Matlab>, ExactCode<TCodeKind::Matlab>},
    {TExportFormat::Latex, "latex", "*.tex", Code<TCodeKind::Latex>, ExactCode<TCodeKind::Latex>},
    {TExportFormat::Svg, "svg", "*.svg", nullptr, nullptr},
    {TExportFormat::Png, "png", "*.png", nullptr, nullptr},
    {TExportFormat::Csv, "csv", "*.csv", Csv, ExactCsv},
    {TExportFormat::Json, "json", "*.json", Json, ExactJson},
    {TExportFormat::Png2x, nullptr, "*.png", nullptr, nullptr},
};
// A form added after Latex must be named here instead, or its row would index past the array in
// RowPlaces.
constexpr size_t kFormats = size_t(TExportFormat::Latex) + 1;  // the last form

// Where each form's row lies in kRows; kFormats where a form has none.
constexpr std::array<size_t, kFormats> RowPlaces()
{
    std::array<size_t, kFormats> places{};
    // Zero is a valid row, so an empty place needs a value no row can have.
    for (size_t& place : places)
        place = kFormats;
    for (size_t r = 0; r < std::size(kRows); ++r)
        places[size_t(kRows[r].format)] = r;
    return places;
}
constexpr std::array<size_t, kFormats> kRowPlaces = RowPlaces();

constexpr bool EveryFormHasOneRow()
{
    for (const size_t place : kRowPlaces) {
        if (place == kFormats)
            return false;
    }
    // With every place filled, an equal row count also rules out a second row for some form.
    return std::size(kRows) == kFormats;
}
static_assert(EveryFormHasOneRow(), "each export form needs exactly one row");

}  // namespace

const std::vector<TExportFormatRow>& ExportFormats()
{
    // Built once, on the first call; references and pointers to its rows stay valid until the
    // program exits.
    static const std::vector<TExportFormatRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

const TExportFormatRow& ExportFormatRow(TExportFormat format)
{
    // Csv, enum value 3, finds place 6; the value is not range-checked.
    return ExportFormats()[kRowPlaces[size_t(format)]];
}

const TExportFormatRow* ExportFormatNamed(std::string_view name)
{
    for (const TExportFormatRow& row : ExportFormats()) {
        // The null test comes first, since comparing a string_view with a null pointer is
        // undefined.
        if (row.cliName && row.cliName == name)
            return &row;
    }
    return nullptr;
}

std::vector<std::string> ExportFormatNames()
{
    std::vector<std::string> names;
    for (const TExportFormatRow& row : ExportFormats()) {
        if (row.cliName)
            names.push_back(row.cliName);
    }
    return names;
}
