/*
 * Keeps the saved logins as one XML document that is enciphered whole with Triple DES under a
 * 24-byte key taken from the settings. Write turns the rows into XML grouped by database, pads the
 * text to the cipher's block length, enciphers it and hands it to an atomic owner-only write. Read
 * reverses this: it loads the bytes, deciphers them and parses the rows back. A file whose length
 * is no block multiple is taken as clear text instead. Buffers that held the plain document or the
 * key are cleansed before their memory is released, and a bad key setting makes both reading and
 * writing fail.
 */
#include "db/caSavedLogins.h"

#include "app/services/Prefs.h"
#include "app/services/TextFile.h"
#include "db/TripleDes.h"

#include <openssl/crypto.h>
#include <tinyxml.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <array>

bool caSavedLogin::operator==(const caSavedLogin& o) const
{
    return user == o.user && database == o.database && time == o.time && connectAs == o.connectAs &&
           password == o.password && port == o.port;
}

namespace caSavedLogins {

const char* const kKeySetting = "Login.FileKey";
const char* const kDefaultKey = "5B1E7A93C04D2F68A1B3C5D7E9F0214365879AB1CDEF0213";
const char* const kLengthMessage = "File length is not multiple of 8 (required for Triple DES)";

}  // namespace caSavedLogins

namespace {

using Key = std::array<unsigned char, TripleDes::kKeyLength>;

// Clears what held passwords before the memory goes back.
struct Wiped {
    std::string bytes;
    ~Wiped()
    {
        if (!bytes.empty())
            OPENSSL_cleanse(&bytes[0], bytes.size());
    }
};

// Reads the setting, or kDefaultKey when the setting is empty, as one byte per pair of hex digits.
// For example, "0A" gives a byte of 10. A wrong length or any non-hex digit fails, with a message
// that names the setting.
bool CipherKey(Key& key, wxString* error)
{
    wxString hex = Prefs::Get(caSavedLogins::kKeySetting);
    if (hex.empty())
        hex = caSavedLogins::kDefaultKey;
    bool ok = hex.length() == 2 * key.size();
    for (size_t i = 0; ok && i < key.size(); ++i) {
        unsigned long byte = 0;
        // ToULong by itself would also accept a pair such as " 5" or "+5", so both characters are
        // checked to be hex digits as well.
        ok = hex.Mid(2 * i, 2).ToULong(&byte, 16) && wxIsxdigit(hex[2 * i]) && wxIsxdigit(hex[2 * i + 1]);
        key[i] = static_cast<unsigned char>(byte);
    }
    if (!ok && error)
        *error = wxString::Format("The setting %s must be %zu hexadecimal digits.", caSavedLogins::kKeySetting,
                                  2 * key.size());
    return ok;
}

// Works in place on bytes with a freshly parsed key. The key copy is cleansed whether or not the
// cipher ran. A key error returns CipherKey's message; a cipher error replaces it with its own.
bool Cipher(std::string& bytes, bool decipher, wxString* error)
{
    Key key;
    if (!CipherKey(key, error))
        return false;
    TripleDes des;
    const bool ok = des.SetKey(key.data(), decipher) && des.Process(bytes);
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok && error)
        *error = "Triple DES is not available.";
    return ok;
}

wxString Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    // A missing attribute reads as an empty string, so an older file without PORT or CONNECT still
    // loads.
    return value ? wxString::FromUTF8(value) : wxString();
}

void SetAttribute(TiXmlElement* element, const char* name, const wxString& value)
{
    element->SetAttribute(name, value.utf8_str().data());
}

}  // namespace

namespace caSavedLogins {

wxString FilePath()
{
    wxFileName path(Prefs::Get("ConfigPath"), "login.xml");
    // The directory is appended after the name is set, giving ConfigPath/Config/login.xml.
    path.AppendDir("Config");
    return path.GetFullPath();
}

// Rows of the same database share one DATABASE element, created at that database's first row.
// Databases appear in the order of their first row, and USERs keep row order inside each. For
// example, rows for A, B, A give DATABASE A with two USERs, then DATABASE B.
std::string ToXml(const std::vector<caSavedLogin>& rows)
{
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("DATABASES");
    doc.LinkEndChild(root);
    // These pointers do not own the elements; the document frees every element linked into it.
    std::vector<std::pair<wxString, TiXmlElement*>> databases;
    for (const caSavedLogin& row : rows) {
        auto it = std::find_if(databases.begin(), databases.end(),
                               [&](const auto& known) { return known.first == row.database; });
        if (it == databases.end()) {
            auto* database = new TiXmlElement("DATABASE");
            SetAttribute(database, "NAME", row.database);
            root->LinkEndChild(database);
            databases.emplace_back(row.database, database);
            it = databases.end() - 1;
        }
        auto* user = new TiXmlElement("USER");
        SetAttribute(user, "NAME", row.user);
        SetAttribute(user, "PASSWORD", row.password);
        SetAttribute(user, "LASTLOGIN", row.time);
        SetAttribute(user, "CONNECT", row.connectAs);
        SetAttribute(user, "PORT", row.port);
        it->second->LinkEndChild(user);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

bool FromXml(const std::string& xml, std::vector<caSavedLogin>& rows)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // The declaration is no element, so root is the document's first element; its name is not
    // checked.
    const TiXmlElement* root = doc.Error() ? nullptr : doc.FirstChildElement();
    if (!root)
        return false;
    // Rows are cleared only after a successful parse, so a text that is no document leaves the
    // caller's rows as they were.
    rows.clear();
    for (const TiXmlElement* database = root->FirstChildElement("DATABASE"); database;
         database = database->NextSiblingElement()) {
        const wxString name = Attribute(database, "NAME");
        for (const TiXmlElement* user = database->FirstChildElement("USER"); user; user = user->NextSiblingElement())
            rows.push_back({Attribute(user, "NAME"), name, Attribute(user, "LASTLOGIN"), Attribute(user, "CONNECT"),
                            Attribute(user, "PASSWORD"), Attribute(user, "PORT")});
    }
    return true;
}

ReadResult Read(const wxString& path)
{
    ReadResult result;
    if (!wxFileName::FileExists(path))
        return result;
    result.found = true;
    Wiped content;
    wxFFile file(path, "rb");
    // A length of -1 stands for a file that could not be opened.
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    if (length >= 0)
        content.bytes.resize(static_cast<size_t>(length));
    // A zero-length file skips the read. A read that returns fewer bytes than the length is an
    // error.
    if (length < 0 || (length > 0 && file.Read(&content.bytes[0], content.bytes.size()) != content.bytes.size())) {
        result.error = wxString::Format("Error reading file %s", path);
        return result;
    }
    // An empty file is found but not loaded, and carries no error.
    if (content.bytes.empty())
        return result;
    // The length warning goes into error, but parsing still goes ahead on the bytes as they are.
    if (content.bytes.size() % TripleDes::kBlockLength != 0) {
        result.error = kLengthMessage;
        result.inClear = true;
    } else if (!Cipher(content.bytes, true, &result.error)) {
        return result;
    }
    // content.bytes now holds the deciphered text; Wiped cleanses it when Read returns.
    result.loaded = FromXml(content.bytes, result.rows);
    if (!result.loaded)
        result.error = wxString::Format("The saved logins in %s cannot be read: the file is damaged or was "
                                        "written under another key.",
                                        path);
    return result;
}

bool Write(const wxString& path, const std::vector<caSavedLogin>& rows, wxString* error)
{
    Wiped content{ToXml(rows)};
    // Trailing blanks after the document fill the last block and read back unchanged.
    content.bytes.append((TripleDes::kBlockLength - content.bytes.size() % TripleDes::kBlockLength) %
                             TripleDes::kBlockLength,
                         ' ');
    // Enciphers in place. On failure nothing is written and the existing file is left untouched.
    if (!Cipher(content.bytes, false, error))
        return false;
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return TextFile::WriteAtomic(path, content.bytes, error, 0600);
}

}  // namespace caSavedLogins
