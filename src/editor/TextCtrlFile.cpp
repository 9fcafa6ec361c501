// TextCtrl: reading a file by its byte-order mark and writing the text back as UTF-8.
#include "editor/TextCtrl.h"

#include "app/services/EncodingDetector.h"
#include "app/services/OutputMessages.h"
#include "app/services/Prefs.h"
#include "app/services/TextFile.h"
#include "app/services/TimeStamp.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";

bool ReadBytes(const wxString& path, std::string& bytes)
{
    wxLogNull quiet;  // the caller reports; the toolkit would pop up its own box
    wxFile file;
    if (wxFileName::DirExists(path) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.assign(static_cast<size_t>(length), '\0');
    return length == 0 || file.Read(&bytes[0], static_cast<size_t>(length)) == length;
}

// A saved file keeps the permissions it had.
int ModeOf(const wxString& path)
{
    struct stat st;
    return ::stat(path.fn_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : 0644;
}

}  // namespace

bool TextCtrl::LoadFile(const wxString& path, bool keepUndo)
{
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    const wxString text = TextFile::Decode(bytes, TextFile::NoBomAs::Latin1);
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t mark = EncodingDetector::BomLength(EncodingDetector::DetectBom(head, std::min<size_t>(bytes.size(), 4)));
    // Bytes that do not decode under their mark are refused: an empty document saved later
    // would wipe the file.
    if (text.empty() && bytes.size() > mark)
        return false;

    // Added with its length, so that a zero byte inside the text does not cut it short.
    const std::string utf8 = TextFile::ToUtf8(text);
    BeginUndoAction();
    ClearAll();
    AddTextRaw(utf8.data(), static_cast<int>(utf8.size()));
    EndUndoAction();
    GotoPos(0);
    if (!keepUndo) {
        EmptyUndoBuffer();
        SetSavePoint();
    }
    return true;
}

bool TextCtrl::SaveFile(const wxString& path)
{
    if (Prefs::GetBool("Prefs.RemoveTrailingSpaces"))
        RemoveTrailingBlanks();
    ConvertEOLs(GetEOLMode());

    wxString error;
    bool written = false;
    if (wxFileName::FileExists(path) && !wxFileName::IsFileWritable(path)) {
        error = wxString::Format("can't write file '%s': it is read-only", path);
    } else {
        const wxCharBuffer raw = GetTextRaw();
        std::string bytes = kUtf8Mark;
        bytes.append(raw.data(), raw.length());
        written = TextFile::WriteAtomic(path, bytes, &error, ModeOf(path));
    }
    if (!written) {
        Output::AddMessage(Output::Error, TimeStamped(error));
        return false;
    }
    SetSavePoint();
    if (!Prefs::GetBool("Prefs.UndoAfterSave"))
        EmptyUndoBuffer();
    return true;
}

void TextCtrl::RemoveTrailingBlanks()
{
    for (int line = 0; line < GetLineCount(); ++line) {
        const int start = PositionFromLine(line);
        const int end = GetLineEndPosition(line);
        int keep = end;
        while (keep > start && (GetCharAt(keep - 1) == ' ' || GetCharAt(keep - 1) == '\t'))
            --keep;
        if (keep < end) {
            SetTargetRange(keep, end);
            ReplaceTarget(wxString());
        }
    }
}
