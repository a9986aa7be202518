// Tests of the error handler: the log file's layout, its cut at start, runs without errors, the
// window and errors posted from worker threads.
#include <hardware-control/core/error_handler.h>

#include <hardware-control/core/error_log_window.h>
#include <hardware-control/core/registry_access.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace mavik {
namespace {

const std::string kHyphens(64, '-');

// Records what the handler asks of the window.
class FakeLogWindow : public IErrorLogWindow {
public:
    void ShowWithoutActivating() override { ++showCalls; }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    void ScrollToLastLines(int count) override { lastScroll = count; }

    int showCalls = 0;
    std::vector<std::string> lines;
    int lastScroll = 0;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string numberedLines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(m_queue.attachToCurrentThread());
    }

    ErrorHandlerOptions options(IErrorLogWindow* window = nullptr) {
        ErrorHandlerOptions o;
        o.logFile = logFile();
        o.window = window;
        o.clock = &m_clock;
        o.queue = &m_queue;
        o.version = "9.8.7";
        return o;
    }

    std::filesystem::path logFile() const { return m_folder.path() / "Error.log"; }

    test_support::TempFolder m_folder;
    test_support::ScopedRegistry m_registry;
    // Thursday, 2 May 2024, 13:14:15 UTC.
    platform::ManualClock m_clock{1714655655000, 5000};
    platform::MessageQueue m_queue;
};

TEST_F(ErrorHandlerTest, RunWithoutErrorsLeavesTheLogAsItWas) {
    const std::string before = "earlier run\nwith two lines\n";
    writeFile(logFile(), before);
    {
        CErrorHandler handler(options());
        EXPECT_NE(readFile(logFile()), before); // the run header is there meanwhile
    }
    EXPECT_EQ(readFile(logFile()), before);
}

TEST_F(ErrorHandlerTest, RunWithoutErrorsLeavesNoLogWhereThereWasNone) {
    { CErrorHandler handler(options()); }
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

TEST_F(ErrorHandlerTest, AQuietRunKeepsWhatOthersWroteAfterItsHeader) {
    const std::string before = "earlier run\n";
    writeFile(logFile(), before);
    const std::string otherProgram = "written by another program meanwhile\n";
    {
        CErrorHandler quiet(options());
        std::ofstream(logFile(), std::ios::binary | std::ios::app) << otherProgram;
    }
    EXPECT_EQ(readFile(logFile()), before + otherProgram);
}

TEST_F(ErrorHandlerTest, TwoHandlersOnOneLogEachKeepTheirOwnRun) {
    writeFile(logFile(), "earlier run\n");
    auto quiet = std::make_unique<CErrorHandler>(options());
    ErrorHandlerOptions secondRoot = options();
    secondRoot.version = "second";
    {
        CErrorHandler noisy(secondRoot);
        noisy.AddError("from the second root");
        quiet.reset(); // the first run ends while the second still logs
        noisy.AddError("after the first run ended");
    }
    const std::string expected =
        "earlier run\n"
        "\n"
        "*** Error Log  KYR7 Mavik-Version: second *** Thursday, 02.05.2024 13:14:15\n" +
        kHyphens + "\n\n" + "Time: 13:14:15 Ticks: 0\nObject: CKyr\nfrom the second root\n" +
        kHyphens + "\n" + "Time: 13:14:15 Ticks: 0\nObject: CKyr\nafter the first run ended\n" +
        kHyphens + "\n" + "2 Errors\n\n";
    EXPECT_EQ(readFile(logFile()), expected);
}

TEST_F(ErrorHandlerTest, ErrorsAreWrittenInTheLogLayout) {
    writeFile(logFile(), "old\n");
    {
        CErrorHandler handler(options());
        m_clock.advance(1500);
        const ErrorSource named{"Dsp1", "CDsp"};
        handler.AddError("Time Out", &named);
        m_clock.advance(2000);
        const ErrorSource unnamed{"", "CAmplifierColl"};
        handler.AddError("first\nsecond\n", &unnamed);
        handler.AddError("no source");
        EXPECT_EQ(handler.GetErrorCount(), 3);
    }
    const std::string expected =
        "old\n"
        "\n"
        "*** Error Log  KYR7 Mavik-Version: 9.8.7 *** Thursday, 02.05.2024 13:14:15\n" +
        kHyphens + "\n\n" + "Time: 13:14:16 Ticks: 1500\nObject: Dsp1\nTime Out\n" + kHyphens +
        "\n" + "Time: 13:14:18 Ticks: 3500\nObject: CAmplifierColl\nfirst\nsecond\n\n" + kHyphens +
        "\n" + "Time: 13:14:18 Ticks: 3500\nObject: CKyr\nno source\n" + kHyphens + "\n" +
        "3 Errors\n\n";
    EXPECT_EQ(readFile(logFile()), expected);
}

TEST_F(ErrorHandlerTest, LongLogIsCutToItsLastLinesAtStart) {
    struct Case {
        int lines;
        int firstKept;
    };
    for (const Case c : {Case{50001, 10002}, Case{50000, 1}}) {
        writeFile(logFile(), numberedLines(1, c.lines));
        { CErrorHandler handler(options()); }
        const std::string after = readFile(logFile());
        EXPECT_EQ(after, numberedLines(c.firstKept, c.lines)) << c.lines << " lines";
    }
}

TEST_F(ErrorHandlerTest, CutLogKeepsTheNewRunsErrorsAfterTheKeptLines) {
    writeFile(logFile(), numberedLines(1, 60000));
    {
        CErrorHandler handler(options());
        handler.AddError("boom");
    }
    const std::string after = readFile(logFile());
    EXPECT_EQ(after.rfind(numberedLines(20001, 60000), 0), 0u);
    EXPECT_NE(after.find("Object: CKyr\nboom\n"), std::string::npos);
    EXPECT_EQ(after.find("line 20000\n"), std::string::npos);
}

TEST_F(ErrorHandlerTest, WindowShowsEveryErrorWhileShowLogIsSet) {
    FakeLogWindow window;
    CErrorHandler handler(options(&window));
    EXPECT_EQ(window.showCalls, 0); // created hidden
    handler.AddError("a\nb");
    EXPECT_EQ(window.showCalls, 1);
    EXPECT_EQ(window.lines, (std::vector<std::string>{"Object: CKyr", "a", "b", kHyphens}));
    EXPECT_EQ(window.lastScroll, 12);
    handler.AddError("c");
    EXPECT_EQ(window.showCalls, 2);
}

TEST_F(ErrorHandlerTest, WindowStaysHiddenWhenShowLogIsOffOrTheRunIsHeadless) {
    for (const bool interactive : {true, false}) {
        FakeLogWindow window;
        auto o = options(&window);
        o.interactive = interactive;
        {
            CErrorHandler handler(o);
            handler.SetShowLog(!interactive);
            handler.AddError("still logged");
        }
        EXPECT_EQ(window.showCalls, 0) << interactive;
        EXPECT_TRUE(window.lines.empty()) << interactive;
        EXPECT_NE(readFile(logFile()).find("still logged"), std::string::npos) << interactive;
    }
}

TEST_F(ErrorHandlerTest, UnwritableLogNeverFailsTheCaller) {
    writeFile(m_folder.path() / "file", "x");
    FakeLogWindow window;
    auto o = options(&window);
    o.logFile = m_folder.path() / "file" / "Error.log"; // its folder is a file
    CErrorHandler handler(o);
    handler.AddError("lost in the file");
    EXPECT_EQ(handler.GetErrorCount(), 1);
    EXPECT_EQ(window.lines.back(), "Error in Error Handler with passed string");
}

TEST_F(ErrorHandlerTest, FirstDayIsWrittenOnceToTheMachineRoot) {
    const CRegistryAccess machine(platform::Hive::LocalMachine);
    { CErrorHandler handler(options()); }
    EXPECT_EQ(machine.ReadString("Mavik", "Day"), "02.05.2024");
    m_clock.advance(3 * 24 * 3600 * 1000LL);
    { CErrorHandler handler(options()); }
    EXPECT_EQ(machine.ReadString("Mavik", "Day"), "02.05.2024");
}

TEST_F(ErrorHandlerTest, DefaultLogLivesBesideTheProgramWhenThatIsWritable) {
    test_support::TempFolder home;
    setenv("KYR_HOME", home.path().c_str(), 1);
    auto o = options();
    o.logFile.clear();
    {
        CErrorHandler handler(o);
        EXPECT_EQ(handler.GetLogFileName(), platform::programFolder() / "Error.log");
        handler.AddError("x");
    }
    unsetenv("KYR_HOME");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Error.log"));
}

TEST_F(ErrorHandlerTest, ErrorsPostedFromWorkerThreadsReachTheLogInOrder) {
    constexpr int kThreads = 4;
    constexpr int kErrorsEach = 50;
    {
        CErrorHandler handler(options());
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&handler, t] {
                const ErrorSource source{"Worker" + std::to_string(t), "CWorker"};
                for (int i = 0; i < kErrorsEach; ++i)
                    handler.PostError("error " + std::to_string(i), &source);
            });
        }
        for (auto& worker : workers)
            worker.join();
        EXPECT_EQ(handler.GetErrorCount(), 0); // nothing is logged off the owner thread
        ASSERT_TRUE(m_queue.runUntil(
            [&] { return handler.GetErrorCount() == kThreads * kErrorsEach; }, 30000));
        handler.PostError("on the owner thread");
        EXPECT_EQ(handler.GetErrorCount(), kThreads * kErrorsEach + 1);
    }
    // Each worker's errors appear in the order it posted them.
    std::istringstream log(readFile(logFile()));
    std::map<std::string, int> next;
    std::string line, object;
    while (std::getline(log, line)) {
        if (line.rfind("Object: ", 0) == 0) {
            object = line.substr(8);
        } else if (line.rfind("error ", 0) == 0) {
            EXPECT_EQ(std::stoi(line.substr(6)), next[object]) << object;
            ++next[object];
        }
    }
    ASSERT_EQ(next.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [worker, count] : next)
        EXPECT_EQ(count, kErrorsEach) << worker;
}

TEST_F(ErrorHandlerTest, ErrorsStillQueuedWhenTheHandlerGoesAreDropped) {
    {
        CErrorHandler handler(options());
        std::thread worker([&] { handler.PostError("too late"); });
        worker.join();
    }
    m_queue.processPending();
    EXPECT_FALSE(std::filesystem::exists(logFile()));
}

} // namespace
} // namespace mavik
