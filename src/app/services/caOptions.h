// The options dialog and the program's store of user options. Its property grid holds one
// property per option; every part of the program reads the values by option id.
//
// The getters and the date operations are static and safe from any thread: they read the
// values the dialog last published (the table's defaults before the dialog exists). The
// dialog publishes from the GUI thread whenever its grid's values change; the grid itself is
// never read off the GUI thread.
#pragma once
#include "app/services/caOptionsTable.h"

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <array>

class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPGProperty;
class caOptionsObserver;

class caOptions : public wxDialog {
public:
    enum { ID_GRID = 6000 };

    // Builds the dialog and its grid, then loads property.xml. The first one created becomes
    // the program's single instance.
    caOptions(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~caOptions() override;

    // The single instance, or null before the main window creates it.
    static caOptions* Instance();

    // The value text, check box or integer of an option. An id without a property logs
    // "Propertid id is invalid" and gives "", false or 0.
    static wxString GetString(int id);
    static bool GetBool(int id);
    static int GetInt(int id);
    // The folder of option 37; empty lets the driver find the client library itself.
    static wxString GetOciLibraryDir();

    // The chosen Oracle formats, e.g. "DD-MM-RR", "HH12:MI PM", "HH12:MI.FF5 PM".
    static wxString GetNlsDateFormat();
    static wxString GetNlsTimeFormat();
    static wxString GetNlsTimestampFormat();
    // The strftime patterns of the chosen formats.
    static wxString GetDatePattern();
    static wxString GetTimePattern();
    // A date and time for display in the chosen formats.
    static wxString FormatDateTime(const wxDateTime& value);
    // The same for date parts (month 0 for January); empty for parts that make no date.
    static wxString FormatParts(int year, int month, int day, int hour, int minute, int second);
    // Text in the chosen formats (or any other) back to a date; invalid when nothing fits.
    static wxDateTime ParseDateTime(const wxString& text);

    // The main window, told about changed options on OK; null for none.
    void SetObserver(caOptionsObserver* observer) { m_observer = observer; }

    wxPropertyGrid* GetPropertyGrid() const { return m_grid; }
    // The grid property of an option, or null.
    wxPGProperty* GetProperty(int id) const;

    // Puts the values saved in property.xml into the grid (nothing when there is none).
    void LoadFromXml();
    // Saves the grid's values to property.xml; false (and reported) when that fails.
    bool SaveToXml();

private:
    void CreateControls();
    void AddProperties();
    wxPGProperty* MakeProperty(const caOptionDef& def);
    // Sets an option's grid value from its stored text; false when the option cannot take it.
    bool SetFromText(const caOptionDef& def, const wxString& text);
    void PublishValues();
    bool IsModified(int id) const;

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnPropertyChanged(wxPropertyGridEvent& event);

    wxPropertyGrid* m_grid = nullptr;
    std::array<wxPGProperty*, OptionId::Count> m_properties{};  // by option id; null for 23
    wxDateTime m_sampleTime;
    caOptionsObserver* m_observer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
