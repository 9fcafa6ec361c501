// What the command parser hands each statement and command to. Every operation except
// InputValue and BeforeInput ends with CommandParser::ResetForNextLine, or the parser goes
// on treating the following lines as part of the same command.
#pragma once
#include <vector>
#include <wx/string.h>

namespace Common {

class CommandParser;

enum VariableType { VariableVarchar2 = 1, VariableNumber = 2, VariableClob = 3 };

class CommandPerformer {
public:
    virtual ~CommandPerformer() = default;

    // One SQL statement or PL/SQL unit, with the names of its bind variables and the number
    // of its first line.
    virtual void GoStatement(CommandParser& parser, const wxString& statement,
                             const std::vector<wxString>& bindNames, int startLine) = 0;
    // A text for the user: PROMPT and REMARK lines, DEFINE reports, skipped commands.
    virtual void GoMessage(CommandParser& parser, const wxString& text) = 0;
    // A command is done and produced no statement.
    virtual void GoCommand(CommandParser& parser) = 0;
    // Asks for a substitution value; false when the user refused.
    virtual bool InputValue(CommandParser& parser, const wxString& prompt, wxString& value) = 0;
    virtual void BeforeInput(CommandParser& parser, int line) = 0;
    virtual void GoConnect(CommandParser& parser, const wxString& connectText) = 0;
    virtual void GoDisconnect(CommandParser& parser) = 0;
    // size is the VARCHAR2 length, -1 for the other types.
    virtual void GoVariable(CommandParser& parser, const wxString& name, VariableType type,
                            int size) = 0;
};

}  // namespace Common
