// Result export: all rows of a result page as HTML, XML, SQL INSERT statements, CSV or TSV,
// written to a file (UTF-8 without byte-order mark, CR LF line ends) or put on the clipboard.
#pragma once
#include "worksheet/caExportRows.h"

#include <functional>
#include <optional>

class wxWindow;

// What the user chose in the export dialog.
struct caExportChoice {
    wxString format;  // "HTML", "XML", "SQL file", "CSV file" or "TSV file"
    bool toClipboard = false;
    wxString fileName;
};

namespace caResultExport {

wxString WriteSql(const caExportRows& rows);
wxString WriteHtml(const caExportRows& rows);
wxString WriteXml(const caExportRows& rows);
// Every field between quote characters; a quote inside a field is doubled.
wxString WriteDelimited(const caExportRows& rows, const wxString& separator, const wxString& quote);

// The text of the format the export dialog names; false for a name it does not offer.
bool Write(const caExportRows& rows, const wxString& format, wxString& text);

// Every bare line feed as carriage return and line feed.
wxString WithCrLf(const wxString& text);

// Builds the text of the chosen format and writes it to the file or the clipboard, then
// tells the user the outcome (message boxes parented to parent). False when nothing was
// exported: an unknown format, a file that cannot be written, a clipboard that fails.
bool Run(wxWindow* parent, const caExportRows& rows, const caExportChoice& choice);

// The export dialog, shown modally over parent: the choice after OK, nothing otherwise.
using Dialog = std::function<std::optional<caExportChoice>(wxWindow* parent)>;
// Installs the dialog; returns the one it replaces. Without one the export reports that
// it is not available.
Dialog SetDialog(Dialog dialog);
const Dialog& GetDialog();

}  // namespace caResultExport
