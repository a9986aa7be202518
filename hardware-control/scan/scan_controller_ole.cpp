// The automation face of the scan controller (IScanController) and its creation at boot.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/scan/root_scan_services.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>

#include <limits>

namespace mavik {

namespace {
using platform::Variant;

// GetMaxSpeed without "ScannerX".
constexpr std::int32_t kSpeedsWithoutScanner = 10;

using family_detail::asShort;

// A region mask of one bit per pixel, rows padded to whole 32-bit words; empty when the
// VARIANT holds no byte array or fewer bytes than the rectangle needs.
bool maskFrom(const Variant& bitmask, std::int32_t width, std::int32_t height,
              std::vector<std::uint8_t>& mask) {
    // Negative sizes must go before the casts below, which would turn them into huge unsigned
    // numbers.
    if (width < 0 || height < 0)
        return false;
    // Computed in 64 bits so that large rectangles cannot overflow. A width of 33 needs two words
    // per row, so 10 rows take 2 * 4 * 10 = 80 bytes.
    const std::uint64_t needed =
        (static_cast<std::uint64_t>(width) + 31) / 32 * 4 * static_cast<std::uint64_t>(height);
    const platform::SafeArray* array = bitmask.array();
    // This holds for a rectangle without area as well: it needs 0 bytes, but the VARIANT must
    // still carry an array.
    if (!array)
        return false;
    const auto bytes = array->data<std::uint8_t>();
    if (bytes.size() < needed)
        return false;
    // Bytes beyond the needed ones are dropped, so the mask has exactly the size that the
    // rectangle calls for.
    mask.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(needed));
    return true;
}

// The read-back calibration is only stored; nothing goes to the hardware.
void setCalibration(CScanController& c, double grab::ReadBackCalibration::*field, double value) {
    // The store takes the four calibration values together, so the present ones are read, the one
    // selected by the member pointer is replaced, and the whole set is written back. The other
    // three keep their values.
    grab::ReadBackCalibration calibration = c.GrabStore().GetReadBackCalibration();
    calibration.*field = value;
    c.GrabStore().SetReadBackCalibration(calibration.offsetX, calibration.offsetY,
                                         calibration.factorX, calibration.factorY);
}

// Shared by SetRoi and SetBleachRoi; the flag bleach selects the target. The value of reduced
// reaches the store for the scan region alone.
bool setMask(CGrabBuffers& store, bool bleach, std::int32_t left, std::int32_t top,
             std::int32_t width, std::int32_t height, const Variant& bitmask, bool reduced) {
    // The rectangle's far edges must be representable.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The sums are made in 64 bits, since left = 2147483600 with a width of 100 would already
    // overflow 32 bits. Negative origins are allowed, negative sizes are not.
    if (width < 0 || height < 0 || std::int64_t{left} + width > kMax ||
        std::int64_t{top} + height > kMax)
        return false;
    const GrabRect rect{left, top, left + width, top + height};
    std::vector<std::uint8_t> mask;
    // An empty rectangle needs no bitmask and is passed on with an empty mask. Otherwise an
    // unusable bitmask leaves the store unchanged.
    if (!rect.empty() && !maskFrom(bitmask, width, height, mask))
        return false;
    return bleach ? store.SetBleachRoi(rect, std::move(mask))
                  : store.SetRoi(rect, std::move(mask), reduced);
}
} // namespace

platform::Status CScanController::Invoke(platform::DispId id, platform::InvokeKind kind,
                                         std::span<platform::Variant> args,
                                         platform::Variant* result) {
    // The record members come first in the interface, from RecordingSet to MarkerGet.
    const bool recordMember =
        id >= IScanController::RecordingSet.id && id <= IScanController::MarkerGet.id;
    // The test relies on the record members having consecutive ids. A new one must get an id
    // within this range, or it will run without the setup lock. Scan, grab and timing calls are
    // dispatched without taking the lock here.
    if (!recordMember)
        return CKyrObject::Invoke(id, kind, args, result);
    // Held until the dispatched call has returned, so one automation call reads or changes the
    // recording as a whole with respect to other holders of the setup mutex.
    const std::lock_guard lock(m_recording.SetupMutex());
    return CKyrObject::Invoke(id, kind, args, result);
}

// Binds the interface's members to the controller and the parts it exposes. The lambdas capture
// nothing and receive the controller as their first argument, so one map serves whichever instance
// is called. Truth values leave as shorts through asShort, and incoming shorts count as true when
// nonzero.
const platform::DispatchMap& CScanController::dispatchMap() {
    using C = CScanController;
    using I = IScanController;
    using platform::bind;
    // Built on the first call and kept for the life of the program; the language guarantees that
    // simultaneous first calls build it once.
    static const platform::DispatchMap map(
        "IScanController", kIScanControllerRows,
        {
            bind<I::RecordingSet>([](C& o, const Variant& v) { o.Recording().RecordingSet(v); }),
            bind<I::RecordingGet>([](C& o) { return o.Recording().RecordingGet(); }),
            bind<I::TrackAdd>([](C& o) { return o.Recording().TrackAdd(); }),
            bind<I::TrackDelete>(
                [](C& o, std::int32_t t) { return asShort(o.Recording().TrackDelete(t)); }),
            bind<I::TracksDeleteAll>([](C& o) { return asShort(o.Recording().TracksDeleteAll()); }),
            bind<I::TrackSet>([](C& o, std::int32_t t, const Variant& v) { o.TrackSet(t, v); }),
            bind<I::TrackGet>([](C& o, std::int32_t t) { return o.Recording().TrackGet(t); }),
            bind<I::IlluminationChannelAdd>([](C& o, std::int32_t t) {
                // A track index from a client may name no track, so the pointer is tested before
                // use here and in the channel members that follow.
                CScanTrack* track = o.Recording().Track(t);
                // An index of -1 tells the client that nothing was added, since 0 may be a valid
                // channel.
                return track ? track->IlluminationChannelAdd() : -1;
            }),
            bind<I::IlluminationChannelDelete>([](C& o, std::int32_t t, std::int32_t c) {
                // The null test comes first in the expression, so a missing track gives false
                // without a call on it.
                CScanTrack* track = o.Recording().Track(t);
                return asShort(track && track->IlluminationChannelDelete(c));
            }),
            bind<I::IlluminationChannelsDeleteAll>([](C& o, std::int32_t t) {
                CScanTrack* track = o.Recording().Track(t);
                if (track)
                    track->IlluminationChannelsDeleteAll();
                // The answer tells whether the track exists, not whether there was something to
                // delete: a track without channels also gives true.
                return asShort(track != nullptr);
            }),
            bind<I::IlluminationChannelSet>(
                [](C& o, std::int32_t t, std::int32_t c, const Variant& v) {
                    // A missing track is passed over silently, since this member has no result
                    // through which to tell the client.
                    if (CScanTrack* track = o.Recording().Track(t))
                        track->IlluminationChannelSet(c, v);
                }),
            bind<I::IlluminationChannelGet>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                // A missing track yields an empty VARIANT, which a client must check for before it
                // unpacks a record.
                return track ? track->IlluminationChannelGet(c) : Variant();
            }),
            bind<I::DetectionChannelAdd>([](C& o, std::int32_t t) {
                // Detection channels follow the same contract as illumination channels: -1 from
                // Add, false from the deletes and an empty VARIANT from Get when the track does
                // not exist.
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->DetectionChannelAdd() : -1;
            }),
            bind<I::DetectionChannelDelete>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return asShort(track && track->DetectionChannelDelete(c));
            }),
            bind<I::DetectionChannelsDeleteAll>([](C& o, std::int32_t t) {
                CScanTrack* track = o.Recording().Track(t);
                if (track)
                    track->DetectionChannelsDeleteAll();
                return asShort(track != nullptr);
            }),
            bind<I::DetectionChannelSet>([](C& o, std::int32_t t, std::int32_t c,
                                            const Variant& v) { o.DetectionChannelSet(t, c, v); }),
            bind<I::DetectionChannelGet>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->DetectionChannelGet(c) : Variant();
            }),
            bind<I::BeamSplitterAdd>([](C& o, std::int32_t t) {
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->BeamSplitterAdd() : -1;
            }),
            bind<I::BeamSplitterDelete>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return asShort(track && track->BeamSplitterDelete(c));
            }),
            bind<I::BeamSplittersDeleteAll>([](C& o, std::int32_t t) {
                CScanTrack* track = o.Recording().Track(t);
                if (track)
                    track->BeamSplittersDeleteAll();
                return asShort(track != nullptr);
            }),
            bind<I::BeamSplitterSet>([](C& o, std::int32_t t, std::int32_t c, const Variant& v) {
                // Like TrackSet, DetectionChannelSet, TimerSet and MarkerSet, this goes to the
                // controller's own method and not straight to the recording. Calling the track
                // here instead would bypass whatever the controller does along with the change.
                o.BeamSplitterSet(t, c, v);
            }),
            bind<I::BeamSplitterGet>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->BeamSplitterGet(c) : Variant();
            }),
            bind<I::DataChannelAdd>([](C& o, std::int32_t t) {
                // Data channels are reached through the track for reading and writing alike; the
                // controller itself takes no part in these members.
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->DataChannelAdd() : -1;
            }),
            bind<I::DataChannelDelete>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return asShort(track && track->DataChannelDelete(c));
            }),
            bind<I::DataChannelsDeleteAll>([](C& o, std::int32_t t) {
                CScanTrack* track = o.Recording().Track(t);
                if (track)
                    track->DataChannelsDeleteAll();
                return asShort(track != nullptr);
            }),
            bind<I::DataChannelSet>([](C& o, std::int32_t t, std::int32_t c, const Variant& v) {
                // The record goes directly into the track, unlike the detection channel and beam
                // splitter setters, which pass through the controller.
                if (CScanTrack* track = o.Recording().Track(t))
                    track->DataChannelSet(c, v);
            }),
            bind<I::DataChannelGet>([](C& o, std::int32_t t, std::int32_t c) {
                CScanTrack* track = o.Recording().Track(t);
                return track ? track->DataChannelGet(c) : Variant();
            }),
            bind<I::TimerAdd>([](C& o) { return o.Recording().TimerAdd(); }),
            bind<I::TimerDelete>(
                [](C& o, std::int32_t t) { return asShort(o.Recording().TimerDelete(t)); }),
            bind<I::TimersDeleteAll>([](C& o) { return asShort(o.Recording().TimersDeleteAll()); }),
            bind<I::TimerSet>([](C& o, std::int32_t t, const Variant& v) { o.TimerSet(t, v); }),
            bind<I::TimerGet>([](C& o, std::int32_t t) { return o.Recording().TimerGet(t); }),
            bind<I::MarkerAdd>([](C& o) { return o.Recording().MarkerAdd(); }),
            bind<I::MarkerDelete>(
                [](C& o, std::int32_t m) { return asShort(o.Recording().MarkerDelete(m)); }),
            bind<I::MarkersDeleteAll>(
                [](C& o) { return asShort(o.Recording().MarkersDeleteAll()); }),
            bind<I::MarkerSet>([](C& o, std::int32_t m, const Variant& v) { o.MarkerSet(m, v); }),
            bind<I::MarkerGet>([](C& o, std::int32_t m) { return o.Recording().MarkerGet(m); }),
            bind<I::GetScanfieldHeightZoom1>(
                [](C& o) { return o.Frame().GetScanfieldHeightZoom1(); }),
            bind<I::GetScanfieldWidthZoom1>(
                [](C& o) { return o.Frame().GetScanfieldWidthZoom1(); }),
            bind<I::GetMaxScanfieldHeight>([](C& o) { return o.Frame().GetMaxScanfieldHeight(); }),
            bind<I::GetMaxScanfieldWidth>([](C& o) { return o.Frame().GetMaxScanfieldWidth(); }),
            bind<I::CalculateSampleObservationTime>([](C& o, std::int32_t speed, std::int32_t t) {
                // Despite its name, this call also sets the scanner's line rate, and when no scan
                // runs it first sends the scan parameters. A client that merely wants a number
                // changes the hardware state.
                return o.Frame().CalculateSampleObservationTime(speed, t);
            }),
            bind<I::ScanSpeed>(
                [](C& o, double time, std::int32_t t) { return o.Frame().ScanSpeed(time, t); }),
            bind<I::ScanFieldYDACRange>([](C& o) { return o.Scanners().Timing().heightAmplitude; }),
            bind<I::ScanFieldXDACRange>([](C& o) { return o.Scanners().Timing().sampleAmplitude; }),
            bind<I::TotalTimePerFrame>([](C& o) { return o.Frame().TotalTimePerFrame(); }),
            bind<I::RebootDsp>([](C&) { return std::int16_t{0}; }),
            bind<I::Halt>([](C& o) { o.Halt(); }),
            bind<I::IsScanning>([](C& o) { return asShort(o.IsScanning()); }),
            bind<I::StartScan>(
                [](C& o, std::int32_t mode, std::int16_t continuous, std::int16_t series) {
                    // Both flags arrive as automation shorts, so the usual -1 and a plain 1 both
                    // mean true.
                    return asShort(o.StartScan(mode, continuous != 0, series != 0));
                }),
            bind<I::ReleaseGrabBuffers>([](C& o) { o.GrabStore().ReleaseGrabBuffers(); }),
            bind<I::SetGrabBuffer>([](C& o, std::int32_t bpp, std::int32_t s, std::int32_t l,
                                      std::int32_t p, std::int32_t v, std::int32_t channel,
                                      std::string name, std::int16_t disk) {
                // The sizes pass through in the interface's order; just the disk flag is
                // converted. Being neighbours of the same type, they could be swapped unnoticed.
                return asShort(
                    o.GrabStore().SetGrabBuffer(bpp, s, l, p, v, channel, name, disk != 0));
            }),
            bind<I::SetTimeStampBuffer>([](C& o, std::int32_t volumes, std::string name) {
                return asShort(o.GrabStore().SetTimeStampBuffer(volumes, name));
            }),
            bind<I::SetRoi>([](C& o, std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height, const Variant& mask, std::int16_t reduced) {
                // The false selects the scan region and not the bleach region. The result is false
                // when the rectangle cannot be represented or the bitmask is too short for it.
                return asShort(
                    setMask(o.GrabStore(), false, left, top, width, height, mask, reduced != 0));
            }),
            bind<I::GetTotalNumberBytesGrabbed>([](C& o, std::int32_t& low, std::int32_t& high) {
                // Starts at 0 so that both halves are defined even if the store reports failure.
                std::uint64_t bytes = 0;
                const bool valid = o.GrabStore().GetTotalNumberBytesGrabbed(bytes);
                // The interface has no 64-bit integer here, so the count is split. 5,000,000,000
                // bytes give high = 1 and low = 705,032,704. From 2^31 on, the low half shows as
                // negative, 3,000,000,000 as -1,294,967,296, so clients must read it as unsigned
                // before joining the halves.
                low = static_cast<std::int32_t>(bytes & 0xFFFFFFFFu);
                high = static_cast<std::int32_t>(bytes >> 32);
                return asShort(valid);
            }),
            bind<I::GetSystemLoad>([](C& o) {
                IScanProcessorRole* processor = o.m_devices.Processor();
                // Without a processor the load reads 0.0, as if it were idle. The two queue loads
                // below answer in the same way.
                return processor ? processor->_GetSystemLoad() : 0.0;
            }),
            bind<I::GetIQueueLoad>([](C& o) {
                IScanProcessorRole* processor = o.m_devices.Processor();
                return processor ? processor->_GetIQueueLoad() : 0.0;
            }),
            bind<I::GetOQueueLoad>([](C& o) {
                IScanProcessorRole* processor = o.m_devices.Processor();
                return processor ? processor->_GetOQueueLoad() : 0.0;
            }),
            bind<I::GetNumberEvents>([](C& o) { return o.GrabStore().GetNumberEvents(); }),
            bind<I::GetEvents>([](C& o, std::int32_t first, std::int32_t last) {
                return o.GrabStore().GetEvents(first, last);
            }),
            bind<I::EmptyMeanOfRoisList>([](C& o) { (void)o.GrabStore().EmptyMeanOfRoisList(); }),
            bind<I::AddRoiToMeanOfRoisList>([](C& o, std::int32_t left, std::int32_t top,
                                               std::int32_t width, std::int32_t height,
                                               const Variant& bitmask) {
                std::vector<std::uint8_t> mask;
                // maskFrom is called directly, so a byte array is required even for an empty
                // rectangle, where setMask would do without one. On failure the list stays as it
                // was.
                if (!maskFrom(bitmask, width, height, mask))
                    return std::int16_t{0};
                return asShort(
                    o.GrabStore().AddRoiToMeanOfRoisList(left, top, width, height, mask));
            }),
            bind<I::SetBleachRoi>([](C& o, std::int32_t left, std::int32_t top, std::int32_t width,
                                     std::int32_t height, const Variant& mask) {
                // The true selects the bleach region. That path does not use the reduced flag,
                // hence the constant false.
                return asShort(setMask(o.GrabStore(), true, left, top, width, height, mask, false));
            }),
            bind<I::Bleach>([](C& o, std::int32_t mode, std::int32_t order) {
                return asShort(o.Bleach(mode, order));
            }),
            bind<I::IsBleaching>([](C& o) { return asShort(o.IsBleaching()); }),
            bind<I::GetDspTime>([](C& o) { return o.TimeSeries().GetDspTime(); }),
            bind<I::StartAutoBC>([](C& o, std::int32_t /*mode*/, std::int32_t order) {
                // The mode remains in the signature because the interface passes it, but it has no
                // influence; the order alone is handed on.
                return asShort(o.AutoAdjustment().StartAutoBC(order));
            }),
            bind<I::MarkerActivatedInUi>(
                [](C& o, std::int32_t m) { o.TimeSeries().MarkerActivatedInUi(m); }),
            bind<I::ArePinholesAdjusted>([](C& o, std::int16_t& adjusted) {
                // The call has two results: the text is returned and the state comes back through
                // ok, which starts as true and is then copied to the client's output argument.
                bool ok = true;
                std::string text = o.ArePinholesAdjusted(ok);
                adjusted = asShort(ok);
                return text;
            }),
            bind<I::TimeIntervalActivatedInUi>(
                [](C& o, std::int32_t t) { o.TimeSeries().TimeIntervalActivatedInUi(t); }),
            bind<I::GetScanState>([](C& o) { return o.TimeSeries().GetScanState(); }),
            bind<I::SetScannerPositions>([](C& o, const Variant& positions, std::int32_t count) {
                return asShort(o.FreeLine().SetScannerPositions(positions, count));
            }),
            bind<I::GetScannerReadBackOffsetX>(
                [](C& o) { return o.GrabStore().GetReadBackCalibration().offsetX; }),
            bind<I::SetScannerReadBackOffsetX>(
                [](C& o, double v) { setCalibration(o, &grab::ReadBackCalibration::offsetX, v); }),
            bind<I::GetScannerReadBackOffsetY>(
                [](C& o) { return o.GrabStore().GetReadBackCalibration().offsetY; }),
            bind<I::SetScannerReadBackOffsetY>(
                [](C& o, double v) { setCalibration(o, &grab::ReadBackCalibration::offsetY, v); }),
            bind<I::GetScannerReadBackFactorX>(
                [](C& o) { return o.GrabStore().GetReadBackCalibration().factorX; }),
            bind<I::SetScannerReadBackFactorX>(
                [](C& o, double v) { setCalibration(o, &grab::ReadBackCalibration::factorX, v); }),
            bind<I::GetScannerReadBackFactorY>(
                [](C& o) { return o.GrabStore().GetReadBackCalibration().factorY; }),
            bind<I::SetScannerReadBackFactorY>(
                [](C& o, double v) { setCalibration(o, &grab::ReadBackCalibration::factorY, v); }),
            bind<I::GetPmtGainProzent>(
                [](C& o, std::int32_t ch) { return o.AutoAdjustment().GetPmtGainProzent(ch); }),
            bind<I::SetPmtGainProzent>([](C& o, double v, std::int32_t ch) {
                // The value comes before the channel number, as in the interface; the getter takes
                // the channel alone.
                o.AutoAdjustment().SetPmtGainProzent(v, ch);
            }),
            bind<I::GetAutoBcThresholdHigh>([](C& o, std::int32_t ch) {
                return o.AutoAdjustment().GetAutoBcThresholdHigh(ch);
            }),
            bind<I::SetAutoBcThresholdHigh>([](C& o, double v, std::int32_t ch) {
                o.AutoAdjustment().SetAutoBcThresholdHigh(v, ch);
            }),
            bind<I::GetOnlyHVAutoBc>(
                [](C& o) { return asShort(o.AutoAdjustment().GetOnlyHVAutoBc()); }),
            bind<I::SetOnlyHVAutoBc>(
                [](C& o, std::int16_t v) { o.AutoAdjustment().SetOnlyHVAutoBc(v); }),
            bind<I::Finish>([](C& o) { o.Finish(); }),
            bind<I::SetRoiLines>([](C& o, std::int32_t lines) { o.Frame().SetRoiLines(lines); }),
            bind<I::UseIntervalInstedOfDelay>([](C& o, std::int16_t interval) {
                o.TimeSeries().UseIntervalInstedOfDelay(interval != 0);
            }),
            bind<I::SendTriggerOut>(
                [](C& o, std::int32_t index) { o.TimeSeries().SendTriggerOut(index); }),
            bind<I::EnableTriggerInEvent>([](C& o, std::int32_t index, std::int16_t enable) {
                o.TimeSeries().EnableTriggerInEvent(index, enable != 0);
            }),
            bind<I::AutoDdsCorrection>(
                [](C& o) { return asShort(o.AutoAdjustment().AutoDdsCorrection()); }),
            bind<I::GetNoodleLength>([](C& o) { return o.GrabStore().GetNoodleLength(); }),
            bind<I::GetReadBackState>([](C& o) { return o.FreeLine().GetReadBackState(); }),
            bind<I::StartReadBack>([](C& o, std::int32_t average, std::int16_t continuous) {
                // The averaging must be accepted before the scan starts: && stops at a refused
                // average, and the client gets false with no scan begun. The scan itself is an
                // ordinary StartScan in the ReadBackVector mode, not part of a series.
                return asShort(
                    o.FreeLine().SetReadBackAveraging(average) &&
                    o.StartScan(ScanModeField(ScanMode::ReadBackVector), continuous != 0, false));
            }),
            bind<I::GetReadBackVector>(
                [](C& o, std::int32_t& count) { return o.GrabStore().GetReadBackVector(count); }),
            bind<I::GetSamplesPerLineIncludingDeads>(
                [](C& o) { return o.Frame().GetSamplesPerLineIncludingDeads(); }),
            bind<I::SetSecondaryGrabBuffer>(
                [](C& o, std::int32_t bpp, std::int32_t s, std::int32_t l, std::int32_t p,
                   std::int32_t v, std::int32_t channel, std::string name, std::int16_t disk) {
                    return asShort(o.GrabStore().SetSecondaryGrabBuffer(bpp, s, l, p, v, channel,
                                                                        name, disk != 0));
                }),
            bind<I::GetSpecialScanMode>([](C& o) { return o.GetSpecialScanMode(); }),
            bind<I::GetScanMode>([](C& o) { return o.GetScanMode(); }),
            bind<I::GetCurrentAbsolutePositon>([](C& o, double& x, double& y, double& z) {
                // The three coordinates are output arguments filled by the services; the returned
                // short tells whether the position could be obtained.
                return asShort(o.m_services->CorrelationPosition(x, y, z));
            }),
            bind<I::GetMaxSpeed>([](C& o) {
                IScannerRole* x = o.m_devices.Scanner("ScannerX");
                // The number of speed steps of the X scanner. Without it a fixed count is given,
                // so that a client can still offer a range of speeds.
                return x ? x->GetSpeedCount() : kSpeedsWithoutScanner;
            }),
        });
    return map;
}

namespace {

// The parts the program's controller owns, built before the controller that refers to them.
struct ScanControllerParts {
    // The controller holds references to these three objects, so they must outlive it. Collecting
    // them in one struct lets them be built first and then moved into the controller as a base.
    std::unique_ptr<RootDeviceDirectory> devices;
    std::unique_ptr<RootScanSetupServices> setup;
    std::unique_ptr<RootScanControllerServices> services;
};

// The order of the bases matters. Bases are constructed in the order of declaration and destroyed
// in reverse, so the parts exist before CScanController receives references to them and are
// released after it is gone. Making them ordinary members would reverse this, because members are
// built after the bases.
class CHardwareScanController final : private ScanControllerParts, public CScanController {
public:
    // The dereferenced names are the members of the base, which has already taken over the
    // pointers; the argument itself is empty by then. Moving the pointers leaves the objects where
    // they are, so references to them stay valid.
    explicit CHardwareScanController(ScanControllerParts parts)
        : ScanControllerParts(std::move(parts)), CScanController(*devices, *setup, *services) {}
    // Detach must run in this destructor's body: at that point the CScanController base and the
    // parts it uses are both still complete.
    ~CHardwareScanController() override { Detach(); }
};

} // namespace

platform::ComPtr<CKyrObject> CreateScanController() {
    // The controller reports and fires through the root as "ScanController".
    ScanControllerParts parts;
    // The services need a way to reach a controller that does not exist yet. They share this cell,
    // which stays null during construction and is filled once the controller has been made.
    auto controllerRunning = std::make_shared<CKyrObject*>(nullptr);
    parts.devices = std::make_unique<RootDeviceDirectory>();
    parts.setup = std::make_unique<RootScanSetupServices>();
    parts.services = std::make_unique<RootScanControllerServices>(
        [controllerRunning](const std::string& text) {
            // Errors raised while the controller is being built find the cell empty and go to the
            // root without a source object; later ones go through the controller. With neither
            // present the text is dropped.
            if (CKyrObject* owner = *controllerRunning)
                owner->ReportError(text);
            else if (IKyrRoot* root = CurrentRoot())
                root->ReportError(text, nullptr);
        },
        [](std::int32_t code, std::int32_t value, const platform::Variant& data) {
            // The root is looked up at each event and not stored, so an event fired while there is
            // no root is discarded.
            if (IKyrRoot* root = CurrentRoot())
                (void)root->FireEvent(code, "ScanController", value, data);
        });
    // The parts are moved into the new object, and parts is not to be used from here on. The cell
    // is set right after this and holds a plain pointer: a counted one would form a cycle, since
    // the controller owns the services that hold the cell.
    auto controller = platform::makeCom<CHardwareScanController>(std::move(parts));
    *controllerRunning = controller.get();
    return controller;
}

} // namespace mavik
