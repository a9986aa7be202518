// The fixture of the views' process tests: the offline instrument in a real `mavik`, a scan job
// session, and an MDI area in which the session opens its documents' image windows.
#pragma once

#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <QMdiArea>

#include <memory>

namespace ostra::test_support {

class ViewsInAreaProcessTest : public ScanJobProcessTest {
protected:
    // Shows the area at `width` x `height` and lets the session (as it is now) open the
    // documents' windows in it, with every view of the program registered.
    void OpenWindowsInArea(int width, int height) {
        m_area.resize(width, height);
        m_area.show();
        m_host.mdiArea = &m_area;
        RegisterRecordingViews();
        m_session->makeWindows = [this] {
            return std::make_unique<CRecordingWindowManager>(m_host);
        };
    }

    QMdiArea m_area;
    FakeRecordingWindowHost m_host;
};

} // namespace ostra::test_support
