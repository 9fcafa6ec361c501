// A fresh folder for one test, removed with its contents afterwards.
#pragma once
#include <wx/string.h>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const;  // Path() joined with name

private:
    wxString m_path;
};

}  // namespace testsupport
