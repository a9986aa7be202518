// The header control as a person meets it, on an X server: xdotool drags the divider after the
// first column 40 pixels right and drags the third column to the front, in this process with a
// C++ sink of the events and in calivox-client's form with a macro's header and its WithEvents
// handlers.
#include <support-library/controls/header_ctrl.h>
#include <support-library/controls/ui/header_view.h>
#include <support-library/controls/ui/qt_header_host.h>
#include <support-library/testing/client_run.h>
#include <support-library/testing/header_sink.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <string>

namespace calivox {
namespace {

using namespace header;
using platform::makeCom;

// xdotool's drag from (x0, y) to (x1, y) of the screen, in steps, as a hand moves.
std::string drag(int x0, int x1, int y) {
    std::string line =
        "xdotool mousemove " + std::to_string(x0) + " " + std::to_string(y) + " mousedown 1";
    const int step = x1 > x0 ? 10 : -10;
    // The loop stops short of x1 and the move after it lands there exactly: from 99 to 139 the
    // pointer passes 109, 119 and 129, then 139. A distance of 10 pixels or less gets that last
    // move alone.
    for (int x = x0 + step; (step > 0) ? x < x1 : x > x1; x += step)
        line += " mousemove " + std::to_string(x) + " " + std::to_string(y);
    return line + " mousemove " + std::to_string(x1) + " " + std::to_string(y) + " mouseup 1";
}

// std::system blocks this thread until xdotool ends, so the view handles the mouse input only in
// the WaitProcessingEvents that follows each drag. The events are therefore waited for, not
// expected at once.
TEST(HeaderCtrlOnX, DraggedDividerAndColumnRaiseTheirEventsWithTheNewWidthAndOrder) {
    QWidget parent;
    parent.setWindowTitle("Calivox header test");
    parent.setGeometry(100, 100, 480, 200);
    parent.show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return parent.isVisible(); }));
    auto sink = makeCom<testing::HeaderSink>();
    auto h = makeCom<cHeaderCtrl>(qtHeaderHost());
    (void)h->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(sink));
    h->Init(windowHandle(&parent), true);
    h->SetVisible(true);
    (void)h->AddColumn("Name", 100, HdrTextALignLeft, 0, -1, -1);
    (void)h->AddColumn("Size", 80, HdrTextALignLeft, 0, -1, -1);
    (void)h->AddColumn("Date", 120, HdrTextALignLeft, 0, -1, -1);
    QWidget* view = static_cast<QtHeaderWindow*>(h->window())->view();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return view->isVisible(); }));
    // The offsets added to this origin are the view's own pixels, taken 10 rows down, half the
    // header's height. The first column covers 0 to 99, so a press at 99 takes its divider and a
    // release at 139 makes it 40 wider.
    const QPoint origin = view->mapToGlobal(QPoint(0, 10));
    const std::string moves = "xdotool windowfocus --sync " + std::to_string(parent.winId()) +
                              " && " + drag(origin.x() + 99, origin.x() + 139, origin.y());
    ASSERT_EQ(std::system(moves.c_str()), 0);
    // The second drag may start only after this, as its offsets are worked out from the new width:
    // "Date" begins at 140 + 80 = 220.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !sink->named("ColumnWidthChanged").empty(); }));
    // "Date" now spans 220 to 340: from its middle to the far left.
    ASSERT_EQ(std::system(drag(origin.x() + 280, origin.x() + 5, origin.y()).c_str()), 0);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return !sink->named("ColumnEndDrag").empty(); }));
    // Comparing the whole list also proves that each drag raised its closing event once; named
    // leaves the other events of the drag out of the comparison.
    EXPECT_EQ(sink->named("ColumnWidthChanged"),
              std::vector<std::string>{"ColumnWidthChanged 0 140"});
    EXPECT_EQ(sink->named("ColumnEndDrag"), std::vector<std::string>{"ColumnEndDrag 2 0"});
    EXPECT_EQ(h->ColumnWidth(0), 140);
    // The column keeps its number when it moves: "Date" is still column 2, and only its place
    // becomes 0.
    EXPECT_EQ(h->ColumnIndex(2), 0);
}

TEST(HeaderCtrlOnX, TheClientProgramsMacroHeaderTakesTheDragsAcrossTheFormsTop) {
    testing::TempFolder folder;
    const auto module = folder.path() / "Module1.bas";
    // The first loop ends when both drags have taken effect, or after 20 seconds, so that a lost
    // drag cannot hang the test. DoEvents lets the mouse input reach the header meanwhile. The two
    // captions are signals to the shell script: the first says that the columns are there to drag,
    // the second that the form can be photographed, and the last two seconds keep it open for
    // that.
    std::ofstream(module, std::ios::binary) << R"(Private WithEvents H As Object
Sub Main()
    Dim t As Double
    Set H = CreateObject("Calivox.cHeaderCtrl")
    H.Init ClientForm.hWnd, True
    H.Visible = True
    H.AddColumn "Name", 100
    H.AddColumn "Size", 80
    H.AddColumn "Date", 120
    ClientForm.Caption = "Header ready"
    t = Timer
    Do While Timer - t < 20 And Not (H.ColumnWidth(0) = 140 And H.ColumnIndex(2) = 0)
        DoEvents
    Loop
    ClientForm.Caption = "Header dragged"
    t = Timer
    Do While Timer - t < 2
        DoEvents
    Loop
    Debug.Print H.ColumnWidth(0); H.ColumnIndex(2)
End Sub
Private Sub H_ColumnWidthChanged(lColumn As Long, ByVal lWidth As Long)
    Debug.Print lColumn & " " & lWidth
End Sub
Private Sub H_ColumnEndDrag(lColumn As Long, lOrder As Long)
    Debug.Print lColumn & " " & lOrder
End Sub
)";
    const auto shot = folder.path() / "form.png";
    // The client runs in the background, as the script has to move the mouse while the macro
    // loops. getwindowgeometry --shell prints assignments, which eval turns into the X and Y of
    // the form. The drags go over the same distances as in the test above, 99 to 139 and 280 to 5.
    // The closing wait holds the script until the client has ended, so that client.out is complete
    // when it is read.
    const std::string script =
        std::string(CALIVOX_CLIENT) + " " + module.string() + " >client.out 2>client.err &\n" +
        "W=$(xdotool search --sync --name 'Header ready' | head -1)\n"
        "eval $(xdotool getwindowgeometry --shell $W)\n"
        "Y=$((Y + 10))\n" +
        "xdotool windowfocus --sync $W\n"
        "xdotool mousemove $((X + 99)) $Y mousedown 1 mousemove $((X + 119)) $Y mousemove "
        "$((X + 139)) $Y mouseup 1\n"
        "xdotool mousemove $((X + 280)) $Y mousedown 1 mousemove $((X + 250)) $Y mousemove "
        "$((X + 150)) $Y mousemove $((X + 50)) $Y mousemove $((X + 5)) $Y mouseup 1\n"
        "xdotool search --sync --name 'Header dragged' >/dev/null\n"
        "import -window $W " +
        shot.string() + "\nwait\n";
    std::ofstream(folder.path() / "walk.sh", std::ios::binary) << script;
    // The cd is needed because the script names client.out and client.err without a folder.
    const auto run =
        testing::runProcess("cd " + folder.path().string() + " && sh walk.sh", folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream out(folder.path() / "client.out");
    // The two kinds of line differ in their spaces: the handlers join their values with &, which
    // adds none, while Debug.Print of a number puts a place for the sign before it and a space
    // after it, so 140 and 0 come out as " 140  0 ".
    const std::string printed((std::istreambuf_iterator<char>(out)), {});
    // The macro's handlers print the events' arguments as they come.
    EXPECT_EQ(printed, "0 140\n2 0\n 140  0 \n");
    const QImage form(QString::fromStdString(shot.string()));
    ASSERT_FALSE(form.isNull());
    // The header covers the picture box's white inside across the form's top 20 pixels.
    const QColor white(Qt::white);
    for (int x = 20; x < 240; x += 20) {
        EXPECT_NE(form.pixelColor(x, 15), white) << x;
        EXPECT_EQ(form.pixelColor(x, 25), white) << x;
    }
}

// The macro prints what it reads back after each bad value, so the expected text is the whole
// contract. Error 6 is Basic's overflow and 9 its subscript out of range. After On Error GoTo 0 an
// error would stop the macro, so the later lines also show that those calls raise none.
TEST(HeaderCtrlOnX, AMacrosHostileValuesGiveErrorsOrClampedColumnsAndLoseNothing) {
    testing::TempFolder folder;
    const auto run = testing::runClientMacro(R"(Sub Main()
    Dim H As Object, s As String
    Set H = CreateObject("Calivox.cHeaderCtrl")
    Debug.Print H.AddColumn("early"); H.ColumnCount; H.ColumnWidth(0); "["; H.ColumnHeader(0); "]"
    H.Init ClientForm.hWnd, True
    On Error Resume Next
    H.Move 2147483647, 0
    Debug.Print Err.Number; H.Left
    Err.Clear
    H.Width = 1E+300
    Debug.Print Err.Number; H.Width
    Err.Clear
    H.Left = 0 / 0
    Debug.Print Err.Number
    Err.Clear
    s = H.ColumnTag(-2147483648)
    Debug.Print Err.Number
    On Error GoTo 0
    Debug.Print H.AddColumn("wide", 2147483647); H.AddColumn("narrow", -5, 7, 0, 2147483647, 2147483647)
    H.ColumnIndex(0) = 1000000
    Debug.Print H.ColumnIndex(0); H.ColumnIndex(1); H.ColumnWidth(1); H.ColumnTextAlign(1); H.ColumnImage(1)
    Debug.Print "["; H.ColumnHeader(99999); "]"; H.ColumnWidth(-7); H.ColumnImageOnRight(2147483647)
    H.SetImageList 0, "text"
    H.RemoveColumn -1
    H.RemoveColumn 5
    Debug.Print H.ColumnCount; H.ColumnHeader(0); H.ColumnHeader(1)
    H.ClearUp
    H.ClearUp
    Debug.Print H.ColumnCount; H.Left
End Sub
)",
                                             folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A refused value leaves the old one: Left stays 0 and Width 480. Place 1000000 is clamped to
    // the last of two columns, so column 0 reads 1 and column 1 reads 0. The width -5 and the
    // alignment 7 are kept as given, while the image 2147483647 reads back as -1. Removing columns
    // -1 and 5 leaves both columns.
    EXPECT_EQ(run.out, "-1  0  0 []\n 6  0 \n 6  480 \n 6 \n 9 \n 0  1 \n 1  0 -5  7 -1 \n"
                       "[] 0 False\n 2 widenarrow\n 0  0 \n");
}

} // namespace
} // namespace calivox
