/*
 * Writes trace lines for the session layer, and blanks out passwords in SQL text and flags
 * password bind names before anything reaches the trace log.
 */
#include "db/caDbTrace.h"
#include "app/services/TraceLog.h"
#include <wx/log.h>
#include <regex>

void DbTrace(const wxString& line)
{
    if (TraceLevel > 0)
        wxLogMessage("%s", line);
}

wxString MaskPasswords(const wxString& sql)
{
    // A quoted password may hold blanks; an unquoted one ends at a blank, ';' or ')'.
    static const std::wregex identifiedBy(LR"((IDENTIFIED\s+BY\s+)("[^"]*"|[^\s;)]+))", std::regex::icase);
    // The second pass masks the old password of a REPLACE clause, found after the six asterisks
    // the first pass wrote: "IDENTIFIED BY a REPLACE b" ends as "IDENTIFIED BY ****** REPLACE
    // ******".
    static const std::wregex replaceOld(LR"((\*{6}\s+REPLACE\s+)("[^"]*"|[^\s;)]+))", std::regex::icase);
    std::wstring masked = std::regex_replace(sql.ToStdWstring(), identifiedBy, L"$1******");
    masked = std::regex_replace(masked, replaceOld, L"$1******");
    return wxString(masked);
}

bool IsPasswordName(const wxString& bindName)
{
    const wxString upper = bindName.Upper();
    return upper.Contains("PASS") || upper.Contains("PWD");
}
