#include "support/OutputRecorder.h"

namespace testsupport {

OutputRecorder::OutputRecorder() : m_previous(Output::SetSink(this)) {}

OutputRecorder::~OutputRecorder() { Output::SetSink(m_previous); }

void OutputRecorder::AddMessage(int level, const wxString& text, const wxString& page)
{
    messages.push_back({level, text, page});
}

bool OutputRecorder::Has(const wxString& text) const
{
    for (const Message& message : messages)
        if (message.text.EndsWith(text))
            return true;
    return false;
}

}  // namespace testsupport
