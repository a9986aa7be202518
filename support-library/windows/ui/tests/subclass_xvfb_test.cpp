// Subclassing as a person meets it, on an X server: a key pressed with xdotool reaches a C++
// client of the focused widget and still the widget itself, and calivox-client's macro attaches
// a client to its form and meets subclassing's errors.
#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/client_run.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::makeCom;

class KeyClient : public platform::IUnknown, public ISubclassClient {
public:
    std::int32_t MsgResponse() override { return emrPreprocess; }
    std::int32_t WindowProc(std::int32_t, std::int32_t msg, std::int32_t wParam,
                            std::int32_t) override {
        seen.emplace_back(msg, wParam);
        return 0;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
};

class KeyWidget : public QWidget {
public:
    KeyWidget() { setFocusPolicy(Qt::StrongFocus); }
    int pressed = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++pressed; }
};

TEST(SubclassOnX, AKeyPressedWithXdotoolReachesTheClientAndTheWidget) {
    KeyWidget widget;
    widget.setWindowTitle("Calivox key test");
    widget.resize(200, 100);
    widget.show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return widget.isVisible(); }));
    const std::int32_t hwnd = windowHandle(&widget);
    auto client = makeCom<KeyClient>();
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYDOWN);
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYUP);
    const std::string window = std::to_string(widget.winId());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " && xdotool key a").c_str()),
              0);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return client->seen.size() >= 2; }));
    using Seen = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(client->seen, (Seen{{256, 65}, {257, 65}}));
    EXPECT_EQ(widget.pressed, 1) << "emrPreprocess: the widget's own handler ran";
    mSubclass::DetachMessage(client.get(), hwnd, message::WM_KEYDOWN);
    mSubclass::DetachMessage(client.get(), hwnd, message::WM_KEYUP);
}

TEST(SubclassOnX, TheClientProgramsMacroAttachesToItsFormAndMeetsTheErrors) {
    testing::TempFolder folder;
    const auto run = testing::runClientMacro(R"(Sub Main()
    Dim g As Object, c As Object
    Debug.Print ClientForm.hWnd > 0
    Set g = CreateObject("Calivox.gSubclass")
    Set c = CreateObject("Calivox.iSubclass")
    g.AttachMessage c, ClientForm.hWnd, 256
    On Error Resume Next
    g.AttachMessage c, ClientForm.hWnd, 256
    Debug.Print Err.Number
    Err.Clear
    g.AttachMessage c, 0, 256
    Debug.Print Err.Number
    On Error GoTo 0
    g.DetachMessage c, ClientForm.hWnd, 256
    g.AttachMessage c, ClientForm.hWnd, 256
    g.DetachMessage c, ClientForm.hWnd, 256
End Sub
)",
                                             folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "True\n-2147208422 \n-2147208421 \n");
}

} // namespace
} // namespace calivox
