// The scan, bleach, time-series, region and selection members of the root.
#include <automation/object-model/root/kyr_scan_members.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/root/auto_bc_scan.h>
#include <automation/object-model/root/kyr.h>

#include <data-server/interface/iostra_interface.h>

namespace kyr7vba {

namespace {

using I = IKyr7;
using O = ostra::IOstra;
using R = RecordedAs;
using D = ForwardedResult;

// MayForward tests these two marks after it has found the server bound: first the login, then
// CheckTracksForScan. A row with kNeedsLogin alone skips the track check.
constexpr unsigned kScan = kNeedsLogin | kNeedsScanCheck;
constexpr std::int32_t kScanStopWaitSeconds = 8;

// Each row names the root's member, the server's member it calls, the server's setter, the
// recorded form, the marks and the kind of result. A PropertyAssignment row must name a setter,
// because the put handler of ForwardedRootEntry dereferences it; SelectedHorizontalLineX has none
// and is therefore recorded as Nothing, which gives it no put handler. Rows with kRecordsScanWait
// queue a wait line behind the recorded start. StartScanMeanOfRois turns an automation error of
// the server into an empty answer instead of throwing it.
const RootForwardingRow kScanForwardingRows[] = {
    {&I::StartScan, &O::StartScan, nullptr, R::ObjectAssignment, kScan | kRecordsScanWait,
     D::RecordingDoc},
    {&I::StartContinuousScan, &O::StartContinuousScan, nullptr, R::ObjectAssignment, kScan,
     D::RecordingDoc},
    {&I::StartFastScan, &O::StartFastScan, nullptr, R::ObjectAssignment, kScan, D::RecordingDoc},
    {&I::StartInvisibleScan, &O::StartInvisibleScan, nullptr, R::ObjectAssignment, kScan,
     D::RecordingDoc},
    {&I::StartInvisibleContinuousScan, &O::StartInvisibleContinuousScan, nullptr,
     R::ObjectAssignment, kScan, D::RecordingDoc},
    {&I::StartScanMeanOfRois, &O::StartScanMeanOfRois, nullptr, R::ObjectAssignment,
     kScan | kNullOnServerError, D::RecordingDoc},
    {&I::ScanFrameAndSelectHorizontal, &O::ScanPlaneAndSelectHorizontal, nullptr,
     R::ObjectAssignment, kScan | kRecordsScanWait, D::RecordingDoc},
    {&I::ScanVerticalFrameAndSelectRange, &O::ScanVerticalPlaneAndSelectRange, nullptr,
     R::ObjectAssignment, kScan | kRecordsScanWait, D::RecordingDoc, ", "},
    {&I::HorizontalSelectLine, &O::HorizontalSelectLine, nullptr, R::ObjectAssignment, kNeedsLogin,
     D::RecordingDoc},
    {&I::NewScanWindow, &O::NewScanWindow, nullptr, R::ObjectAssignment, kNeedsLogin,
     D::RecordingDoc},
    {&I::NewRecordingWithCurrentBandC, &O::NewRecordingWithCurrentBandC, nullptr,
     R::ObjectAssignment, kNeedsLogin, D::RecordingDoc},
    {&I::GetLastScanDestination, &O::GetLastScanDestination, nullptr, R::Nothing, kNoMarks,
     D::RecordingDoc},
    {&I::Bleach, &O::Bleach, nullptr, R::MethodCall, kNeedsLogin},
    {&I::SetMarker, &O::SetMarker, nullptr, R::MethodCall, kNeedsLogin},
    {&I::SelectedUpperPosition, &O::GetSelectedUpperPosition, &O::SetSelectedUpperPosition,
     R::PropertyAssignment, kNeedsLogin},
    {&I::SelectedLowerPosition, &O::GetSelectedLowerPosition, &O::SetSelectedLowerPosition,
     R::PropertyAssignment, kNeedsLogin},
    {&I::SelectedCurrentPosition, &O::GetSelectedCurrentPosition, &O::SetSelectedCurrentPosition,
     R::PropertyAssignment, kNeedsLogin},
    {&I::SelectedHorizontalLineX, &O::GetSelectedHorizontalLineX, nullptr, R::Nothing, kNeedsLogin},
    {&I::SelectedHorizontalLineY, &O::GetSelectedHorizontalLineY, nullptr, R::Nothing, kNeedsLogin},
    {&I::DefineRoisModlessDialog, &O::DefineRoisModlessDialog, nullptr, R::MethodCall, kNoMarks},
    {&I::UpdateRoiDialog, &O::UpdateRoiDialog, nullptr, R::Nothing, kNoMarks},
    {&I::IsValidRoi, &O::IsValidRoi, nullptr, R::Nothing, kNeedsLogin},
    {&I::IsValidBleachRoi, &O::IsValidBleachRoi, nullptr, R::Nothing, kNeedsLogin},
    {&I::RoiList, &O::RoiList, nullptr, R::Nothing, kNoMarks, D::VectorOverlay},
    {&I::ShowStatusDialog, &O::ShowStatusDialog, nullptr, R::MethodCall, kNeedsLogin},
    {&I::IsStatusDialogVisible, &O::IsStatusDialogVisible, nullptr, R::Nothing, kNeedsLogin},
};

// The handwritten entries below bypass ForwardedRootEntry, so they report their own statements
// through here. The macro object must exist, as it is dereferenced even when nothing is being
// recorded.
void Record(CKyr& self, const platform::MemberInfo& member, RecordedAs form,
            std::span<const platform::Variant> args = {}) {
    RecordRootStatement(*self.Links()->GetMacro(), member, form, args);
}

} // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const RootForwardingRow> ScanForwardingRows() {
    return kScanForwardingRows;
}

// The result of the wait is dropped, so a return does not tell the caller whether the scan ended
// or the time ran out.
void StopScan(CKyrLinks& links) {
    (void)WaitForScanEnd(links.hardwareLink.m_scanControl, 1, kScanStopWaitSeconds,
                         links.WaitClock());
}

void PauseTimeSeries(CKyrLinks& links) {
    COstraTrack track;
    // The track stays unattached when the server has no track of order 0, so the interval may be
    // applied only after a successful bind.
    if (BindTrackOfOrder(links, 0, track))
        track.ApplyTimeBetweenStacks(kPausedTimeBetweenStacks);
    // Set even when no track was bound: the flag holds the pause state of the root, not that of a
    // track.
    links.timeSeriesPaused = true;
}

void ResumeTimeSeries(CKyrLinks& links, double newIntervalTime) {
    // The flag is cleared before the interval is applied, whereas pausing raises it after the mark
    // is applied. Keep this order: ApplyTimeBetweenStacks then runs with the flag down here.
    links.timeSeriesPaused = false;
    COstraTrack track;
    if (BindTrackOfOrder(links, 0, track))
        track.ApplyTimeBetweenStacks(newIntervalTime);
}

std::vector<platform::DispatchEntry> ScanMemberEntries() {
    using platform::bind;
    std::vector<platform::DispatchEntry> entries;
    // ForwardedRootEntry copies the row into its handlers; the members with steps of their own
    // follow the table's entries.
    for (const RootForwardingRow& row : kScanForwardingRows)
        entries.push_back(ForwardedRootEntry(row));
    // The statement is recorded before the wait starts, so it is in the macro however the wait
    // ends.
    entries.push_back(bind<I::StopScan>([](CKyr& self) {
        Record(self, I::StopScan, R::MethodCall);
        StopScan(*self.Links());
    }));
    entries.push_back(bind<I::StartAutoBC>([](CKyr& self, std::int32_t multiplexOrder) {
        const platform::Variant order(multiplexOrder);
        // The braces form a span of one element over the local variant without copying it, so the
        // variant has to live until Record returns.
        Record(self, I::StartAutoBC, R::ObjectAssignment, {&order, 1});
        return StartAutoBC(*self.Links(), multiplexOrder);
    }));
    // The server answers with a number, and any value other than 0 becomes true.
    entries.push_back(bind<I::DefineBleachRoisModlessDialog>([](CKyr& self) {
        Record(self, I::DefineBleachRoisModlessDialog, R::MethodCall);
        CKyrLinks& links = *self.Links();
        // The dialog always opens on the first track.
        return links.dataServer.Ostra().Call<O::DefineBleachRoisModlessDialog>(0) != 0;
    }));
    // Neither pausing nor resuming is recorded, unlike the entries above.
    entries.push_back(bind<I::PauseTimeSeries>([](CKyr& self) { PauseTimeSeries(*self.Links()); }));
    entries.push_back(bind<I::ResumeTimeSeries>(
        [](CKyr& self, double interval) { ResumeTimeSeries(*self.Links(), interval); }));
    // Answered from the root's flag without a call to the server.
    entries.push_back(
        bind<I::GetIsTimeSeriesPause>([](CKyr& self) { return self.Links()->timeSeriesPaused; }));
    return entries;
}

} // namespace kyr7vba
