/*
 * Buffers one session's DBMS_OUTPUT lines in a queue under a mutex, so producers and readers may
 * run on different threads. Enable sets the limits and Disable drops whatever is queued. PutLine
 * appends only while enabled and counts the bytes used. NextLine hands lines back oldest first and
 * gives their bytes back.
 */
#include "platform/localdb/ServerOutput.h"
#include "platform/localdb/SqlError.h"
#include <algorithm>

namespace localdb {

void ServerOutput::Enable(long bufferBytes, int maxLineSize)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = true;
    m_limit = bufferBytes;
    // A non-positive line size falls back to 32767.
    m_maxLine = maxLineSize > 0 ? static_cast<std::size_t>(maxLineSize) : 32767;
}

bool ServerOutput::Enabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

void ServerOutput::Disable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = false;
    m_lines.clear();
    m_used = 0;
}

void ServerOutput::PutLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled)
        return;
    if (line.size() > m_maxLine)
        Fail(20000, "ORU-10028: line length overflow, limit of " + std::to_string(m_maxLine) + " chars per line");
    // A limit of 0 or less means unlimited. For example, with limit 20000 and 19990 bytes used, a
    // 20-character line fails with nothing stored.
    if (m_limit > 0 && m_used + line.size() > static_cast<std::size_t>(m_limit))
        Fail(20000, "ORU-10027: buffer overflow, limit of " + std::to_string(m_limit) + " bytes");
    m_used += line.size();
    m_lines.push_back(line);
}

bool ServerOutput::NextLine(std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lines.empty())
        return false;
    line = std::move(m_lines.front());
    m_lines.pop_front();
    // The min keeps the unsigned count from wrapping below zero.
    m_used -= std::min(m_used, line.size());
    return true;
}

}  // namespace localdb
