// A script error found by the command parser (bad DEFINE, VARIABLE, incomplete command, ...).
#pragma once
#include "Common/AppException.h"

namespace Common {

class CommandParserException : public AppException {
public:
    using AppException::AppException;
};

}  // namespace Common
