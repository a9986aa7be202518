// A recording document that holds the program's window manager: the manager's pipes lead up to
// the document from the start, and the document, its frame and its session can go in any order
// without a pipe leading to something gone.
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/tests/event_pipe_log.h>
#include <data-server/recording/tests/fake_document_session.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <memory>
#include <vector>

namespace ostra {
namespace {

// Puts a real document, its window manager and an event-logging session together, then takes them
// apart in different orders. An event fired in a view climbs through the manager's and the
// document's pipes to the session's log, while region, command and selection calls run down from
// the document to the windows. The fixture holds the document by raw pointer and ends it with
// Release, so a test that releases it early has to null the pointer.
class EventSession final : public testing::FakeDocumentSession {
public:
    RecordingPipes RootPipes() override {
        RecordingPipes pipes{};
        // Just the event entry is filled, picked by its type; the rest of the value keeps its
        // empty start.
        std::get<CEventPipe*>(pipes) = &event;
        return pipes;
    }
    testing::EventPipeLog event;
};

class DocumentWindows : public ::testing::Test {
protected:
    void SetUp() override {
        m_area.resize(800, 600);
        m_area.show();
        m_host.mdiArea = &m_area;
        m_document->SetSession(&m_session);
    }
    void TearDown() override {
        if (m_document)
            m_document->Release();
    }
    CRecordingWindowManager& Windows() {
        // The cast holds because the fixture built the document with a CRecordingWindowManager of
        // its own.
        return static_cast<CRecordingWindowManager&>(m_document->GetWindowManager());
    }
    // Closes the document's frame as its user would, and lets it go.
    void CloseFrame() {
        // Fetched before the close, since the frame may be gone afterwards. The guarded pointer
        // turns null when the widget is destroyed, and that ends the loop below; deferred deletes
        // are sent by hand because no event loop runs here.
        QPointer<QWidget> outer = Windows().Frame()->Outer();
        outer->close();
        while (outer)
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testing::RegisteredFakeHost m_app;
    QMdiArea m_area;
    test_support::FakeRecordingWindowHost m_host;
    EventSession m_session;
    CRecordingDocument* m_document =
        new CRecordingDocument(std::make_unique<CRecordingWindowManager>(m_host));
};

TEST_F(DocumentWindows, AViewsEventGoesUpThroughItsDocumentToTheSession) {
    EXPECT_EQ(Windows().Pipes().event.GetFirstTarget(), &m_document->Pipes().event)
        << "connected before any window";
    ASSERT_TRUE(m_document->ShowWindowOfType(2, true));
    EXPECT_TRUE(Windows().GetActiveWindow()->Pipes().event.FireEventLong(204, 0));
    EXPECT_EQ(m_session.event.events.back().first, 204);
    EXPECT_EQ(m_document->Pipes().roi.GetFirstTarget(), &Windows().Pipes().roi);
    EXPECT_TRUE(m_document->Pipes().command.HasActiveView()) << "down to the windows";
}

TEST_F(DocumentWindows, AfterTheFrameClosedTheDocumentsDownwardCallsEndWithTheNullResult) {
    ASSERT_TRUE(m_document->ShowWindowOfType(2, true));
    CloseFrame();
    // Start values that a refused call has to leave as they are.
    double x = 2.0, y = 3.0;
    EXPECT_FALSE(m_document->Pipes().lineSelection.GetSelectedHorizontalLine(x, y))
        << "no frame to make the selection view in";
    EXPECT_EQ(x, 2.0);
    EXPECT_FALSE(m_document->Pipes().roi.EnterRoiMode());
    EXPECT_FALSE(m_document->Pipes().command.HasActiveView());
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(DocumentWindows, ReleasingTheDocumentTakesItsOpenFrameAlong) {
    ASSERT_TRUE(m_document->ShowWindowOfType(2, true));
    // Asking for the target is what makes the selection view, so the frame holds a second view
    // when the document goes.
    ASSERT_TRUE(m_document->Pipes().lineSelection.GetFirstTarget()) << "a selection view too";
    QPointer<QWidget> outer = Windows().Frame()->Outer();
    const std::size_t before = m_session.event.events.size();
    m_document->Release();
    m_document = nullptr;
    // Checked without sending posted events, so the frame has to be destroyed within Release
    // itself.
    EXPECT_TRUE(outer.isNull());
    EXPECT_EQ(m_session.event.events.size(), before) << "the windows went without a word";
}

TEST_F(DocumentWindows, ADocumentThatLeftItsSessionSendsItsWindowsEventsNowhere) {
    ASSERT_TRUE(m_document->ShowWindowOfType(2, true));
    const std::size_t before = m_session.event.events.size();
    m_document->SetSession(nullptr);
    EXPECT_FALSE(Windows().GetActiveWindow()->Pipes().event.FireEventLong(204, 0));
    // A switch tells of itself (to a view that needs no image of its own).
    ASSERT_TRUE(Windows().SwitchToWindowType(RecordingWindowType::kGallery, false, true));
    EXPECT_EQ(m_session.event.events.size(), before);
}

} // namespace
} // namespace ostra
