/*
 * Builds sets from the given characters plus four blanks, and keeps one shared set of word
 * delimiters.
 */
#include "Common/CharSet.h"

namespace Common {

CharSet::CharSet(const std::wstring& chars)
{
    for (wchar_t c : chars)
        Add(c);
    for (wchar_t c : {L' ', L'\t', L'\n', L'\r'})
        Add(c);
}

const CharSet& DelimiterSet()
{
    static const CharSet delimiters(L"'\"\\()[]{}+-*/.,!?;:=><%|@&^");
    return delimiters;
}

}  // namespace Common
