// The DBMS_OUTPUT buffer of one session. Any thread.
#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace localdb {

class ServerOutput {
public:
    // bufferBytes <= 0: no limit. maxLineSize <= 0: 32767.
    void Enable(long bufferBytes, int maxLineSize);
    void Disable();
    bool Enabled() const;
    // Adds a line while enabled; ORU-10027 / ORU-10028 (as ORA-20000) past the limits.
    void PutLine(const std::string& line);
    // The oldest line not yet read; false when none is left.
    bool NextLine(std::string& line);

private:
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    long m_limit = 20000;
    std::size_t m_maxLine = 32767;
    std::size_t m_used = 0;
    std::deque<std::string> m_lines;
};

}  // namespace localdb
