/*
 * Decides from the first token whether a statement is a command and, if it is, keeps its tokens up
 * to the first line end. SET is a command only when an option follows it, and only EXECUTE
 * collects bind names.
 */
#include "Common/ScriptAnalyser.h"

namespace Common {

namespace {

bool StartsCommand(int id)
{
    return id == TokExit || id == TokSet || (id >= TokAccept && id <= TokWhenever);
}

bool IsSetOption(int id)
{
    return id == TokDefine || id == TokDescribe || id == TokPause || id == TokTiming ||
           (id >= TokFirstSetOption && id <= TokLastSetOption);
}

}  // namespace

void ScriptAnalyser::Clear()
{
    m_state = Start;
    m_tokens.clear();
    m_bindTokens.clear();
    m_previous.Clear();
}

void ScriptAnalyser::PutToken(const Token& token)
{
    if (token.id == TokComment)
        return;
    switch (m_state) {
    case Start:
        if (StartsCommand(token.id)) {
            m_state = Command;
            m_tokens.push_back(token);
        } else if (token.id != TokEndOfLine && token.id != TokEndOfInput) {
            m_state = NotCommand;
        }
        break;
    case Command:
        // The line end that completes the command is not kept.
        if (token.id == TokEndOfLine || token.id == TokEndOfInput) {
            m_state = CommandComplete;
            break;
        }
        // SET TRANSACTION, SET ROLE (and SET APP, whose abbreviation is a command's) are SQL.
        if (m_tokens.size() == 1 && m_tokens[0].id == TokSet && !IsSetOption(token.id)) {
            m_tokens.clear();
            m_state = NotCommand;
            break;
        }
        if (!m_tokens.empty() && m_tokens[0].id == TokExecute) {
            // In EXECUTE P(:X), X follows the colon and is taken; in ":=" the "=" is skipped.
            if (m_previous.id == TokColon && token.id != TokEquals)
                m_bindTokens.push_back(token);
            m_previous = token;
        }
        m_tokens.push_back(token);
        break;
    case CommandComplete:
    case NotCommand:
        break;
    }
}

}  // namespace Common
