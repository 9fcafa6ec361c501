// The five export formats on plain rows, and the export's file, clipboard and reports.
#include "worksheet/caResultExport.h"

#include "support/DialogAnswerer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <optional>

namespace {

// One cell of PlainRows: text is what the grid shows, left empty for a cell without a value
// object; literal is what the SQL export writes.
struct Cell {
    std::optional<wxString> text;  // none: no value object
    wxString literal;
};

// Rows given as plain data.
class PlainRows : public caExportRows {
public:
    // Used by the SQL export after INSERT INTO.
    wxString table = "EMP";
    std::vector<wxString> names;
    // Per column; the HTML export writes align=right for these.
    std::vector<bool> right;
    std::vector<std::vector<Cell>> rows;

    int GetColumnCount() const override { return static_cast<int>(names.size()); }
    wxString GetColumnName(int column) const override { return names[column]; }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    wxString GetCellText(int row, int column) const override
    {
        // A cell without a value object reads as [null], the text the XML and delimited exports
        // then write.
        return rows[row][column].text.value_or("[null]");
    }
    // An empty text is not null, which is why the HTML export shows the empty NAME as an empty
    // cell but the missing HIRED as a red NULL.
    bool IsCellNull(int row, int column) const override { return !rows[row][column].text; }
    wxString GetCellSqlLiteral(int row, int column) const override { return rows[row][column].literal; }
    bool IsRightAligned(int, int column) const override { return right[column]; }
    wxString GetTableName() const override { return table; }
};

// ID (a number), NAME (a text), HIRED (a date): O'Brien, a NULL name, a cell with no value.
PlainRows Sample()
{
    PlainRows rows;
    rows.names = {"ID", "NAME", "HIRED"};
    rows.right = {true, false, false};
    // The second row keeps an empty text apart from a missing value, so each export shows how it
    // treats the two.
    rows.rows = {
        {{wxString("1"), "1"}, {wxString("O'Brien"), "'O''Brien'"}, {wxString("17-12-80"), "TO_DATE('17-12-80','DD-MM-RR HH12:MI PM')"}},
        {{wxString("2"), "2"}, {wxString(""), "NULL"}, {std::nullopt, "NULL"}},
    };
    return rows;
}

// While it lives it replaces the active wx log target and keeps only error-level messages, so a
// test can check what went to wxLogError; the old target is put back on destruction.
class CapturedLog : public wxLog {
public:
    CapturedLog() { m_previous = wxLog::SetActiveTarget(this); }
    ~CapturedLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous = nullptr;
};

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    // Sized from the file length and empty when the file did not open, so a missing file reads as
    // an empty string.
    std::string bytes(file.IsOpened() ? static_cast<size_t>(file.Length()) : 0, '\0');
    if (!bytes.empty())
        file.Read(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

TEST(caResultExportFormats, SqlInsertsOnePerRow)
{
    // One INSERT per row, ended by a slash line, with each cell's literal copied as it stands.
    EXPECT_EQ(caResultExport::WriteSql(Sample()),
              "INSERT INTO EMP\n(ID, NAME, HIRED)\nVALUES\n(1, 'O''Brien', TO_DATE('17-12-80','DD-MM-RR HH12:MI PM'))\n/\n"
              "INSERT INTO EMP\n(ID, NAME, HIRED)\nVALUES\n(2, NULL, NULL)\n/\n");
    // With no columns nothing is written, even for two rows.
    PlainRows none;
    none.rows = {{}, {}};
    EXPECT_EQ(caResultExport::WriteSql(none), "");
}

TEST(caResultExportFormats, HtmlTableWithEscapedTexts)
{
    PlainRows rows = Sample();
    rows.names[1] = "A<B";
    rows.rows[0][1].text = "x & <y> \"z\"";
    // Header cells are white bold on black; &, <, > and the double quote are escaped in names and
    // values alike; a value-less cell becomes a red NULL without nowrap.
    EXPECT_EQ(caResultExport::WriteHtml(rows),
              "<html><body><table bgcolor=black cellspacing=1 cellpadding=3 border=0><tr>\n"
              "<td nowrap><font color=white><b>ID</b></font></td>"
              "<td nowrap><font color=white><b>A&lt;B</b></font></td>"
              "<td nowrap><font color=white><b>HIRED</b></font></td></tr>\n"
              "<tr bgcolor=white><td align=right nowrap>1</td><td nowrap>x &amp; &lt;y&gt; &quot;z&quot;</td>"
              "<td nowrap>17-12-80</td></tr>\n"
              "<tr bgcolor=white><td align=right nowrap>2</td><td nowrap></td><td><font color=red>NULL</font></td></tr>\n"
              "</table></body></html>\n");
}

TEST(caResultExportFormats, XmlElementsPerColumn)
{
    PlainRows rows = Sample();
    rows.rows[0][1].text = "Tom & <Jerry>";
    // Each column name becomes an element; the value-less HIRED is written as its [null] text, not
    // left out.
    EXPECT_EQ(caResultExport::WriteXml(rows),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ROWDATA>\n"
              "<ROW>\n<ID>1</ID>\n<NAME>Tom &amp; &lt;Jerry&gt;</NAME>\n<HIRED>17-12-80</HIRED>\n</ROW>\n"
              "<ROW>\n<ID>2</ID>\n<NAME></NAME>\n<HIRED>[null]</HIRED>\n</ROW>\n"
              "</ROWDATA>\n");
}

TEST(caResultExportFormats, DelimitedFields)
{
    PlainRows rows = Sample();
    rows.rows[0][1].text = "say \"hi\", then\nleave";
    // Every field, header included, is wrapped in the quote and an inner quote is doubled; a line
    // break stays inside its quoted field.
    EXPECT_EQ(caResultExport::WriteDelimited(rows, ",", "\""),
              "\"ID\",\"NAME\",\"HIRED\"\n"
              "\"1\",\"say \"\"hi\"\", then\nleave\",\"17-12-80\"\n"
              "\"2\",\"\",\"[null]\"\n");
    // An empty quote writes every field bare.
    EXPECT_EQ(caResultExport::WriteDelimited(Sample(), "\t", ""),
              "ID\tNAME\tHIRED\n1\tO'Brien\t17-12-80\n2\t\t[null]\n");

    PlainRows none;
    none.rows = {{}, {}};
    // No columns still gives a line feed per line: the header plus two rows make three.
    EXPECT_EQ(caResultExport::WriteDelimited(none, ",", "\""), "\n\n\n");
}

TEST(caResultExportFormats, FormatsByTheDialogsNames)
{
    const PlainRows rows = Sample();
    const struct {
        const char* format;
        wxString expected;
    } cases[] = {
        {"HTML", caResultExport::WriteHtml(rows)},
        {"XML", caResultExport::WriteXml(rows)},
        {"SQL file", caResultExport::WriteSql(rows)},
        {"CSV file", caResultExport::WriteDelimited(rows, ",", "\"")},
        {"TSV file", caResultExport::WriteDelimited(rows, "\t", "")},
    };
    for (const auto& c : cases) {
        wxString text;
        // Write picks the format by the exact name the dialog offers.
        EXPECT_TRUE(caResultExport::Write(rows, c.format, text)) << c.format;
        EXPECT_EQ(text, c.expected) << c.format;
    }
    wxString text = "left over";
    // A name that does not match, here lower-case html, returns false and clears the text.
    EXPECT_FALSE(caResultExport::Write(rows, "html", text));
    EXPECT_TRUE(text.empty());
}

TEST(caResultExportFormats, CrLfLineEnds)
{
    // Bare line feeds become CR LF, while existing CR LF pairs stay single.
    EXPECT_EQ(caResultExport::WithCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(caResultExport::WithCrLf(""), "");
}

TEST(caResultExportRun, FileGetsUtf8WithCrLfAndTheReport)
{
    testsupport::TempDir dir;
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    PlainRows rows = Sample();
    rows.rows[0][1].text = wxString::FromUTF8("Grüße");
    const wxString path = dir.File("out.sql");
    // The format comes from the choice, not the extension, so out.sql gets tab-separated text,
    // UTF-8 encoded with CR LF line ends.
    ASSERT_TRUE(caResultExport::Run(nullptr, rows, {"TSV file", false, path}));
    EXPECT_EQ(ReadBytes(path), std::string("ID\tNAME\tHIRED\r\n1\tGr\xC3\xBC\xC3\x9F" "e\t17-12-80\r\n2\t\t[null]\r\n"));
    // One dialog reports success and names the path.
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].title, "Succefully");
    EXPECT_EQ(answers.Shown()[0].message, "Export Completed.Output Save to " + path);
}

TEST(caResultExportRun, FailuresAreReportedAndNeverAsSuccess)
{
    testsupport::TempDir dir;
    testsupport::DialogAnswerer answers;
    const PlainRows rows = Sample();

    // A folder that does not exist; the file name left empty.
    for (const wxString& path : {dir.Path() + "/missing/out.csv", wxString()}) {
        answers.QueueResult(wxID_OK);
        EXPECT_FALSE(caResultExport::Run(nullptr, rows, {"CSV file", false, path}));
    }
    ASSERT_EQ(answers.Shown().size(), 2u);
    for (const auto& shown : answers.Shown()) {
        EXPECT_EQ(shown.title, "Error");
        EXPECT_EQ(shown.message, "Can't write to output file");
    }

    CapturedLog log;
    // An unknown format goes to the error log instead of a dialog, and no file is created.
    EXPECT_FALSE(caResultExport::Run(nullptr, rows, {"Excel", false, dir.File("out.xls")}));
    EXPECT_EQ(log.errors, std::vector<wxString>{"Invalid file format"});
    EXPECT_FALSE(wxFileExists(dir.File("out.xls")));
    // Still two dialogs: the unknown format added none.
    EXPECT_EQ(answers.Shown().size(), 2u);
    EXPECT_EQ(answers.Unanswered(), 0u);
}

TEST(caResultExportRun, ClipboardGetsBareLineFeeds)
{
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    // With the clipboard flag set the path is ignored and no file is written.
    ASSERT_TRUE(caResultExport::Run(nullptr, Sample(), {"XML", true, "ignored.xml"}));
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].message, "Export Completed.Output Save to Clipboard");
    EXPECT_FALSE(wxFileExists("ignored.xml"));

    wxTextDataObject data;
    {
        // The lock opens the clipboard for the read and closes it at the end of the block.
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
    }
    // The clipboard holds the XML exactly as WriteXml returns it, with no CR LF.
    EXPECT_EQ(data.GetText(), caResultExport::WriteXml(Sample()));
}
