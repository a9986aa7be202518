// The recording's operations around a scan: the regions, the mean-of-regions list and the bleach
// region set up on the scan controller, the start itself, the grab buffers and the pass-through
// calls, and the frame fitted to the regions.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/ui_message_pause.h>
#include <data-server/hardware/mavik_walks.h>

#include <hardware-control/interface/scan_line_timing.h>

namespace ostra {

namespace {

// Each of these words combines the box style, the error category and the text's string id, so that
// ReportError needs one argument besides the values for the text.
constexpr ErrorCodeWord kNoAccessToHardware =
    ErrorCode::kBoxOk | ErrorCode::kHardwareAccess | StringId::kNoAccessToHardware;
constexpr ErrorCodeWord kLowOnMemory =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kLowOnMemory;
constexpr ErrorCodeWord kPixelTimeTooShort =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kPixelTimeTooShortForLine;
constexpr ErrorCodeWord kHardwareRefusedScan =
    ErrorCode::kBoxOk | ErrorCode::kHardwareAccess | StringId::kHardwareRefusedScan;

// Asks a yes/no question of the string table; true for yes.
bool AskYesNo(std::uint32_t stringId) {
    return ReportError(ErrorCode::kBoxYesNo | ErrorCode::kUserInput | stringId) == platform::IDYES;
}

void ShowMessage(std::uint32_t stringId) {
    (void)ReportError(ErrorCode::kBoxOk | ErrorCode::kUserInput | stringId);
}

// Automation's VARIANT_BOOL has all bits set for true, hence -1 and not 1.
std::int16_t RecordingScanStartAsVariantBool(bool value) {
    return static_cast<std::int16_t>(value ? -1 : 0);
}

// A mask as the scan controller takes it: a byte array; false when it cannot be made.
bool MaskVariant(const std::vector<std::byte>& bits, platform::Variant& out) {
    // An empty vector may have a null data pointer, which ScanRecordToVariant refuses. Callers
    // therefore skip this call for an empty mask or put a byte into it first.
    return ScanRecordToVariant(&out, bits.data(), bits.size());
}

} // namespace

std::int32_t COleRecording::GetScanModeNumber() {
    CTreeLock lock(GetTreeLockTarget());
    const ScanModeCode mode = ScanModeNumber(m_scanMode.View());
    // The noodle number is used only when the option is on and the mode has such a variant. "Line"
    // then gives 7, while "Plane" has 0 in that place and keeps its ordinary number.
    return m_noodleMode != 0 && mode.noodleMode != 0 ? mode.noodleMode : mode.number;
}

std::int32_t COleRecording::GetSpecialScanModeNumber() {
    CTreeLock lock(GetTreeLockTarget());
    // Both texts are needed, because a z scan gets a special mode even when the special text names
    // none.
    return SpecialScanModeNumber(m_specialScanMode.View(), m_scanMode.View());
}

// ---- regions ----

RegionRect COleRecording::RegionFrame(double& scaleY) {
    // The frame is the pixel grid the region masks are made on. Mean-of-regions uses the stored
    // size, a z scan puts planes on the vertical axis, and the other modes use the effective
    // samples and lines.
    CTreeLock lock(GetTreeLockTarget());
    scaleY = 1.0;
    if (IsScanMode("MeanOfRoi"))
        return {0, 0, m_samplesPerLine, m_linesPerPlane};
    if (IsScanMode("ZScan")) {
        // In a z scan one vertical step is a plane instead of a line, so region heights are scaled
        // by the ratio of the spacings: sample spacing 0.5 and plane spacing 2.0 give 0.25. A
        // spacing of zero or nearly zero keeps the scale at 1.0 and avoids the division.
        if (m_planeSpacing > 1e-10)
            scaleY = m_sampleSpacing / m_planeSpacing;
        return {0, 0, GetEffectiveSamplesPerLine(), GetEffectivePlanesPerVolume()};
    }
    return {0, 0, GetEffectiveSamplesPerLine(), GetEffectiveLinesPerPlane()};
}

RegionRect COleRecording::EnabledRegionBounds(const RegionRect& frame, double scaleY) {
    const std::shared_ptr<IScanRegionList> list = GetRoiListIfAny();
    RegionMask mask;
    // Only the bounds are asked for, without bits. No list, nothing enabled, a failed mask and
    // regions that leave nothing in the frame all end as empty bounds, which the size getters take
    // as a sign to use the unfitted size.
    if (!list || list->EnabledCount() <= 0 || !list->MakeMask(-1, frame, scaleY, false, mask))
        return {};
    return mask.bounds;
}

bool COleRecording::HasEnabledRoi() {
    const std::shared_ptr<IScanRegionList> list = GetRoiListIfAny();
    return list && list->EnabledCount() > 0;
}

bool COleRecording::HasEnabledBleachRoi() {
    const std::shared_ptr<IScanRegionList> list = GetBleachRoiListIfAny();
    return list && list->EnabledCount() > 0;
}

// The controller's list is emptied before anything else, so regions of an earlier scan cannot
// remain when regions are switched off or the list is missing. The enabled regions are then added
// one by one in list order, each with its own mask.
bool COleRecording::SendMeanOfRoiList(const CMavikScanControllerDriver& driver) {
    (void)driver.Call<IScanController::EmptyMeanOfRoisList>();
    const std::shared_ptr<IScanRegionList> list = GetRoiListIfAny();
    if (Read(&COleRecording::m_useRois) == 0 || !list)
        return true;
    const RegionRect frame{0, 0, Read(&COleRecording::m_samplesPerLine),
                           Read(&COleRecording::m_linesPerPlane)};
    for (std::int32_t i = 0, n = list->EnabledCount(); i < n; ++i) {
        RegionMask mask;
        if (!list->MakeMask(i, frame, 1.0, true, mask))
            return ReportError(kLowOnMemory), false;
        // The region is enabled but covers nothing in the frame. The question comes up for each
        // such region, and a "no" gives up the start with the earlier regions already in the
        // controller's list.
        if (mask.bounds.IsEmpty()) {
            if (!AskYesNo(StringId::kEmptyRoiContinue))
                return false;
            // An empty region is still added after a "yes", with a single byte as its mask. That
            // keeps region i at place i of the controller's list, and gives MaskVariant a non-null
            // buffer.
            mask.bits.assign(1, std::byte{1});
        }
        platform::Variant bits;
        if (!MaskVariant(mask.bits, bits))
            return ReportError(kLowOnMemory), false;
        const RegionRect& r = mask.bounds;
        (void)driver.Call<IScanController::AddRoiToMeanOfRoisList>(r.left, r.top, r.Width(),
                                                                   r.Height(), bits);
        (void)ScanRecordVariantClear(&bits);
    }
    return true;
}

bool COleRecording::SendScanRegionMask(const CMavikScanControllerDriver& driver,
                                       bool noMeanOfRoiMask) {
    // One mask for all enabled regions goes to the controller, and each path that returns true has
    // called SetRoi, if only with a zero rectangle, so a mask from an earlier start is replaced.
    // False means that the start must be given up.
    const std::shared_ptr<IScanRegionList> list = GetRoiListIfAny();
    const bool fit = Read(&COleRecording::m_fitFramesizeToRois) != 0;
    // These modes scan an area that a region can mask. Mean-of-regions joins them only when the
    // caller has not asked to leave its mask out, and other modes such as "Line" get no mask.
    const bool planeLike = IsScanMode("Plane") || IsScanMode("Stack") || IsScanMode("ZScan");
    const bool meanOfRoiMask = IsScanMode("MeanOfRoi") && !noMeanOfRoiMask;
    // A zero rectangle with an empty VARIANT stands for "no mask"; `reduced` carries the
    // fit-to-regions flag in the same call.
    const auto noMask = [&driver](bool reduced) {
        (void)driver.Call<IScanController::SetRoi>(0, 0, 0, 0, platform::Variant(),
                                                   RecordingScanStartAsVariantBool(reduced));
    };
    if (Read(&COleRecording::m_useRois) == 0 || !list || !(planeLike || meanOfRoiMask)) {
        noMask(false);
        return true;
    }
    // Regions are in use but none is enabled: the scan goes on without a mask and without a
    // question, and the fit flag is still passed on.
    if (list->EnabledCount() <= 0) {
        noMask(fit);
        return true;
    }
    double scaleY = 1.0;
    // RegionFrame sets scaleY as well as returning the frame, so it has to run before MakeMask
    // uses either.
    const RegionRect frame = RegionFrame(scaleY);
    RegionMask mask;
    platform::Variant bits;
    // The VARIANT is made only for a mask with an area, since an empty one has no bits to carry. A
    // failure of either step is reported as low memory.
    if (!list->MakeMask(-1, frame, scaleY, true, mask) ||
        (!mask.bounds.IsEmpty() && !MaskVariant(mask.bits, bits)))
        return ReportError(kLowOnMemory), false;
    // Enabled regions that miss the frame give no mask. The controller is told so first, and the
    // user's answer then decides whether the scan starts without one.
    if (mask.bounds.IsEmpty()) {
        noMask(fit);
        return AskYesNo(StringId::kCannotGenerateRoiMask);
    }
    const RegionRect& r = mask.bounds;
    (void)driver.Call<IScanController::SetRoi>(r.left, r.top, r.Width(), r.Height(), bits,
                                               RecordingScanStartAsVariantBool(fit));
    (void)ScanRecordVariantClear(&bits);
    return true;
}

bool COleRecording::SendBleachRegion(const CMavikScanControllerDriver& driver, bool& bleach) {
    // This text applies when there is no list or nothing is enabled; it is replaced further down
    // when regions exist but lie outside the frame.
    std::int32_t message = StringId::kNoBleachRegion;
    {
        // The stored message is reset before the region is examined, so 0 after a successful
        // set-up means that a later bleach may go ahead. The lock covers just this write and is
        // not held during driver calls or message boxes.
        CTreeLock lock(GetTreeLockTarget());
        m_bleachRoiMessage = 0;
    }
    const std::shared_ptr<IScanRegionList> list = GetBleachRoiListIfAny();
    if (list && list->EnabledCount() > 0) {
        double scaleY = 1.0;
        const RegionRect frame = RegionFrame(scaleY);
        RegionMask mask;
        platform::Variant bits;
        // Unlike the scan mask, the bleach mask depends on neither the m_useRois switch nor the
        // scan mode; an enabled bleach region is enough.
        if (!list->MakeMask(-1, frame, scaleY, true, mask) ||
            (!mask.bounds.IsEmpty() && !MaskVariant(mask.bits, bits)))
            return ReportError(kLowOnMemory), false;
        if (!mask.bounds.IsEmpty()) {
            const RegionRect& r = mask.bounds;
            (void)driver.Call<IScanController::SetBleachRoi>(r.left, r.top, r.Width(), r.Height(),
                                                             bits);
            (void)ScanRecordVariantClear(&bits);
            return true;
        }
        message = StringId::kBleachRegionOutOfField;
    }
    {
        // The problem is stored even when no bleach was asked for, because StartScanOnHardware
        // looks it up if a bleach is requested while this scan runs.
        CTreeLock lock(GetTreeLockTarget());
        m_bleachRoiMessage = message;
    }
    // A bleach without a region cannot go ahead, so the user is told and the start ends here. A
    // plain scan continues, with the controller's bleach region set to a zero rectangle.
    if (bleach) {
        ShowMessage(static_cast<std::uint32_t>(message));
        return false;
    }
    (void)driver.Call<IScanController::SetBleachRoi>(0, 0, 0, 0, platform::Variant());
    return true;
}

bool COleRecording::StartScanOnHardware(bool continuous, bool autoBC, bool bleach,
                                        bool noMeanOfRoiMask, std::int32_t track) {
    // The state is read once and used twice: it decides whether the stored bleach message applies
    // here, and further down whether the bleach region is sent.
    const bool scanning = IsHardwareScanning();
    if (scanning && bleach) {
        // A bleach during a scan uses the region set up before it; its problem stays stored.
        if (const std::int32_t message = GetBleachRoiMessage(); message != 0) {
            ShowMessage(static_cast<std::uint32_t>(message));
            return false;
        }
    }
    {
        CTreeLock lock(GetTreeLockTarget());
        // This is set before the controller is looked up, so the flag follows the scan mode even
        // when the start then fails.
        m_readBackStarted = IsScanMode("ReadBack");
    }
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver) {
        (void)ReportError(kNoAccessToHardware);
        return false;
    }
    // A bleach leaves the channel buffers, the mean-of-regions list and the scan mask as they are.
    // For the other starts they are set up before the start call, and any step that returns false
    // ends the start.
    if (!bleach) {
        NumberDataChannelBuffers();
        if (IsScanMode("MeanOfRoi") && !SendMeanOfRoiList(driver))
            return false;
        if (!SendScanRegionMask(driver, noMeanOfRoiMask))
            return false;
    }
    // The bleach region is sent on every start from idle, not only for a bleach, so that it is in
    // place if a bleach is requested during the scan. While a scan runs it is not sent again.
    if (!scanning && !SendBleachRegion(driver, bleach))
        return false;

    // Bleach takes precedence over autoBC, and `continuous` counts only for an ordinary scan. A
    // driver call that fails yields 0 and is treated like a refusal by the controller.
    const std::int32_t mode = GetScanModeNumber();
    bool started = false;
    if (bleach)
        started = driver.Call<IScanController::Bleach>(mode, track).valueOr(0) != 0;
    else if (autoBC)
        started = driver.Call<IScanController::StartAutoBC>(mode, track).valueOr(0) != 0;
    else
        started = driver
                      .Call<IScanController::StartScan>(
                          mode, RecordingScanStartAsVariantBool(continuous),
                          RecordingScanStartAsVariantBool(Read(&COleRecording::m_timeSeries) != 0))
                      .valueOr(0) != 0;
    if (!started)
        ReportStartRefused();
    return started;
}

void COleRecording::ReportStartRefused() {
    // A pixel time too short for the line is looked for first, since the user can correct it.
    // Without one, the general refusal is reported.
    const std::optional<double> pixel = FindPixelTimeTooShortForLine();
    if (!pixel) {
        (void)ReportError(kHardwareRefusedScan);
        return;
    }
    // The times are held in seconds and shown in microseconds for pixels and milliseconds for
    // lines: 0.0000016 s becomes 1.6, and a line of 0.002 s becomes 2.
    constexpr double kMicro = 1e6;
    constexpr double kMilli = 1e3;
    // The mode is looked up again because the shortest line and pixel times in the message are
    // computed for this mode and sample count.
    const auto mode = mavik::ScanModeOf(GetScanModeNumber());
    const std::int32_t samples = Read(&COleRecording::m_samplesPerLine);
    (void)ReportError(kPixelTimeTooShort, *pixel * kMicro, static_cast<long>(samples),
                      mavik::scan::LineSecondsOf(mode, samples, *pixel) * kMilli,
                      mavik::scan::kShortestLineSeconds * kMilli,
                      mavik::scan::ShortestPixelSecondsFor(mode, samples) * kMicro);
}

bool COleRecording::SendRoiLines() {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver)
        return false;
    // The full line count is the default; the height of the regions' bounds replaces it only in
    // "Plane" or "Stack" with regions in use and at least one enabled.
    std::int32_t lines = GetEffectiveLinesPerPlane();
    if ((IsScanMode("Plane") || IsScanMode("Stack")) && Read(&COleRecording::m_useRois) != 0 &&
        HasEnabledRoi())
        lines = EnabledRegionBounds({0, 0, Read(&COleRecording::m_samplesPerLine),
                                     Read(&COleRecording::m_linesPerPlane)},
                                    1.0)
                    .Height();
    // ok() tells that the call went through, whereas the methods using valueOr(0) != 0 also need a
    // nonzero answer from the controller.
    return driver.Call<IScanController::SetRoiLines>(lines).ok();
}

// ---- pass-throughs ----

bool COleRecording::Halt() {
    ScanObjectAddress address;
    return GetScanController(address).Call<IScanController::Halt>().ok();
}

bool COleRecording::HaltAndWait(std::int32_t milliseconds) {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    const auto busy = [&driver] {
        // Scanning and bleaching are separate states, and the hardware is idle only when both are
        // over. A call that fails counts as not busy, so a lost controller ends the wait.
        return driver.Call<IScanController::IsScanning>().valueOr(0) != 0 ||
               driver.Call<IScanController::IsBleaching>().valueOr(0) != 0;
    };
    if (!busy())
        return true;
    (void)driver.Call<IScanController::Halt>();
    // The wait moves in steps of 100 ms and is rounded up: 250 gives pauses at 0, 100 and 200, or
    // 300 ms in all. With 0 or less there is no pause, and only the check after the loop decides.
    for (std::int32_t waited = 0; waited < milliseconds; waited += 100) {
        PauseHandlingUiMessages(100); // the scan end arrives as a message on the UI thread
        if (!busy())
            return true;
    }
    return !busy();
}

bool COleRecording::RebootDsp() {
    ScanObjectAddress address;
    return GetScanController(address).Call<IScanController::RebootDsp>().valueOr(0) != 0;
}

double COleRecording::GetDspTime() {
    ScanObjectAddress address;
    return GetScanController(address).Call<IScanController::GetDspTime>().valueOr(0.0);
}

std::int16_t COleRecording::AutoDdsCorrection() {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver) {
        (void)ReportError(kNoAccessToHardware);
        return 0;
    }
    return driver.Call<IScanController::AutoDdsCorrection>().valueOr(0);
}

void COleRecording::MarkerActivatedInUi(std::int32_t marker) {
    ScanObjectAddress address;
    (void)GetScanController(address).Call<IScanController::MarkerActivatedInUi>(marker);
}

void COleRecording::TimeIntervalActivated(std::int32_t timer) {
    ScanObjectAddress address;
    (void)GetScanController(address).Call<IScanController::TimeIntervalActivatedInUi>(timer);
}

bool COleRecording::UseIntervalInsteadOfDelay(bool interval) {
    ScanObjectAddress address;
    return GetScanController(address)
        .Call<IScanController::UseIntervalInstedOfDelay>(RecordingScanStartAsVariantBool(interval))
        .ok();
}

bool COleRecording::SetScannerPositions(std::span<const double> positions, std::int32_t count) {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    // Each position takes two doubles, so a count of 3 needs at least 6 values. The negative test
    // comes before the cast, which would turn -1 into a huge size.
    if (!driver || count < 0 || positions.size() < 2 * static_cast<std::size_t>(count))
        return false;
    platform::Variant bytes;
    // Two doubles of 8 bytes make 16 bytes per position, so 3 positions travel as 48 bytes. Values
    // beyond `count` are not sent.
    if (!ScanRecordToVariant(&bytes, reinterpret_cast<const std::byte*>(positions.data()),
                             16 * static_cast<std::size_t>(count)))
        return false;
    const bool set =
        driver.Call<IScanController::SetScannerPositions>(bytes, count).valueOr(0) != 0;
    (void)ScanRecordVariantClear(&bytes);
    // The settings are read back only after the controller has accepted the positions, and a
    // failed read also makes the result false.
    return set && ReadFromHardware();
}

double COleRecording::GetNoodleLength() {
    ScanObjectAddress address;
    return GetScanController(address).Call<IScanController::GetNoodleLength>().valueOr(0.0);
}

bool COleRecording::GetCurrentAbsolutePosition(double& x, double& y, double& z) {
    ScanObjectAddress address;
    // The controller writes its answers through references to these three VARIANTs, so they must
    // outlive the call. x, y and z are changed only on success, and a value that does not convert
    // to a double becomes 0.
    platform::Variant vx, vy, vz;
    const auto answer = GetScanController(address).Call<IScanController::GetCurrentAbsolutePositon>(
        platform::Variant::byRef(vx), platform::Variant::byRef(vy), platform::Variant::byRef(vz));
    if (!answer || *answer == 0)
        return false;
    x = vx.toR8().valueOr(0.0);
    y = vy.toR8().valueOr(0.0);
    z = vz.toR8().valueOr(0.0);
    return true;
}

std::uint64_t COleRecording::GetTotalNumberBytesGrabbed() {
    ScanObjectAddress address;
    const auto grabbed = TotalNumberBytesGrabbed(GetScanController(address));
    // A count that cannot be obtained is returned as 0, so the caller cannot tell it from a scan
    // that has grabbed nothing yet.
    return grabbed ? grabbed->count : 0;
}

bool COleRecording::SetGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samplesPerLine,
                                  std::int32_t linesPerPlane, std::int32_t planesPerVolume,
                                  std::int32_t volumesPerRecord, std::int32_t channel,
                                  const std::string& mappingName, bool disk) {
    ScanObjectAddress address;
    // A failed call and an answer of 0 both give false. `disk` crosses the interface as a
    // VARIANT_BOOL, like the other flags sent to the controller.
    return GetScanController(address)
               .Call<IScanController::SetGrabBuffer>(
                   bytesPerPixel, samplesPerLine, linesPerPlane, planesPerVolume, volumesPerRecord,
                   channel, mappingName, RecordingScanStartAsVariantBool(disk))
               .valueOr(0) != 0;
}

bool COleRecording::SetSecondaryGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samplesPerLine,
                                           std::int32_t linesPerPlane, std::int32_t planesPerVolume,
                                           std::int32_t volumesPerRecord, std::int32_t channel,
                                           const std::string& mappingName, bool disk) {
    ScanObjectAddress address;
    return GetScanController(address)
               .Call<IScanController::SetSecondaryGrabBuffer>(
                   bytesPerPixel, samplesPerLine, linesPerPlane, planesPerVolume, volumesPerRecord,
                   channel, mappingName, RecordingScanStartAsVariantBool(disk))
               .valueOr(0) != 0;
}

bool COleRecording::SetTimeStampBuffer(std::int32_t volumesPerRecord,
                                       const std::string& mappingName) {
    ScanObjectAddress address;
    return GetScanController(address)
               .Call<IScanController::SetTimeStampBuffer>(volumesPerRecord, mappingName)
               .valueOr(0) != 0;
}

bool COleRecording::ReleaseGrabBuffers() {
    ScanObjectAddress address;
    return GetScanController(address).Call<IScanController::ReleaseGrabBuffers>().ok();
}

// ---- the fitted frame ----

std::int32_t COleRecording::GetFittedSamplesPerLine() {
    // "ReadBack" doubles the samples, so 512 becomes 1024, and it returns before any fitting to
    // regions.
    if (IsScanMode("ReadBack"))
        return 2 * GetEffectiveSamplesPerLine();
    // Fitting needs both options and one of the three modes. The z scan is included because its
    // horizontal axis is still samples per line.
    const bool fitted = Read(&COleRecording::m_fitFramesizeToRois) != 0 &&
                        Read(&COleRecording::m_useRois) != 0 &&
                        (IsScanMode("Plane") || IsScanMode("Stack") || IsScanMode("ZScan"));
    if (fitted) {
        double scaleY = 1.0;
        const RegionRect bounds = EnabledRegionBounds(RegionFrame(scaleY), scaleY);
        if (!bounds.IsEmpty())
            return bounds.Width();
    }
    return GetEffectiveSamplesPerLine();
}

std::int32_t COleRecording::GetFittedLinesPerPlane() {
    // "ZScan" is left out here: the height of its region bounds counts planes, which
    // GetFittedPlanesPerVolume returns.
    const bool fitted = Read(&COleRecording::m_fitFramesizeToRois) != 0 &&
                        Read(&COleRecording::m_useRois) != 0 &&
                        (IsScanMode("Plane") || IsScanMode("Stack"));
    if (fitted) {
        const RegionRect bounds = EnabledRegionBounds(
            {0, 0, GetEffectiveSamplesPerLine(), GetEffectiveLinesPerPlane()}, 1.0);
        // Empty bounds would give an image without lines, so the effective line count is used
        // instead.
        if (!bounds.IsEmpty())
            return bounds.Height();
    }
    return GetEffectiveLinesPerPlane();
}

std::int32_t COleRecording::GetFittedPlanesPerVolume() {
    if (IsScanMode("ZScan")) {
        double scaleY = 1.0;
        const RegionRect bounds = EnabledRegionBounds(RegionFrame(scaleY), scaleY);
        if (!bounds.IsEmpty())
            return bounds.Height();
    }
    return GetEffectivePlanesPerVolume();
}

// The stored frame, and the enabled regions' bounds in it (empty unless the frame is fitted to
// the regions in one of `modes`).
RegionRect COleRecording::StoredFrameRegionBounds(std::initializer_list<const char*> modes,
                                                  RegionRect& frame) {
    // The frame is filled in before the mode and option tests, because callers fall back on its
    // size when the bounds come back empty.
    frame = {0, 0, Read(&COleRecording::m_samplesPerLine), Read(&COleRecording::m_linesPerPlane)};
    bool inMode = false;
    for (const char* mode : modes)
        inMode = inMode || IsScanMode(mode);
    if (!inMode || Read(&COleRecording::m_useRois) == 0 ||
        Read(&COleRecording::m_fitFramesizeToRois) == 0)
        return {};
    return EnabledRegionBounds(frame, 1.0);
}

std::int32_t COleRecording::GetScanImageWidth() {
    // The fitted getters do not treat "MeanOfRoi" as a fitted mode, so its width is worked out
    // here from the stored frame instead of the effective size.
    if (!IsScanMode("MeanOfRoi"))
        return GetFittedSamplesPerLine();
    RegionRect frame;
    const RegionRect bounds = StoredFrameRegionBounds({"MeanOfRoi"}, frame);
    return bounds.IsEmpty() ? frame.Width() : bounds.Width();
}

std::int32_t COleRecording::GetScanImageHeight() {
    if (!IsScanMode("MeanOfRoi"))
        return GetFittedLinesPerPlane();
    RegionRect frame;
    const RegionRect bounds = StoredFrameRegionBounds({"MeanOfRoi"}, frame);
    return bounds.IsEmpty() ? frame.Height() : bounds.Height();
}

std::int32_t COleRecording::GetRoiFrameLeft() {
    RegionRect frame;
    // The left and top offsets cover "Plane" and "Stack" as well as "MeanOfRoi". They tell where
    // the fitted image begins in the stored frame: bounds starting at column 100 give 100, and an
    // unfitted frame gives 0.
    const RegionRect bounds = StoredFrameRegionBounds({"Plane", "Stack", "MeanOfRoi"}, frame);
    return bounds.IsEmpty() ? 0 : bounds.left;
}

std::int32_t COleRecording::GetRoiFrameTop() {
    RegionRect frame;
    const RegionRect bounds = StoredFrameRegionBounds({"Plane", "Stack", "MeanOfRoi"}, frame);
    return bounds.IsEmpty() ? 0 : bounds.top;
}

} // namespace ostra
