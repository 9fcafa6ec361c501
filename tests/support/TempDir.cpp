/*
 * Creates a unique directory under /tmp with mkdtemp. When that fails, Path() is empty and the
 * destructor removes nothing; otherwise it deletes the whole tree.
 */
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <cstdlib>

namespace testsupport {

TempDir::TempDir()
{
    char tmpl[] = "/tmp/brevolt-test-XXXXXX";
    const char* made = mkdtemp(tmpl);
    m_path = made ? wxString(made) : wxString();
}

TempDir::~TempDir()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return wxFileName(m_path, name).GetFullPath();
}

}  // namespace testsupport
