// The fixture of the correlation windows' offscreen tests: a document whose frame opens in the
// MDI area of a main window, with a settings store and an error-box host of its own.
#pragma once

#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/model/fcs_document.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include <memory>

namespace ostra::testing {

class FcsDocumentWindowTest : public DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        platform::uiQueue().attachToCurrentThread();
        m_main.resize(1400, 1000);
        m_main.setCentralWidget(m_area);
        m_main.show();
        m_document = std::make_unique<CFcsDocument>(m_system.ManagerFactory());
    }
    void TearDown() override {
        m_document.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)platform::uiQueue().processPending();
        DialogProfileTest::TearDown();
    }

    CFcsWindowManager& Manager() {
        return static_cast<CFcsWindowManager&>(m_document->GetWindowManager());
    }
    CFcsFrameHost& Host() { return *FcsFrameHostOf(*m_document); }
    CFcsView& View(std::int32_t type) { return *static_cast<CFcsView*>(Manager().View(type)); }
    // The document's frame with the correlation view.
    void Open() {
        ASSERT_TRUE(
            Manager().CreateWindowOfType(eFcsViewCorrelation, m_document.get(), false, true));
        ASSERT_NE(FcsFrameHostOf(*m_document), nullptr);
        QApplication::processEvents();
    }

    RegisteredFakeHost m_host;
    QMainWindow m_main;
    QMdiArea* m_area = new QMdiArea;
    CQtFcsWindowSystem m_system{[] { return nullptr; }, [this] { return m_area; }};
    std::unique_ptr<CFcsDocument> m_document;
};

} // namespace ostra::testing
