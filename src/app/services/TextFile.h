// Whole-file text reading by byte-order mark, and whole-or-nothing writing.
#pragma once
#include <wx/string.h>
#include <string>

namespace TextFile {

enum class NoBomAs { Utf8, Latin1 };

// Reads the file whole and decodes it by its byte-order mark; a file without one is
// decoded as noBom says (UTF-8 text that is not valid gives an empty result).
// Returns false when the file cannot be read.
bool Read(const wxString& path, wxString& text, NoBomAs noBom = NoBomAs::Utf8);

// Decodes bytes as Read does.
wxString Decode(const std::string& bytes, NoBomAs noBom = NoBomAs::Utf8);

// Writes bytes to a temporary file beside path and renames it over path, so a failed
// write leaves the old file as it was. Returns false (and sets error) on failure.
bool WriteAtomic(const wxString& path, const std::string& bytes, wxString* error = nullptr,
                 int mode = 0644);

// UTF-8 bytes of a text.
std::string ToUtf8(const wxString& text);

}  // namespace TextFile
