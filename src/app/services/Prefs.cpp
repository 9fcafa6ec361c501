/*
 * Keeps settings as a process-wide list of string key/value pairs, filled by Init's screen-derived
 * defaults and by LoadFile, which parses "key = value" lines with "$(name)" substitution,
 * backslash continuation and nested imports. Get, GetBool and GetInt read values by key, and a
 * missing key reads as an empty string. WriteValue updates one key both in memory and in a
 * settings file, where only that key's line is changed. The lists are function-local statics, and
 * nothing here locks them.
 */
#include "app/services/Prefs.h"

#include "app/services/EncodingDetector.h"
#include "app/services/TextFile.h"

#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <set>
#include <vector>

namespace Prefs {

namespace {

// Parallel lists; a deque keeps references returned by Get valid as entries are added.
std::deque<wxString>& Keys()
{
    static std::deque<wxString> keys;
    return keys;
}
std::deque<wxString>& Values()
{
    static std::deque<wxString> values;
    return values;
}
const wxString& EmptyValue()
{
    static const wxString empty;
    return empty;
}

// Files being read right now: an import of one of them would never end.
std::set<wxString>& FilesInProgress()
{
    static std::set<wxString> files;
    return files;
}

// Bounds the substitutions of one line, so a value that refers to itself cannot grow forever.
constexpr int kMaxSubstitutions = 100;

long FindKey(const wxString& key)
{
    const auto& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return static_cast<long>(i);
    return -1;
}

// Only ASCII whitespace counts as blank, so a line opening with any other character is never a
// comment.
bool IsBlank(wxUniChar c) { return c.GetValue() < 127 && wxIsspace(c); }

// A line is a comment only when '#' comes after nothing but blanks; a '#' later in a line is part
// of its value.
bool IsCommentLine(const wxString& line)
{
    for (wxUniChar c : line) {
        if (c == '#')
            return true;
        if (!IsBlank(c))
            return false;
    }
    return false;
}

bool IsAbsolutePath(const wxString& p)
{
    if (p.empty())
        return false;
    if (p[0] == '/' || p[0] == '\\')
        return true;
    return p.length() >= 2 && wxIsalpha(p[0]) && p[1] == ':';
}

bool IsPathKey(const wxString& key) { return key.StartsWith("Dir.") || key.StartsWith("File."); }

// Paths in the default files are written with "/": keep the platform's separator.
void NativeSeparators(wxString& value) { value.Replace("/", wxString(wxFILE_SEP_PATH)); }

// Empty lines are dropped and a trailing CR is cut, so CR LF and LF files give the same lines and
// a blank line cannot end a continuation.
std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    const size_t n = text.length();
    while (start <= n) {
        size_t lf = text.find('\n', start);
        if (lf == wxString::npos)
            lf = n;
        wxString line = text.substr(start, lf - start);
        if (!line.empty() && line.Last() == '\r')
            line.RemoveLast();
        if (!line.empty())
            lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

bool ReadWhole(const wxString& path, wxString& text)
{
    if (!TextFile::Read(path, text)) {
        wxLogError("can't open file '%s' (error %d: %s)", path, errno, wxSysErrorMsgStr(errno));
        return false;
    }
    return true;
}

// The text of a settings file about to be rewritten. False when the file is there but its
// text cannot be had (unreadable, or bytes that do not decode): a rewrite would drop every
// other line of it.
bool ReadForRewrite(const wxString& path, wxString& content)
{
    content.clear();
    if (!wxFileName::Exists(path))
        return true;
    if (!TextFile::Read(path, content))
        return false;
    if (!content.empty())
        return true;
    // Empty text from an empty file or a bare byte-order mark, or from bytes that did not decode.
    wxFFile file(path, "rb");
    // An empty file reads as TooShort and a bare mark as its own kind; either way the file length
    // equals the mark length, e.g. EF BB BF gives 3 == 3, while a 5-byte file that decoded to
    // nothing fails.
    unsigned char head[4];
    const size_t count = file.IsOpened() ? file.Read(head, sizeof head) : 0;
    return file.IsOpened() &&
           file.Length() == static_cast<wxFileOffset>(
                                EncodingDetector::BomLength(EncodingDetector::DetectBom(head, count)));
}

}  // namespace

// Discards every setting before adding defaults, which invalidates references earlier returned by
// Get; HalfScreenWidth truncates, so a width of 1919 gives 959.
void Init()
{
    Keys().clear();
    Values().clear();
    const wxRect area = wxDisplay(0u).GetClientArea();
    SetInt("ScreenWidth", area.width);
    SetInt("ScreenHeight", area.height);
    SetInt("HalfScreenWidth", area.width / 2);
    Set("Prefs.AutoDocComment", "false");
    Set("_UNIX_", "1");
}

// Empty keys are ignored; a known key keeps its place and only its value changes.
void Set(const wxString& key, const wxString& value)
{
    if (key.empty())
        return;
    const long at = FindKey(key);
    if (at >= 0) {
        Values()[at] = value;
        return;
    }
    Keys().push_back(key);
    Values().push_back(value);
}

void SetInt(const wxString& key, int value) { Set(key, wxString::Format("%d", value)); }

const wxString& Get(const wxString& key)
{
    const long at = FindKey(key);
    return at >= 0 ? Values()[at] : EmptyValue();
}

// Only "false" and "0" read as false, so a missing key or any other text, the empty string
// included, reads as true.
bool GetBool(const wxString& key)
{
    const wxString& v = Get(key);
    if (v == "true")
        return true;
    if (v == "false")
        return false;
    return v != "0";
}

// Accepts only an optional sign followed by digits, and anything else gives 0; an empty value or a
// bare sign also gives 0 through strtol, and results beyond int are clamped to INT_MAX or INT_MIN.
int GetInt(const wxString& key)
{
    const wxString& v = Get(key);
    size_t i = 0;
    if (i < v.length() && (v[i] == '+' || v[i] == '-'))
        ++i;
    for (; i < v.length(); ++i)
        if (v[i] < '0' || v[i] > '9')
            return 0;
    const long n = strtol(v.utf8_str(), nullptr, 10);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

bool Has(const wxString& key) { return FindKey(key) >= 0; }

size_t GetCount() { return Keys().size(); }

// Unknown names and names with empty values are left as written; the substitution count is shared
// by every name in the line, so the line stops growing after 100 replacements in all.
void Expand(wxString& text)
{
    int substitutions = 0;
    size_t p = text.find("$(");
    while (p != wxString::npos) {
        const size_t close = text.find(')', p);
        if (close == wxString::npos)
            return;
        const wxString name = text.substr(p + 2, close - p - 2);
        const wxString& value = Get(name);
        if (!value.empty()) {
            const wxString ref = "$(" + name + ")";
            // Replace one at a time so a self-referring value stays bounded.
            size_t at = text.find(ref);
            while (at != wxString::npos) {
                if (++substitutions > kMaxSubstitutions) {
                    wxLogWarning("Prefs: too many substitutions of '%s', stopped", ref);
                    return;
                }
                text.replace(at, ref.length(), value);
                // Searching again after the inserted value keeps a value that contains its own
                // reference from being expanded again by this loop.
                at = text.find(ref, at + value.length());
            }
        }
        p = text.find("$(", p + 2 + name.length());
    }
}

// Files are tracked by absolute path, so one file reached through different relative names is
// still caught when it imports itself.
void LoadFile(const wxString& path)
{
    wxFileName fn(path);
    fn.MakeAbsolute();
    const wxString canonical = fn.GetFullPath();
    if (FilesInProgress().count(canonical)) {
        wxLogWarning("Prefs: '%s' imports itself, import skipped", path);
        return;
    }
    wxString text;
    if (!ReadWhole(path, text))
        return;
    FilesInProgress().insert(canonical);
    const std::vector<wxString> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsCommentLine(lines[i]))
            continue;
        wxString line = lines[i];
        // Expansion runs before the line is split at '=', so keys and import names can use
        // references too, while continuation lines added below are not expanded.
        Expand(line);
        const int eq = line.Find('=');
        if (eq != wxNOT_FOUND) {
            wxString key = line.substr(0, eq);
            wxString value = line.substr(eq + 1);
            key.Trim(true).Trim(false);
            value.Trim(true).Trim(false);
            // A comment line reached in the middle of a continuation is skipped and the backslash
            // is put back, so "x\", "# c", "y" gives "xy".
            while (!value.empty() && value.Last() == '\\') {
                value.RemoveLast();
                ++i;
                if (i >= lines.size())
                    continue;  // at the end each trailing backslash is dropped
                if (IsCommentLine(lines[i])) {
                    value += '\\';
                    continue;
                }
                wxString next = lines[i];
                value += next.Trim(true).Trim(false);
            }
            if (IsPathKey(key))
                NativeSeparators(value);
            Set(key, value);
        } else if (line.StartsWith("import ")) {
            wxString name = line.substr(7);
            NativeSeparators(name);
            name.Trim(true).Trim(false);
            if (!IsAbsolutePath(name))
                name = Get("Path") + wxFILE_SEP_PATH + name;
            LoadFile(name + ".cfg");
        }
    }
    FilesInProgress().erase(canonical);
}

// The in-memory value changes even when the file is left untouched; returns true only when an
// existing line was replaced, and a failed write is logged without changing the result.
bool WriteValue(const wxString& key, const wxString& value, const wxString& path)
{
    Set(key, value);
    wxString content;
    if (!ReadForRewrite(path, content)) {
        wxLogError("can't rewrite file '%s': its text cannot be read, so it is left as it was", path);
        return false;
    }

    // The key is matched as plain text, and the first occurrence with no '#' before it on its line
    // is taken.
    size_t at = content.find(key);
    while (at != wxString::npos) {
        const size_t lineStart = content.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t from = (lineStart == wxString::npos || at == 0) ? 0 : lineStart + 1;
        if (content.substr(from, at - from).Find('#') == wxNOT_FOUND)
            break;
        at = content.find(key, at + key.length());
    }
    const wxString line = key + " = " + value;
    const bool replaced = at != wxString::npos;
    if (replaced) {
        size_t end = content.find('\n', at);
        if (end == wxString::npos)
            end = content.length();
        else if (end > at && content[end - 1] == '\r')
            --end;  // keep the line's own break
        // Only the text from the key to the end of its line is replaced, so anything before the
        // key on that line stays.
        content.replace(at, end - at, line);
    } else {
        // A missing or empty file therefore begins with an empty line.
        content += "\n" + line;
    }
    // The file is rewritten with CR LF line breaks, as UTF-8.
    content.Replace("\r\n", "\n");
    content.Replace("\n", "\r\n");
    wxString error;
    if (!TextFile::WriteAtomic(path, TextFile::ToUtf8(content), &error))
        wxLogError("%s", error);
    return replaced;
}

bool WriteBool(const wxString& key, bool value, const wxString& path)
{
    return WriteValue(key, value ? "true" : "false", path);
}

bool WriteInt(const wxString& key, int value, const wxString& path)
{
    return WriteValue(key, wxString::Format("%d", value), path);
}

// With File.Prefs unset this gives ".cfg" alone.
wxString PrefsFilePath() { return Get("File.Prefs") + ".cfg"; }

// Unlike Init, adds no defaults and also forgets the files being imported.
void ResetForTesting()
{
    Keys().clear();
    Values().clear();
    FilesInProgress().clear();
}

}  // namespace Prefs
