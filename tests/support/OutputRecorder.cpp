/*
 * Implements the recorder. Construction installs it as Output's sink and keeps the previous sink,
 * which destruction puts back. Each message is appended to a mutex-guarded list whose reads all
 * return copies. Texts, Errors and Has each work on one snapshot taken through Lines.
 */
#include "support/OutputRecorder.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport {

size_t OutputRecorder::MessageList::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages.size();
}

OutputRecorder::Message OutputRecorder::MessageList::operator[](size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // at throws std::out_of_range for an index past the end.
    return m_messages.at(index);
}

OutputRecorder::Message OutputRecorder::MessageList::back() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty list throws instead of reading past the end.
    if (m_messages.empty())
        throw std::out_of_range("no Output message was recorded");
    return m_messages.back();
}

std::vector<OutputRecorder::Message> OutputRecorder::MessageList::Copy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

void OutputRecorder::MessageList::Add(Message message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.push_back(std::move(message));
}

OutputRecorder::OutputRecorder() : m_previous(Output::SetSink(this)) {}

OutputRecorder::~OutputRecorder() { Output::SetSink(m_previous); }

void OutputRecorder::AddMessage(int level, const wxString& text, const wxString& page)
{
    messages.Add({level, text, page});
}

std::vector<wxString> OutputRecorder::Texts() const
{
    std::vector<wxString> texts;
    for (const Message& message : Lines())
        texts.push_back(message.text);
    return texts;
}

std::vector<wxString> OutputRecorder::Errors() const
{
    std::vector<wxString> texts;
    for (const Message& message : Lines())
        if (message.level == Output::Error)
            texts.push_back(message.text);
    return texts;
}

bool OutputRecorder::Has(const wxString& text) const
{
    const std::vector<Message> lines = Lines();
    // Matches by suffix, so Has("saved") is true for any message ending in "saved".
    return std::any_of(lines.begin(), lines.end(), [&](const Message& message) { return message.text.EndsWith(text); });
}

}  // namespace testsupport
