// Small text functions on SQL statements that several layers share: the kind of a
// statement, the ROWID column that makes a query's rows editable, a whole-word keyword
// search, the table behind an alias for completion, and number texts.
#pragma once
#include <wx/string.h>

// Kinds of a statement, by its first word.
enum caSqlStatementKind {
    kSqlSelect = 0,  // SELECT, WITH
    kSqlInsert = 1,
    kSqlUpdate = 2,
    kSqlDelete = 3,
    kSqlBlock = 4,   // DECLARE, BEGIN
    kSqlOther = 5    // DDL, MERGE, CALL, an empty text, a leading comment
};

// The kind of the statement (caSqlStatementKind) by its first blank-separated word.
int GetSqlStatementKind(const wxString& text);

// Index of the first whole-word occurrence of keyword in text, ignoring case, or -1.
// A whole word has white space or a control character (or the text's edge) on each side.
int FindKeyword(const wxString& text, const wxString& keyword);

// Adds the ROWID of the one table a SELECT reads to its select list (and qualifies a bare
// "*" with the table or alias). False when the query reads several tables or has no FROM:
// its rows cannot be edited. A text that is no SELECT is returned unchanged with true.
bool AddRowIdToSelect(const wxString& text, wxString& out);

// For the dot just typed before caretPos: the upper-case name of the table whose columns
// to offer. The word before the dot is looked up as an alias in the FROM clause of the
// SELECT around it; owner receives the upper-case owner part written with the table or
// the word (empty when none was written, left as it was when no owner is found).
wxString FindSelectClauses(int caretPos, const wxString& text, wxString& owner);

wxString IntToString(int n);
// The leading base-10 number of text (leading white space and a sign allowed), 0 when none.
long StringToLong(const wxString& text);
