/*
 * Finds the input bind variables of SQL text and asks the user for their values in a modal
 * property-grid dialog. ParseBindVariables scans the text with a state machine that skips quotes
 * and comments and reads an optional <type,direction> suffix after each name. AskBindValues shows
 * one string property per name, prefilled from values remembered from earlier dialogs, and stores
 * the confirmed values back into that memory.
 */
#include "worksheet/caParamGet.h"

#include "Common/AppException.h"
#include "db/caSqlUtil.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(caParamGet, wxDialog);

namespace {

// States of the bind-variable scan.
enum ScanState {
    // Entered right after a name ends, and decides whether a <type,direction> suffix follows.
    AfterName = 0,
    InQuote = 1,
    Normal = 2,
    LineComment = 3,
    BlockComment = 4,
    InName = 5,
    InType = 6,
    InDirection = 7,
};

bool IsNameChar(wxUniChar c)
{
    return wxIsalnum(c) || c == '_';
}

bool IsInput(const wxString& direction)
{
    // An empty direction or exactly "in" or "inout" counts as input; any other direction leaves
    // the name out.
    return direction.empty() || direction == "in" || direction == "inout";
}

}  // namespace

caParamGet::caParamGet() = default;

caParamGet::caParamGet(wxWindow* parent, wxWindowID id, const wxString& title)
{
    Create(parent, id, title);
}

bool caParamGet::Create(wxWindow* parent, wxWindowID id, const wxString& title)
{
    if (!wxDialog::Create(parent, id, title, wxDefaultPosition, wxSize(300, 250),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;
    CreateControls();
    return true;
}

void caParamGet::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->Add(new wxStaticText(this, ID_LABEL, _("Bind Variable List:")), 0, wxALL, 5);

    m_grid = new wxPropertyGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize,
                                wxPG_STATIC_LAYOUT | wxPG_SPLITTER_AUTO_CENTER, "wxPropertyGrid");
    // Freeze and Thaw around the colour changes, so the grid repaints once.
    m_grid->Freeze();
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    m_grid->SetMarginColour(shadow);
    m_grid->SetCaptionBackgroundColour(shadow);
    m_grid->SetCellBackgroundColour(wxColour(241, 239, 226));
    m_grid->SetCellTextColour(wxColour(113, 111, 100));
    m_grid->SetLineColour(wxColour(212, 208, 200));
    m_grid->Thaw();
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT, 0);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("&Ok")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

std::vector<wxString> caParamGet::ParseBindVariables(const wxString& text)
{
    std::vector<wxString> names;
    const int kind = GetSqlStatementKind(text);
    // Text that GetSqlStatementKind classes as kSqlBlock or kSqlOther gives an empty list, so no
    // dialog opens.
    if (kind == kSqlBlock || kind == kSqlOther)
        return names;

    const size_t length = text.length();
    // Reading past the end gives a newline, and the loop runs one step past the last character.
    // That newline ends a line comment, and a name at the very end is still closed and recorded.
    const auto at = [&text, length](size_t pos) { return pos < length ? text[pos] : wxUniChar('\n'); };
    int state = Normal;
    wxUniChar quote = '\'';
    wxString name;
    wxString direction;
    for (size_t pos = 0; pos <= length; ++pos) {
        const wxUniChar c = at(pos);
        const wxUniChar next = at(pos + 1);
        const wxUniChar previous = pos == 0 ? wxUniChar('\n') : at(pos - 1);

        // Comment starts count only in Normal, so "--" inside quotes does not begin a comment.
        if (state == Normal && c == '-' && next == '-') {
            state = LineComment;
        } else if (state == Normal && c == '/' && next == '*') {
            state = BlockComment;
        } else {
            if (state == InName) {
                if (IsNameChar(c)) {
                    name += c;
                } else {
                    // A lone colon followed by a non-name character, as in ": x", throws "Missing
                    // field name".
                    if (name.empty())
                        throw Common::AppException("Missing field name");
                    state = AfterName;  // c is looked at once more, as the character after the name
                }
            }
            switch (state) {
            case InQuote:
                if (c == quote)
                    state = Normal;
                break;
            case Normal:
                if (c == '\'' || c == '"') {
                    quote = c;
                    state = InQuote;
                } else if (c == ':' && previous != ':' && next != ':') {
                    name.clear();
                    direction.clear();
                    if (next != '=')
                        state = InName;
                }
                break;
            case LineComment:
                if (c == '\n')
                    state = Normal;
                break;
            case BlockComment:
                if (c == '*' && next == '/')
                    state = Normal;
                break;
            case AfterName:
                // After a name, '<' begins a type suffix; any other character returns to Normal,
                // and the name is recorded below in the same step.
                state = c == '<' ? InType : Normal;
                break;
            case InType:
                if (c == ',')
                    state = InDirection;
                else if (c == '>')
                    state = Normal;
                break;
            // In ":x<number,out>" the type is skipped and "out" becomes the direction, so x is not
            // listed.
            case InDirection:
                if (c == '>')
                    state = Normal;
                else
                    direction += c;
                break;
            default:
                break;
            }
        }

        // Names are upper-cased and kept once, in order of first appearance, so ":a" and ":A" give
        // one entry "A".
        if (state == Normal && !name.empty()) {
            const wxString upper = name.Upper();
            if (IsInput(direction) && std::find(names.begin(), names.end(), upper) == names.end())
                names.push_back(upper);
            name.clear();
        }
    }
    return names;
}

caBindValues& caParamGet::RememberedValues()
{
    // Static, so values typed in one dialog prefill the same names in later dialogs for the rest
    // of the run.
    static caBindValues remembered;
    return remembered;
}

caBindValues caParamGet::AskBindValues(wxWindow* parent, const wxString& text, bool& confirmed)
{
    const std::vector<wxString> names = ParseBindVariables(text);
    caBindValues values;
    for (const wxString& name : names)
        values[name] = wxString();
    if (values.empty())
        return values;

    caParamGet dialog(parent, wxID_ANY, "Define Bind Variables");
    caBindValues& remembered = RememberedValues();
    for (const wxString& name : names) {
        const auto known = remembered.find(name);
        dialog.m_grid->Append(new wxStringProperty(name, name, known == remembered.end() ? wxString() : known->second));
    }
    dialog.m_grid->SetFocus();
    // On cancel, the names come back with empty values and confirmed is false; remembered values
    // stay unchanged.
    if (dialog.ShowModal() != wxID_OK) {
        confirmed = false;
        return values;
    }
    // Commits a value still held in an open editor before the properties are read.
    dialog.m_grid->CommitChangesFromEditor();
    for (auto& [name, value] : values) {
        // Each property's name is the variable name, so the lookup finds its value by name.
        value = dialog.m_grid->GetPropertyValueAsString(name);
        remembered[name] = value;
    }
    confirmed = true;
    return values;
}
