// Test fixture: a performer that records what the command parser hands on, and a runner
// that feeds a script to a parser line by line as the worksheet thread does.
#pragma once
#include "Common/CommandParser.h"

#include <map>
#include <string>
#include <vector>

namespace scripttest {

class RecordingPerformer : public Common::CommandPerformer {
public:
    std::vector<std::string> events;
    std::map<wxString, wxString> answers;  // substitution answers by name; others are refused

    void GoStatement(Common::CommandParser& parser, const wxString& statement,
                     const std::vector<wxString>& bindNames, int startLine) override;
    void GoMessage(Common::CommandParser& parser, const wxString& text) override;
    void GoCommand(Common::CommandParser& parser) override;
    bool InputValue(Common::CommandParser& parser, const wxString& prompt,
                    wxString& value) override;
    void BeforeInput(Common::CommandParser& parser, int line) override;
    void GoConnect(Common::CommandParser& parser, const wxString& connectText) override;
    void GoDisconnect(Common::CommandParser& parser) override;
    void GoVariable(Common::CommandParser& parser, const wxString& name,
                    Common::VariableType type, int size) override;
};

// The lines of the text, each with its own line terminator ("\n" or "\r\n").
std::vector<wxString> SplitLines(const wxString& text);

struct RunResult {
    std::vector<std::string> events;
    std::string error;  // the CommandParserException's text, empty when none was raised
};

// Feeds the script from line firstLine; an exception ends the feeding and, as in the
// worksheet, the end of input is still given.
RunResult RunScript(const std::string& script, bool substitution = false, int firstLine = 0,
                    const std::map<wxString, wxString>& answers = {});

}  // namespace scripttest
