// What the scan-information tests share: row options a test switches one by one, and an image
// whose acquisition parameters are a scratch recording.
#pragma once

#include <data-server/database/image-database/tests/acquisition_fixture.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>

#include <array>
#include <memory>
#include <vector>

namespace ostra::test_support {

// The seventeen row options of the bar (`on`) and of the printed block (`printed`), by row
// number (1 ... 17); all off at first.
class ScanRowOptions final : public COptionsPipe {
public:
    // Eighteen entries let a row number serve as the index without shifting; entry 0 stays unused.
    std::array<bool, 18> on{};
    std::array<bool, 18> printed{};

    // Earlier choices are cleared first, so the list is the complete new set and an empty list
    // switches every row off. The printed options are left as they are. Row numbers must lie in 1
    // ... 17: the index is not checked, and a number above 17 would write past the array. Order
    // and duplicates in the list make no difference.
    void Only(std::initializer_list<int> rows) {
        on = {};
        for (const int row : rows)
            on[static_cast<std::size_t>(row)] = true;
    }

    // The getters tie each option to its row number. A wrong index here would move a row in the
    // tests: Only({17, 1, 7, 5}) has to give scan mode, objective, position and user.
    bool GetStatusDisplayScanMode() override { return on[1]; }
    bool GetStatusDisplayVoxelSize() override { return on[2]; }
    bool GetStatusDisplayScanField() override { return on[3]; }
    bool GetStatusDisplayZoom() override { return on[4]; }
    bool GetStatusDisplayObjective() override { return on[5]; }
    bool GetStatusDisplayScanSpeed() override { return on[6]; }
    bool GetStatusDisplayPosition() override { return on[7]; }
    bool GetStatusDisplayAverage() override { return on[8]; }
    bool GetStatusDisplayDetectorGain() override { return on[9]; }
    bool GetStatusDisplayAmplifierGain() override { return on[10]; }
    bool GetStatusDisplayAmplifierOffset() override { return on[11]; }
    bool GetStatusDisplayPinhole() override { return on[12]; }
    bool GetStatusDisplayFilters() override { return on[13]; }
    bool GetStatusDisplayBeamSplitters() override { return on[14]; }
    bool GetStatusDisplayLasers() override { return on[15]; }
    bool GetStatusDisplayProcessingSummary() override { return on[16]; }
    bool GetStatusDisplayUser() override { return on[17]; }

    // The same row numbers as above, read from the other array, so a test can give the bar and the
    // printed block different rows.
    bool GetStatusPrintScanMode() override { return printed[1]; }
    bool GetStatusPrintVoxelSize() override { return printed[2]; }
    bool GetStatusPrintScanField() override { return printed[3]; }
    bool GetStatusPrintZoom() override { return printed[4]; }
    bool GetStatusPrintObjective() override { return printed[5]; }
    bool GetStatusPrintScanSpeed() override { return printed[6]; }
    bool GetStatusPrintPosition() override { return printed[7]; }
    bool GetStatusPrintAverage() override { return printed[8]; }
    bool GetStatusPrintDetectorGain() override { return printed[9]; }
    bool GetStatusPrintAmplifierGain() override { return printed[10]; }
    bool GetStatusPrintAmplifierOffset() override { return printed[11]; }
    bool GetStatusPrintPinhole() override { return printed[12]; }
    bool GetStatusPrintFilters() override { return printed[13]; }
    bool GetStatusPrintBeamSplitters() override { return printed[14]; }
    bool GetStatusPrintLasers() override { return printed[15]; }
    bool GetStatusPrintProcessingSummary() override { return printed[16]; }
    bool GetStatusPrintUser() override { return printed[17]; }
};

// A 512 x 256 single-plane image with voxels of 0.2 µm whose acquisition parameters are
// `recording`: scan mode "Plane", user "anna", one track that sums 4 frames with a pixel time
// of 2.5 µs.
struct RecordedImage {
    ScratchRecording recording;
    // Held by a plain pointer and given up with Release in the destructor. Copying is deleted
    // because a second holder would release the same reference again.
    CImageContainer* image = new CImageContainer;

    // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
    // which a constructor does not allow. After a failure the set-up therefore goes on.
    RecordedImage() {
        const std::vector<std::int32_t> types{SampleType::k8Bit};
        // Lines come before columns: 256 lines of 512 samples.
        EXPECT_TRUE(image->Allocate(1, 1, 1, 256, 512, types, AllocationKind::kCommitted, nullptr));
        image->SetVoxelSize(0.2e-6, 0.2e-6, 1e-6);
        EXPECT_TRUE(recording->m_scanMode.Assign("Plane"));
        EXPECT_TRUE(recording->m_user.Assign("anna"));
        EXPECT_TRUE(recording->m_availableObjective.Assign("Plan 20x/0.8"));
        // Both zooms are equal so that the zoom row shows the single value "2.0" and not an X and
        // Y pair.
        recording->m_zoomX = 2.0;
        recording->m_zoomY = 2.0;
        // These values come back as texts: the pixel time as "2.50 µs" in row 6 and the 96 as "Ch1
        // : 96 µm" in row 12.
        COleTrack& track = *AddTrack(*recording, 1).PixelTime(2.5e-6).Channel("Ch1", "LP 505", 96);
        // Together the three sampling fields make the averaging row read "Frame sum 4".
        track.m_samplingMode = 2;
        track.m_samplingMethod = 2;
        track.m_samplingNumber = 4;
        // The image gets a link to the recording and not a snapshot: a test may still change a
        // field afterwards, such as the time series flag, and finds it in what is read from the
        // image.
        image->SetAcquisitionParameters(
            std::make_shared<CContainerRecordingLink>(recording.recording));
    }
    ~RecordedImage() { image->Release(); }
    RecordedImage(const RecordedImage&) = delete;
    RecordedImage& operator=(const RecordedImage&) = delete;
};

} // namespace ostra::test_support
