// One token of a script line, and the token ids shared by the lexer, the keyword tables and
// the analysers.
#pragma once

namespace Common {

enum TokenId {
    TokNone = -1,
    TokWord = 0,  // a word, or one delimiter, that is not a key of the active keyword map
    TokProcedure = 1,
    TokFunction = 2,
    TokPackage = 3,
    TokBody = 4,
    TokDeclare = 5,
    TokBegin = 6,
    TokException = 7,
    TokEnd = 8,
    TokIf = 9,
    TokThen = 10,
    TokElse = 11,
    TokElsif = 12,
    TokFor = 13,
    TokWhile = 14,
    TokLoop = 15,
    TokExit = 16,  // also QUIT among the commands
    TokDot = 17,
    TokColon = 18,
    TokSemicolon = 19,
    TokApostrophe = 20,
    TokDoubleQuote = 21,
    TokOpenParen = 22,
    TokCloseParen = 23,
    TokMinus = 24,
    TokSlash = 25,
    TokAsterisk = 26,
    TokIs = 27,
    TokAs = 28,
    TokSelect = 29,
    TokInsert = 30,
    TokUpdate = 31,
    TokDelete = 32,
    TokAlter = 33,
    TokAnalyze = 34,
    TokCreate = 35,
    TokDrop = 36,
    TokFrom = 37,
    TokWhere = 38,
    TokSet = 39,
    TokOpen = 40,
    TokLanguage = 41,
    TokLess = 42,
    TokGreater = 43,
    TokTrigger = 44,
    TokType = 45,
    TokOr = 46,
    TokReplace = 47,
    TokEquals = 50,
    TokEndOfLine = 51,
    TokEndOfInput = 52,
    TokStringLiteral = 56,
    TokQuotedName = 57,
    TokComment = 58,
    // Commands in the manner of SQL*Plus.
    TokAccept = 59,
    TokArchive = 60,
    TokAppend = 61,
    TokAttribute = 62,
    TokBreak = 63,
    TokBtitle = 64,
    TokClear = 65,
    TokColumn = 66,
    TokCompute = 67,
    TokConnect = 68,
    TokCopy = 69,
    TokDefine = 70,
    TokDescribe = 71,
    TokDisconnect = 72,
    TokExecute = 73,
    TokHelp = 74,
    TokHost = 75,
    TokPause = 76,
    TokPrint = 77,
    TokPrompt = 78,
    TokRecover = 79,
    TokRemark = 80,
    TokRepfooter = 81,
    TokRepheader = 82,
    TokRun = 83,
    TokShow = 84,
    TokShutdown = 85,
    TokSpool = 86,
    TokStart = 87,
    TokStartup = 88,
    TokTiming = 89,
    TokTtitle = 90,
    TokUndefine = 91,
    TokVariable = 92,
    TokWhenever = 93,
    // SET options run from 94 (APPINFO) to 149 (WRAP).
    TokFirstSetOption = 94,
    TokServerOutput = 130,
    TokLastSetOption = 149,
};

struct Token {
    int id = TokNone;
    int line = 0;
    int offset = 0;  // index of the first character within its line
    int length = 0;  // characters, across lines for a literal, quoted name or comment

    Token() = default;
    Token(int id_, int line_, int offset_, int length_ = 0)
        : id(id_), line(line_), offset(offset_), length(length_)
    {
    }
    void Clear() { *this = Token(); }
};

}  // namespace Common
