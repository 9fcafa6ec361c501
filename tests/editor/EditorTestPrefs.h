// Settings-store defaults for editor tests.
#pragma once

namespace edtest {

// Empties the settings store and sets the editor keys of the first-run files.
void SetDefaultEditorPrefs();

}  // namespace edtest
