// File > Export: the panes, the responses and the transfer function for other programs.
#include "app/mainwin.h"

#include "model/export.h"
#include "model/files.h"
#include "panes/picture.h"
#include "platform/dialogs.h"
#include "resources/commands.h"

namespace {

struct TExport {
    int id;
    const char* pattern;
};

const TExport kExports[] = {
    {CM_EXPORTPNG, "*.png"},  {CM_EXPORTPNG2X, "*.png"}, {CM_EXPORTSVG, "*.svg"},
    {CM_EXPORTCSV, "*.csv"},  {CM_EXPORTJSON, "*.json"}, {CM_EXPORTPYTHON, "*.py"},
    {CM_EXPORTSCIPY, "*.py"}, {CM_EXPORTMATLAB, "*.m"},  {CM_EXPORTLATEX, "*.tex"},
};

std::string ExportBytes(const TZentrixState& state, int commandId)
{
    const TSystem& current = state.System[0];
    switch (commandId) {
    case CM_EXPORTPNG: return PngBytes(PanesImage(state));
    case CM_EXPORTPNG2X: return PngBytes(Enlarged(PanesImage(state), 2));
    case CM_EXPORTSVG: return PanesSvg(state);
    case CM_EXPORTCSV: return ResponsesCsv(current);
    case CM_EXPORTJSON: return ResponsesJson(current, state.ShowStep);
    case CM_EXPORTPYTHON: return TransferFunctionCode(current, TCodeKind::PythonControl);
    case CM_EXPORTSCIPY: return TransferFunctionCode(current, TCodeKind::Scipy);
    case CM_EXPORTMATLAB: return TransferFunctionCode(current, TCodeKind::Matlab);
    case CM_EXPORTLATEX: return TransferFunctionCode(current, TCodeKind::Latex);
    }
    return "";
}

}  // namespace

void TZentrixWindow::DoFileExport(int commandId)
{
    for (const TExport& e : kExports) {
        if (e.id != commandId)
            continue;
        std::string path = e.pattern;
        if (FileDialog(this, TFileRequest::Save, path) != IDOK)
            return;
        const std::string bytes = ExportBytes(document_.State(), commandId);
        const TFileWrite write = bytes.empty()
                                     ? TFileWrite{false, "the picture cannot be encoded as PNG"}
                                     : WriteFileSafely(path, bytes);
        if (!write)
            FileError("Cannot save file", path + ": " + write.reason);
        return;
    }
}
