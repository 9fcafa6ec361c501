/*
 * Starts outside programs either through a backend installed by tests or through the real paths:
 * posix_spawnp with a pipe on standard input for Start, and a synchronous wxExecute with
 * redirected streams for Capture. Each entry point checks the single backend held by Current and
 * uses the real path when that member is empty. A detached thread feeds and reaps each started
 * program, so the caller never waits.
 */
#include "app/services/ProcessLauncher.h"

#include <wx/process.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace ProcessLauncher {

namespace {

// The one backend for the whole program, built empty on first use; SetBackend swaps it.
Backend& Current()
{
    static Backend backend;
    return backend;
}

// The arguments as the C array the system calls take; the buffers live as long as this.
class ArgumentVector {
public:
    explicit ArgumentVector(const Arguments& arguments)
    {
        for (const wxString& argument : arguments)
            m_buffers.emplace_back(argument.utf8_str());
        // All buffers are built before any pointer is taken, because growing m_buffers could move
        // the strings' characters.
        for (const std::string& buffer : m_buffers)
            m_pointers.push_back(const_cast<char*>(buffer.c_str()));
        // posix_spawnp needs the list to end with a null pointer.
        m_pointers.push_back(nullptr);
    }
    char* const* Get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_buffers;
    std::vector<char*> m_pointers;
};

void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried from the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // the program closed its input early: what it read is what it gets
        done += static_cast<size_t>(n);
    }
}

bool SpawnProgram(const Arguments& arguments, const std::optional<wxString>& input)
{
    if (arguments.empty() || arguments.front().empty())
        return false;
    int pipeEnds[2] = {-1, -1};
    // Both ends close on exec, so the child gets only the read end that dup2 places on its
    // standard input. The write end never reaches the child, so the program sees end of input once
    // this side closes it.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);

    ArgumentVector argv(arguments);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv.Get()[0], &actions, nullptr, argv.Get(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the read end; this one is closed whether or not the spawn
    // worked.
    close(pipeEnds[0]);
    if (failed != 0) {
        close(pipeEnds[1]);
        return false;
    }
    // Feed the input and reap the program without holding up the caller.
    std::string text = input ? std::string(input->utf8_str()) : std::string();
    std::thread([pid, fd = pipeEnds[1], text = std::move(text)]() mutable {
        // A program that ends before reading must not end this one with SIGPIPE.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        WriteAll(fd, text);
        std::fill(text.begin(), text.end(), '\0');
        close(fd);
        int status = 0;
        // Waiting reaps the child so no finished process lingers; a wait cut short by a signal is
        // repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

wxArrayString ReadLines(wxInputStream* stream)
{
    wxArrayString lines;
    if (!stream)
        return lines;
    wxTextInputStream text(*stream, " \t", wxConvUTF8);
    while (true) {
        const wxString line = text.ReadLine();
        // A last line without a newline is kept, but the empty read at the end of the stream is
        // not. Text "a\nb" gives two lines, as does "a\nb\n".
        if (stream->Eof() && line.empty())
            break;
        lines.push_back(line);
    }
    return lines;
}

Output CaptureProgram(const Arguments& arguments)
{
    Output output;
    if (arguments.empty() || arguments.front().empty())
        return output;
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    wxProcess process;
    process.Redirect();
    // wxEXEC_SYNC waits for the program to end, and wxEXEC_NOEVENTS keeps the GUI from handling
    // events meanwhile. -1 means the program could not start, which leaves started false.
    const long code = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS, &process);
    if (code == -1)
        return output;
    output.started = true;
    output.exitCode = static_cast<int>(code);
    output.lines = ReadLines(process.GetInputStream());
    output.errors = ReadLines(process.GetErrorStream());
    return output;
}

}  // namespace

bool Start(const Arguments& arguments, const std::optional<wxString>& input)
{
    return Current().start ? Current().start(arguments, input) : SpawnProgram(arguments, input);
}

Output Capture(const Arguments& arguments)
{
    return Current().capture ? Current().capture(arguments) : CaptureProgram(arguments);
}

// Returns the old backend so a test can put it back.
Backend SetBackend(Backend backend) { return std::exchange(Current(), std::move(backend)); }

}  // namespace ProcessLauncher
