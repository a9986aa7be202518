// Control stretching as a macro uses it on calivox-client's form, on an X server: Init fits the
// form to the screen, the form's Resize event runs the macro's ClientForm_Resize, which calls
// Resize, and a person who doubles the form's width with xdotool gets a text box twice as wide,
// whose right edge PIL finds in the grabbed picture.
#include <support-library/testing/client_run.h>
#include <support-library/testing/command_output.h>
#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <thread>

namespace calivox {
namespace {

constexpr const char* kStretching = R"(Private Stretch As Object
Sub Main()
    Dim W1 As Long, Before As Long, sw As Object
    Set Stretch = CreateObject("Calivox.cStretchCtrls")
    Stretch.Init ClientForm
    ' Whether the fitted size's own Resize came inside Init or comes later, it is past now.
    Stretch.Resize ClientForm
    W1 = ClientForm.Width
    Before = ClientForm.Controls("Text1").Width
    ClientForm.Caption = "Calivox Client fitted"
    Set sw = CreateObject("Calivox.cStopWatch")
    sw.Duration = 30000
    Do While ClientForm.Width < 2 * W1 - 30 And Not sw.Expired
        DoEvents
    Loop
    sw.Pause 200
    DoEvents
    Debug.Print Before; ClientForm.Controls("Text1").Width; W1; ClientForm.Width
End Sub
Sub ClientForm_Resize()
    If Not Stretch Is Nothing Then Stretch.Resize ClientForm
End Sub
)";

TEST(StretchCtrlsOnX, DoublingTheFormsWidthByHandDoublesItsTextBoxThroughTheResizeEvent) {
    testing::TempFolder folder;
    const std::string grab = (folder.path() / "form.png").string();
    testing::ProcessOutcome run;
    std::thread client(
        [&] { run = testing::runClientMacro(kStretching, folder.path(), "--grab " + grab); });
    const std::string window = testing::windowNamed("Calivox Client fitted");
    const bool fitted = !window.empty();
    const std::string geometry =
        fitted ? testing::commandOutput("xdotool getwindowgeometry " + window) : "";
    EXPECT_TRUE(fitted);
    std::smatch size;
    const bool sized = std::regex_search(geometry, size, std::regex(R"(Geometry: (\d+)x(\d+))"));
    EXPECT_TRUE(sized) << geometry;
    const int width = sized ? std::stoi(size[1]) : 0;
    if (fitted && sized)
        (void)std::system(
            ("xdotool windowsize " + window + " " + std::to_string(2 * width) + " " + size[2].str())
                .c_str());
    client.join();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int before = 0, after = 0, w1 = 0, w2 = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%d %d %d %d", &before, &after, &w1, &w2), 4) << run.out;
    EXPECT_NEAR(w2, 2 * w1, 30);
    EXPECT_NEAR(after, 2 * before, 30) << run.out;
    // The text box (white) ends where its doubled twips say, on the form's grey.
    const int expectedRight = (3960 * 2 * w1 / 7200 + 2 * before) / 15;
    // Its middle row: tops scale with the height less 400 twips.
    const std::string edge = testing::commandOutput(
        "/usr/bin/python3 -c '"
        "from PIL import Image\n"
        "im = Image.open(\"" +
        grab +
        "\").convert(\"RGB\")\n"
        "y = int((600 + 180) * (im.height * 15 - 400) / (5400 - 400) / 15)\n"
        "xs = [x for x in range(im.width) if im.getpixel((x, y)) == (255, 255, 255)]\n"
        "print(max(xs) if xs else -1)' 2>&1");
    EXPECT_NEAR(std::atoi(edge.c_str()), expectedRight, 6) << edge;
}

} // namespace
} // namespace calivox
