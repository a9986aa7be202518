// A fixture for the commands on recording documents: a new document, a folder for its files
// and a fake application, with the document's job allowed to end before the document goes.
#pragma once

#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/recording/recording_document.h>
#include <platform/testing/wait_until.h>

namespace ostra::testing {

class DocumentFolder : public FormatFolder {
protected:
    void SetUp() override {
        FormatFolder::SetUp();
        m_document = new CRecordingDocument();
    }
    void TearDown() override {
        WaitForJob();
        m_document->Release();
        FormatFolder::TearDown();
    }
    // True when no job of the document runs within the shared deadline; what the job handed to
    // this thread at its end has been done.
    bool WaitForJob() {
        const bool ended =
            m_app.host.queue.runUntil([&] { return !m_document->IsOperationRunning(); },
                                      platform::testing::kWaitDeadline.count());
        m_app.host.queue.processPending();
        return ended;
    }

    CRecordingDocument* m_document = nullptr;
};

} // namespace ostra::testing
