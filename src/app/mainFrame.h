// The program's only frame window.
#pragma once
#include <wx/frame.h>

class mainFrame : public wxFrame {
public:
    mainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    ~mainFrame() override;
};
