// The recording documents that a session of the loaded data server makes show their frames, and
// activating a frame makes its document the session's active one, and FullScreen opens the
// active window's full-screen window. A closed document's frame leaves the screen at once.
#include "loaded_data_server.h"

#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/session/session_root.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/view_tool_window.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <platform/testing/qt_wait_until.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace ostra {
namespace {

// Each test drives a session through its automation interface, as an outside client would, and
// then casts down from the session root to the concrete recording set and Qt window manager to
// look at the widgets behind it. The server, the root and the client are built anew for each test,
// in that order. Loaded() is asserted before a test makes its first document, and that document
// comes from MakeImageDocument.
class RecordingWindowsFromSession : public ::testing::Test {
protected:
    // A new 8 x 8 image document of the session; its window shown or not.
    bool MakeImageDocument(bool visible) {
        // The flag travels as a 16-bit automation boolean, in which true is -1 and not 1.
        auto made = platform::call<IOstra::MakeNewImageDocument>(
            client, 8, 8, 1, 1, 1, 1, std::int16_t{static_cast<std::int16_t>(visible ? -1 : 0)});
        // The call can fail, or succeed and hand back no document; the result is looked at only
        // after ok().
        return made.ok() && *made;
    }
    CSessionRecordingSet* Documents() {
        return dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
    }
    // Null when the document's window manager is not the Qt one, so callers assert on the result
    // before they use the frame.
    static CRecordingFrame* FrameOf(CRecordingDocument* document) {
        auto* windows = dynamic_cast<CRecordingWindowManager*>(&document->GetWindowManager());
        return windows ? windows->Frame() : nullptr;
    }

    testing::LoadedDataServer server; // outlives the session and its documents
    // Members are destroyed in reverse order: the client reference goes first, then this one, and
    // the server last.
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
};

TEST_F(RecordingWindowsFromSession, NewDocumentsGetFramesShownAsTheClientAsked) {
    ASSERT_TRUE(server.Loaded());
    ASSERT_TRUE(MakeImageDocument(true));
    ASSERT_TRUE(MakeImageDocument(false));
    ASSERT_TRUE(Documents());
    // The checks below rely on the set listing documents in the order they were made: index 0 is
    // the visible one, index 1 the hidden one.
    const std::vector<CRecordingDocument*> documents = Documents()->GetDocuments();
    ASSERT_EQ(documents.size(), 2u);

    CRecordingFrame* shown = FrameOf(documents[0]);
    ASSERT_TRUE(shown) << "a session's document has the windows of the program";
    EXPECT_TRUE(shown->Outer()->isVisible());
    EXPECT_EQ(documents[0]->GetWindowManager().GetCurrentWindowType(), 2) << "an XY view";
    CRecordingFrame* hidden = FrameOf(documents[1]);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->Outer()->isVisible());
}

TEST_F(RecordingWindowsFromSession, TheWindowsReadTheSessionsOptions) {
    ASSERT_TRUE(server.Loaded());
    // Set before the document is made, so the test does not depend on a later change reaching
    // windows that are already open.
    root->GetOptionsStore().SetLong(OptionId::ShowZoomToolbar, 1);
    ASSERT_TRUE(MakeImageDocument(true));
    CRecordingDocument* document = Documents()->GetDocuments().at(0);
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->GetOptionsPipe().GetShowZoomToolbar());
    // An option the test leaves alone reads false, so the true above is not an answer given for
    // every option.
    EXPECT_FALSE(windows->GetOptionsPipe().GetShowSliceToolbar());
}

TEST_F(RecordingWindowsFromSession, ActivatingAFrameMakesItsDocumentTheActiveOne) {
    ASSERT_TRUE(server.Loaded());
    ASSERT_TRUE(MakeImageDocument(true));
    ASSERT_TRUE(MakeImageDocument(true));
    const std::vector<CRecordingDocument*> documents = Documents()->GetDocuments();
    ASSERT_EQ(documents.size(), 2u);
    // With the second document active at the start, the final check can pass only if activating
    // the first frame changed the active document.
    ASSERT_EQ(Documents()->GetActiveDocument(), documents[1]) << "the newest comes to the front";

    CRecordingFrame* frame = FrameOf(documents[0]);
    ASSERT_TRUE(frame);
    QWidget* first = frame->Outer();
    // This is only a request to the window system; the loop below handles events until the frame
    // reports itself active or two seconds have passed.
    first->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!first->isActiveWindow() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(first->isActiveWindow());
    EXPECT_EQ(Documents()->GetActiveDocument(), documents[0]);
}

TEST_F(RecordingWindowsFromSession, FullScreenOpensTheActiveWindowsFullScreenWindowOnce) {
    ASSERT_TRUE(server.Loaded());
    // The cast is null for other kinds of top-level window, and each visible match adds 1. Windows
    // that still exist but are hidden do not count.
    const auto fullScreenWindows = [] {
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += dynamic_cast<CViewToolWindow*>(window) && window->isVisible();
        return open;
    };
    EXPECT_TRUE(platform::call<IOstra::FullScreen>(client).ok()) << "no document: nothing";
    EXPECT_EQ(fullScreenWindows(), 0);

    ASSERT_TRUE(MakeImageDocument(true));
    ASSERT_TRUE(platform::call<IOstra::FullScreen>(client).ok());
    ASSERT_TRUE(platform::call<IOstra::FullScreen>(client).ok());
    // Objects given to deleteLater wait for an event loop, and the test runs none here, so their
    // deletion is forced before the windows are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fullScreenWindows(), 1) << "the second replaces the first";
    auto* windows = dynamic_cast<CRecordingWindowManager*>(
        &Documents()->GetActiveDocument()->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    // Two calls opened two windows and one was replaced, so the active view has been told of
    // exactly one closing.
    EXPECT_EQ(windows->GetActiveWindow()->Received().toolWindowsClosed, 1);
}

TEST_F(RecordingWindowsFromSession, AClosedDocumentsFrameLeavesTheScreenWhileOthersHoldIt) {
    ASSERT_TRUE(server.Loaded());
    ASSERT_TRUE(MakeImageDocument(true));
    CRecordingDocument* document = Documents()->GetDocuments().at(0);
    // A QPointer turns null when its widget is destroyed, so it can be tested after the close
    // whether or not the frame still exists.
    QPointer<QWidget> frame = FrameOf(document)->Outer();
    ASSERT_TRUE(frame->isVisible());
    document->AddRef(); // as a save that goes on under the session holds it
    EXPECT_EQ(platform::call<IOstra::CloseAllImageWindows>(client, std::int16_t{0}).valueOr(0), -1);
    // Checked before the test handles any further events: hidden or already destroyed both pass,
    // still on the screen does not.
    EXPECT_TRUE(frame.isNull() || !frame->isVisible());
    // The frame must also be destroyed while the test still holds its reference to the document,
    // which it gives back only afterwards.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return frame.isNull(); }));
    document->Release();
}

} // namespace
} // namespace ostra
