// calivox-client's macros with the library's events, offscreen in a process of their own: a
// WithEvents timer counted by its handler while the macro pumps.
#include <support-library/testing/client_run.h>
#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <string>

namespace calivox {
namespace {

TEST(ClientEvents, AMacroCountsFiveTicksOfAWithEventsTimerWhileItPumps) {
    testing::TempFolder folder;
    const auto file = folder.path() / "Module1.bas";
    std::ofstream(file, std::ios::binary) << R"(Private WithEvents T As Object
Private Count As Long
Sub Main()
    Dim Watch As Object
    Set Watch = CreateObject("Calivox.cStopWatch")
    Set T = CreateObject("Calivox.cTimer")
    Watch.Start
    T.Interval = 20
    Do While Count < 5 And Watch.Elapsed < 2000
        DoEvents
    Loop
    T.Interval = 0
    Debug.Print Count; Watch.Elapsed >= 80
End Sub
Private Sub T_ThatTime()
    Count = Count + 1
End Sub
)";
    const auto run = testing::runProcess("QT_QPA_PLATFORM=offscreen " +
                                             std::string(CALIVOX_CLIENT) + " " + file.string(),
                                         folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, " 5 True\n") << run.err;
}

} // namespace
} // namespace calivox
