// One fine z drive.
#include <hardware-control/devices/fine_z/high_res_foc.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/focus/focus_neighbours.h>
#include <hardware-control/devices/truncate_value.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>
#include <platform/base/clock.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
// Drives one fine z unit: it converts positions to counts, picks zoom and count for a wanted step,
// runs z sections and reports changes as events. Init creates the command set and must succeed
// before moves work. StepPerCount gives the size of a count at full zoom, and ReadStep scales it
// by the zoom register. A section runs through ZSectStart, repeated ZSectStep and ZSectFinish,
// with polling held meanwhile. The current position, step and calibration are kept as members,
// which sendZdrEvents compares with the values last reported.
constexpr const char* kLinearUpper = "Linear Upper Limit";
constexpr const char* kLinearLower = "Linear Lower Limit";
constexpr const char* kUpper = "Upper Limit";
constexpr const char* kLower = "Lower Limit";
constexpr const char* kMaxCalibration = "Max Calibration Value";
constexpr const char* kMinCalibration = "Min Calibration Value";
constexpr const char* kStageNull = "Stage-Null";
constexpr const char* kStageBase = "Stage-Base";
constexpr const char* kNullPosition = "Null-Position";
constexpr const char* kCorrectionGeometry = "Correction Geometry";
constexpr const char* kLeveling = "Leveling";
constexpr const char* kAcceleration = "Acceleration";
constexpr const char* kRetardation = "Retardation";
constexpr const char* kControlManual = "Control Manual";

constexpr std::uint32_t kOutOfRangeId = 248;
constexpr double kFullScale = 4095.0;
constexpr std::int32_t kZoomMax = 4095;
constexpr std::int32_t kCountMax = 2047;
constexpr std::int64_t kSectionSettleMs = 50;

} // namespace

CHighResFoc::CHighResFoc() : CHighResFocOle("CHighResFoc") {
    m_hardwareType = hwtype::kZdr;
    ReadFieldsData();
}

CHighResFoc::~CHighResFoc() {
    // Done first, so that polling no longer reaches the object while its members are destroyed.
    LeaveUpdateList();
}

void CHighResFoc::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadDoubleField(m_linearUpper, kLinearUpper);
    ReadDoubleField(m_linearLower, kLinearLower);
    ReadDoubleField(m_upperLimit, kUpper);
    ReadDoubleField(m_lowerLimit, kLower);
    ReadDoubleField(m_maxCalibration, kMaxCalibration);
    ReadDoubleField(m_minCalibration, kMinCalibration);
    double number = 0.0;
    ReadDoubleField(number, kStageNull);
    m_stageNull = number;
    m_calibration = number;
    ReadDoubleField(m_stageBase, kStageBase);
    // A 0 in the table counts as not set. This value is part of the divisor in
    // SetCalibrateFromStage, which refuses to work with 0.
    if (m_stageBase == 0.0)
        m_stageBase = 161.0;
    ReadDoubleField(m_nullPosition, kNullPosition);
    if (m_nullPosition == 0.0)
        m_nullPosition = 61.0;
    ReadDoubleField(m_correctionGeometry, kCorrectionGeometry);
    // StepPerCount divides by this, so 0 must not remain.
    if (m_correctionGeometry == 0.0)
        m_correctionGeometry = 1.0;
    ReadDoubleField(m_leveling, kLeveling);
    ReadDoubleField(m_acceleration, kAcceleration);
    ReadDoubleField(m_retardation, kRetardation);
    ReadBoolField(m_manual, kControlManual);
}

// After this the methods that test m_command return their failure values until Init creates a new
// set.
void CHighResFoc::ReleaseCommandSet() {
    m_command = nullptr;
    m_focus = nullptr;
}

void CHighResFoc::AttachFocus(CFocus* focus) {
    m_focus = platform::ComPtr<CFocus>(focus);
}

CFocus* CHighResFoc::focus() {
    // The lookup is made just on the user-interface thread; elsewhere the result is the focus
    // found earlier or null, so callers have to test it.
    if (!m_focus && OnUserInterfaceThread())
        m_focus = platform::ComPtr<CFocus>(
            dynamic_cast<CFocus*>(FindDevice(CFocusColl::kTable, CFocusColl::kItemName)));
    return m_focus.get();
}

bool CHighResFoc::Init() {
    // Stays in force if the command set cannot be started; the connected status is set only after
    // configuration and calibration.
    SetStatus(ids::kStatusInaccessible);
    m_sectionRunning = false;
    m_sectionEnabled = true;
    m_command = platform::makeCom<CCmdZdr400>(m_dummy);
    const double range = m_upperLimit - m_lowerLimit;
    // Counts per unit of position. An empty range gives 0 instead of a division by zero.
    const double k = range != 0.0 ? kFullScale / range : 0.0;
    // Rounding inwards keeps the window inside the linear limits: with a range of 200, k is
    // 20.475, so limits of -95 and 95 become -1945 and 1945 counts.
    if (!m_command->Init(static_cast<std::int32_t>(std::ceil(k * m_linearLower)),
                         static_cast<std::int32_t>(std::floor(k * m_linearUpper)))) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    (void)m_command->SetConfigration(range * 0.000001, m_acceleration, m_retardation);
    // Must precede the calibration below, which rescales m_step and passes it on to SetStep.
    m_step = ReadStep(true);
    (void)SetCalibrateFromStage(m_calibration.load());
    SetStatus(ids::kStatusConnected);
    if (m_manual)
        (void)AddToUpdateList();
    (void)PriorityPosition(0);
    return true;
}

bool CHighResFoc::IsAccessible() const {
    // Dummy mode is asked separately because the command set leaves its accessible flag false
    // there.
    return m_command && (IsDummy() || m_command->IsHwAccessible());
}

// With limits -100 and 100 and the three factors at 1, a count is worth 200 / 4095, about 0.0488.
// The result is 0 for an empty range, which callers test before dividing.
double CHighResFoc::StepPerCount() const {
    return (m_upperLimit - m_lowerLimit) * m_calibrationFactor.load() / kFullScale /
           m_correctionGeometry * m_refraction.load();
}

std::int32_t CHighResFoc::currentZoomRegister() const {
    if (!m_command)
        return 1;
    // GetZdrStep returns the register divided by 4095; multiplying back and rounding restores the
    // whole number, with 1 as the lowest value.
    return std::max(1, RoundHalfUpToInt32(m_command->GetZdrStep(true) * kFullScale));
}

double CHighResFoc::ReadStep(bool zoom) {
    if (!m_command)
        return 0.0;
    return StepPerCount() * (zoom ? m_command->GetZdrStep(true) : 1.0);
}

double CHighResFoc::ReadPosition() {
    if (!m_command)
        return 0.0;
    m_position = ReadStep(true) * m_command->GetZdrPosition();
    return m_position.load();
}

bool CHighResFoc::MoveToPosition(double position) {
    if (!m_command || !IsAccessible())
        return false;
    const double s = ReadStep(true);
    if (s == 0.0)
        return false;
    // The limits are compared as whole counts, so an excess of less than half a count is not
    // refused: with a step of 0.05 and a maximum of 100, position 100.02 rounds to 2000 counts,
    // the same as the limit.
    const std::int32_t c = RoundHalfUpToInt32(position / s);
    const std::int32_t lo = RoundHalfUpToInt32(MinPosition() / s);
    const std::int32_t hi = RoundHalfUpToInt32(MaxPosition() / s);
    double target = position;
    bool outOfRange = false;
    if (c > hi) {
        target = MaxPosition();
        outOfRange = true;
    } else if (c < lo) {
        target = MinPosition();
        outOfRange = true;
    }
    const std::int32_t counts = RoundHalfUpToInt32(target / m_refraction.load() / s);
    // A clamped or failed output is treated like a position out of range, giving event 3 and a
    // false result.
    if (!m_command->MoveZdr(counts))
        outOfRange = true;
    m_position = counts * s;
    sendZdrEvents(outOfRange);
    return !outOfRange;
}

bool CHighResFoc::PriorityPosition(std::int32_t index) {
    if (!m_command)
        return false;
    // Full zoom makes a count largest, so the end positions can be reached. It has to be set
    // before the move, which reads the step from the register. Index 0 leaves the zoom alone.
    if (index != 0)
        (void)m_command->SetZoomValue(kZoomMax);
    const double target = index == -1 ? MinPosition() : index == 1 ? MaxPosition() : 0.0;
    return MoveToPosition(target);
}

// Limits the value to the calibration borders and still applies it when it had to be limited, but
// then reports an error and returns false. With base 161 and null 0, a value of 16.1 gives the
// factor 177.1 / 161 = 1.1.
bool CHighResFoc::SetCalibrateFromStage(double millimetres) {
    if (m_stageBase == 0.0)
        return false;
    double c = std::min(millimetres, m_maxCalibration);
    c = std::max(c, m_minCalibration);
    const bool clamped = c != millimetres;
    m_calibration = c;
    const double denominator = m_stageNull.load() + m_stageBase;
    const double oldFactor = m_calibrationFactor.load();
    const double newFactor =
        denominator != 0.0 ? (m_stageBase + c - m_stageNull.load()) / denominator : 1.0;
    // Takes the old factor out and puts the new one in, so the counts behind the values stay the
    // same: position 10 becomes 11 when the factor goes from 1.0 to 1.1.
    if (oldFactor != 0.0) {
        m_position = m_position.load() / oldFactor * newFactor;
        m_step = m_step.load() / oldFactor * newFactor;
    }
    // Stored before SetStep, which reads it through StepPerCount.
    m_calibrationFactor = newFactor;
    (void)SetStep(m_step.load());
    sendZdrEvents(false);
    if (clamped) {
        ReportError("Calibration Value out of Range");
        return false;
    }
    return true;
}

// Finds a whole count per section and a zoom register whose product comes closest to the wanted
// step. Before that it tries to hand the present fine z offset to the focus drive. Returns false
// without a command set, with a zero count size or when no count fits.
bool CHighResFoc::SetStep(double step) {
    if (!m_command)
        return false;
    (void)RealizeFocusZdrLeveling();
    sendZdrEvents(false);
    const double perCount = StepPerCount();
    if (perCount == 0.0)
        return false;
    // The step in counts at full zoom, usually not a whole number.
    const double s = step / perCount;
    std::int32_t count = 0;
    std::int32_t zoom = kZoomMax;
    if (step < m_calibrationFactor.load()) {
        // The product of count and zoom should be near s * 4095, so counts up to its square root
        // cover the pairs whose count is not above the zoom. For s = 2 the bound is 90; count 1 is
        // capped at zoom 4095 and misses by 1, while count 2 with zoom 4095 fits exactly.
        const double bound = std::floor(std::sqrt(std::fabs(s) * kFullScale));
        const std::int32_t n = static_cast<std::int32_t>(std::min(bound, double{kCountMax}));
        double best = std::numeric_limits<double>::infinity();
        for (std::int32_t i = 1; i <= n; ++i) {
            const std::int32_t z = std::min(RoundHalfUpToInt32(s * kFullScale / i), kZoomMax);
            const double error = std::fabs(i * z / kFullScale - s);
            // The strict comparison keeps the first of equal fits, which has the smaller count.
            if (error < best) {
                best = error;
                count = i;
                zoom = z;
            }
        }
        // A step below one count at the smallest zoom has no candidate: it is refused rather
        // than leaving sections that do not move.
        if (count == 0)
            return false;
    } else {
        // Larger steps keep full zoom and round to whole counts.
        count = std::min(RoundHalfUpToInt32(s), kCountMax);
    }
    m_sectionCount = count;
    m_step = perCount * count * zoom / 4096.0;
    sendZdrEvents(false);
    return m_command->SetZoomValue(zoom);
}

// Chooses count and zoom for a whole stack without touching the drive. The outputs are to be used
// only after a true result, since some refusals come after they were written.
bool CHighResFoc::ComputeSectionStep(double step, std::int32_t slices, std::int32_t& count,
                                     std::int32_t& zoom) {
    if (slices < 1)
        return false;
    // One slice needs no movement, so the present zoom is kept.
    if (slices == 1) {
        count = 0;
        zoom = currentZoomRegister();
        return true;
    }
    const double perCount = StepPerCount();
    if (perCount == 0.0)
        return false;
    // The number of intervals, one less than the slices: 5 slices have 4 intervals.
    const double m = slices - 1;
    const double total = m * step;
    zoom = std::min(RoundHalfUpToInt32(total / perCount / m), kZoomMax);
    count = 1;
    if (LinearRange() < total)
        return false;
    const double s = step / perCount;
    const std::int32_t n = static_cast<std::int32_t>(
        std::min(std::floor(std::sqrt(std::fabs(s) * kFullScale)), 2048.0));
    // The step is too small for any candidate; count 0 and the present zoom are taken, and the
    // result is still true.
    if (n == 0) {
        count = 0;
        zoom = currentZoomRegister();
        return true;
    }
    bool taken = false;
    double best = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t z =
            std::min(RoundHalfUpToInt32(total / perCount * kFullScale / m / i), kZoomMax);
        const double error = std::fabs(i * z / kFullScale * m - total / perCount);
        // Besides the better fit, the counts over the whole stack must stay below 4096, the span
        // of the output: with 101 slices a count of at most 40 is allowed.
        if (error < best && i * m < 4096.0) {
            best = error;
            count = i;
            zoom = z;
            taken = true;
        }
    }
    return taken;
}

// Prepares a stack centred on zero and moves to its lower end. It refuses while a section is
// running, without a command set or with step 0; a stack that does not fit raises event 3.
bool CHighResFoc::ZSectStart(double position, double step, double height) {
    if (m_sectionRunning.load() || !m_command || step == 0.0)
        return false;
    // More slices than a count holds cannot fit the output either (NaN fails the test too).
    const double intervals = std::floor(height / step + 0.5);
    if (!(intervals < std::numeric_limits<std::int32_t>::max())) {
        sendZdrEvents(true);
        return false;
    }
    // Height 10 with step 2.5 has 4 intervals and so 5 slices.
    const std::int32_t slices = TruncateToInt32(intervals) + 1;
    std::int32_t count = 0;
    std::int32_t zoom = 0;
    if (!ComputeSectionStep(step, slices, count, zoom)) {
        sendZdrEvents(true);
        return false;
    }
    // Set before the moves, since sendZdrEvents holds back event 4 during a section. Holding the
    // polling keeps Update from reading between slices.
    m_sectionRunning = true;
    m_pollingHeld = true;
    if (CFocus* drive = focus())
        (void)drive->BeginZdrSection(position);
    const double perCount = StepPerCount();
    const double total = perCount * count * zoom * (slices - 1) / kFullScale;
    if (LinearRange() < total) {
        sendZdrEvents(true);
        return false;
    }
    m_sectionCount = count;
    m_step = perCount * count * zoom / 4096.0;
    // The zoom goes first because MoveToPosition works with the step it yields. A total of 10
    // starts at -5, and four steps of 2.5 end at 5.
    const bool result = m_command->SetZoomValue(zoom) && MoveToPosition(-total / 2.0);
    platform::systemClock().sleepMilliseconds(kSectionSettleMs);
    sendZdrEvents(false);
    return result;
}

bool CHighResFoc::ZSectStep() {
    if (!m_sectionRunning.load() || !m_command)
        return false;
    // Tests the next position before moving. A refusal here leaves the section running, so
    // ZSectFinish is still to be called.
    if (m_refraction.load() * m_step.load() + m_position.load() > m_linearUpper) {
        sendZdrEvents(true);
        return false;
    }
    // Moves by the stored count, so a slice is not rounded again from a position. A failed move
    // ends the section here and sends the drive back to zero.
    const bool moved = m_command->MoveZdrRel(m_sectionCount.load());
    if (moved)
        (void)ReadPosition();
    else
        (void)ZSectFinish();
    sendZdrEvents(false);
    return moved;
}

bool CHighResFoc::ZSectFinish() {
    if (!m_sectionRunning.load() || !m_command)
        return false;
    // Uses the focus already held and does no lookup, so this works the same on other threads.
    if (CFocus* drive = m_focus.get())
        (void)drive->EndZdrSection();
    // Cleared before the return to zero, so that its events follow the normal rules again.
    m_sectionRunning = false;
    m_pollingHeld = false;
    return MoveToPosition(0.0);
}

// Gives the calibration limits, not those of the travel; either pointer may be null.
bool CHighResFoc::GetZdrBorders(double* lower, double* upper) {
    if (lower)
        *lower = m_minCalibration;
    if (upper)
        *upper = m_maxCalibration;
    return true;
}

bool CHighResFoc::IsManuellCalibratable() {
    CKyr* root = CKyr::Current();
    if (!root)
        return false;
    auto* stages =
        dynamic_cast<CKyrObject*>(root->GetCollectionDispatch(TableOf(BootSlot::Stage)).get());
    // True only if the stage collection exists and is empty; a missing collection gives false.
    return stages && stages->ReadNumOfObjects() == 0;
}

bool CHighResFoc::RealizeFocusZdrLeveling() {
    CFocus* drive = focus();
    if (!drive || drive->IsBusy())
        return false;
    // Read before the move to zero, which overwrites the position. The sign turns the fine z
    // direction into that of the stand.
    const double offset = FineZSignOfStand() * ReadPosition();
    (void)MoveToPosition(0.0);
    return drive->MoveToPosCorrSync(offset, false);
}

void CHighResFoc::SetRefractionCorr(double factor) {
    const double old = m_refraction.load();
    // The step grows with the factor: 0.2 at factor 1.0 becomes 0.3 at 1.5. The new factor is
    // stored before SetStep, which calculates with it.
    if (old != 0.0)
        m_step = factor * m_step.load() / old;
    m_refraction = factor;
    (void)SetStep(m_step.load());
}

void CHighResFoc::sendZdrEvents(bool outOfRange) {
    if (!CurrentRoot())
        return;
    bool positionChanged = false;
    {
        // Keeps comparing, firing and remembering together, so two threads do not report the same
        // change twice.
        platform::CriticalSectionLock lock(m_itemLock);
        const double position = m_position.load();
        if (position != m_lastPosition) {
            (void)FireItemEvent(eEventZdr, 1, platform::Variant(position));
            m_lastPosition = position;
            positionChanged = true;
        }
        const double calibration = m_calibration.load();
        if (calibration != m_lastCalibration) {
            (void)FireItemEvent(eEventZdr, 2, platform::Variant(calibration));
            m_lastCalibration = calibration;
        }
        if (outOfRange)
            (void)FireItemEvent(eEventZdr, 3,
                                platform::Variant(std::string(LoadResourceString(kOutOfRangeId))));
        const double factor = m_calibrationFactor.load();
        // The calibration is divided out before the comparison with the leveling limit. This event
        // has no remembered value, so it is repeated on later calls while the drive stays beyond
        // the limit.
        if (factor != 0.0 && std::fabs(position / factor) > m_leveling && !m_sectionRunning.load())
            (void)FireItemEvent(eEventZdr, 4, platform::Variant(0.0));
        const double step = m_step.load();
        if (step != m_lastStep) {
            (void)FireItemEvent(eEventZdr, 5, platform::Variant(step));
            m_lastStep = step;
        }
    }
    // Done after the lock is released, so the focus drive is not called while this object's lock
    // is held.
    if (positionChanged)
        if (CFocus* drive = m_focus.get())
            drive->NotifyPosition(false);
}

void CHighResFoc::Update() {
    // Skips dummies, drives that are busy or not listed for polling, and the time of a section,
    // when ZSectStep keeps the position up to date itself.
    if (!m_command || !IsInUpdateList() || IsDummy() || m_pollingHeld.load() || IsBusy())
        return;
    (void)ReadPosition();
    sendZdrEvents(false);
}

} // namespace mavik
