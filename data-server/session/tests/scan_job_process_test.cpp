// Scans from a client to a filled recording, with the data server in this process and a real
// mavik on the offline instrument in its own: the scan job chooses and sizes the document, the
// hardware fills its image memory, the monitor follows, and the scan-end event concludes it.
#include <data-server/session/tests/scan_job_process_fixture.h>

#include <hardware-control/interface/laser_interface.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra {
namespace {

using platform::Variant;
using test_support::Put;
using test_support::ScanJobProcessTest;

// A job whose monitor thread cannot start: the failure comes after the hardware started.
class JobWithoutMonitor : public CScanJob {
public:
    using CScanJob::CScanJob;

protected:
    // Start has to undo what it did so far: halt the running hardware and close the document it
    // made.
    bool StartMonitor(CScanMonitorJob&) override { return false; }
};

// The second channel of the simulated image is a vertical ramp: line y holds y / 2.
void ExpectRampLine(CRecordingDocument& document, std::int32_t line) {
    // Works for frames 512 samples wide. A failed ASSERT in here leaves the helper, not the test
    // that called it.
    std::int32_t samples = 0;
    std::int32_t bytes = 1;
    Variant values;
    ASSERT_TRUE(document.GetScanLine(1, 0, 0, line, &samples, &bytes, values));
    ASSERT_EQ(samples, 512);
    const auto data = values.array()->data<std::uint8_t>();
    EXPECT_TRUE(
        std::all_of(data.begin(), data.end(), [line](std::uint8_t v) { return v == line / 2; }));
}

TEST_F(ScanJobProcessTest, ASingleScanFillsADocumentThatTheNextScanReuses) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));

    // No document is offered, so the job makes one.
    CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), "Unnamed0 *");
    EXPECT_EQ(document->GetWindowManager().GetCurrentWindowType(), RecordingWindowType::kXy);
    // Both numbers are totals since the fixture was set up, not per scan; the second scan below
    // therefore waits for 2 and 2.
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    ExpectRampLine(*document, 300);
    const ImageDimensions d = document->GetImageContainer()->GetDimensions();
    EXPECT_EQ(d.channels, 2u);
    EXPECT_EQ(d.stacks, 1u) << "a whole plane keeps its one time point";
    // Two channels of one byte per sample.
    EXPECT_EQ(m_recording->GetTotalNumberBytesGrabbed(), 2u * 512 * 512);

    CRecordingDocument* again = NewJob().Start(document, m_recording.get(), true);
    EXPECT_EQ(again, document) << "an idle document of the session takes the next scan";
    ASSERT_TRUE(WaitForScanEnd(2, 2));
    // The last line of the frame, so the second scan is seen to reach the end of the image.
    ExpectRampLine(*document, 511);
    EXPECT_EQ(m_session->documents.size(), 1u);
}

TEST_F(ScanJobProcessTest, AContinuousScanRunsUntilHaltedAndRecordsMarkers) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 128, 128));
    ASSERT_TRUE(m_recording->GetMarkers()->AddNewUnbound());
    // Markers and set-up go to the hardware before the scan starts.
    ASSERT_TRUE(m_recording->SendAllToHardwareFull());

    CScanJob& job = NewJob();
    CRecordingDocument* document = job.StartContinuous(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    const std::uint64_t plane = 2u * 128 * 128;
    // The count of bytes rises past three planes of 32768 bytes each, which a single scan would
    // not reach.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return m_recording->GetTotalNumberBytesGrabbed() > 3 * plane; }, kServerWaitMs))
        << "it scans on past the end of its plane";
    EXPECT_TRUE(m_recording->IsHardwareScanning());
    EXPECT_EQ(NewJob().Start(nullptr, m_recording.get(), true), nullptr) << "a scan while scanning";

    // The refused job became the most recent one when it was made. The scan-end event goes to the
    // most recent job, so the running one must be put back or its end would not be concluded.
    m_current = &job;
    // A zoom changed while scanning reaches the document, which redraws with it.
    Put(m_recording.get(), "ZoomX", Variant(2.0));
    // The job copies the changed set-up to the document it is scanning into, which the next line
    // compares.
    ASSERT_TRUE(job.ApplySetupChange(*m_recording));
    EXPECT_EQ(document->GetAcquisitionParameters()->m_zoomX, m_recording->m_zoomX);
    ASSERT_TRUE(job.RecordMarker(*m_recording, 0));
    EXPECT_EQ(document->GetImageContainer()->GetTimeStamps().GetEventCount(), 1);

    // A continuous scan has no end of its own; without the halt the wait would run into its time
    // limit.
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    EXPECT_FALSE(job.RecordMarker(*m_recording, 0)) << "no marker once the scan ended";
}

TEST_F(ScanJobProcessTest, ATimeSeriesStoppedDuringATimePointKeepsTheWholeOnesBefore) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    // The automation true, -1. The stack count below takes effect with the time series switched
    // on, which the check after it confirms.
    Put(m_recording.get(), "TimeSeries", Variant(std::int16_t{-1}));
    Put(m_recording.get(), "StacksPerRecord", Variant(10));
    ASSERT_EQ(m_recording->GetEffectiveStacksPerRecord(), 10);

    CScanJob& job = NewJob();
    CRecordingDocument* document = job.Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    const std::uint64_t timePoint = 2u * 512 * 512;
    // More than four whole time points of 524288 bytes, so the fifth, number 4 counted from zero,
    // has begun when the halt is sent.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return m_recording->GetTotalNumberBytesGrabbed() > 4 * timePoint; }, kServerWaitMs));
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    // Read after the scan has ended, when the count no longer rises.
    const std::uint64_t grabbed = m_recording->GetTotalNumberBytesGrabbed();
    // Whole time points by integer division. A halt that took effect only after the next one was
    // complete would give 5 and stop the test here.
    ASSERT_EQ(grabbed / timePoint, 4u) << "stopped during time point 4";
    // The time point that was begun is dropped from the size, so the document shows no partly
    // filled image.
    EXPECT_EQ(document->GetImageContainer()->GetDimensions().stacks, 4u);
}

// Five planes become 2 x 5 - 1 = 9, spaced as before. The eight gaps instead of four add 4 x 2.0 =
// 8 to the height, and half of that, 4.0, goes onto the position of the first sample.
TEST_F(ScanJobProcessTest, AVerticalRangeScanCoversTheRangeOnBothSidesAndRestoresIt) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 128, 128));
    Put(m_recording.get(), "PlanesPerVolume", Variant(5));
    Put(m_recording.get(), "PlaneSpacing", Variant(2.0));
    Put(m_recording.get(), "Sample0Z", Variant(10.0));
    // Taken from the recording after the put, so the comparisons hold for whatever value it keeps.
    const double sample0Z = m_recording->m_sample0Z;
    ASSERT_EQ(m_recording->m_planeSpacing, 2.0);

    // The document's copy of the set-up as scanned; its end brings the copy up to date with the
    // restored set-up, and may come while the entry still runs.
    std::int32_t scannedPlanes = 0;
    double scannedSample0Z = 0.0;
    bool scannedZScan = false;
    // Called from the session commands just before the job is told of the end, while the
    // document's copy still shows the set-up that was scanned.
    m_beforeScanEnd = [&] {
        // Keeps the first look: once the planes are known, a later scan-control event does not
        // overwrite them with restored values.
        if (m_session->documents.size() != 1 || scannedPlanes != 0)
            return;
        COleRecording* scanned = m_session->documents[0]->GetAcquisitionParameters();
        scannedPlanes = scanned->m_planesPerVolume;
        scannedSample0Z = scanned->m_sample0Z;
        scannedZScan = scanned->IsScanMode("ZScan");
    };
    CRecordingDocument* document =
        NewJob().StartVerticalPlaneAndSelectRange(nullptr, m_recording.get());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetWindowManager().GetCurrentWindowType(),
              RecordingWindowType::kSelectRange);
    EXPECT_EQ(m_session->selectionDocument, document);
    // The set-up is already restored when the call returns, even if the scan is still running.
    EXPECT_EQ(m_recording->m_planesPerVolume, 5);
    EXPECT_EQ(m_recording->m_sample0Z, sample0Z);
    EXPECT_TRUE(m_recording->IsScanMode("Plane"));
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    // The values the hook noted; the document's own copy can no longer be asked, as it follows the
    // restored set-up by now.
    EXPECT_EQ(scannedPlanes, 9);
    EXPECT_DOUBLE_EQ(scannedSample0Z, sample0Z + 4.0);
    EXPECT_TRUE(scannedZScan);
    EXPECT_EQ(document->GetImageContainer()->GetDimensions().planes, 9u);
    EXPECT_EQ(m_recording->m_planesPerVolume, 5) << "the set-up stays restored after the end";
    EXPECT_EQ(m_recording->m_sample0Z, sample0Z);
}

TEST_F(ScanJobProcessTest, SelectLineAndFastScansScanAPlaneAndRestoreTheSetUp) {
    // The set-up starts as a stack with a time series, both of which these scans have to switch
    // off for themselves and bring back.
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 128, 128));
    Put(m_recording.get(), "TimeSeries", Variant(std::int16_t{-1}));

    CRecordingDocument* selection = NewJob().StartPlaneAndSelectLine(nullptr, m_recording.get());
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->GetWindowManager().GetCurrentWindowType(),
              RecordingWindowType::kSelectLine);
    EXPECT_EQ(m_session->selectionDocument, selection);
    // Looked at before the wait, because the end of the scan brings this copy up to date with the
    // restored set-up.
    EXPECT_TRUE(selection->GetAcquisitionParameters()->IsScanMode("Plane"));
    EXPECT_EQ(selection->GetAcquisitionParameters()->m_timeSeries, 0);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    EXPECT_TRUE(m_recording->IsScanMode("Stack"));
    EXPECT_NE(m_recording->m_timeSeries, 0);

    // The document that showed the line selection is offered again, and the selection has to be
    // withdrawn with it.
    CRecordingDocument* fast = NewJob().StartFastScan(selection, m_recording.get());
    ASSERT_TRUE(fast);
    EXPECT_EQ(m_session->selectionDocument, nullptr) << "a fast scan offers no selection";
    EXPECT_TRUE(m_recording->IsScanMode("Stack"));
    // More than two planes of 32768 bytes, although the set-up itself is not continuous.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return m_recording->GetTotalNumberBytesGrabbed() > 2u * 2 * 128 * 128; },
        kServerWaitMs))
        << "a fast scan goes on until halted";
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(2, 2));
}

TEST_F(ScanJobProcessTest, StackAndLineScansFillTheirContainers) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 128, 128));
    Put(m_recording.get(), "PlanesPerVolume", Variant(3));
    CRecordingDocument* stack = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(stack);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    const ImageDimensions volume = stack->GetImageContainer()->GetDimensions();
    EXPECT_EQ(volume.planes, 3u);
    // Two channels and three planes of 128 x 128 samples, one byte each.
    EXPECT_EQ(m_recording->GetTotalNumberBytesGrabbed(), 2u * 128 * 128 * 3);

    Put(m_recording.get(), "ScanMode", Variant("Line"));
    CRecordingDocument* line = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(line);
    EXPECT_NE(line, stack) << "no document was offered";
    ASSERT_TRUE(WaitForScanEnd(2, 2));
    const ImageDimensions lines = line->GetImageContainer()->GetDimensions();
    EXPECT_EQ(lines.planes, 1u);
    // The job chooses how many lines the image gets, so the bytes are compared with the
    // container's sizes and not with fixed numbers.
    EXPECT_EQ(m_recording->GetTotalNumberBytesGrabbed(),
              std::uint64_t{lines.samples} * lines.lines * lines.channels);
    EXPECT_EQ(line->GetImageContainer()->m_scanType, 2);
}

TEST_F(ScanJobProcessTest, AScanWithoutALaserLineIsMarkedDarkUntilOneLightsItsTrack) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 64, 64));
    auto track = m_recording->FindTrackByMultiplexOrder(1);
    ASSERT_TRUE(track);
    auto line = platform::comCast<COleIlluminationChannel>(
        track->GetIlluminationChannelsCollection()->AddNew());
    ASSERT_TRUE(line);
    Put(line.get(), "Wavelength", Variant(488.0));
    Put(line.get(), "Power", Variant(10.0));
    Put(line.get(), "Acquire", Variant(std::int16_t{0}));
    // Sent after the line has all its values, so the hardware knows the line as it is, not ticked.
    ASSERT_TRUE(m_recording->SendAllToHardwareFull());
    EXPECT_TRUE(m_recording->GetExcitationWavelengths().empty()) << "a line not ticked";

    CRecordingDocument* document = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(document);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    // The scan runs and ends normally without light; the image is just marked with the reason.
    EXPECT_EQ(document->GetImageContainer()->m_darkScan, DarkScan::NoLineTicked);

    // Ticked, the line is switched with the track, and the offline instrument's laser with it.
    Put(line.get(), "Acquire", Variant(std::int16_t{-1}));
    // The tick has to reach the hardware before the next scan starts, or that scan would be dark
    // as well.
    ASSERT_TRUE(m_recording->SendAllToHardwareFull());
    EXPECT_EQ(m_recording->GetExcitationWavelengths(), std::vector<std::int32_t>{488});
    // The same document is used again, so its mark from the dark scan has to be replaced by the
    // new result.
    ASSERT_EQ(NewJob().Start(document, m_recording.get(), true), document);
    ASSERT_TRUE(WaitForScanEnd(2, 2));
    EXPECT_EQ(m_recording->GetExcitation(), COleRecording::Excitation::On);
    EXPECT_EQ(document->GetImageContainer()->m_darkScan, DarkScan::No);

    // Its laser switched off, as in the laser window: the line is ticked, no light comes.
    auto object = [](const Variant& v) { return v.toDispatch().valueOr(nullptr); };
    // Walks the mavik document by member names down to the laser of the line's wavelength, past
    // the recording, which is not told of the change.
    const auto hardware = object(platform::callByName(m_document, "pHardwareObjects").valueOr({}));
    const auto lines = object(platform::callByName(hardware, "pLaserLines").valueOr({}));
    const auto laser = object(platform::callByName(lines, "pFindLaser", 488).valueOr({}));
    ASSERT_TRUE(laser);
    ASSERT_TRUE(platform::putProperty(laser, mavik::ILaser::lState.id, std::int32_t{0}));
    // The recording answers by the laser's present state: the line is still ticked, yet the result
    // changes without anything being sent.
    EXPECT_EQ(m_recording->GetExcitation(), COleRecording::Excitation::LasersOff);

    m_recording->UnbindFromHardware();
    // Without the hardware the lasers cannot be asked, which is kept apart from knowing that they
    // are off.
    EXPECT_EQ(m_recording->GetExcitation(), COleRecording::Excitation::Unknown);
}

TEST_F(ScanJobProcessTest, AFailureAfterTheHardwareStartedHaltsTheScan) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    // Fifty time points make the scan long enough that a halted one can be told from a finished
    // one.
    Put(m_recording.get(), "StacksPerRecord", Variant(50));
    Put(m_recording.get(), "TimeSeries", Variant(std::int16_t{-1}));

    // The monitor's failure comes back as no document, the same answer as for a scan that was
    // refused at the start.
    EXPECT_EQ(NewJob<JobWithoutMonitor>().Start(nullptr, m_recording.get(), true), nullptr);
    EXPECT_EQ(m_session->documents.size(), 0u) << "the document made for the scan is closed";
    constexpr std::int64_t kHaltWaitMs = 10000; // the whole series would take longer
    // Polls while pumping the queue, since the hardware may still be scanning when the failed
    // start returns.
    EXPECT_TRUE(platform::uiQueue().runUntil([&] { return !m_recording->IsHardwareScanning(); },
                                             kHaltWaitMs));
    // The whole series would have brought 50 x 524288 bytes; standing still alone would not prove
    // the halt.
    EXPECT_LT(m_recording->GetTotalNumberBytesGrabbed(), 50u * 2 * 512 * 512)
        << "the scan was halted, not left to finish";
}

} // namespace
} // namespace ostra
