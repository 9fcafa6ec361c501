// What the options dialog asks of the main window when it is confirmed with changed options.
// The main window registers itself with caOptions::SetObserver.
#pragma once
#include <wx/string.h>

class caOptionsObserver {
public:
    virtual ~caOptionsObserver() = default;

    // Option 8 changed: every open session takes its DBA-view switch from it again.
    virtual void ProbeDbaViewsAll() = 0;
    // Option 0 or 1 changed: every open session gets the new NLS_DATE_FORMAT ...
    virtual void ApplyNlsDateFormatAll() = 0;
    // ... and the status bar shows the two Oracle formats.
    virtual void ShowNlsFormats(const wxString& dateFormat, const wxString& timeFormat) = 0;
    // Option 9 changed: every open session gets the new fetch size.
    virtual void SetFetchSizeAll(int size) = 0;
    // Option 10 changed: the program-wide idle limit, in minutes.
    virtual void SetIdleLimit(int minutes) = 0;
};
