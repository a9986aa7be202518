// What the tests of the server's dialog windows share: the dialogs' view of a server made of an
// application on a registry in a temporary folder (and whatever root object, colour table and
// message boxes a test gives), and a way to act on a modal window once it is open.
#pragma once

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <platform/base/answers.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/modal.h>
#include <platform/ui/render.h>

#include <automation/macro-host/dialogs/ui/dialog_layout.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

// Message boxes answered at once, their texts kept.
class RecordingUi : public IServerUi {
public:
    void ShowTimedWindow(const std::string& text, std::int32_t seconds, std::string_view) override {
        timed.push_back(text + "@" + std::to_string(seconds));
    }
    void Beep(unsigned) override { ++beeps; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned,
                   std::int32_t) override {
        boxes.push_back(caption + ": " + text);
        return answer;
    }
    int answer = platform::IDOK;
    int beeps = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> timed;
};

class TestDialogServices : public IDialogServices {
public:
    TestDialogServices() { application->InitInstance(store); }
    ~TestDialogServices() override { application->ExitInstance(); }

    CKyr7VbaApp* Application() const override { return application.get(); }
    platform::ComPtr<platform::IDispatch> RootObject() const override { return root; }
    platform::ComPtr<platform::IDispatch> ChannelColorTable() const override { return colors; }
    IServerUi* Ui() const override { return ui; }
    std::shared_ptr<platform::RegistryStore> Registry() const override { return store; }
    platform::ComPtr<platform::IDispatch> ToolsObject() const override { return tools; }
    platform::ComPtr<platform::IDispatch> DataServer() const override { return dataServer; }
    std::shared_ptr<IKyrRoot> ScanSetup() const override { return scanSetup; }
    bool HasLaserScanningUnit() const override { return scanningUnit; }
    bool IsTallStand() const override { return tallStand; }
    bool IsSidePortStand() const override { return sidePort; }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    platform::MessageQueue queue;
    std::shared_ptr<CKyr7VbaApp> application = CKyr7VbaApp::Create(queue);
    platform::ComPtr<platform::IDispatch> root;
    platform::ComPtr<platform::IDispatch> colors;
    platform::ComPtr<platform::IDispatch> tools;
    platform::ComPtr<platform::IDispatch> dataServer;
    std::shared_ptr<IKyrRoot> scanSetup;
    bool scanningUnit = false;
    bool tallStand = false;
    bool sidePort = false;
    IServerUi* ui = nullptr;
};

// The root's side of the dialog entry points: these dialogs on that application, with the
// system's laser module as a test sets it.
struct EntriesHost : IDialogHost {
    EntriesHost(IServerDialogs& d, CKyr7VbaApp* a, bool compact = false)
        : dialogs(d), app(a), veltan(compact) {}
    CKyr7VbaApp* Application() const override { return app; }
    bool IsVeltanLaserModule() const override { return veltan; }
    bool IsServerTrack(platform::IDispatch*) const override { return false; }
    IServerDialogs& Dialogs() const override { return dialogs; }
    IServerDialogs& dialogs;
    CKyr7VbaApp* app;
    bool veltan;
};

// A window's picture, also written out for a person to look at when KYR_DIALOG_SHOTS names a
// folder.
inline QImage Shot(QWidget& window, const char* name) {
    const QImage image = platform::renderWidget(window);
    if (const char* folder = std::getenv("KYR_DIALOG_SHOTS"))
        image.save(QString("%1/%2.png").arg(folder, name));
    return image;
}

// The button shows its text: within its place in the window's picture there are pixels darker
// than any face or background colour.
inline bool DrawsText(const QImage& shot, const QWidget& window, const QWidget& control) {
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    int dark = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 80)
                ++dark;
    return dark > 10;
}

inline void ExpectButtons(const QImage& shot, QWidget& window,
                          const std::vector<std::pair<int, const char*>>& buttons) {
    for (const auto& [id, text] : buttons) {
        SCOPED_TRACE(text);
        auto* button = Control<QPushButton>(window, id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), text);
        EXPECT_TRUE(
            window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())));
        EXPECT_TRUE(DrawsText(shot, window, *button));
    }
}

// Acts on the innermost modal window once it is a T (looked at from the event loop). A window
// that does not come within the deadline is never acted on; the run open then is cancelled so
// that the test ends and fails on what it expected.
template <class T>
void OnceOpen(std::function<void(T&)> act, int deadlineMs = 30000) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, deadlineMs] {
        auto* window = dynamic_cast<T*>(QApplication::activeModalWidget());
        const bool late = clock->elapsed() > deadlineMs;
        if (window == nullptr && !late)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (window != nullptr)
            act(*window);
        else
            (void)platform::endActiveModal(platform::IDCANCEL);
    });
    timer->start(5);
}

} // namespace kyr7vba::test_support
