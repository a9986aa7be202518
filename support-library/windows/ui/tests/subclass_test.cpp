// The message layer on real widgets, offscreen: Qt key events as WM_KEYDOWN and WM_KEYUP, the
// widget's own handling as the previous procedure, the filter's life, the widget's property
// list, handles that name no window, and a client released without detaching.
#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/expect_error.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <vector>

namespace calivox {
namespace {

using platform::ComPtr;
using platform::makeCom;
using testing::raisedBy;

struct Seen {
    std::int32_t msg, wParam, lParam;
    bool operator==(const Seen&) const = default;
};

class RecordingClient : public platform::IUnknown, public ISubclassClient {
public:
    explicit RecordingClient(std::int32_t response) : response(response) {}
    std::int32_t MsgResponse() override { return response; }
    std::int32_t WindowProc(std::int32_t, std::int32_t msg, std::int32_t wParam,
                            std::int32_t lParam) override {
        seen.push_back({msg, wParam, lParam});
        return 0;
    }
    std::int32_t response;
    std::vector<Seen> seen;
};

// A widget that counts the keys its own handler gets.
class KeyWidget : public QWidget {
public:
    KeyWidget() { setFocusPolicy(Qt::StrongFocus); }
    int pressed = 0;
    int released = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++pressed; }
    void keyReleaseEvent(QKeyEvent*) override { ++released; }
};

TEST(KeyMessages, QtKeyEventsBecomeTheWindowsKeyMessages) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QEvent::Type type;
        std::int32_t msg;
        std::int32_t wParam;
        bool alt;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, QEvent::KeyPress, 256, 65, false},
        {Qt::Key_A, Qt::NoModifier, QEvent::KeyRelease, 257, 65, false},
        {Qt::Key_A, Qt::AltModifier, QEvent::KeyPress, 256, 65, true},
        {Qt::Key_F5, Qt::NoModifier, QEvent::KeyPress, 256, 116, false},
        {Qt::Key_Escape, Qt::NoModifier, QEvent::KeyPress, 256, 27, false},
        {Qt::Key_Delete, Qt::NoModifier, QEvent::KeyPress, 256, 46, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wParam);
        const QKeyEvent event(c.type, c.key, c.modifiers);
        const auto message = messageOfEvent(event);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->msg, c.msg);
        EXPECT_EQ(message->wParam, c.wParam);
        EXPECT_EQ((message->lParam & kKeyAltDown) != 0, c.alt);
        EXPECT_EQ(message->lParam < 0, c.type == QEvent::KeyRelease) << "bit 31: released";
    }
    EXPECT_FALSE(messageOfEvent(QEvent(QEvent::Paint)));
}

TEST(Subclass, AKeyReachesTheClientAndThenTheWidgetWhenTheClientPreprocesses) {
    KeyWidget widget;
    const std::int32_t hwnd = windowHandle(&widget);
    auto client = makeCom<RecordingClient>(emrPreprocess);
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYDOWN);
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYUP);
    QTest::keyClick(&widget, Qt::Key_A);
    ASSERT_EQ(client->seen.size(), 2U);
    EXPECT_EQ(client->seen[0].msg, 256);
    EXPECT_EQ(client->seen[0].wParam, 65);
    EXPECT_EQ(client->seen[1].msg, 257);
    EXPECT_EQ(client->seen[1].wParam, 65);
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_EQ(widget.released, 1);

    client->response = emrConsume; // now the widget never sees the keys
    QTest::keyClick(&widget, Qt::Key_B);
    EXPECT_EQ(client->seen.size(), 4U);
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_EQ(widget.released, 1);
}

TEST(Subclass, TheFilterGoesWithTheLastOfThreeDetachesAndThePropertiesSayWhy) {
    KeyWidget widget;
    const std::int32_t hwnd = windowHandle(&widget);
    const std::string h = std::to_string(hwnd);
    auto client = makeCom<RecordingClient>(emrPreprocess);
    for (std::int32_t msg : {256, 257, 276})
        mSubclass::AttachMessage(client, hwnd, msg);
    EXPECT_TRUE(mSubclass::IsSubclassed(&widget));
    EXPECT_EQ(widget.property(("C" + h).c_str()).toInt(), 3);
    EXPECT_EQ(widget.property((h + "#256C").c_str()).toInt(), 1);
    EXPECT_NE(widget.property((h + "#257#1").c_str()).toInt(), 0);
    for (std::int32_t msg : {256, 257}) {
        mSubclass::DetachMessage(client.get(), hwnd, msg);
        EXPECT_TRUE(mSubclass::IsSubclassed(&widget));
    }
    mSubclass::DetachMessage(client.get(), hwnd, 276);
    EXPECT_FALSE(mSubclass::IsSubclassed(&widget));
    EXPECT_FALSE(widget.property(("C" + h).c_str()).isValid());
    EXPECT_FALSE(widget.property(h.c_str()).isValid());
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_EQ(client->seen.size(), 0U);
}

TEST(Subclass, HandlesThatNameNoLiveWidgetAreInvalidWindows) {
    std::int32_t gone = 0;
    {
        QWidget widget;
        gone = windowHandle(&widget);
        EXPECT_EQ(widgetOf(gone), &widget);
        EXPECT_EQ(windowHandle(&widget), gone) << "one id for the widget's life";
    }
    auto client = makeCom<RecordingClient>(emrConsume);
    for (std::int32_t hwnd : {0, gone, -5, 0x7FFFFFF0}) {
        SCOPED_TRACE(hwnd);
        const auto raised = raisedBy([&] { mSubclass::AttachMessage(client, hwnd, 256); });
        EXPECT_EQ(raised.code, -2147208421);
        EXPECT_EQ(raised.description, "Invalid window");
        EXPECT_EQ(raised.source, "Calivox.WindowProc");
        mSubclass::DetachMessage(client.get(), hwnd, 256); // never raises
    }
    EXPECT_EQ(widgetOf(gone), nullptr);
}

TEST(Subclass, AClientReleasedWithoutDetachingLetsTheWidgetHaveTheKeyOnce) {
    KeyWidget widget;
    const std::int32_t hwnd = windowHandle(&widget);
    {
        auto client = makeCom<RecordingClient>(emrConsume);
        mSubclass::AttachMessage(client, hwnd, message::WM_KEYDOWN);
    }
    QTest::keyPress(&widget, Qt::Key_A);
    EXPECT_EQ(widget.pressed, 1);
    // Attaching again drops the ended entry; the window counts only the new client.
    auto next = makeCom<RecordingClient>(emrConsume);
    mSubclass::AttachMessage(next, hwnd, message::WM_KEYDOWN);
    EXPECT_EQ(widget.property(("C" + std::to_string(hwnd)).c_str()).toInt(), 1);
    QTest::keyPress(&widget, Qt::Key_A);
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_EQ(next->seen.size(), 1U);
    mSubclass::DetachMessage(next.get(), hwnd, message::WM_KEYDOWN);
}

TEST(Subclass, AClientThatDestroysItsWidgetInsideWindowProcEndsTheDispatchSafely) {
    struct Closing : RecordingClient {
        Closing() : RecordingClient(emrPostProcess) {}
        std::int32_t WindowProc(std::int32_t h, std::int32_t m, std::int32_t w,
                                std::int32_t l) override {
            RecordingClient::WindowProc(h, m, w, l);
            delete widget;
            return 0;
        }
        QWidget* widget = nullptr;
    };
    auto first = makeCom<Closing>();
    auto second = makeCom<RecordingClient>(emrPostProcess);
    auto* widget = new KeyWidget;
    first->widget = widget;
    const std::int32_t hwnd = windowHandle(widget);
    mSubclass::AttachMessage(first, hwnd, message::WM_KEYDOWN);
    mSubclass::AttachMessage(second, hwnd, message::WM_KEYDOWN);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    EXPECT_EQ(first->seen.size(), 1U);
    EXPECT_EQ(second->seen.size(), 1U) << "the rest of the dispatch ran";
    EXPECT_EQ(widgetOf(hwnd), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the hook goes
}

TEST(Subclass, AMessageTheLibrarySendsGetsTheClientsAnswerOrZero) {
    QWidget widget;
    const std::int32_t hwnd = windowHandle(&widget);
    EXPECT_EQ(mSubclass::SendMessage(hwnd, message::WM_NOTIFY, 0, 0), 0);
    struct Answering : RecordingClient {
        Answering() : RecordingClient(emrPreprocess) {}
        std::int32_t WindowProc(std::int32_t h, std::int32_t m, std::int32_t w,
                                std::int32_t l) override {
            RecordingClient::WindowProc(h, m, w, l);
            return 5 + mSubclass::CallOldWindowProc(h, m, w, l);
        }
    };
    auto client = makeCom<Answering>();
    mSubclass::AttachMessage(client, hwnd, message::WM_NOTIFY);
    EXPECT_EQ(mSubclass::SendMessage(hwnd, message::WM_NOTIFY, 3, 4), 5);
    EXPECT_EQ(client->seen, (std::vector<Seen>{{message::WM_NOTIFY, 3, 4}}));
    mSubclass::DetachMessage(client.get(), hwnd, message::WM_NOTIFY);
}

} // namespace
} // namespace calivox
