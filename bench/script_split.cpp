// Splits generated scripts (mixed statements, PL/SQL units, commands and comments) with the
// script parser and prints the throughput and peak memory per size.
// Usage: bench_script_split [MB ...]   (default: 5 50)
#include "Common/CommandParser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The performer the worksheet would have, minus the database: counts and moves on.
class CountingPerformer : public Common::CommandPerformer {
public:
    // Counts of the statements and messages handed over, and the total length of the statement
    // texts.
    long statements = 0;
    long messages = 0;
    long long statementChars = 0;

    // Each callback ends with ResetForNextLine, as the performer contract requires, or the
    // following lines would join the same statement.
    void GoStatement(Common::CommandParser& parser, const wxString& statement,
                     const std::vector<wxString>&, int) override
    {
        ++statements;
        statementChars += statement.length();
        parser.ResetForNextLine();
    }
    void GoMessage(Common::CommandParser& parser, const wxString&) override
    {
        ++messages;
        parser.ResetForNextLine();
    }
    void GoCommand(Common::CommandParser& parser) override { parser.ResetForNextLine(); }
    // Refusing a value would abandon the statement with an exception, but the parser below runs
    // without substitution, so it is never asked.
    bool InputValue(Common::CommandParser&, const wxString&, wxString&) override { return false; }
    void BeforeInput(Common::CommandParser&, int) override {}
    void GoConnect(Common::CommandParser& parser, const wxString&) override
    {
        parser.ResetForNextLine();
    }
    void GoDisconnect(Common::CommandParser& parser) override { parser.ResetForNextLine(); }
    void GoVariable(Common::CommandParser& parser, const wxString&, Common::VariableType,
                    int) override
    {
        parser.ResetForNextLine();
    }
};

// One cycle of input: semicolons and slashes inside literals and comments, a statement ended by a
// slash, PL/SQL units, a multi-line comment, commands, and two lines ending in carriage return
// plus line feed.
const char* const pieces[] = {
    "select empno, ename, sal from emp where deptno = :dept and ename like 'A;%';\n",
    "-- the monthly totals\n"
    "select d.dname, sum(e.sal) total\n  from emp e, dept d /* ; inside */\n"
    " where e.deptno = d.deptno\n group by d.dname\n/\n",
    "insert into audit_log (id, note)\nvalues (audit_seq.nextval, 'line one;\nline two / end');\n",
    "begin\n  for r in (select * from emp) loop\n    update emp set sal = sal * 1.1\n"
    "     where empno = r.empno;\n  end loop;\n  commit;\nend;\n/\n",
    "create or replace procedure raise_sal(p_id number, p_pct number) is\n"
    "  v_sal number;\nbegin\n  select sal into v_sal from emp where empno = p_id;\n"
    "  update emp set sal = v_sal * (1 + p_pct / 100) where empno = p_id;\n"
    "exception\n  when no_data_found then\n    null;\nend raise_sal;\n/\n",
    "\n/* a block comment\n   over three lines ; / */\n\n",
    "SET SERVEROUTPUT ON\nPROMPT next part\nEXEC raise_sal(7839, 5)\n",
    "create or replace trigger emp_bi before insert on emp for each row\nbegin\n"
    "  :new.created := sysdate;\nend;\n/\n",
    "update dept set loc = 'BOSTON' where deptno = 40;\r\ndelete from bonus where sal < 0;\r\n",
};

// Repeats the pieces in turn until the size is reached, so the result overshoots by less than one
// piece. e.g. 0 bytes gives an empty script and 5 bytes gives just the first piece; the extra 1024
// reserved covers the overshoot, as no piece is that long.
std::string MakeScript(size_t bytes)
{
    std::string script;
    script.reserve(bytes + 1024);
    for (size_t i = 0; script.size() < bytes; ++i)
        script += pieces[i % (sizeof pieces / sizeof *pieces)];
    return script;
}

// Reads a line such as "VmRSS:  1234 kB"; atol skips the blanks and stops at the unit, giving
// 1234, and -1 means the field was not found.
long MemoryKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

void Run(double megabytes)
{
    // e.g. 5 MB becomes 5 * 1024 * 1024 = 5242880 bytes.
    const std::string script = MakeScript(static_cast<size_t>(megabytes * 1024 * 1024));
    // Taken after the script is built, so the later difference leaves the script buffer out.
    const long rssBefore = MemoryKb("VmRSS");

    CountingPerformer performer;
    Common::CommandParser parser(performer, false);
    parser.Reset(0, 0);
    long lines = 0;
    const auto start = std::chrono::steady_clock::now();
    size_t begin = 0;
    while (begin < script.size()) {
        size_t end = script.find('\n', begin);
        // Each line keeps its line feed; a last line without one runs to the end of the script.
        end = end == std::string::npos ? script.size() : end + 1;
        // The worksheet hands the parser each editor line as a toolkit string.
        parser.PutLine(wxString::FromAscii(script.data() + begin, end - begin));
        ++lines;
        begin = end;
    }
    // Hands on a statement that the script left unfinished.
    parser.PutEof();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const double mb = script.size() / (1024.0 * 1024.0);
    // VmHWM is the peak resident size; subtracting the size before parsing leaves roughly what the
    // parser added on top of the script.
    std::printf("%6.1f MB  %9ld lines  %8ld statements  %6ld messages  %7.3f s  %7.1f MB/s  "
                "peak %ld MB (script buffer %.0f MB; parser over it %ld MB)\n",
                mb, lines, performer.statements, performer.messages, seconds, mb / seconds,
                MemoryKb("VmHWM") / 1024, mb, (MemoryKb("VmHWM") - rssBefore) / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<double> sizes;
    // atof reads a non-numeric argument as 0, which gives an empty script.
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atof(argv[i]));
    if (sizes.empty())
        sizes = {5, 50};
    for (double size : sizes)
        Run(size);
    return 0;
}
