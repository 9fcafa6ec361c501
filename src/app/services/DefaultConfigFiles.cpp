#include "app/services/DefaultConfigFiles.h"

namespace DefaultConfigFiles {

bool WriteIfFirstRun(const wxString&) { return true; }

}  // namespace DefaultConfigFiles
