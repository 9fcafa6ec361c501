// Keyword maps from an upper-case text to its token id, shared read-only by handle between
// the builder, the parser and its lexer.
#pragma once
#include "Common/CharSet.h"

#include <map>
#include <memory>
#include <string>

namespace Common {

class KeywordMap {
public:
    using Entries = std::map<std::wstring, int>;

    explicit KeywordMap(Entries entries);

    // The token id of the text, or TokWord when it is no key.
    int Find(const std::wstring& text) const
    {
        auto it = m_entries.find(text);
        return it == m_entries.end() ? 0 : it->second;
    }
    const Entries& GetEntries() const { return m_entries; }
    // The first characters of all keys (no whitespace): a word beginning otherwise is no key.
    const CharSet& GetFirstChars() const { return m_firstChars; }

private:
    Entries m_entries;
    CharSet m_firstChars;
};

using KeywordMapPtr = std::shared_ptr<const KeywordMap>;

// The SQL*Plus-style commands and SET options with every abbreviation down to each one's
// minimum length; a text already taken keeps its first id.
KeywordMapPtr BuildCommandKeywords();
// The keywords and delimiters that decide where SQL statements and PL/SQL units begin and end.
KeywordMapPtr BuildPlSqlKeywords();

}  // namespace Common
