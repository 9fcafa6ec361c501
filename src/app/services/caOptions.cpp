/*
 * Builds the options dialog from the option table: one property-grid category per table category,
 * nested by parent, each holding one property per option. Values move from property.xml into the
 * grid. Every load, save, OK or grid change turns the grid into a fresh caOptionsValues object
 * that is published to caOptionsValuesStore. The static getters and date helpers read only that
 * published object, never the grid. On OK the observer hears about changed options, and modified
 * values are written back to property.xml.
 */
#include "app/services/caOptions.h"

#include "app/services/DateFormats.h"
#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptionsAutoComplete.h"
#include "app/services/caOptionsFontText.h"
#include "app/services/caOptionsObserver.h"
#include "app/services/caOptionsValues.h"
#include "app/services/caOptionsXml.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include <climits>

namespace {

// Set by the first dialog built and cleared only when that dialog is destroyed; later dialogs
// never replace it while it lives.
caOptions* g_instance = nullptr;

// The entry of id in values, or null (logged) for an id without property.
const caOptionValue* Lookup(const caOptionsValues& values, int id)
{
    // An out-of-range id, or an entry marked not present, gives null; the callers turn that into
    // an empty text, false or zero.
    if (id < 0 || id >= OptionId::Count || !values.values[static_cast<size_t>(id)].present) {
        wxLogError("Propertid id is invalid");
        return nullptr;
    }
    return &values.values[static_cast<size_t>(id)];
}

}  // namespace

wxBEGIN_EVENT_TABLE(caOptions, wxDialog)
    EVT_BUTTON(wxID_OK, caOptions::OnOK)
    EVT_BUTTON(wxID_HELP, caOptions::OnHelp)
    EVT_PG_CHANGED(caOptions::ID_GRID, caOptions::OnPropertyChanged)
wxEND_EVENT_TABLE()

caOptions::caOptions(wxWindow* parent, wxWindowID id)
{
    if (!g_instance)
        g_instance = this;
    // Command events from the dialog's controls stop at the dialog instead of travelling on to the
    // parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // The window's size and style are fixed whatever the caller would pass.
    wxDialog::Create(parent, id, "Options", wxDefaultPosition, wxSize(400, 550),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    CreateControls();
    Layout();
    Centre(wxBOTH);
}

caOptions::~caOptions()
{
    if (g_instance == this)
        g_instance = nullptr;
}

caOptions* caOptions::Instance() { return g_instance; }

void caOptions::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Registers the extra grid editors, among them the spin control used by options with
    // spinEditor.
    wxPropertyGrid::RegisterAdditionalEditors();
    m_grid = new wxPropertyGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SUNKEN | wxTAB_TRAVERSAL | wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED,
                                "wxPropertyGrid");
    m_grid->SetExtraStyle(wxPG_EX_MODE_BUTTONS | wxPG_EX_HELP_AS_TOOLTIPS);
    AddProperties();
    top->Add(m_grid, 1, wxEXPAND | wxALL, 1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 2);
    auto addButton = [&](wxWindowID id, const wxString& label) {
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    };
    addButton(wxID_HELP, "&Help");
    // A stretching spacer keeps Help on the left and pushes Cancel and OK to the right.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    addButton(wxID_CANCEL, "&Cancel");
    addButton(wxID_OK, "&OK");

    // Loading comes last, once every property exists to receive a stored value.
    LoadFromXml();
}

void caOptions::AddProperties()
{
    // One moment serves the whole dialog, so choice labels built now match the labels SetFromText
    // looks up later.
    m_sampleTime = wxDateTime::Now();
    const auto& categories = caOptionsTable::Categories();
    // Appends a category, then its own options, then its subcategories in table order, recursing.
    // For example, category 2 with parent 0 lands inside category 0's item, after category 0's
    // options.
    std::function<void(int, wxPGProperty*)> addCategory = [&](int category, wxPGProperty* parent) {
        wxPGProperty* item =
            m_grid->AppendIn(parent, new wxPropertyCategory(categories[static_cast<size_t>(category)].name));
        for (const auto& def : caOptionsTable::Options())
            if (def.category == category && def.kind != caOptionKind::None) {
                wxPGProperty* property = m_grid->AppendIn(item, MakeProperty(def));
                m_properties[static_cast<size_t>(def.id)] = property;
                if (def.spinEditor)
                    m_grid->SetPropertyEditor(property, wxPGEditor_SpinCtrl);
            }
        for (size_t sub = 0; sub < categories.size(); ++sub)
            if (categories[sub].parent == category)
                addCategory(static_cast<int>(sub), item);
    };
    // Only root categories start the walk; child categories are reached through their parents.
    for (size_t c = 0; c < categories.size(); ++c)
        if (categories[c].parent < 0)
            addCategory(static_cast<int>(c), m_grid->GetRoot());
}

wxPGProperty* caOptions::MakeProperty(const caOptionDef& def)
{
    const wxString label = def.label;
    const wxString value = caOptionsTable::DefaultText(def);
    switch (def.kind) {
    case caOptionKind::Choice: {
        const auto labels = caOptionsTable::ChoiceLabels(def, m_sampleTime);
        wxPGChoices choices;
        for (const auto& choice : labels)
            choices.Add(choice);
        // The default text is mapped to the label the list shows before its position is found.
        const wxString selected = caOptionsTable::ChoiceLabelOf(def, value, m_sampleTime);
        const auto index = std::find(labels.begin(), labels.end(), selected) - labels.begin();
        return new wxEnumProperty(label, wxPG_LABEL, choices, static_cast<int>(index));
    }
    case caOptionKind::Bool: {
        // Only the exact text "true" checks the box here, while SetFromText ignores case.
        auto* property = new wxBoolProperty(label, wxPG_LABEL, value == "true");
        property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        return property;
    }
    case caOptionKind::Int: {
        long long number = 0;
        value.ToLongLong(&number);
        auto* property = new wxIntProperty(label, wxPG_LABEL, static_cast<long>(number));
        // INT_MIN in the table means no lower bound; an upper bound is always set.
        if (def.minimum != INT_MIN)
            property->SetAttribute(wxPG_ATTR_MIN, def.minimum);
        property->SetAttribute(wxPG_ATTR_MAX, def.maximum);
        return property;
    }
    case caOptionKind::Font: {
        caFontSpec spec;
        // The default font text is parsed into a spec, and that spec is turned into the property's
        // font.
        caOptionsFontText::Parse(value, spec);
        return new wxFontProperty(label, wxPG_LABEL, caOptionsFontText::ToFont(spec));
    }
    case caOptionKind::AutoComplete:
        return new wxAutoCompleteStringProperty(label, wxPG_LABEL, value);
    case caOptionKind::File: {
        auto* property = new wxFileProperty(label, wxPG_LABEL, value);
        property->SetAttribute(wxPG_FILE_WILDCARD, def.wildcard);
        property->SetAttribute(wxPG_DIALOG_TITLE, def.dialogTitle);
        property->SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
        return property;
    }
    case caOptionKind::Folder:
        return new wxDirProperty(label, wxPG_LABEL, value);
    default:
        return new wxStringProperty(label, wxPG_LABEL, value);
    }
}

wxPGProperty* caOptions::GetProperty(int id) const
{
    if (id < 0 || id >= OptionId::Count)
        return nullptr;
    return m_properties[static_cast<size_t>(id)];
}

bool caOptions::SetFromText(const caOptionDef& def, const wxString& stored)
{
    wxPGProperty* property = GetProperty(def.id);
    // The stored text goes through ChoiceLabelOf and then Accepts; a rejected text or an option
    // without a property leaves the grid value as it was and returns false.
    const wxString text = caOptionsTable::ChoiceLabelOf(def, stored, m_sampleTime);
    if (!property || !caOptionsTable::Accepts(def, text, m_sampleTime))
        return false;
    switch (def.kind) {
    case caOptionKind::Bool:
        // "true" in any case checks the box; every other text clears it.
        m_grid->SetPropertyValue(property, text.IsSameAs("true", false));
        break;
    case caOptionKind::Int: {
        long long number = 0;
        text.ToLongLong(&number);
        m_grid->SetPropertyValue(property, static_cast<long>(number));
        break;
    }
    case caOptionKind::Choice: {
        const auto labels = caOptionsTable::ChoiceLabels(def, m_sampleTime);
        // The selection is the label's position in the same list the property was built from.
        property->SetChoiceSelection(static_cast<int>(std::find(labels.begin(), labels.end(), text) - labels.begin()));
        break;
    }
    case caOptionKind::Font: {
        caFontSpec spec;
        caOptionsFontText::Parse(text, spec);
        wxVariant font;
        font << caOptionsFontText::ToFont(spec);
        m_grid->SetPropertyValue(property, font);
        break;
    }
    default:
        m_grid->SetPropertyValue(property, text);
        break;
    }
    return true;
}

void caOptions::PublishValues()
{
    // Each publish builds a new values object from the grid alone and hands the finished whole to
    // the store, so readers of Current see one complete set.
    auto values = std::make_shared<caOptionsValues>();
    for (const auto& def : caOptionsTable::Options()) {
        wxPGProperty* property = GetProperty(def.id);
        if (!property)
            continue;
        // Only choices carry an index; other kinds pass 0.
        long long choiceIndex = 0;
        wxString text;
        switch (def.kind) {
        case caOptionKind::Bool:
            // Check boxes are stored as "true" or "false", the texts MakeProperty and SetFromText
            // read back.
            text = property->GetValue().GetBool() ? "true" : "false";
            break;
        case caOptionKind::Int:
            text = property->GetValueAsString();
            break;
        case caOptionKind::Choice:
            text = property->GetValueAsString();
            choiceIndex = property->GetChoiceSelection();
            break;
        case caOptionKind::Font: {
            wxFont font;
            font << property->GetValue();
            text = caOptionsFontText::ToText(caOptionsFontText::FromFont(font));
            break;
        }
        default:
            text = property->GetValue().GetString();
            break;
        }
        values->SetText(def.id, text, choiceIndex);
    }
    // Finish runs once every text is set and before the object is shared.
    values->Finish();
    caOptionsValuesStore::Publish(std::move(values));
}

bool caOptions::IsModified(int id) const
{
    const wxPGProperty* property = GetProperty(id);
    return property && property->HasFlag(wxPG_PROP_MODIFIED);
}

void caOptions::LoadFromXml()
{
    std::vector<std::pair<wxString, wxString>> pairs;
    // Without a readable file the grid keeps the table defaults, which are still published below.
    if (caOptionsXml::Read(caOptionsXml::FilePath(), pairs)) {
        // Freeze holds back repainting while many values change.
        m_grid->Freeze();
        // Labels the table does not know are skipped, and so are texts the option rejects.
        for (const auto& pair : pairs)
            if (const caOptionDef* def = caOptionsTable::FindByLabel(pair.first))
                SetFromText(*def, pair.second);
        m_grid->Thaw();
    }
    PublishValues();
}

bool caOptions::SaveToXml()
{
    // Publishing first makes the written values those the grid shows now.
    PublishValues();
    wxString error;
    if (caOptionsXml::Write(caOptionsXml::FilePath(), *caOptionsValuesStore::Current(), &error))
        return true;
    Output::AddMessage(Output::Error, TimeStamped("Options not saved: " + error));
    return false;
}

void caOptions::OnOK(wxCommandEvent&)
{
    // Publishing before the observer calls means GetInt and the format getters below already
    // return the new values.
    PublishValues();
    if (m_grid->IsAnyModified()) {
        if (m_observer) {
            // Each observer call runs only for options whose grid property carries the modified
            // flag.
            if (IsModified(OptionId::UseDbaViews))
                m_observer->ProbeDbaViewsAll();
            if (IsModified(OptionId::DateDisplayFormat) || IsModified(OptionId::TimeDisplayFormat)) {
                m_observer->ApplyNlsDateFormatAll();
                m_observer->ShowNlsFormats(GetNlsDateFormat(), GetNlsTimeFormat());
            }
            if (IsModified(OptionId::FetchSize))
                m_observer->SetFetchSizeAll(GetInt(OptionId::FetchSize));
            if (IsModified(OptionId::IdleCheckMinutes))
                m_observer->SetIdleLimit(GetInt(OptionId::IdleCheckMinutes));
        }
        // A failed save keeps the edits marked, so the next OK tries again.
        if (SaveToXml())
            m_grid->ClearModifiedStatus();
    }
    // The dialog closes with OK whether or not the save worked; a failure has already been
    // reported to the output.
    EndDialog(wxID_OK);
}

void caOptions::OnHelp(wxCommandEvent&) { LoadFromXml(); }

void caOptions::OnPropertyChanged(wxPropertyGridEvent& event)
{
    // Each edit is published at once, so other readers see it before OK; Skip lets the event reach
    // further handlers.
    PublishValues();
    event.Skip();
}

wxString caOptions::GetString(int id)
{
    // The shared snapshot is held for the whole call, which keeps the entry alive while it is
    // read.
    const auto values = caOptionsValuesStore::Current();
    const caOptionValue* value = Lookup(*values, id);
    return value ? value->text : wxString();
}

bool caOptions::GetBool(int id)
{
    const auto values = caOptionsValuesStore::Current();
    const caOptionValue* value = Lookup(*values, id);
    return value && value->flag;
}

int caOptions::GetInt(int id)
{
    const auto values = caOptionsValuesStore::Current();
    const caOptionValue* value = Lookup(*values, id);
    if (!value)
        return 0;
    // Clamped to the int range, so a stored 5000000000 gives 2147483647.
    return static_cast<int>(std::clamp<long long>(value->number, INT_MIN, INT_MAX));
}

wxString caOptions::GetOciLibraryDir()
{
    wxString folder;
    // Only the folder part is kept: "/opt/oracle/lib/libclntsh.so" gives "/opt/oracle/lib", and an
    // empty option gives an empty folder.
    wxFileName::SplitPath(GetString(OptionId::OciLibrary), &folder, nullptr, nullptr);
    return folder;
}

wxString caOptions::GetNlsDateFormat() { return caOptionsValuesStore::Current()->dateFormat; }

wxString caOptions::GetNlsTimeFormat() { return caOptionsValuesStore::Current()->timeFormat; }

wxString caOptions::GetNlsTimestampFormat() { return DateFormats::TimestampFormat(GetNlsTimeFormat()); }

wxString caOptions::GetDatePattern() { return DateFormats::DatePatternOf(GetNlsDateFormat()); }

wxString caOptions::GetTimePattern() { return DateFormats::TimePatternOf(GetNlsTimeFormat()); }

wxString caOptions::FormatDateTime(const wxDateTime& value)
{
    const auto values = caOptionsValuesStore::Current();
    // Both formats and the DisplayTimeInDate text come from one snapshot.
    return DateFormats::Format(value, values->dateFormat, values->timeFormat,
                               values->values[OptionId::DisplayTimeInDate].text);
}

wxString caOptions::FormatParts(int year, int month, int day, int hour, int minute, int second)
{
    // Months run from 0 to 11, and each part is checked against the calendar before a date is
    // built. So day 30 of month 1 in 2023 (28 days) gives an empty text.
    if (month < 0 || month > 11 || year == wxDateTime::Inv_Year)
        return wxString();
    const auto m = static_cast<wxDateTime::Month>(month);
    if (day < 1 || day > wxDateTime::GetNumberOfDays(m, year) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return wxString();
    return FormatDateTime(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), m, year,
                                     static_cast<wxDateTime::wxDateTime_t>(hour),
                                     static_cast<wxDateTime::wxDateTime_t>(minute),
                                     static_cast<wxDateTime::wxDateTime_t>(second)));
}

wxDateTime caOptions::ParseDateTime(const wxString& text)
{
    const auto values = caOptionsValuesStore::Current();
    // Parsing uses the same snapshot's date and time formats.
    return DateFormats::Parse(text, values->dateFormat, values->timeFormat);
}
