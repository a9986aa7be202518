// The programmable scroll bars as a macro uses them on calivox-client's picture box, on an X
// server: xdotool clicks the vertical bar's down arrow three times and drags its thumb to the
// bottom, and the macro's WithEvents handler sees each move as Change.
#include <support-library/testing/client_run.h>
#include <support-library/testing/command_output.h>
#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace calivox {
namespace {

constexpr const char* kBars = R"(Private WithEvents SB As Object
Private Changes As Long
Sub Main()
    Dim sw As Object
    Set SB = CreateObject("Calivox.cScrollBars")
    SB.Create ClientForm.Controls("Picture1").hWnd
    SB.ValMax(1) = 100
    SB.LargeChange(1) = 10
    SB.Visible(1) = True
    ClientForm.Caption = "Calivox Client bars"
    Set sw = CreateObject("Calivox.cStopWatch")
    sw.Duration = 30000
    Do While Changes < 3 And Not sw.Expired
        DoEvents
    Loop
    Debug.Print Changes; SB.Value(1)
    ClientForm.Caption = "Calivox Client drag"
    sw.Reset
    sw.Duration = 30000
    Do While SB.Value(1) < 101 And Not sw.Expired
        DoEvents
    Loop
    sw.Pause 100
    DoEvents
    Debug.Print SB.Value(1)
End Sub
Private Sub SB_Change(eBar As Long)
    Changes = Changes + 1
End Sub
)";

void xdotool(const std::string& arguments) {
    (void)std::system(("xdotool " + arguments).c_str());
}

TEST(ScrollBarsOnX, ClicksOnTheDownArrowAndADragOfTheThumbReachTheMacroAsChanges) {
    testing::TempFolder folder;
    testing::ProcessOutcome run;
    std::thread client([&] { run = testing::runClientMacro(kBars, folder.path()); });
    // The picture box covers 8 .. 248 x 8 .. 168 of the form; its vertical bar runs down its
    // right edge, the down arrow at its foot.
    const std::string window = testing::windowNamed("Calivox Client bars");
    EXPECT_FALSE(window.empty());
    for (int i = 0; i < 3 && !window.empty(); ++i)
        xdotool("mousemove --window " + window + " 243 163 click 1");
    const std::string dragging = testing::windowNamed("Calivox Client drag");
    EXPECT_FALSE(dragging.empty());
    if (!dragging.empty())
        xdotool("mousemove --window " + dragging + " 243 32 mousedown 1 mousemove --window " +
                dragging + " 243 120 mousemove --window " + dragging + " 243 400 mouseup 1");
    client.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(lines, " 3  3 ") << run.out;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), " 101 \n") << run.out;
}

} // namespace
} // namespace calivox
