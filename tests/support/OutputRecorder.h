// Records what reaches the Output pane while it lives (the pane's sink is put back after).
#pragma once
#include "app/services/OutputMessages.h"

#include <vector>

namespace testsupport {

class OutputRecorder : public Output::Sink {
public:
    struct Message {
        int level;
        wxString text;
        wxString page;
    };
    OutputRecorder();
    ~OutputRecorder() override;
    void AddMessage(int level, const wxString& text, const wxString& page) override;
    // Whether a message ends with text (they carry the time of day in front).
    bool Has(const wxString& text) const;

    std::vector<Message> messages;

private:
    Output::Sink* m_previous;
};

}  // namespace testsupport
