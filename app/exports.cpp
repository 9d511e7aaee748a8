// File > Export: the panes, the responses and the transfer function for other programs.
#include "app/mainwin.h"

#include "model/files.h"
#include "model/formats.h"
#include "picture/picture.h"
#include "platform/dialogs.h"
#include "resources/commands.h"

namespace {

// The Export commands' ids follow the forms' order.
static_assert(CM_EXPORTLATEX - CM_EXPORTPNG == int(TExportFormat::Latex));

// A system the record cannot hold, or one with ranges set, is written as it is, with its gain,
// on the grids of its ranges in force.
std::string ExportBytes(const TDocument& document, const TExportFormatRow& row)
{
    const TZentrixState& state = document.State();
    if (!row.text)
        return PanesBytes(state, row.format);
    if (!row.exactText || (document.Classic() && !document.Ranges().IsSet()))
        return row.text(state.System[0], state.ShowStep);
    return row.exactText(document.Exact(), document.Ranges(), state.ShowStep);
}

}  // namespace

void TZentrixWindow::DoFileExport(int commandId)
{
    const TExportFormatRow& row = ExportFormatRow(TExportFormat(commandId - CM_EXPORTPNG));
    std::string path = row.pattern;
    if (FileDialog(this, TFileRequest::Save, path) != IDOK)
        return;
    const std::string bytes = ExportBytes(document_, row);
    const TFileWrite write = bytes.empty()
                                 ? TFileWrite{false, "the picture cannot be encoded as PNG"}
                                 : WriteFileSafely(path, bytes);
    if (!write)
        FileError("Cannot save file", path + ": " + write.reason);
}
