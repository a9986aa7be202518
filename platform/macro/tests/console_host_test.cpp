// Headless runs: the preset answers of the console host, and `macro-run` run as a separate
// process on small programs, with its output and exit code.
#include "memory_host.h"
#include "platform/macro/tools/console_host.h"

#include <platform/macro/macro_project.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::macro {
namespace {

// An exported handler would be bound, through the dynamic linker, to the first library of the
// process that exports the same name (the user interface's stop signals have one).
TEST(ConsoleHost, TheStopHandlerIsNoExportedNameThatAnotherLibraryCouldBindInstead) {
    // The lookup goes by the plain, unmangled name over the global scope of the process, so what
    // it would find is a handler exported with C linkage.
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "onMacroStopSignal"), nullptr);
}

TEST(ConsoleHost, BoxesAnswerWithTheirDefaultButton) {
    struct Case {
        unsigned buttons;
        int answer;
    };
    // A default flag picks a position in the set, not a meaning: the second of Abort, Retry and
    // Ignore is Retry, the third of Yes, No and Cancel is Cancel. Without such a flag the first
    // button counts, and an icon flag such as vbQuestion changes nothing.
    const Case cases[] = {
        {vbOKOnly, IDOK},
        {vbOKCancel | vbDefaultButton2, IDCANCEL},
        {vbYesNo | vbQuestion, IDYES},
        {vbYesNo | vbDefaultButton2, IDNO},
        {vbYesNoCancel | vbDefaultButton3, IDCANCEL},
        {vbAbortRetryIgnore | vbDefaultButton2, IDRETRY},
        {vbRetryCancel, IDRETRY},
        // A default button past the set's last falls back to the first.
        {vbOKOnly | vbDefaultButton3, IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultButtonAnswer(static_cast<std::int32_t>(c.buttons)), c.answer) << c.buttons;
    }
}

struct ProcessOutcome {
    // Stays outside the 0 to 255 that an exit status can hold, so it cannot be mistaken for a code
    // the program returned.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MacroRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("kyr_macro_run_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and a later process may get the same id,
        // so leftovers go first.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto file = m_folder / name;
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the path is handed to another process. A second write under the same name
        // replaces the first.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static std::string slurp(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // `shell` comes before the program in the shell's command line.
    ProcessOutcome run(const std::string& arguments, const std::string& shell = {}) {
        // Each run overwrites the same two files, which is why their text is read into the outcome
        // before returning.
        const auto out = m_folder / "stdout";
        const auto err = m_folder / "stderr";
        // With the prefix "ulimit -v 300000; exec " the limit is set in the shell first and the
        // program then takes the shell's place under it. The redirections belong to the program's
        // command alone.
        const std::string command = shell + std::string(KYR_MACRO_RUN) + " " + arguments + " >" +
                                    out.string() + " 2>" + err.string();
        // Returns only after the shell has ended, so both output files are complete when they are
        // read.
        const int status = std::system(command.c_str());
        ProcessOutcome outcome;
        // The wait status has to be unpacked before it compares with an exit code. A signal that
        // ends the shell process itself, which after exec is the program, gives -1.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = slurp(out);
        outcome.err = slurp(err);
        return outcome;
    }

    std::filesystem::path m_folder;
};

TEST_F(MacroRun, RunsProgramsWithTheirOutputAndExitCode) {
    struct Program {
        const char* name;
        const char* source;
        const char* sub; // "" for the first
        // 0 is a run that finished, 1 a run-time error nobody handled, and 2 a program that never
        // started, be it for its syntax or for a missing sub.
        int exitCode;
        const char* out;
        const char* err; // a part of standard error
    };
    const Program programs[] = {
        {"PrintsToStandardOutput",
         "Sub Main()\nFor i = 1 To 3\nDebug.Print i;\nNext\nDebug.Print\nDebug.Print \"done\"\n"
         "End Sub\n",
         "", 0, " 1  2  3 \ndone\n", ""},
        {"RunsTheNamedSub",
         "Sub First()\nDebug.Print 1\nEnd Sub\nSub Second()\nDebug.Print 2\nEnd Sub\n", "Second", 0,
         " 2 \n", ""},
        {"BoxesTakeTheirPresetAnswerAndAreLogged",
         "Sub Main()\nDebug.Print MsgBox(\"Save?\", vbYesNo + vbDefaultButton2, \"Question\")\n"
         "Debug.Print InputBox(\"Name\", \"Ask\", \"Track 1\")\nEnd Sub\n",
         "", 0, " 7 \nTrack 1\n",
         "MsgBox \"Question\" \"Save?\" -> 7\nInputBox \"Ask\" \"Name\" -> \"Track 1\""},
        {"ARunTimeErrorNamesModuleAndLine",
         "Attribute VB_Name = \"Scan\"\nSub Main()\nDebug.Print \"before\"\nx = 1 / 0\nEnd Sub\n",
         "", 1, "before\n", "Run-time error '11': Division by zero (in Scan.Main, line 3)"},
        {"AnUnhandledRaise", "Sub Main()\nErr.Raise 1234, , \"custom\"\nEnd Sub\n", "", 1, "",
         "Run-time error '1234': custom"},
        {"ASyntaxErrorIsNoRun", "Sub Main()\nx =\nEnd Sub\n", "", 2, "", "(line 2"},
        {"AMissingSub", "Sub Main()\nEnd Sub\n", "Other", 2, "", "Sub or Function not defined"},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const auto file = write("Module1.bas", p.source);
        const ProcessOutcome o = run(file.string() + " " + p.sub);
        EXPECT_EQ(o.exitCode, p.exitCode) << o.err;
        EXPECT_EQ(o.out, p.out);
        // A search rather than a comparison, since a row holds only the telling part of the
        // message.
        EXPECT_NE(o.err.find(p.err), std::string::npos) << o.err;
    }
}

TEST_F(MacroRun, AMissingFileOrArgumentIsNoRun) {
    EXPECT_EQ(run((m_folder / "missing.bas").string()).exitCode, 2);
    const ProcessOutcome usage = run("");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("usage: macro-run FILE.bas [SUB]"), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// (The sanitizers reserve more address space than any limit here would allow.)
TEST_F(MacroRun, AnAllocationThatFailsIsError7AtItsStatementForTheHandler) {
    // Copies of 8 MB in 300 MB of address space: memory runs out long before the budget does.
    const auto file =
        write("Module1.bas", "Sub Main()\nDim a(999999) As Double, c(1000)\n"
                             "On Error GoTo full\nFor i = 0 To 1000\nc(i) = a\nNext\n"
                             "Exit Sub\nfull:\nDebug.Print Err.Number; i > 2 And i < 40\n"
                             "ReDim c(0)\nc(0) = a\nDebug.Print UBound(c(0))\nEnd Sub\n");
    // One copy is 1,000,000 Doubles of 8 bytes, and the limit of 300000 KB holds at most 38 of
    // those, hence the program's test that i is below 40. All 1001 copies would need about 8 GB.
    const ProcessOutcome o = run(file.string(), "ulimit -v 300000; exec ");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The second line shows that the run is usable after the failure: ReDim c(0) drops the copies
    // made so far, and one more then fits.
    EXPECT_EQ(o.out, " 7 True\n 999999 \n");
}
#endif

TEST_F(MacroRun, AnImmediateLineFailsAsTheSameStatementInAFileAtItsOwnLine) {
    const char* statements[] = {
        "x = 1 / 0",
        "Error 5",
        "Err.Raise vbObjectError + 513, , \"own text\"",
        "Err.Raise &H80004005",
        "x = CLng(\"many\")",
        "Dim o: o.Name = 1",
        "Set o = CreateObject(\"No.Such.Class\")",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        // A new host and project for each statement, so that no variable or error state carries
        // over from the one before.
        testing::MemoryHost host;
        MacroProject project(host);
        const LineResult line = project.executeLine(statement);
        ASSERT_EQ(line.kind, LineResult::Kind::RunFailed);
        const std::string& shown = line.error.message;
        EXPECT_EQ(shown.substr(shown.rfind(", line ")), ", line 1)") << shown;
        const auto file =
            write("Line.bas", std::string("Sub Main()\n") + statement + "\nEnd Sub\n");
        // The local variable hides the member function of the same name, which is why the call
        // goes through this.
        const ProcessOutcome run = this->run(file.string());
        EXPECT_EQ(run.exitCode, 1);
        // "Run-time error 'n': text", then the place, which differs.
        const std::string told = shown.substr(0, shown.rfind(" (in "));
        // Cutting at the last " (in " removes only the place, even if the error's own text held
        // the same words.
        EXPECT_EQ(run.err.substr(0, run.err.rfind(" (in ")), told);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(told.rfind("Run-time error '", 0), 0U) << told;
    }
    // An own failure code also shows its hexadecimal form.
    testing::MemoryHost host;
    MacroProject project(host);
    // &H80004005 is 2147500037 unsigned; as a signed 32-bit number it is that less 4294967296,
    // which gives -2147467259.
    EXPECT_EQ(project.executeLine("Err.Raise &H80004005").error.message,
              "Run-time error '-2147467259 (80004005)': Application-defined or object-defined "
              "error (in (Immediate).Immediate, line 1)");
}

} // namespace
} // namespace platform::macro
