// A set of 8-bit characters; a character above U+00FF is never a member.
#pragma once
#include <bitset>
#include <string>

namespace Common {

class CharSet {
public:
    CharSet() = default;
    // The characters of the text, plus space, tab, line feed and carriage return.
    explicit CharSet(const std::wstring& chars);

    void Add(wchar_t c)
    {
        if (static_cast<unsigned long>(c) < 256)
            m_flags.set(static_cast<size_t>(c));
    }
    bool Contains(wchar_t c) const
    {
        return static_cast<unsigned long>(c) < 256 && m_flags.test(static_cast<size_t>(c));
    }

private:
    std::bitset<256> m_flags;
};

// The characters that end a word. Underscore, number sign, dollar sign and digits are not
// among them, so V$SESSION and SYS_C001 are single words.
const CharSet& DelimiterSet();

}  // namespace Common
