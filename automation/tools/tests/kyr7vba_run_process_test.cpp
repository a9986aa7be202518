// kyr7vba-run as its own process on macros that use the object model, the hardware control
// program in a process of its own on the offline instrument: the root as "Kyr7" with the type
// library's names, a run-time error that ends the run with its number and line, and a scan set
// up and started by a macro whose image is the offline instrument's simulated one.
#include <hardware-control/testing/server_process_fixture.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The row sums of a one-plane scan of two channels with 1-byte pixels as the offline instrument
// simulates it: the first channel carries the ramp trunc(i * 256 / samples) from the ramp offset
// (0 in the first plane a freshly started program scans), the second channel of line y the
// constant trunc(y * 256 / lines).
std::vector<std::string> SimulatedRowSums(int samples, int lines) {
    std::vector<std::string> rows;
    for (int channel = 0; channel < 2; ++channel)
        for (int y = 0; y < lines; ++y) {
            long sum = 0;
            for (int x = 0; x < samples; ++x)
                sum += channel == 0 ? x * 256 / samples : y * 256 / lines;
            rows.push_back("row " + std::to_string(channel) + " " + std::to_string(y) + " " +
                           std::to_string(sum) + " 1");
        }
    return rows;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(Kyr7VbaRunTest, AScanSetUpByTheMacroGivesTheSimulatedImage) {
    const Outcome run = Run("ScanRows", "Sub Main()\n"
                                        "    Dim Recording, Track, RecordingDoc, Success, Data\n"
                                        "    Dim BytesPerPixel As Long\n"
                                        "    If Not Kyr7.Login(-1) Then Exit Sub\n"
                                        "    Set Recording = Kyr7.OstraRecording\n"
                                        "    Do While Recording.TrackCount > 1\n"
                                        "        Recording.TrackRemove Recording.TrackCount - 1\n"
                                        "    Loop\n"
                                        "    Recording.ScanMode = \"Plane\"\n"
                                        "    Recording.SamplesPerLine = 512\n"
                                        "    Recording.LinesPerFrame = 512\n"
                                        "    Recording.TimeSeries = False\n"
                                        "    Set Track = Recording.TrackObjectByIndex(0, Success)\n"
                                        "    Track.SwitchDetectionChannel 1, True, 255, 8\n"
                                        "    Track.SwitchDetectionChannel 2, True, 65280, 8\n"
                                        "    Set RecordingDoc = Kyr7.StartScan()\n"
                                        "    kyr7.Tools.WaitForScanEnd FALSE,20\n"
                                        "    For Channel = 0 To 1\n"
                                        "        BytesPerPixel = 0\n"
                                        "        Data = RecordingDoc.GetSubregion(Channel, 0, 0, "
                                        "0, 0, 1, 1, 1, 1, 512, 512, 1, 1, _\n"
                                        "                                         BytesPerPixel)\n"
                                        "        For Y = 0 To 511\n"
                                        "            Sum = 0\n"
                                        "            For X = Y * 512 To Y * 512 + 511\n"
                                        "                Sum = Sum + Data(X)\n"
                                        "            Next\n"
                                        "            Debug.Print \"row \" & Channel & \" \" & Y & "
                                        "\" \" & Sum & \" \" & BytesPerPixel\n"
                                        "        Next\n"
                                        "    Next\n"
                                        "End Sub\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out), SimulatedRowSums(512, 512));
}

} // namespace
} // namespace kyr7vba
