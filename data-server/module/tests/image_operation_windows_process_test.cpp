// Image operations from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process: a scanned two-channel recording copied channel by channel by the
// session's copy command into a new recording, whose window opens at once, follows the job while
// it runs with its progress in the status line, and ends equal to the source; and a copy whose
// recording is closed while it runs, which shows "Remaining Operations..." until it ends; the
// mean of two recordings, whose window is titled after both; a filter of one channel of the
// scan in place; and a projection series of a scanned z-stack into an animation.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/project_volume.h>
#include <data-server/image-operations/renderers/text/qt_text_rasteriser.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/ui/pending_operations_dialog.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_status_bar.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <data-server/module/tests/window_actions.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using testing::Eventually;

// A progress object to render views on the test's thread.
class ViewProgress : public CProgressThread {
public:
    static ViewProgress* Make() { return new ViewProgress; }

private:
    ~ViewProgress() override = default;
};

class ImageOperationWindows : public testing::WindowedSessionProcessTest {
protected:
    CSessionRecordingSet& Recordings() {
        return dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments());
    }
    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    // A two-channel 8-bit scan of 96 x 64, ended; with `planes`, a z-stack of that many.
    CRecordingDocument* Scan(std::int32_t planes = 0) {
        using test_support::Put;
        Put(m_recording.get(), "ScanMode", Variant(planes > 0 ? "Stack" : "Plane"));
        Put(m_recording.get(), "SamplesPerLine", Variant(96));
        Put(m_recording.get(), "LinesPerPlane", Variant(64));
        if (planes > 0)
            Put(m_recording.get(), "PlanesPerVolume", Variant(planes));
        test_support::AddScanTrack(*m_recording);
        if (!platform::call<IOstra::StartScan>(m_session).ok())
            return nullptr;
        if (!platform::uiQueue().runUntil(
                [&] {
                    return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                           !m_recording->IsHardwareScanning();
                },
                kServerWaitMs))
            return nullptr;
        const auto documents = Recordings().GetDocuments();
        return documents.size() == 1 ? documents.front() : nullptr;
    }
    static CRecordingWindowManager* WindowsOf(CRecordingDocument& document) {
        return dynamic_cast<CRecordingWindowManager*>(&document.GetWindowManager());
    }
    static std::vector<std::byte> Channel(CImageContainer& image, std::uint32_t channel) {
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::byte> all;
        std::vector<std::byte> line(d.samples);
        for (std::uint32_t y = 0; y < d.lines; ++y) {
            EXPECT_TRUE(
                image.ReadLine(channel, 0, 0, y, d.samples, SampleType::k8Bit, line.data()));
            all.insert(all.end(), line.begin(), line.end());
        }
        return all;
    }
    static ImageOperationTarget CopyOf(CRecordingDocument& source, std::int32_t channel,
                                       CRecordingDocument* into) {
        ImageOperationTarget target;
        target.SourceDocument = &source;
        target.SourceChannel = channel;
        target.DestinationChannel = channel;
        target.DestinationMode = into ? 0 : 1;
        target.DestinationDocument = into;
        return target;
    }
};

TEST_F(ImageOperationWindows, ACopyOpensItsWindowAtOnceFollowsTheJobAndEndsEqualToTheSource) {
    CRecordingDocument* scanned = Scan();
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    ASSERT_EQ(source.GetDimensions().channels, 2u);

    // The job waits for the source's lock, which this thread holds, until the window has shown
    // it running. The document's lock is taken first, as its windows take them.
    CRecordingWindowManager* sourceWindows = WindowsOf(*scanned);
    ASSERT_NE(sourceWindows, nullptr);
    sourceWindows->LockDocument();
    ASSERT_NE(source.LockData(), nullptr);
    CRecordingDocument* copied = Commands().RunCopy(CopyOf(*scanned, 0, nullptr));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetTitle(), scanned->GetTitle()) << "a copy is named after its source";
    CRecordingWindowManager* windows = WindowsOf(*copied);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible()) << "the window is there at once";
    EXPECT_TRUE(copied->IsOperationRunning());

    CRecordingView* view = windows->GetActiveWindow();
    ASSERT_NE(view, nullptr);
    auto* status = windows->Frame()->Outer()->findChild<CRecordingViewStatusBar*>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(Eventually([&] {
        return view->Received().scanUpdates > 0 && status->StopButton()->isVisible() &&
               status->LeadingText().startsWith("Image copy");
    })) << status->LeadingText().toStdString();
    source.UnlockData();
    sourceWindows->UnlockDocument();

    ASSERT_TRUE(Eventually([&] { return !copied->IsOperationRunning(); }));
    EXPECT_TRUE(Eventually([&] { return view->Received().scanEnds > 0; }));
    // The second channel joins the copy's recording.
    ASSERT_EQ(Commands().RunCopy(CopyOf(*scanned, 1, copied)), copied);
    ASSERT_TRUE(Eventually([&] { return !copied->IsOperationRunning(); }));
    CImageContainer& result = *copied->GetImageContainer();
    ASSERT_EQ(result.GetDimensions().channels, 2u);
    for (std::uint32_t c = 0; c < 2; ++c)
        EXPECT_EQ(Channel(result, c), Channel(source, c)) << "channel " << c;
}

TEST_F(ImageOperationWindows, AnAddOfTwoRecordingsOpensAWindowTitledAfterBoth) {
    CRecordingDocument* scanned = Scan();
    ASSERT_NE(scanned, nullptr);
    CRecordingDocument* copied = Commands().RunCopy(CopyOf(*scanned, 0, nullptr));
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(Eventually([&] { return !copied->IsOperationRunning(); }));
    scanned->SetTitle("Cells");
    copied->SetTitle("Nuclei");

    ImageOperationTarget target;
    target.SourceDocument = scanned;
    target.SecondSourceDocument = copied;
    ArithmeticParameters mean; // (A + B) / 2
    mean.Coeff1 = mean.Coeff2 = 1;
    mean.Coeff3 = 2;
    CRecordingDocument* sum = Commands().RunAdd(target, mean);
    ASSERT_NE(sum, nullptr);
    CRecordingWindowManager* windows = WindowsOf(*sum);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible());
    EXPECT_TRUE(Eventually([&] {
        return windows->Frame()->Outer()->windowTitle().contains("Add - Cells , Nuclei");
    })) << windows->Frame()->Outer()->windowTitle().toStdString();
    ASSERT_TRUE(Eventually([&] { return !sum->IsOperationRunning(); }));
    // The mean of a channel and its copy is the channel.
    EXPECT_EQ(Channel(*sum->GetImageContainer(), 0), Channel(*scanned->GetImageContainer(), 0));
}

// A calculation's result is an image window like any other: once its job has ended, it is
// analysed, printed, saved and reused from its bars as a scan is.
TEST_F(ImageOperationWindows, ARatioResultIsAnalysedAndSavedFromItsBars) {
    CRecordingDocument* scanned = Scan();
    ASSERT_NE(scanned, nullptr);
    ImageOperationTarget target;
    target.SourceDocument = scanned;
    target.SecondSourceDocument = scanned;
    target.SecondSourceChannel = 1;
    target.DestinationMode = 1;
    CRecordingDocument* ratio = Commands().RunRatio(target, RatioParameters{});
    ASSERT_NE(ratio, nullptr);
    ASSERT_TRUE(Eventually([&] { return !ratio->IsOperationRunning(); }));
    ASSERT_EQ(ratio->GetImageContainer()->m_dataType, CImageContainer::kDataCalculated);
    CRecordingWindowManager* windows = WindowsOf(*ratio);
    ASSERT_NE(windows, nullptr);
    const RecordingViewReferences& bars = windows->GetViewReferences();
    ASSERT_NE(bars.selectBar, nullptr);
    ASSERT_NE(bars.displayBar, nullptr);
    // Reuse, Crop, Save, SaveAs; Histo, Profile, Coloc. needs two channels, Prev.
    for (const std::int32_t id : {1009, 1010, 1012, 1013})
        EXPECT_TRUE(Eventually([&] { return bars.selectBar->IsEnabled(id) != 0; })) << id;
    for (const std::int32_t id : {1102, 1103, 1100, 1104})
        EXPECT_TRUE(Eventually([&] { return bars.displayBar->IsEnabled(id) != 0; })) << id;
    // Histo switches the result's window to the histogram.
    ASSERT_TRUE(windows->SwitchToWindowType(RecordingWindowType::kHistogram, true, false));
    ASSERT_NE(windows->GetActiveWindow(), nullptr);
    EXPECT_EQ(windows->GetActiveWindow()->WindowType(), RecordingWindowType::kHistogram);
}

TEST_F(ImageOperationWindows, ClosingTheRecordingWhileItsCopyRunsShowsTheRemainingOperations) {
    CRecordingDocument* scanned = Scan();
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    // The document's lock first, then the image's, as the windows take them.
    CRecordingWindowManager* sourceWindows = WindowsOf(*scanned);
    ASSERT_NE(sourceWindows, nullptr);
    sourceWindows->LockDocument();
    ASSERT_NE(source.LockData(), nullptr);
    CRecordingDocument* copied = Commands().RunCopy(CopyOf(*scanned, 0, nullptr));
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->IsOperationRunning());

    // The dialog is looked at once it has shown the job a while; then the job may go on and end.
    std::string caption;
    std::string message;
    QTimer::singleShot(kRemainingOperationsPollMs + 50, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle().toStdString();
            auto* text =
                qobject_cast<QLabel*>(platform::findControl(dialog, int(kRemainingOperationText)));
            message = text ? text->text().toStdString() : "";
        }
        source.UnlockData();
        sourceWindows->UnlockDocument();
    });
    // The client closes the recording, as a macro's CloseAllWindows does.
    const platform::ComPtr<COleRecordingDocument> client = copied->GetOleRecordingDocument();
    EXPECT_EQ(client->CloseAllWindows(), -1);
    EXPECT_EQ(caption, "Remaining Operations...");
    EXPECT_EQ(message, "Image copy");
    const auto left = Recordings().GetDocuments();
    EXPECT_EQ(std::count(left.begin(), left.end(), copied), 0) << "the recording is closed";
}

TEST_F(ImageOperationWindows, AFilterInPlaceChangesOneChannelOfTheScanAndNotesItself) {
    CRecordingDocument* scanned = Scan();
    ASSERT_NE(scanned, nullptr);
    CImageContainer& image = *scanned->GetImageContainer();
    const std::vector<std::byte> before0 = Channel(image, 0);
    const std::vector<std::byte> before1 = Channel(image, 1);
    ASSERT_NE(std::count(before1.begin(), before1.end(), before1.front()),
              std::ptrdiff_t(before1.size()))
        << "a scan of one value would show nothing";

    FilterParameters filter;
    filter.FilterKernelKind = kKernelLowpass;
    filter.KernelSizeX = filter.KernelSizeY = 5;
    filter.Channel = 1;
    // The expected channel: the same filter of a copy of channel 1, held in memory.
    const ImageDimensions d = image.GetDimensions();
    const auto release = [](CImageContainer* held) { held->Release(); };
    std::unique_ptr<CImageContainer, decltype(release)> copy(new CImageContainer, release);
    std::unique_ptr<CImageContainer, decltype(release)> expected(new CImageContainer, release);
    const std::vector<std::int32_t> types{SampleType::k8Bit, SampleType::k8Bit};
    ASSERT_TRUE(
        copy->Allocate(2, 1, 1, d.lines, d.samples, types, AllocationKind::kCommitted, nullptr));
    ASSERT_TRUE(expected->Allocate(2, 1, 1, d.lines, d.samples, types, AllocationKind::kCommitted,
                                   nullptr));
    for (std::uint32_t y = 0; y < d.lines; ++y)
        ASSERT_TRUE(copy->WriteLine(1, 0, 0, y, d.samples, SampleType::k8Bit,
                                    before1.data() + std::size_t(y) * d.samples));
    auto* progress = new CProgressThread;
    ASSERT_EQ(FilterImage(filter, *progress, false, OperandOf(*expected), OperandOf(*copy)), 1);
    (void)progress->Release();

    ImageOperationTarget target;
    target.DestinationMode = 0;
    target.SourceDocument = scanned;
    target.DestinationDocument = scanned;
    target.SourceChannel = target.DestinationChannel = 1;
    ASSERT_EQ(Commands().RunFilter(target, filter), scanned);
    ASSERT_TRUE(Eventually([&] { return !scanned->IsOperationRunning(); }));
    EXPECT_EQ(Channel(image, 0), before0) << "the other channel as it was";
    EXPECT_EQ(Channel(image, 1), Channel(*expected, 1));
    const COleRecording* recording = RecordingOf(image.GetAcquisitionParameters().get());
    ASSERT_NE(recording, nullptr);
    const std::string summary(recording->m_processingSummary.View());
    EXPECT_NE(summary.find(" -> Filter"), std::string::npos) << summary;
}

TEST_F(ImageOperationWindows, AProjectionOfAZStackOpensAnAnimationThatFillsViewByView) {
    CRecordingDocument* scanned = Scan(4);
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    ASSERT_EQ(source.GetDimensions().planes, 4u);

    ProjectionParameters block;
    block.TurningAxis = 'Y';
    block.FirstAngle = 0;
    block.DifferenceAngle = 30;
    block.NumberAngles = 3;
    block.SingleTimeIndex = 1;
    block.TimeIndex = 1;
    ImageOperationTarget target;
    target.SourceDocument = scanned;
    target.DestinationMode = 1;
    CRecordingDocument* result = Commands().RunProjection(target, block);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, scanned);
    CRecordingWindowManager* windows = WindowsOf(*result);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible()) << "the window is there at once";
    ASSERT_TRUE(Eventually([&] { return !result->IsOperationRunning(); }));
    CImageContainer& image = *result->GetImageContainer();
    const ImageDimensions d = image.GetDimensions();
    EXPECT_EQ(d.planes, 3u);
    EXPECT_EQ(image.m_dataType, CImageContainer::kDataAnimation);
    // Each view equals the renderer's own of the same stack.
    auto* expected = new CImageContainer;
    ASSERT_TRUE(expected->AllocateLike(d));
    ViewProgress* progress = ViewProgress::Make();
    VoxelSize voxel;
    source.GetVoxelSize(voxel.x, voxel.y, voxel.z);
    std::vector<std::byte> got(d.samples);
    std::vector<std::byte> want(d.samples);
    for (std::uint32_t view = 0; view < 3; ++view) {
        ASSERT_EQ(RenderProjectionView(block, *progress, &source, expected, voxel,
                                       source.GetChannelDisplayTable(), 0, view),
                  1);
        for (std::uint32_t y = 0; y < d.lines; ++y) {
            ASSERT_TRUE(image.ReadLine(0, 0, view, y, d.samples, SampleType::k8Bit, got.data()));
            ASSERT_TRUE(
                expected->ReadLine(0, 0, view, y, d.samples, SampleType::k8Bit, want.data()));
            ASSERT_EQ(got, want) << "view " << view << " line " << y;
        }
    }
    expected->Release();
    (void)progress->Release();
    const COleRecording* recording = RecordingOf(image.GetAcquisitionParameters().get());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->m_imagesNumberPlanes, 3);
    const std::string summary(recording->m_processingSummary.View());
    EXPECT_NE(summary.find(" -> Projection"), std::string::npos) << summary;
}

} // namespace
// The depth-coded image of a z-stack: a window of three colour channels, one plane with the
// scale bar below the image, each channel the renderer's own of the same stack, and its colours
// changing with the depth of the brightest plane.
TEST_F(ImageOperationWindows, DepthCodingOfAZStackOpensAColourWindowWhoseColoursFollowDepth) {
    CRecordingDocument* scanned = Scan(4);
    ASSERT_NE(scanned, nullptr);
    CImageContainer& source = *scanned->GetImageContainer();
    const ImageDimensions from = source.GetDimensions();
    ASSERT_EQ(from.planes, 4u);

    DepthCodingParameters block;
    block.ScaleBar = 1;
    block.SingleTimeIndex = 1;
    block.TimeIndex = 1;
    ImageOperationTarget target;
    target.SourceDocument = scanned;
    target.DestinationMode = 1;
    CRecordingDocument* result = Commands().RunDepthCoding(target, block);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, scanned);
    CRecordingWindowManager* windows = WindowsOf(*result);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->Frame(), nullptr);
    EXPECT_TRUE(windows->Frame()->Outer()->isVisible());
    ASSERT_TRUE(Eventually([&] { return !result->IsOperationRunning(); }));
    CImageContainer& image = *result->GetImageContainer();
    const ImageDimensions d = image.GetDimensions();
    EXPECT_EQ(d.channels, 3u);
    EXPECT_EQ(d.planes, 1u);
    EXPECT_GT(d.lines, from.lines) << "the scale bar below the image";

    auto* expected = new CImageContainer;
    ASSERT_TRUE(expected->AllocateLike(d));
    ViewProgress* progress = ViewProgress::Make();
    VoxelSize voxel;
    source.GetVoxelSize(voxel.x, voxel.y, voxel.z);
    ASSERT_EQ(RenderDepthCoding(block, *progress, expected, &source,
                                source.GetChannelDisplayTable(), voxel, 0, SharedTextRasteriser()),
              1);
    std::vector<std::uint8_t> got(d.samples), want(d.samples);
    std::vector<std::vector<std::uint8_t>> colours(3);
    for (std::uint32_t k = 0; k < 3; ++k)
        for (std::uint32_t y = 0; y < d.lines; ++y) {
            ASSERT_TRUE(image.ReadLine(k, 0, 0, y, d.samples, SampleType::k8Bit, got.data()));
            ASSERT_TRUE(expected->ReadLine(k, 0, 0, y, d.samples, SampleType::k8Bit, want.data()));
            ASSERT_EQ(got, want) << "channel " << k << " line " << y;
            if (y < from.lines)
                colours[k].insert(colours[k].end(), got.begin(), got.begin() + from.samples);
        }
    expected->Release();
    (void)progress->Release();
    // Pixels whose brightest plane differs differ in their mix of red and blue.
    bool reddish = false, bluish = false;
    for (std::size_t i = 0; i < colours[0].size(); ++i) {
        reddish = reddish || colours[0][i] > colours[2][i];
        bluish = bluish || colours[2][i] > colours[0][i];
    }
    EXPECT_TRUE(reddish && bluish);
    const COleRecording* recording = RecordingOf(image.GetAcquisitionParameters().get());
    ASSERT_NE(recording, nullptr);
    const std::string summary(recording->m_processingSummary.View());
    EXPECT_NE(summary.find(" -> Depth code"), std::string::npos) << summary;
}

} // namespace ostra
