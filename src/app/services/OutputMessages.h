// The way every layer writes to the Output pane without knowing the window: the pane
// registers itself as the sink; without one, messages go to the toolkit's log.
#pragma once
#include <wx/string.h>

namespace Output {

enum Level { Error = 0, Information = 1, ServerOutput = 2 };

class Sink {
public:
    virtual ~Sink() = default;
    // Called on the GUI thread only.
    virtual void AddMessage(int level, const wxString& text, const wxString& page) = 0;
};

// Installs the sink (null removes it); returns the one it replaces.
Sink* SetSink(Sink* sink);

// Adds a message to the named page ("General" is the first). The text is shown as given:
// callers write the time-stamped form themselves (TimeStamped). Safe from any thread:
// off the GUI thread the message is handed to the GUI thread.
void AddMessage(int level, const wxString& text, const wxString& page = "General");

}  // namespace Output
