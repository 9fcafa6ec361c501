// Starts outside programs (sqlplus, tnsping, tkprof, editors) with an argument list, never
// through a shell. Tests replace the way programs are started.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

namespace ProcessLauncher {

// The program and its arguments: the first entry names the program, looked up on PATH
// when it holds no folder.
using Arguments = std::vector<wxString>;

// Starts the program and returns at once; the program runs on after the caller. The
// input, when given, is written (as UTF-8) to the program's standard input, which is then
// closed; without it the program gets no input. The program's output goes where this
// program's goes. False when the program could not be started.
bool Start(const Arguments& arguments, const std::optional<wxString>& input = std::nullopt);

struct Output {
    bool started = false;
    int exitCode = -1;
    wxArrayString lines;   // standard output, line by line
    wxArrayString errors;  // standard error, line by line
};
// Runs the program to its end and returns what it wrote.
Output Capture(const Arguments& arguments);

struct Backend {
    std::function<bool(const Arguments&, const std::optional<wxString>&)> start;
    std::function<Output(const Arguments&)> capture;
};
// Installs another way to start programs (members left empty keep the real one); returns
// the previous one.
Backend SetBackend(Backend backend);

}  // namespace ProcessLauncher
