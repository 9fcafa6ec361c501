/*
 * Turns the rows of a result page into the text of one export format, then writes it to a file or
 * the clipboard. Run is the entry point: Write picks a writer by the format name the dialog gave,
 * and Run sends the text to the clipboard as it is, or to the file after converting it to CR LF
 * and UTF-8. The export dialog is a replaceable callback held in one function-local static, which
 * SetDialog swaps and GetDialog reads.
 */
#include "worksheet/caResultExport.h"

#include "app/services/TextFile.h"
#include "grid/caDataGrid.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

namespace caResultExport {

namespace {

// Characters that would end a text or start markup in HTML and XML.
wxString Escaped(const wxString& text)
{
    // "&" must be replaced first; otherwise the "&" of "&lt;" would be escaped again. Example:
    // a<b&c becomes a&lt;b&amp;c.
    static const struct {
        const char* from;
        const char* to;
    } kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
    wxString out = text;
    for (const auto& entity : kEntities)
        out.Replace(entity.from, entity.to);
    return out;
}

// One line of a delimited export: each field between quotes, the separators between them.
wxString DelimitedLine(const std::vector<wxString>& fields, const wxString& separator, const wxString& quote)
{
    wxString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        wxString field = fields[i];
        // An empty quote, as in TSV, leaves the field bare and unchanged. With a quote character,
        // a field such as say "hi" becomes "say ""hi""".
        if (!quote.empty())
            field.Replace(quote, quote + quote);
        if (i > 0)
            line << separator;
        line << quote << field << quote;
    }
    return line << "\n";
}

Dialog& CurrentDialog()
{
    // A function-local static, created on first use, so SetDialog and GetDialog always work on the
    // same object.
    static Dialog dialog;
    return dialog;
}

}  // namespace

wxString WriteSql(const caExportRows& rows)
{
    wxString names;
    for (int column = 0; column < rows.GetColumnCount(); ++column)
        names << (column ? ", " : "") << rows.GetColumnName(column);
    wxString text;
    // With no columns there is nothing to insert into, so not even the row loop runs and the
    // result is empty.
    if (names.empty())
        return text;
    const wxString table = rows.GetTableName();
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        wxString values;
        for (int column = 0; column < rows.GetColumnCount(); ++column)
            values << (column ? ", " : "") << rows.GetCellSqlLiteral(row, column);
        // Each row becomes a separate statement ended by a line holding only "/". For table EMP
        // with columns A and B, every row gives INSERT INTO EMP, (A, B), VALUES, (1, 'x') and "/",
        // each on its own line.
        text << "INSERT INTO " << table << "\n(" << names << ")\nVALUES\n(" << values << ")\n/\n";
    }
    return text;
}

wxString WriteHtml(const caExportRows& rows)
{
    wxString text = "<html><body><table bgcolor=black cellspacing=1 cellpadding=3 border=0><tr>\n";
    for (int column = 0; column < rows.GetColumnCount(); ++column)
        text << "<td nowrap><font color=white><b>" << Escaped(rows.GetColumnName(column)) << "</b></font></td>";
    text << "</tr>\n";
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        text << "<tr bgcolor=white>";
        for (int column = 0; column < rows.GetColumnCount(); ++column) {
            // A NULL cell shows the word NULL in red and is never right-aligned. Other cells are
            // escaped, and their alignment is decided cell by cell.
            if (rows.IsCellNull(row, column))
                text << "<td><font color=red>NULL</font>";
            else
                text << "<td" << (rows.IsRightAligned(row, column) ? " align=right" : "") << " nowrap>"
                     << Escaped(rows.GetCellText(row, column));
            text << "</td>";
        }
        text << "</tr>\n";
    }
    return text << "</table></body></html>\n";
}

wxString WriteXml(const caExportRows& rows)
{
    wxString text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ROWDATA>\n";
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        text << "<ROW>\n";
        for (int column = 0; column < rows.GetColumnCount(); ++column) {
            // Each value becomes an element named after its column; only the value is escaped.
            const wxString name = rows.GetColumnName(column);
            text << "<" << name << ">" << Escaped(rows.GetCellText(row, column)) << "</" << name << ">\n";
        }
        text << "</ROW>\n";
    }
    return text << "</ROWDATA>\n";
}

wxString WriteDelimited(const caExportRows& rows, const wxString& separator, const wxString& quote)
{
    std::vector<wxString> fields;
    for (int column = 0; column < rows.GetColumnCount(); ++column)
        fields.push_back(rows.GetColumnName(column));
    wxString text = DelimitedLine(fields, separator, quote);
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        fields.clear();
        for (int column = 0; column < rows.GetColumnCount(); ++column)
            fields.push_back(rows.GetCellText(row, column));
        text << DelimitedLine(fields, separator, quote);
    }
    return text;
}

bool Write(const caExportRows& rows, const wxString& format, wxString& text)
{
    static const struct {
        const char* format;
        std::function<wxString(const caExportRows&)> write;
    } kFormats[] = {
        {"HTML", WriteHtml},
        {"XML", WriteXml},
        {"SQL file", WriteSql},
        {"CSV file", [](const caExportRows& r) { return WriteDelimited(r, ",", "\""); }},
        {"TSV file", [](const caExportRows& r) { return WriteDelimited(r, "\t", ""); }},
    };
    // The lookup is linear and the name must match exactly, case included. The table is built
    // once, on the first call.
    for (const auto& entry : kFormats)
        if (format == entry.format) {
            text = entry.write(rows);
            return true;
        }
    // Clearing the text keeps the caller from using text left over from an earlier call when the
    // format is unknown.
    text.clear();
    return false;
}

wxString WithCrLf(const wxString& text)
{
    wxString out;
    // The spare room is a guess of one added CR per 16 characters; for 1600 characters, 1700 are
    // reserved.
    out.reserve(text.length() + text.length() / 16);
    wxUniChar previous = 0;
    for (const wxUniChar c : text) {
        // Only a LF not already preceded by CR gains one, so "a\r\nb\nc" becomes "a\r\nb\r\nc".
        // Because previous starts at 0, a leading LF also gains a CR.
        if (c == '\n' && previous != '\r')
            out << '\r';
        out << c;
        previous = c;
    }
    return out;
}

bool Run(wxWindow* parent, const caExportRows& rows, const caExportChoice& choice)
{
    wxString text;
    if (!Write(rows, choice.format, text)) {
        wxLogError("Invalid file format");
        return false;
    }
    wxString report;
    if (choice.toClipboard) {
        if (!caDataGrid::CopyTextToClipboard(text, parent))
            return false;
        report = "Export Completed.Output Save to Clipboard";
    } else {
        // An empty file name counts as a failed write. Only the file path converts line ends;
        // clipboard text keeps its bare LFs.
        if (choice.fileName.empty() || !TextFile::WriteAtomic(choice.fileName, TextFile::ToUtf8(WithCrLf(text)))) {
            wxMessageBox("Can't write to output file", "Error", wxOK | wxICON_ERROR, parent);
            return false;
        }
        report = "Export Completed.Output Save to " + choice.fileName;
    }
    wxMessageBox(report, "Succefully", wxOK | wxICON_INFORMATION, parent);
    return true;
}

Dialog SetDialog(Dialog dialog)
{
    // Moves the new dialog in and hands back the old one. References from GetDialog stay valid,
    // but from then on they see the new dialog.
    return std::exchange(CurrentDialog(), std::move(dialog));
}

const Dialog& GetDialog()
{
    return CurrentDialog();
}

}  // namespace caResultExport
