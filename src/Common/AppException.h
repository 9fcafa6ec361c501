// The script engine's base exception: a message text that what() returns.
#pragma once
#include <exception>
#include <string>
#include <wx/string.h>

namespace Common {

class AppException : public std::exception {
public:
    explicit AppException(const wxString& message)
        : m_message(message), m_utf8(message.utf8_string())
    {
    }
    const char* what() const noexcept override { return m_utf8.c_str(); }
    const wxString& GetMessage() const { return m_message; }

private:
    wxString m_message;
    std::string m_utf8;
};

}  // namespace Common
