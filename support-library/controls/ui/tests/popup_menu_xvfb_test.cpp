// The popup menu as a person meets it, on an X server: calivox-client's macros keep a menu in a
// file and bring it back, and show menus on the client's form that xdotool's clicks and keys
// choose from, with the macro's WithEvents handlers told of each; a shortcut typed into a window
// clicks its item through the keyboard hook.
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/testing/client_run.h>
#include <support-library/testing/command_output.h>
#include <support-library/testing/popup_menu_sink.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/windows/ui/keyboard_hook_filter.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/testing/command_output.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace calivox {
namespace {

// Pairs what xdotool reports and does from outside with what a macro prints from inside the
// client. Two tests run a macro to its end and compare its output as one text. The form test keeps
// the client on a second thread while its own thread polls for menus, clicks and types, and reads
// the outcome after the join. The last test builds the menu in its own process, so there the test
// must run Qt's events itself. Command output arrives with its closing newline, which the callers
// compare or cut off.
std::string shell(const std::string& command) {
    return platform::testing::CommandOutput(command);
}

// The id stays text because it is pasted back into xdotool commands. A field that xdotool reports
// nothing for keeps its 0.
struct XWindow {
    std::string id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The visible windows of calivox-client other than its form: the menus that are up.
std::vector<XWindow> shownMenus() {
    std::vector<XWindow> menus;
    std::istringstream ids(
        shell("xdotool search --onlyvisible --classname calivox-client 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        // The name comes with its newline, hence the "\n" in the comparison. A form under another
        // caption would count as a menu; the macro below changes its caption after its last menu
        // has closed.
        if (shell("xdotool getwindowname " + id) == "Calivox Client\n")
            continue;
        XWindow window{id};
        const std::string geometry = shell("xdotool getwindowgeometry --shell " + id);
        std::istringstream lines(geometry);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            // The number starts one past the equals sign: for "X=640" eq is 1 and atoi reads from
            // offset 2, giving 640.
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                window.x = value;
            else if (key == "Y")
                window.y = value;
            else if (key == "WIDTH")
                window.width = value;
            else if (key == "HEIGHT")
                window.height = value;
        }
        menus.push_back(window);
    }
    return menus;
}

// The pattern is anchored at both ends, so "Calivox Client keys" does not match. An empty id means
// that the form is not up yet and is what the caller polls on; width and height are left at 0.
XWindow formWindow() {
    std::string id = shell("xdotool search --name '^Calivox Client$' 2>/dev/null | head -n 1");
    XWindow form;
    if (id.empty())
        return form;
    id.pop_back();
    form.id = id;
    const std::string geometry = shell("xdotool getwindowgeometry --shell " + id);
    // Finds the key anywhere in the text, not just at the start of a line, so a key must not be
    // the ending of one printed before it. X and Y meet that.
    const auto value = [&](const char* key) {
        const auto at = geometry.find(std::string(key) + "=");
        return at == std::string::npos ? 0
                                       : std::atoi(geometry.c_str() + at + std::strlen(key) + 1);
    };
    form.x = value("X");
    form.y = value("Y");
    return form;
}

// Takes screen pixels, not window ones, so callers add the menu's own corner. The command's result
// is dropped: a click that fails shows up later as a wait or an output that does not match.
void click(int x, int y) {
    (void)std::system(
        ("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1").c_str());
}

TEST(PopupMenuOnX, AMenuKeptInAFileComesBackInTheNextRun) {
    testing::TempFolder folder;
    const std::string file = (folder.path() / "menus.bin").string();
    const auto first = testing::runClientMacro(R"(Sub Main()
    Dim M As Object, i As Long
    Set M = CreateObject("Calivox.cPopupMenu")
    M.hWndOwner = ClientForm.hWnd
    M.AddItem "&Open" & vbTab & "Ctrl+O"
    M.AddItem "-Recent"
    i = M.AddItem("More")
    M.AddItem "Zoom", , , i
    M.Store "main"
    M.StoreToFile , ")" + file + R"("
    Debug.Print M.Count; M.Caption(2); M.ItemParentIndex(4); M.IDForItem(3) > 0
End Sub
)",
                                               folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Print puts a space before and after a positive number, so 4, Recent, 3 and True come out as
    // shown. Caption has lost the dash of "-Recent", and Zoom, the fourth item, has More, the
    // third, as its parent.
    EXPECT_EQ(first.out, " 4 Recent 3 True\n");
    // A new process with a new, empty menu object: what it prints after Restore can have come from
    // the file alone. RestoreFromFile must come first, as it brings in the stored menus from which
    // Restore takes "main".
    const auto second = testing::runClientMacro(R"(Sub Main()
    Dim M As Object
    Set M = CreateObject("Calivox.cPopupMenu")
    M.hWndOwner = ClientForm.hWnd
    Debug.Print M.RestoreFromFile(, ")" + file + R"(")
    M.Restore "main"
    Debug.Print M.Count; M.Caption(2); M.ItemParentIndex(4); M.IDForItem(3) > 0
End Sub
)",
                                                folder.path());
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "True\n 4 Recent 3 True\n");
    // Reads the file without the library's help. It takes a little-endian 32-bit number at byte
    // 11, then starts at byte 25 and steps over two runs of bytes that each follow their own
    // length. If the first length were 4, the second would be read at 25 + 4 + 4 = 33. The number
    // after both runs is the other one printed.
    const std::string counts = shell(
        "python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
        "o=15+10; v=struct.unpack_from('<i',d,o)[0]; o+=4+v; k=struct.unpack_from('<i',d,o)[0]; "
        "o+=4+k; print(struct.unpack_from('<i',d,11)[0], struct.unpack_from('<i',d,o)[0])\" " +
        file);
    // The 1 agrees with the single Store, the 4 with the menu's four items.
    EXPECT_EQ(counts, "1 4\n");
}

TEST(PopupMenuOnX, AMacroInAnotherProcessGetsErrorsForHostileArgumentsAndNothingElse) {
    testing::TempFolder folder;
    // Resume Next carries the macro past each failing statement, and Err keeps its number until
    // Clear. A printed number therefore speaks for all calls since the last Clear: the 0 after the
    // second M.Count covers the two Show calls, the three lookups, GroupToggle, RemoveItem and
    // ClearSubMenusOfItem. The count of 1 beside it shows that none of them touched the item "a".
    const auto run = testing::runClientMacro(R"(Sub Main()
    Dim M As Object
    Set M = CreateObject("Calivox.cPopupMenu")
    M.hWndOwner = ClientForm.hWnd
    M.AddItem "a"
    On Error Resume Next
    M.AddItem "b", , , 2147483647
    Debug.Print Err.Number; M.Count
    Err.Clear
    Debug.Print M.Caption(-2147483647)
    Debug.Print Err.Number
    Err.Clear
    Debug.Print M.ShowPopupMenuAtIndex(0, 0, , , , , , 2147483647); M.ShowPopupAbsolute(-5, -5, 9)
    Debug.Print M.ItemForID(-1); M.IndexForKey("1E300"); M.IDForItem(2147483647)
    M.GroupToggle -5
    M.RemoveItem "nothing"
    M.ClearSubMenusOfItem 2147483647
    Debug.Print M.Count; Err.Number
    Debug.Print M.RestoreFromFile(, ")" + (folder.path() / "missing.bin").string() +
                                                 R"(")
    Debug.Print Err.Number; Err.Description
    Err.Clear
    M.StoreToFile 0
    Debug.Print Err.Number; Err.Description
End Sub
)",
                                             folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A failed call prints nothing; the error's source travels at the front of its text.
    EXPECT_EQ(run.out, " 9  1 \n 9 \n 0  0 \n 0  0  0 \n 1  0 \n"
                       " 53 Calivox.cPopupMenu: File not found\n"
                       " 9 Calivox.cPopupMenu: Invalid call to StoreToFile; specify file name or "
                       "handle.\n");
}

TEST(PopupMenuOnX, ClicksAndKeysChooseFromMenusOnTheClientsForm) {
    testing::TempFolder folder;
    // A red square on white: the list takes the corner's colour as transparent.
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::white);
    // The square fills pixels 2 to 13 both ways, which leaves a white border for the corner to be
    // read from.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            icon.setPixelColor(x, y, QColor(200, 0, 0));
    const auto iconFile = folder.path() / "open.bmp";
    ASSERT_TRUE(icon.save(QString::fromStdString(iconFile.string()), "BMP"));
    testing::ProcessOutcome run;
    // ShowPopupMenu does not return until its menu is down, so the macro needs a thread of its own
    // while this one plays the person. The three menus open at different places so that the test
    // can tell which one is up.
    std::thread client([&] {
        run = testing::runClientMacro(R"(Private WithEvents M As Object
Private Clicked As Long
Sub Main()
    Dim il As Object, i As Long, sw As Object
    Set il = CreateObject("Calivox.cImgList")
    il.IconSizeX = 16
    il.IconSizeY = 16
    il.Create
    il.AddFromFile ")" + iconFile.string() +
                                          R"(", 0
    Set M = CreateObject("Calivox.cPopupMenu")
    M.hWndOwner = ClientForm.hWnd
    M.ImageList = il.hIml
    M.AddItem "&Open" & vbTab & "Ctrl+O", , , , 0
    M.AddItem "Save"
    M.AddItem "-"
    M.AddItem "-Recent"
    M.AddItem "a.kvb", , , , , True
    i = M.AddItem("More")
    M.AddItem "Zoom", , , i
    Debug.Print "ready"; M.MenuItemHeight(1)
    Debug.Print M.ShowPopupMenu(600, 600)
    Debug.Print M.ShowPopupMenu(1500, 600)
    Debug.Print M.ShowPopupMenu(3000, 600)
    Clicked = 0
    ClientForm.Caption = "Calivox Client keys"
    Set sw = CreateObject("Calivox.cStopWatch")
    sw.Duration = 30000
    Do While Clicked = 0 And Not sw.Expired
        DoEvents
    Loop
End Sub
Private Sub M_Click(ItemNumber As Long)
    Clicked = ItemNumber
    Debug.Print "Click " & ItemNumber
End Sub
Private Sub M_InitPopupMenu(ParentItemNumber As Long)
    Debug.Print "InitPopupMenu " & ParentItemNumber
End Sub
)",
                                      folder.path());
    });
    XWindow form;
    ASSERT_TRUE(platform::testing::WaitUntil([&] {
        form = formWindow();
        return !form.id.empty();
    }));
    // Each menu is up where its Show put it: 600, 1500 and 3000 twips right of the form's
    // client area, 600 down.
    const auto waitForMenuAt = [&](int twipsX, XWindow& menu) {
        return platform::testing::WaitUntil([&] {
            const auto menus = shownMenus();
            if (menus.size() != 1)
                return false;
            menu = menus.front();
            return menu.x == form.x + twipsX / 15 && menu.y == form.y + 40;
        });
    };
    XWindow menu;
    ASSERT_TRUE(waitForMenuAt(600, menu));
    const int row = 22; // the standard height the macro prints, checked below
    // As drawn on the screen: Open's icon at its place in the icon column, the tick of a.kvb.
    const auto shot = folder.path() / "menu.png";
    ASSERT_EQ(std::system(("import -window " + menu.id + " " + shot.string()).c_str()), 0);
    const QImage drawn(QString::fromStdString(shot.string()));
    ASSERT_FALSE(drawn.isNull());
    // With a row of 22 this is (22 - 18) / 2 + 1 = 3, so the pixel tested is (11, 12), well inside
    // the red square.
    const int iconLeft = (row - 18) / 2 + 1;
    EXPECT_EQ(drawn.pixelColor(iconLeft + 8, 4 + 8), QColor(200, 0, 0));
    // Skips Open, Save, the separator and the Recent heading: 22 + 22 + 6 + 16 = 66, where 22 * 3
    // / 4 is cut down to 16.
    const int tickRow = row + row + 6 + row * 3 / 4;
    int dark = 0;
    // Stays a few pixels inside the row, so that its edges do not count as part of the tick.
    for (int y = tickRow + 3; y < tickRow + row - 2; ++y)
        for (int x = 2; x < row - 2; ++x)
            dark += qGray(drawn.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_GT(dark, 4);
    click(menu.x + 40, menu.y + row + row / 2); // Save
    // The second menu appears after the first Show has returned, so this wait also proves that the
    // click on Save was taken. Escape sent any earlier could close the wrong menu.
    ASSERT_TRUE(waitForMenuAt(1500, menu));
    (void)std::system("xdotool key Escape");
    ASSERT_TRUE(waitForMenuAt(3000, menu));
    // More is the row after a.kvb, at 66 + 22 = 88. Resting the pointer on its middle, at 99,
    // opens the submenu without a click.
    const int more = row + row + 6 + row * 3 / 4 + row;
    (void)std::system(("xdotool mousemove " + std::to_string(menu.x + 40) + " " +
                       std::to_string(menu.y + more + row / 2))
                          .c_str());
    std::vector<XWindow> menus;
    ASSERT_TRUE(platform::testing::WaitUntil([&] {
        menus = shownMenus();
        return menus.size() == 2;
    }));
    // The search promises no order, so the submenu is whichever window is not the parent menu.
    const XWindow& sub = menus[0].id == menu.id ? menus[1] : menus[0];
    click(sub.x + 20, sub.y + row / 2); // Zoom
    // The menus are down: Ctrl+O typed into the form clicks Open through the keyboard hook.
    const std::string keys = testing::windowNamed("Calivox Client keys");
    EXPECT_FALSE(keys.empty());
    if (!keys.empty())
        (void)std::system(("xdotool windowfocus --sync " + keys + " key ctrl+o").c_str());
    // The client's thread writes run, so nothing may read it before this.
    client.join();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The 22 confirms the row height used above. A Click is printed before the number that Show
    // returns, because the event is raised while Show is still running. Escape gives 0 and no
    // Click; opening More announces item 6, and Zoom is item 7.
    EXPECT_EQ(run.out, "ready 22 \nClick 2\n 2 \n 0 \nInitPopupMenu 6\nClick 7\n 7 \nClick 1\n");
}

TEST(PopupMenuOnX, AShortcutTypedIntoAWindowClicksItsItem) {
    QWidget window;
    window.setWindowTitle("Calivox popup menu test");
    window.setGeometry(100, 100, 200, 100);
    window.show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return window.isVisible(); }));
    // As the library's factory makes it: the keyboard hook on Qt's events.
    useQtKeyboardHook();
    auto menu = platform::makeCom<cPopupMenu>();
    auto sink = platform::makeCom<testing::PopupMenuSink>();
    (void)menu->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(sink));
    menu->SetHWndOwner(windowHandle(&window));
    menu->model().AddItem("&Open\tCtrl+O");
    menu->model().AddItem("Save\tCtrl+S");
    // The system call holds up this thread, so the key press waits in the queue until the loop
    // below handles events. The --sync makes xdotool wait for the focus before it types.
    const std::string type =
        "xdotool windowfocus --sync " + std::to_string(window.winId()) + " && xdotool key ctrl+o";
    ASSERT_EQ(std::system(type.c_str()), 0);
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return !sink->events.empty(); }));
    // Exactly one event: Save's Ctrl+S stays silent and the key is not reported twice.
    EXPECT_EQ(sink->events, std::vector<std::string>{"Click 1"});
}

} // namespace
} // namespace calivox
