// The window wrapper as a macro uses it on calivox-client's form, on an X server: its caption
// and locality, a move and a resize that xdotool sees on the window, and a move by xdotool that
// the wrapper reads back.
#include <support-library/testing/client_run.h>
#include <support-library/testing/command_output.h>
#include <support-library/testing/temp_folder.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace calivox {
namespace {

TEST(WndOnX, AMacroMovesAndSizesItsFormAndReadsBackAMoveByXdotool) {
    testing::TempFolder folder;
    testing::ProcessOutcome run;
    std::thread client([&] {
        run = testing::runClientMacro(R"(Sub Main()
    Dim w As Object, sw As Object
    Set w = CreateObject("Calivox.cWnd")
    w.hwnd = ClientForm.hWnd
    Debug.Print w.Caption
    Debug.Print w.IsLocal
    w.Left = 100
    w.Width = 500
    Debug.Print w.TextExtent("Hello") > 0
    Set sw = CreateObject("Calivox.cStopWatch")
    sw.Duration = 30000
    Do While w.Top <> 333 And Not sw.Expired
        DoEvents
    Loop
    Debug.Print w.Top
End Sub
)",
                                      folder.path());
    });
    std::string geometry;
    std::string window;
    const bool seen = platform::testing::WaitUntil([&] {
        window = testing::commandOutput(
            "xdotool search --name '^Calivox Client$' 2>/dev/null | head -n 1");
        if (window.empty())
            return false;
        window.pop_back();
        geometry = testing::commandOutput("xdotool getwindowgeometry " + window);
        return geometry.find("Position: 100,") != std::string::npos &&
               geometry.find("Geometry: 500x") != std::string::npos;
    });
    EXPECT_TRUE(seen) << geometry;
    if (!window.empty())
        (void)std::system(("xdotool windowmove " + window + " 100 333").c_str());
    client.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Calivox Client\nTrue\nTrue\n 333 \n");
}

} // namespace
} // namespace calivox
