// kyr7vba-run as its own process on macros that use the object model, the hardware control
// program in a process of its own on the offline instrument: the root as "Kyr7" with the type
// library's names, and a run-time error that ends the run with its number and line.
#include <hardware-control/testing/server_process_fixture.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kyr7vba {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Kyr7VbaRunTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override { ASSERT_TRUE(registerServer(MAVIK_PROGRAM)); }

    // Runs the module `source` (named after `module`) in kyr7vba-run.
    Outcome Run(const std::string& module, const std::string& source, const std::string& sub = {}) {
        const std::filesystem::path folder = m_sandbox.root();
        const auto file = folder / (module + ".bas");
        std::ofstream(file, std::ios::binary) << source;
        const auto out = folder / "stdout";
        const auto err = folder / "stderr";
        const std::string command = std::string(KYR7VBA_RUN) + " " + file.string() + " " + sub +
                                    " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }
};

TEST_F(Kyr7VbaRunTest, TheMacroReachesTheRootAsKyr7WithTheTypeLibrarysNames) {
    const Outcome run = Run("Names", "Sub Main()\n"
                                     "    Dim Track As OstraTrack\n"
                                     "    Debug.Print Kyr7.InterfaceName\n"
                                     "    Debug.Print kyr7.IsLoggedIn\n"
                                     "    Debug.Print eEventDataChanged\n"
                                     "End Sub\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "CKyr\nFalse\n 1002 \n");
}

TEST_F(Kyr7VbaRunTest, ARunTimeErrorEndsTheRunWithItsNumberAndLine) {
    const Outcome run = Run("Scan", "Sub Main()\n"
                                    "    Debug.Print Kyr7.Login(-1)\n"
                                    "    Kyr7.Tools.NoSuchMember\n"
                                    "    Debug.Print \"not reached\"\n"
                                    "End Sub\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "True\n");
    EXPECT_NE(run.err.find("Run-time error '438'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(in Scan.Main, line 3)"), std::string::npos) << run.err;

    // The run logged out at its end: the next one logs in again.
    const Outcome again = Run("Again", "Sub Main()\nDebug.Print Kyr7.Login(-1)\nEnd Sub\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "True\n");
}

TEST_F(Kyr7VbaRunTest, AMissingFileOrSubIsNoRun) {
    EXPECT_EQ(Run("Empty", "Sub WithArgument(x)\nEnd Sub\n").exitCode, 2);
    EXPECT_EQ(Run("Named", "Sub Main()\nEnd Sub\n", "Other").exitCode, 2);
}

} // namespace
} // namespace kyr7vba
