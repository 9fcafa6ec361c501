// Records what reaches the Output pane while it lives (the pane's sink is put back after).
// Messages may be added while a test reads them, so every read takes the recorder's lock.
#pragma once
#include "app/services/OutputMessages.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace testsupport {

class OutputRecorder : public Output::Sink {
public:
    struct Message {
        int level;
        wxString text;
        wxString page;
    };

    // The messages so far, read one at a time under the lock; a read gives a copy.
    class MessageList {
    public:
        // Walks the messages by position: messages only ever come after the end.
        class const_iterator {
        public:
            const_iterator(const MessageList* list, size_t index) : m_list(list), m_index(index) {}
            Message operator*() const { return (*m_list)[m_index]; }
            const_iterator& operator++()
            {
                ++m_index;
                return *this;
            }
            bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
            bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

        private:
            const MessageList* m_list;
            size_t m_index;
        };

        size_t size() const;
        bool empty() const { return size() == 0; }
        Message operator[](size_t index) const;
        Message back() const;
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size()}; }
        std::vector<Message> Copy() const;

    private:
        friend class OutputRecorder;
        void Add(Message message);

        mutable std::mutex m_mutex;
        std::vector<Message> m_messages;
    };

    OutputRecorder();
    ~OutputRecorder() override;
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    void AddMessage(int level, const wxString& text, const wxString& page) override;

    // The messages as they are now.
    std::vector<Message> Lines() const { return messages.Copy(); }
    // Their texts, and the texts of the errors alone.
    std::vector<wxString> Texts() const;
    std::vector<wxString> Errors() const;
    // Whether a message ends with text (they carry the time of day in front).
    bool Has(const wxString& text) const;

    MessageList messages;

private:
    Output::Sink* m_previous;
};

}  // namespace testsupport
