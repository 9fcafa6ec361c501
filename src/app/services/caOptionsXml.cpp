/*
 * Reads and writes property.xml. Read flattens every element with a NAME into name and value pairs
 * in document order. Write rebuilds the category tree from Categories(), nesting each category
 * under its parent and putting its options' PROPERTY elements first, then replaces the file in one
 * step.
 */
#include "app/services/caOptionsXml.h"

#include "app/services/Prefs.h"
#include "app/services/TextFile.h"

#include <wx/filename.h>

#include <tinyxml.h>

namespace caOptionsXml {

namespace {

std::string Utf8(const wxString& text) { return TextFile::ToUtf8(text); }
wxString FromUtf8(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }

// Depth first: an element's own pair comes before those of its descendants.
void ReadNode(const TiXmlNode* node, std::vector<std::pair<wxString, wxString>>& pairs)
{
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* element = child->ToElement()) {
            const wxString name = FromUtf8(element->Attribute("NAME"));
            if (!name.empty())
                pairs.emplace_back(name, FromUtf8(element->Attribute("VALUE")));
        }
        ReadNode(child, pairs);
    }
}

// Options 0 and 1 are written as the derived Oracle formats, not their on-screen labels.
wxString StoredText(const caOptionsValues& values, int id)
{
    if (id == OptionId::DateDisplayFormat)
        return values.dateFormat;
    if (id == OptionId::TimeDisplayFormat)
        return values.timeFormat;
    return values.values[static_cast<size_t>(id)].text;
}

// A category holds its options first, then its subcategories; General writes options 0 to 2 and
// then the nested "Automatically Show Output Window" with options 3 to 5.
void WriteCategory(TiXmlElement& parent, int category, const caOptionsValues& values)
{
    const auto& categories = caOptionsTable::Categories();
    TiXmlElement element("CATEGORY");
    element.SetAttribute("NAME", categories[static_cast<size_t>(category)].name);
    for (const auto& def : caOptionsTable::Options()) {
        if (def.category != category || def.kind == caOptionKind::None)
            continue;
        TiXmlElement property("PROPERTY");
        property.SetAttribute("NAME", Utf8(def.label));
        property.SetAttribute("VALUE", Utf8(StoredText(values, def.id)));
        element.InsertEndChild(property);
    }
    for (size_t sub = 0; sub < categories.size(); ++sub)
        if (categories[sub].parent == category)
            WriteCategory(element, static_cast<int>(sub), values);
    parent.InsertEndChild(element);
}

}  // namespace

wxString FilePath()
{
    // The result is ConfigPath/Config/property.xml, because the directory is appended after the
    // file name is set.
    wxFileName path(Prefs::Get("ConfigPath"), "property.xml");
    path.AppendDir("Config");
    return path.GetFullPath();
}

bool Read(const wxString& path, std::vector<std::pair<wxString, wxString>>& pairs)
{
    pairs.clear();
    wxString text;
    if (!wxFileName::FileExists(path) || !TextFile::Read(path, text))
        return false;
    TiXmlDocument doc;
    // The text read is converted to UTF-8 so the parser gets the encoding it is told.
    doc.Parse(Utf8(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error())
        return false;
    ReadNode(&doc, pairs);
    return true;
}

bool Write(const wxString& path, const caOptionsValues& values, wxString* error)
{
    TiXmlDocument doc;
    doc.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement root("BrevoltDev");
    const auto& categories = caOptionsTable::Categories();
    for (size_t c = 0; c < categories.size(); ++c)
        if (categories[c].parent < 0)
            WriteCategory(root, static_cast<int>(c), values);
    doc.InsertEndChild(root);

    TiXmlPrinter printer;
    doc.Accept(&printer);

    const wxFileName file(path);
    // Missing parent folders are created all the way down before writing.
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        if (error)
            *error = wxString::Format("can't create folder '%s'", file.GetPath());
        return false;
    }
    // The printed document goes to WriteAtomic, so a failed write leaves any earlier file in
    // place.
    return TextFile::WriteAtomic(path, printer.Str(), error);
}

}  // namespace caOptionsXml
