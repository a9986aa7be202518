// kyr7vba-run as its own process on macros that use the object model, the hardware control
// program in a process of its own on the offline instrument: the root as "Kyr7" with the type
// library's names, a run-time error that ends the run with its number and line, a scan set up
// and started by a macro whose image is the offline instrument's simulated one, two programs
// saving configurations into one settings folder at once, hostile macros that must end with
// their error within a time and an address space, small frames scanned, stored in an image
// database and opened again with all they held, exports and imports that fail without leaving
// a changed or a new document, and a sub-region copied between documents.
#include <data-server/database/image-database/empty_databases.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/registry/registry.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// Whether `done` came true before the time ran out.
bool Until(const std::function<bool()>& done, std::int64_t ms) {
    return platform::testing::WaitUntil(done, std::chrono::milliseconds(ms));
}

class Kyr7VbaRunTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override { ASSERT_TRUE(registerServer(MAVIK_PROGRAM)); }

    // kyr7vba-run started on the module `source` without waiting for it, its output going to
    // files named after the module; with `addressSpace`, it and the servers it starts may take
    // no more than that many bytes of address space.
    pid_t Start(const std::string& module, const std::string& source,
                std::uint64_t addressSpace = 0) {
        const std::filesystem::path folder = m_sandbox.root();
        const std::string file = (folder / (module + ".bas")).string();
        const std::string out = (folder / (module + ".out")).string();
        const std::string err = (folder / (module + ".err")).string();
        std::ofstream(file, std::ios::binary) << source;
        std::string program = KYR7VBA_RUN;
        std::string argument = file;
        char* argv[] = {program.data(), argument.data(), nullptr};
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only calls that are safe between fork and exec.
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
                ::_exit(127);
            if (addressSpace != 0) {
                const rlimit limit{addressSpace, addressSpace};
                if (::setrlimit(RLIMIT_AS, &limit) != 0)
                    ::_exit(127);
            }
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        EXPECT_GT(pid, 0) << "cannot start kyr7vba-run";
        return pid;
    }
    // The exit code of a run started with Start, or -1 when it did not end in time (it is then
    // killed).
    static int Finish(pid_t pid, std::int64_t ms = kServerWaitMs) {
        int code = -1;
        if (mavik::test_support::exitsWithin(pid, ms, &code))
            return code;
        ::kill(pid, SIGKILL);
        (void)mavik::test_support::exitsWithin(pid, kServerWaitMs);
        return -1;
    }
    Outcome OutcomeOf(const std::string& module, int exitCode) {
        const std::filesystem::path folder = m_sandbox.root();
        return {exitCode, Slurp(folder / (module + ".out")), Slurp(folder / (module + ".err"))};
    }
    std::shared_ptr<platform::RegistryStore> Registry() {
        return std::make_shared<platform::RegistryStore>(m_sandbox.root() / "reg");
    }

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

TEST_F(Kyr7VbaRunTest, TheMacroReachesTheRootTheEntryObjectAndTheTypeLibrarysNames) {
    const Outcome run =
        Run("Names", "Sub Main()\n"
                     "    Dim Track As OstraTrack\n"
                     "    Debug.Print Kyr7.InterfaceName\n"
                     "    Debug.Print kyr7.IsLoggedIn\n"
                     "    Debug.Print eEventDataChanged\n"
                     "    Debug.Print ProjectCount; MacroRunByTitle(\"None\", \"M\")\n"
                     "End Sub\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "CKyr\nFalse\n 1002 \n 0  0 \n");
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

// Every value below `path` as "subkey:name=value" lines, sorted.
std::vector<std::string> StoredValues(const std::shared_ptr<platform::RegistryStore>& store,
                                      const std::string& path, const std::string& shown = {}) {
    std::vector<std::string> lines;
    auto key = platform::RegistryKey::open(store, platform::Hive::CurrentUser, path, false);
    if (!key)
        return lines;
    for (const std::string& name : key->valueNames().valueOr({})) {
        const auto text = key->queryString(name);
        std::string line = shown;
        line += ':';
        line += name;
        line += '=';
        line += text ? *text : std::to_string(key->queryDword(name).valueOr(0));
        lines.push_back(std::move(line));
    }
    for (const std::string& sub : key->subKeys().valueOr({})) {
        std::string belowPath = path;
        belowPath += '\\';
        belowPath += sub;
        std::string belowShown = shown;
        belowShown += '\\';
        belowShown += sub;
        auto below = StoredValues(store, belowPath, belowShown);
        lines.insert(lines.end(), below.begin(), below.end());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(Kyr7VbaRunTest, TwoProgramsSavingConfigurationsAtOnceStoreEveryOneWhole) {
    // Both save by turns the configuration they share and one of their own, fifty times each,
    // starting together once both are logged in; the second logs in after the first, since a
    // login boots the hardware control program again. Neither logs out before the other has
    // saved its last: the logout of one shuts the hardware tree they share down.
    const auto saver = [](int self) {
        const auto waitFor = [](const std::string& key) {
            return "    t = Timer\n"
                   "    Do While Kyr7.Tools.RegExistKey(\"Test\\" +
                   key +
                   "\") = 0 And Timer - t < 60\n"
                   "        DoEvents\n"
                   "    Loop\n";
        };
        const std::string own = std::to_string(self);
        const std::string other = std::to_string(3 - self);
        return "Sub Main()\n"
               "    Dim i As Long, failed As Long, t As Single\n" +
               (self == 2 ? waitFor("Ready1") : std::string()) +
               "    If Not Kyr7.Login(-1) Then Exit Sub\n"
               "    Kyr7.Tools.RegCreateKey \"Test\\Ready" +
               own + "\"\n" + (self == 1 ? waitFor("Ready2") : std::string()) +
               "    For i = 1 To 50\n"
               "        If Kyr7.Tools.SaveRecording(\"Shared\") = 0 Then failed = failed + 1\n"
               "        If Kyr7.Tools.SaveRecording(\"Own" +
               own +
               "\") = 0 Then failed = failed + 1\n"
               "    Next\n"
               "    Kyr7.Tools.RegCreateKey \"Test\\Saved" +
               own + "\"\n" + waitFor("Saved" + other) +
               "    Debug.Print \"failed\"; failed\n"
               "End Sub\n";
    };
    const pid_t first = Start("Saver1", saver(1));
    const pid_t second = Start("Saver2", saver(2));
    for (const auto& [pid, module] : {std::pair{first, "Saver1"}, std::pair{second, "Saver2"}}) {
        const Outcome run = OutcomeOf(module, Finish(pid));
        EXPECT_EQ(run.exitCode, 0) << module << ": " << run.err;
        EXPECT_EQ(run.out, "failed 0 \n") << module << ": " << run.err;
    }

    // The programs hold one recording each, set up alike: every configuration has all of it.
    const auto store = Registry();
    const std::string root = "Software\\Vebo Halmo Moru GmbH\\UI\\RecordSettings\\";
    const auto shared = StoredValues(store, root + "Shared");
    EXPECT_GT(shared.size(), 40u);
    EXPECT_EQ(StoredValues(store, root + "Own1"), shared);
    EXPECT_EQ(StoredValues(store, root + "Own2"), shared);
    EXPECT_EQ(StoredValues(store, "Software\\Vebo Halmo Moru GmbH\\UI").size(), 3 * shared.size())
        << "nothing but the three configurations";
}

// One program logs out while another, sharing the hardware control program, still holds an
// object of the hardware tree that logout shut down: the second one's calls fail with a run-time
// error, which On Error takes, and without a handler its run ends with that error and its exit
// code, the logout at its end included, never on an uncaught exception.
TEST_F(Kyr7VbaRunTest, CallsIntoATreeThatAnotherProgramsLogoutShutDownAreRunTimeErrors) {
    const auto waitFor = [](const std::string& key) {
        return "    t = Timer\n"
               "    Do While Kyr7.Tools.RegExistKey(\"Test\\" +
               key +
               "\") = 0 And Timer - t < 60\n"
               "        DoEvents\n"
               "    Loop\n";
    };
    const std::string leaver = "Sub Main()\n"
                               "    Dim t As Single\n"
                               "    If Not Kyr7.Login(-1) Then Exit Sub\n"
                               "    Kyr7.Tools.RegCreateKey \"Test\\Ready1\"\n" +
                               waitFor("Ready2") + "End Sub\n";
    const std::string stayer = "Sub Main()\n"
                               "    Dim t As Single, n As Long\n" +
                               waitFor("Ready1") +
                               "    If Not Kyr7.Login(-1) Then Exit Sub\n"
                               "    Set Lasers = Kyr7.Hardware.MavikLasers\n"
                               "    Debug.Print \"lasers\"; Lasers.Count > 0\n"
                               "    Kyr7.Tools.RegCreateKey \"Test\\Ready2\"\n" +
                               waitFor("Left") +
                               "    On Error Resume Next\n"
                               "    n = Lasers.Count\n"
                               "    Debug.Print \"caught\"; Err.Number; Err.Description <> \"\"\n"
                               "    On Error GoTo 0\n"
                               "    n = Lasers.Count\n"
                               "    Debug.Print \"not reached\"\n"
                               "End Sub\n";
    const pid_t first = Start("Leaver", leaver);
    const pid_t second = Start("Stayer", stayer);
    const Outcome left = OutcomeOf("Leaver", Finish(first));
    EXPECT_EQ(left.exitCode, 0) << left.err;
    // Only once the first program has logged out and ended does the second one call again.
    ASSERT_TRUE(platform::RegistryKey::open(Registry(), platform::Hive::CurrentUser,
                                            "Software\\Vebo Halmo Moru GmbH\\Test\\Left", true)
                    .ok());
    const Outcome stayed = OutcomeOf("Stayer", Finish(second));
    EXPECT_EQ(stayed.out, "lasersTrue\ncaught-2147220995 True\n") << stayed.err;
    EXPECT_EQ(stayed.exitCode, 1) << stayed.err;
    EXPECT_NE(
        stayed.err.find("Run-time error '-2147220995 (800401FD)': ILaser.lCount: Object is not "
                        "connected to server"),
        std::string::npos)
        << stayed.err;
    EXPECT_NE(stayed.err.find("(in Stayer.Main, line 19)"), std::string::npos) << stayed.err;
    EXPECT_EQ(stayed.err.find("terminate"), std::string::npos) << stayed.err;
    EXPECT_TRUE(
        Until([] { return mavik::test_support::childrenOfThisProcess().empty(); }, kServerWaitMs))
        << "a server outlived the programs";
}

// Macros written to harm the program that runs them, each run under a bounded address space and
// a deadline: each ends with its error and the documented exit code, and no process stays.
TEST_F(Kyr7VbaRunTest, HostileMacrosEndWithTheirErrorAndLeaveNoProcessBehind) {
    struct Case {
        const char* name;
        const char* source;
        int exitCode;
        const char* error;  // on standard error; "" for none
        const char* output; // standard output, or its first line when `stop` is set
        bool stop = false;  // pressed once the first line is out
    };
    const Case cases[] = {
        {"Recursion", "Sub Down(n)\nDown n + 1\nEnd Sub\nSub Main()\nDown 0\nEnd Sub\n", 1,
         "Run-time error '28': Out of stack space (in Recursion.Down, line 2)", ""},
        // Copies of 8 MB under the 64 MB the settings allow; the handler passes the error on.
        {"Budget",
         "Sub Main()\nDim a(999999) As Double, c(1000)\nOn Error GoTo full\nFor i = 0 To 1000\n"
         "c(i) = a\nNext\nExit Sub\nfull:\nDebug.Print i > 4 And i < 9\nError Err.Number\n"
         "End Sub\n",
         1, "Run-time error '7': Out of memory (in Budget.Main, line 10)", "True\n"},
        {"Endless",
         "Sub Main()\nDebug.Print \"looping\"\nOn Error Resume Next\nDo\nx = x + 1\n"
         "Loop\nEnd Sub\n",
         1, "Run-time error '18': User interrupt occurred (in Endless.Main, line", "looping\n",
         true},
        {"Bounds",
         "Sub Main()\nOn Error Resume Next\n"
         "ReDim a(-2147483648 To 2147483647): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(2147483647): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(65535, 65535): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(4194304) As Byte: Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(1E10): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(5 To 1): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(-1): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(-1 To -1): Debug.Print Err.Number;: Err.Clear\n"
         "ReDim a(4194303) As Byte: Debug.Print Err.Number; UBound(a)\nEnd Sub\n",
         0, "", " 7  7  7  7  6  9  9  0  0  4194303 \n"},
    };
    {
        auto settings =
            platform::RegistryKey::open(Registry(), platform::Hive::CurrentUser,
                                        "Software\\Vebo Halmo Moru GmbH\\Kyr7Vba\\Settings", true);
        ASSERT_TRUE(settings.ok());
        ASSERT_TRUE(settings->setDword("MacroMemoryLimit", 64).ok());
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers reserve terabytes of shadow memory: only the deadline holds there.
    constexpr std::uint64_t kAddressSpace = 0;
#else
    constexpr std::uint64_t kAddressSpace = std::uint64_t{6} << 30;
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = Start(c.name, c.source, kAddressSpace);
        const auto outFile = m_sandbox.root() / (std::string(c.name) + ".out");
        if (c.stop) {
            ASSERT_TRUE(Until([&] { return Slurp(outFile) == c.output; }, kServerWaitMs));
            ::kill(pid, SIGINT);
        }
        const Outcome run = OutcomeOf(c.name, Finish(pid));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out, c.output);
        EXPECT_TRUE(Until([] { return mavik::test_support::childrenOfThisProcess().empty(); },
                          kServerWaitMs))
            << "a server outlived the macro";
    }
}

// A macro's Sub that sets up one track scanning single planes, its pixel time long enough for
// lines of 64 samples; it hands back the recording and the track.
constexpr const char* kSlowPlaneSetUp = "Sub SetUpSlowPlanes(Recording, Track)\n"
                                        "    Dim Success\n"
                                        "    Set Recording = Kyr7.OstraRecording\n"
                                        "    Do While Recording.TrackCount > 1\n"
                                        "        Recording.TrackRemove Recording.TrackCount - 1\n"
                                        "    Loop\n"
                                        "    Recording.ScanMode = \"Plane\"\n"
                                        "    Recording.TimeSeries = False\n"
                                        "    Set Track = Recording.TrackObjectByIndex(0, Success)\n"
                                        "    Track.SampleObservationTime = 0.00001\n"
                                        "End Sub\n";

// Frames of 64 and 128 samples per line scan once the pixel time gives their lines the length
// the scanners need; the 128 x 128 time series of two stacks, stored with voxel sizes and origin
// (one axis moved by hand), its time stamps, an event, a named coloured channel and a rectangle
// of the drawing overlay, opens again with each of them as the macro left them before the save.
TEST_F(Kyr7VbaRunTest, SmallFramesScanAndTheirRecordingOpensAgainWithEverythingItHeld) {
    const std::filesystem::path database = m_sandbox.root() / "images.mdb";
    ASSERT_TRUE(ostra::CreateEmptyUserDatabase(database.c_str()));
    const std::string source =
        std::string(kSlowPlaneSetUp) +
        "Sub Describe(Doc, Tag)\n"
        "    Dim Overlay, X, Y\n"
        "    Debug.Print Tag & \" size \" & Doc.GetDimensionX() & \" \" & Doc.GetDimensionY() & "
        "\" \" & Doc.GetDimensionTime()\n"
        "    Debug.Print Tag & \" voxels \" & Doc.VoxelSizeX & \" \" & Doc.VoxelSizeY & \" \" & "
        "Doc.VoxelSizeZ & \" \" & Doc.OriginX & \" \" & Doc.OriginY & \" \" & Doc.OriginZ\n"
        "    Debug.Print Tag & \" stamps \" & Doc.TimeStamp(0) & \" \" & Doc.TimeStamp(1)\n"
        "    Debug.Print Tag & \" events \" & Doc.GetNumberEvents() & \" \" & "
        "Doc.GetEventTime(0) & \" \" & Doc.GetEventType(0) & \" \" & "
        "Doc.GetEventDescription(0)\n"
        "    Debug.Print Tag & \" channel \" & Doc.ChannelName(0) & \" \" & Doc.ChannelColor(0)\n"
        "    Set Overlay = Doc.VectorOverlay()\n"
        "    Overlay.GetKnot 0, 1, X, Y\n"
        "    Debug.Print Tag & \" overlay \" & Overlay.GetNumberDrawingElements() & \" \" & "
        "Overlay.GetDrawingElemetType(0) & \" \" & X & \" \" & Y\n"
        "End Sub\n"
        "Sub Main()\n"
        "    Dim Recording, Track, Doc, Opened, Side, Id\n"
        "    If Not Kyr7.Login(-1) Then Exit Sub\n"
        "    SetUpSlowPlanes Recording, Track\n"
        "    Recording.Sample0X = 12.5\n"
        "    Recording.Sample0Y = -20\n"
        "    For Each Side In Array(64, 128)\n"
        "        Recording.SamplesPerLine = Side\n"
        "        Recording.LinesPerFrame = Side\n"
        "        If Side = 128 Then\n"
        "            Recording.TimeSeries = True\n"
        "            Recording.StacksPerRecord = 2\n"
        "            Track.TimeBetweenStacks = 0.5\n"
        "        End If\n"
        "        Set Doc = Kyr7.StartScan()\n"
        "        If Doc Is Nothing Then\n"
        "            Debug.Print \"no scan of \" & Side\n"
        "            Exit Sub\n"
        "        End If\n"
        "        Kyr7.Tools.WaitForScanEnd False, 20\n"
        "        Debug.Print \"scanned \" & Doc.GetDimensionX() & \" x \" & Doc.GetDimensionY()\n"
        "    Next\n"
        "    Doc.VoxelSizeX = 0.00000025\n"
        "    Doc.VoxelSizeY = 0.0000005\n"
        "    Doc.VoxelSizeZ = 0.000002\n"
        "    Doc.OriginZ = 0.000003\n"
        "    Doc.AddEvent 1.25, 1, \"wash-in\"\n"
        "    Doc.ChannelName(0) = \"Calcium dye\"\n"
        "    Doc.ChannelColor(0) = &HFF8000\n"
        "    Doc.VectorOverlay().AddSimpleDrawingElement 4, 10, 12, 40, 44\n"
        "    Describe Doc, \"saved\"\n"
        "    Id = Doc.SaveToDatabase(\"" +
        database.string() +
        "\", \"Small frame\")\n"
        "    Do While Doc.IsBusy()\n"
        "    Loop\n"
        "    Set Opened = Kyr7.OpenRecording(\"" +
        database.string() +
        "\", Id)\n"
        "    Do While Opened.IsBusy()\n"
        "    Loop\n"
        "    Describe Opened, \"opened\"\n"
        "End Sub\n";
    const Outcome run = Run("SmallFrames", source);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u + 2u * 6u) << run.out;
    EXPECT_EQ(lines[0], "scanned 64 x 64");
    EXPECT_EQ(lines[1], "scanned 128 x 128");
    for (std::size_t i = 2; i < 8; ++i) {
        SCOPED_TRACE(lines[i]);
        ASSERT_EQ(lines[i].rfind("saved ", 0), 0u);
        EXPECT_EQ(lines[i + 6], "opened " + lines[i].substr(6));
    }
    EXPECT_EQ(lines[2], "saved size 128 128 2");
    // The second stack started no sooner than the interval after the first.
    std::istringstream stamps(lines[4].substr(std::string("saved stamps ").size()));
    double first = -1, second = -1;
    stamps >> first >> second;
    EXPECT_EQ(first, 0.0);
    EXPECT_GE(second, 0.5);
    // The origin is the scan's first sample as the scanners reached it, in metres.
    std::istringstream voxels(lines[3].substr(std::string("saved voxels ").size()));
    double size[3] = {}, origin[3] = {};
    voxels >> size[0] >> size[1] >> size[2] >> origin[0] >> origin[1] >> origin[2];
    EXPECT_NEAR(origin[0], 12.5e-6, 0.2e-6) << lines[3];
    EXPECT_NEAR(origin[1], -20e-6, 0.2e-6) << lines[3];
    // The origin in z was moved by hand before the save.
    EXPECT_DOUBLE_EQ(origin[2], 3e-6) << lines[3];
    EXPECT_EQ(lines[6], "saved channel Calcium dye 16744448");
    // A rectangle (drawing mode 4) whose second corner is the one given.
    EXPECT_EQ(lines[7], "saved overlay 1 4 40 44");
}

// A macro's export answers False for a folder that does not exist; neither it nor the export
// that writes its file retitles the document: an export is a copy, not a save. Imports of what
// cannot be read (no file, a folder, a pipe, an endless device, files cut short) leave no document:
// the one whose header reads is handed out and closed when its job fails.
TEST_F(Kyr7VbaRunTest, FailedExportsAndImportsOfAMacroLeaveItsDocumentsAsTheyWere) {
    const std::filesystem::path folder = m_sandbox.root();
    const std::filesystem::path written = folder / "cells.tif";
    const std::filesystem::path bitmap = folder / "cells.bmp";
    const Outcome exported =
        Run("Export", "Sub Main()\n"
                      "    Dim Doc\n"
                      "    If Not Kyr7.Login(-1) Then Exit Sub\n"
                      "    Set Doc = Kyr7.MakeNewImageDocument(64, 48, 1, 1, 1, 1, False)\n"
                      "    Debug.Print Doc.Export(6, \"" +
                          (folder / "gone" / "cells.tif").string() +
                          "\", False, False, 0, 0, False, 0, 1, 2) & \" \" & "
                          "(Doc.Title = \"cells.tif\")\n"
                          "    Debug.Print Doc.Export(6, \"" +
                          written.string() +
                          "\", False, False, 0, 0, False, 0, 1, 2)\n"
                          "    Do While Doc.IsBusy()\n"
                          "        DoEvents\n"
                          "    Loop\n"
                          "    DoEvents\n"
                          "    Debug.Print Doc.Title\n"
                          "    Debug.Print Doc.Export(1, \"" +
                          bitmap.string() +
                          "\", False, False, 0, 0, False, 0, 1, 2)\n"
                          "    Do While Doc.IsBusy()\n"
                          "        DoEvents\n"
                          "    Loop\n"
                          "End Sub\n");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(Lines(exported.out), (std::vector<std::string>{"False False", "True", "", "True"}));
    EXPECT_NE(exported.err.find("is not a valid path"), std::string::npos) << exported.err;
    ASSERT_TRUE(std::filesystem::exists(written));
    ASSERT_TRUE(std::filesystem::exists(bitmap));

    // Cut in half, the TIFF file's header points beyond its end; the bitmap cut short by a
    // few lines keeps its header, and its import fails only once its pixels are read.
    const std::filesystem::path cut = folder / "cut.tif";
    std::filesystem::copy_file(written, cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(written) / 2);
    const std::filesystem::path shortBitmap = folder / "short.bmp";
    std::filesystem::copy_file(bitmap, shortBitmap);
    std::filesystem::resize_file(shortBitmap, std::filesystem::file_size(bitmap) - 64 * 4);
    const std::filesystem::path pipe = folder / "pipe.tif";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string list;
    for (const std::filesystem::path& name : {folder / "missing.tif", folder, pipe,
                                              std::filesystem::path("/dev/zero"), cut, shortBitmap})
        list += (list.empty() ? "\"" : ", \"") + name.string() + "\"";
    const Outcome imported = Run(
        "Import", "Sub Main()\n"
                  "    Dim Name, Doc, Answered, Since\n"
                  "    If Not Kyr7.Login(-1) Then Exit Sub\n"
                  "    For Each Name In Array(" +
                      list +
                      ")\n"
                      "        Set Doc = Kyr7.ImportRecording(Name)\n"
                      "        Answered = Not Doc Is Nothing\n"
                      // A document whose file could not be read closes itself once its job
                      // has ended: wait for that, as long as a busy machine may take.
                      "        Since = Timer\n"
                      "        If Answered Then\n"
                      "            Do While Kyr7.RecordingDocCount() > 0 And Timer - Since < 30\n"
                      "                DoEvents\n"
                      "            Loop\n"
                      "            Debug.Print Doc.IsValid()\n"
                      "        End If\n"
                      "        Debug.Print Answered & \" \" & Kyr7.RecordingDocCount()\n"
                      "    Next\n"
                      "End Sub\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    std::vector<std::string> answers(5, "False 0");
    answers.push_back("False");
    answers.push_back("True 0");
    EXPECT_EQ(Lines(imported.out), answers) << imported.err;
}

// A macro copies a box of a scanned image into a new document, naming the source by the
// document object it holds: the box reads back the same from both.
TEST_F(Kyr7VbaRunTest, AMacroCopiesASubregionFromTheDocumentObjectItHolds) {
    const Outcome run = Run(
        "Copy",
        std::string(kSlowPlaneSetUp) +
            "Function BoxSum(Doc, X, Y)\n"
            "    Dim Data, I, Sum, BytesPerPixel\n"
            "    Data = Doc.GetSubregion(0, X, Y, 0, 0, 1, 1, 1, 1, 16, 8, 1, 1, BytesPerPixel)\n"
            "    For I = 0 To 127\n"
            "        Sum = Sum + Data(I) * (I + 1)\n"
            "    Next\n"
            "    BoxSum = Sum\n"
            "End Function\n"
            "Sub Main()\n"
            "    Dim Recording, Track, Scanned, Copy\n"
            "    If Not Kyr7.Login(-1) Then Exit Sub\n"
            "    SetUpSlowPlanes Recording, Track\n"
            "    Recording.SamplesPerLine = 64\n"
            "    Recording.LinesPerFrame = 64\n"
            "    Set Scanned = Kyr7.StartScan()\n"
            "    Kyr7.Tools.WaitForScanEnd False, 20\n"
            "    Set Copy = Kyr7.MakeNewImageDocument(32, 32, 1, 1, 1, 1, False)\n"
            "    Debug.Print Copy.CopySubregion(0, 4, 2, 0, 0, 1, 1, 1, 1, Scanned, 0, 40, 20, "
            "0, 0, 1, 1, 1, 1, 16, 8, 1, 1)\n"
            "    Do While Copy.IsBusy()\n"
            "        DoEvents\n"
            "    Loop\n"
            "    Debug.Print BoxSum(Copy, 4, 2) = BoxSum(Scanned, 40, 20)\n"
            "    Debug.Print BoxSum(Copy, 4, 2) > 0\n"
            "End Sub\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"True", "True", "True"})) << run.err;
}

} // namespace
} // namespace kyr7vba
