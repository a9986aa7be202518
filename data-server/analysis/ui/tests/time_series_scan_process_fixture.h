// The fixture of the analysis displays' process tests on a scanned time series: the offline
// instrument in a separate mavik scans two 8-bit channels over a number of time points into a
// document whose windows open in an MDI area, and the document's frame is saved as a picture
// where KYR_SHOT_DIR names a folder. The acquisition headers name members "slots", which Qt's
// headers make a keyword: this header comes first.
#pragma once

#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/recording_frame.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace ostra::test_support {

class TimeSeriesScanProcessTest : public ViewsInAreaProcessTest {
protected:
    // The windows in a 1400 x 1000 area, and the scan of a `mode` frame of samples x lines over
    // `timePoints` time points started into a new document (m_doc).
    void StartTimeSeries(const char* mode, std::int32_t samples, std::int32_t lines,
                         std::int32_t timePoints) {
        OpenWindowsInArea(1400, 1000);
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(mode, samples, lines));
        Put(m_recording.get(), "StacksPerRecord", platform::Variant(timePoints));
        Put(m_recording.get(), "TimeSeries", platform::Variant(std::int16_t{-1}));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
    }
    // The document's windows (m_windows), their frame 1200 x 950.
    void TakeWindows() {
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_windows->Frame()->Outer()->resize(1200, 950);
    }
    // The frame as `name` in the folder KYR_SHOT_DIR names; nothing without it.
    void Shot(const char* name) {
        if (const char* shots = std::getenv("KYR_SHOT_DIR"))
            (void)m_windows->Frame()->Outer()->grab().save(QString::fromUtf8(shots) + "/" +
                                                           QString::fromUtf8(name));
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

} // namespace ostra::test_support
