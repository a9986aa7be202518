// "Extract Region" from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process: a circle drawn with the mouse in the overlay view of a scanned
// two-channel z-stack, and the overlay bar's "Extract Region", open a new window of the region's
// size with every plane, equal to the scan inside the circle and 0 outside it; and the session's
// channel shift and interpolated contrast and brightness of the stack, each in a new window. The
// acquisition headers name members "slots", which Qt's headers make a keyword: they come first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/views/ui/recording_view_with_overlay.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/module/tests/window_actions.h>

#include <platform/automation/dispatch_client.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

namespace ostra::region_extraction_process_test {
namespace {

using platform::Variant;
using testing::Eventually;

// Each test scans a small stack, runs image operations on it and compares the resulting documents
// with the source pixel by pixel. The first test works through mouse events and the overlay bar,
// the second calls the session's commands directly. Operations can go on after the call that
// started them, so pixels are read only once IsOperationRunning has turned false. Width, height
// and plane count all differ, so a result with swapped axes would fail the size checks.
constexpr std::int32_t kSamples = 96;
constexpr std::int32_t kLines = 64;
constexpr std::int32_t kPlanes = 3;

class RegionExtractionWindows : public testing::WindowedSessionProcessTest {
protected:
    // A cast to a reference throws when the set is of another class, so callers need no null
    // check.
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    // A two-channel 8-bit z-stack, ended.
    CRecordingDocument* ScanStack() {
        using test_support::Put;
        Put(m_recording.get(), "ScanMode", Variant("Stack"));
        Put(m_recording.get(), "SamplesPerLine", Variant(kSamples));
        Put(m_recording.get(), "LinesPerPlane", Variant(kLines));
        Put(m_recording.get(), "PlanesPerVolume", Variant(kPlanes));
        test_support::AddScanTrack(*m_recording);
        if (!platform::call<IOstra::StartScan>(m_session).ok())
            return nullptr;
        // Both the session and the recording's hardware must have finished. A failed IsScanning
        // call counts as not scanning, which leaves the decision to the hardware state.
        if (!Eventually([&] {
                return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                       !m_recording->IsHardwareScanning();
            }))
            return nullptr;
        const auto documents = Recordings().GetDocuments();
        // Exactly one document is expected after the scan; with none or several the caller gets
        // null and its assertion stops the test.
        return documents.size() == 1 ? documents.front() : nullptr;
    }
    // Reads a whole line to return one pixel, so x must be below the image's own width. The buffer
    // takes its length from the container, which lets the same helper read the scan and the
    // narrower region. A failed read is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    static std::uint8_t Sample(CImageContainer& image, std::uint32_t c, std::uint32_t z,
                               std::uint32_t y, std::uint32_t x) {
        std::vector<std::uint8_t> line(image.GetDimensions().samples);
        EXPECT_TRUE(
            image.ReadLine(c, 0, z, y, std::int64_t(line.size()), SampleType::k8Bit, line.data()));
        return line[x];
    }
};

TEST_F(RegionExtractionWindows, ACircleAndExtractRegionOpenTheRegionOfEveryPlaneInANewWindow) {
    CRecordingDocument* scanned = ScanStack();
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    ASSERT_EQ(source.GetDimensions().channels, 2u);
    ASSERT_EQ(source.GetDimensions().planes, std::uint32_t(kPlanes));
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&scanned->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    auto* view = dynamic_cast<CRecordingViewWithOverlay*>(windows->GetActiveWindow());
    ASSERT_NE(view, nullptr);
    COverlayDialogBar* bar = windows->GetViewReferences().overlayBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsEnabled(OverlayBarButton::kExtractRegion)) << "nothing drawn yet";

    ASSERT_TRUE(bar->Click(OverlayBarButton::kCircle)) << "the button posts its command";
    // The click only posts the command, so the mouse press has to wait until the view has changed
    // its mode; otherwise it would reach the view in its former mode.
    ASSERT_TRUE(Eventually([&] { return view->GetMouseMode() == 1; }));
    const QRect image = ToQRect(view->ImageRect());
    ASSERT_GT(image.width(), 0);
    // Turns image coordinates into widget positions, whatever the zoom. With the image shown 192
    // wide, x = 44 lands int(44 * 192 / 96) = 88 pixels right of its left edge.
    const auto at = [&](double x, double y) {
        return image.topLeft() +
               QPoint(int(x * image.width() / kSamples), int(y * image.height() / kLines));
    };
    // From the centre out to the radius.
    QTest::mousePress(view, Qt::LeftButton, {}, at(44, 30));
    QTest::mouseMove(view, at(54, 30));
    QTest::mouseMove(view, at(64, 30));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(64, 30));
    CVectorOverlayModel* drawn = source.FindVectorOverlay(1);
    ASSERT_NE(drawn, nullptr);
    // With a single element in the overlay, the current element used for the mask below can only
    // be this circle.
    ASSERT_EQ(drawn->GetNumberElements(), 1);

    // The mask the overlay makes of the circle, the element just drawn, which the extraction
    // takes.
    std::vector<std::uint8_t> mask;
    OverlayRect bounds;
    CImagePainter* painter = windows->GetPainter();
    // Fills both the mask and its bounds; all the expected sizes and pixels below are derived from
    // these two.
    ASSERT_TRUE(painter->MakeOverlayMask(&mask, bounds, &source,
                                         painter->GetIndexOfCurrentElement(&source), true));
    // The expected size is the bounds clipped to the image, with right and bottom exclusive.
    // Bounds from -3 to 40 would give 40 columns, not 43.
    const std::int32_t width = std::min(bounds.right, kSamples) - std::max(bounds.left, 0);
    const std::int32_t height = std::min(bounds.bottom, kLines) - std::max(bounds.top, 0);
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 10);
    // Mask rows hold one bit per pixel and are padded to whole 32-bit words. For a width of 41,
    // (41 + 31) >> 3 is 9, and clearing the low two bits gives 8 bytes.
    const std::int64_t rowBytes = ((std::int64_t(bounds.right) - bounds.left + 31) >> 3) & ~3;
    // Takes source image coordinates and counts from the unclipped bounds, where the mask begins.
    // Bits run from the lowest up: column 10 of a row is bit 2 of byte 1.
    const auto inside = [&](std::int32_t x, std::int32_t y) {
        const std::int64_t i = x - bounds.left;
        return (mask[std::size_t((y - bounds.top) * rowBytes + i / 8)] >> (i % 8)) & 1;
    };

    ASSERT_TRUE(Eventually([&] { return bar->IsEnabled(OverlayBarButton::kExtractRegion); }))
        << "a closed element in a document of its session";
    ASSERT_TRUE(bar->Click(OverlayBarButton::kExtractRegion));
    CRecordingDocument* result = nullptr;
    // The result is whichever document is not the scan. It may be listed while its job still runs,
    // so the wait goes on until the job has ended too; the null test comes first because early
    // rounds may find nothing.
    ASSERT_TRUE(Eventually([&] {
        for (CRecordingDocument* d : Recordings().GetDocuments())
            if (d != scanned)
                result = d;
        return result != nullptr && !result->IsOperationRunning();
    }));
    auto* resultWindows = dynamic_cast<CRecordingWindowManager*>(&result->GetWindowManager());
    ASSERT_NE(resultWindows, nullptr);
    ASSERT_NE(resultWindows->Frame(), nullptr);
    EXPECT_TRUE(resultWindows->Frame()->Outer()->isVisible()) << "the region's window opens";

    CImageContainer& region = *result->GetImageContainer();
    const ImageDimensions d = region.GetDimensions();
    ASSERT_EQ(d.samples, std::uint32_t(width));
    ASSERT_EQ(d.lines, std::uint32_t(height));
    ASSERT_EQ(d.planes, std::uint32_t(kPlanes));
    ASSERT_EQ(d.channels, 2u);
    // Pixel (0, 0) of the region corresponds to (left, top) of the scan, so these offsets are
    // added before the mask and the source are read.
    const std::int32_t left = std::max(bounds.left, 0);
    const std::int32_t top = std::max(bounds.top, 0);
    int in = 0, out = 0, lit = 0;
    for (std::uint32_t c = 0; c < 2; ++c)
        for (std::uint32_t z = 0; z < std::uint32_t(kPlanes); ++z)
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    const bool masked = inside(left + x, top + y);
                    const std::uint8_t expected =
                        masked
                            ? Sample(source, c, z, std::uint32_t(top + y), std::uint32_t(left + x))
                            : 0;
                    // ASSERT stops at the first wrong pixel, where EXPECT could print a message
                    // for each of thousands.
                    ASSERT_EQ(Sample(region, c, z, std::uint32_t(y), std::uint32_t(x)), expected)
                        << c << ", " << z << ", " << y << ", " << x;
                    (masked ? in : out) += 1;
                    lit += expected != 0;
                }
    // These counts keep the comparison from passing for nothing: a mask all set or all clear, or a
    // scan that is 0 throughout the circle, would agree with a result that proves little.
    EXPECT_GT(in, 0);
    EXPECT_GT(out, 0) << "a circle leaves the corners of its square out";
    EXPECT_GT(lit, 0) << "the scan is not all black";
}

TEST_F(RegionExtractionWindows, TheShiftAndTheInterpolationCommandsOpenTheirResultsInNewWindows) {
    CRecordingDocument* scanned = ScanStack();
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    CSessionCommands& commands = dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    ImageOperationTarget target;
    // Both commands below take this same target, and each must still make a document of its own.
    target.SourceDocument = scanned;
    target.DestinationMode = 1;

    ChannelShiftParameters shift;
    // Only channel 0 is set to take part in the shift, so channel 1 has to come out unchanged.
    shift.ShiftX = 4;
    ASSERT_TRUE(shift.SetUseChannel(0, 1));
    InterpolateParameters levels; // brightness 0.75 in channel 1 at every plane: + 128
    ASSERT_TRUE(levels.SetBrightnessFirst(1, 0.75));
    ASSERT_TRUE(levels.SetBrightnessLast(1, 0.75));
    // The last plane's index, counted from 0. First and last brightness are equal, so
    // interpolating between them gives the same value at each plane.
    levels.LastIndex = kPlanes - 1;
    CRecordingDocument* shifted = commands.RunChannelShift(target, shift);
    // Started without waiting for the shift, so the two jobs may read the same source at the same
    // time.
    CRecordingDocument* brighter = commands.RunInterpolateContrastBrightness(target, levels);
    ASSERT_NE(shifted, nullptr);
    ASSERT_NE(brighter, nullptr);
    // The windows are looked at before the wait for the jobs, so they must be visible as soon as
    // the commands return.
    for (CRecordingDocument* result : {shifted, brighter}) {
        auto* windows = dynamic_cast<CRecordingWindowManager*>(&result->GetWindowManager());
        ASSERT_NE(windows, nullptr);
        ASSERT_NE(windows->Frame(), nullptr);
        EXPECT_TRUE(windows->Frame()->Outer()->isVisible());
    }
    ASSERT_TRUE(Eventually(
        [&] { return !shifted->IsOperationRunning() && !brighter->IsOperationRunning(); }));
    CImageContainer& moved = *shifted->GetImageContainer();
    CImageContainer& lit = *brighter->GetImageContainer();
    ASSERT_EQ(moved.GetDimensions().planes, std::uint32_t(kPlanes));
    ASSERT_EQ(lit.GetDimensions().planes, std::uint32_t(kPlanes));
    // Each Sample call reads a whole line, so only every seventh line is compared: 0, 7 and so on
    // to 63, ten lines per plane. Columns are not skipped, because the shift shows at the right
    // edge.
    for (std::uint32_t z = 0; z < std::uint32_t(kPlanes); ++z)
        for (std::uint32_t y = 0; y < std::uint32_t(kLines); y += 7)
            for (std::uint32_t x = 0; x < std::uint32_t(kSamples); ++x) {
                const std::uint8_t from0 = Sample(source, 0, z, y, x);
                const std::uint8_t from1 = Sample(source, 1, z, y, x);
                // A shift of 4 makes each pixel take the value four columns to its right. Column
                // 91 takes column 95, the last one, and columns 92 to 95 have no source and become
                // 0.
                const std::uint8_t moved0 =
                    x + 4 < std::uint32_t(kSamples) ? Sample(source, 0, z, y, x + 4) : 0;
                ASSERT_EQ(Sample(moved, 0, z, y, x), moved0) << z << ", " << y << ", " << x;
                ASSERT_EQ(Sample(moved, 1, z, y, x), from1);
                // Channel 0 was given no brightness levels and must equal the scan.
                ASSERT_EQ(Sample(lit, 0, z, y, x), from0);
                // The sum is formed as an int and then limited, so bright pixels saturate and do
                // not wrap: 100 becomes 228, and 200 becomes 255, not 72.
                ASSERT_EQ(Sample(lit, 1, z, y, x), std::min(from1 + 128, 255));
            }
}

} // namespace
} // namespace ostra::region_extraction_process_test
