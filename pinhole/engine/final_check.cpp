// The final check of a full adjustment: the intensity at one Airy unit against the intensity
// through the open pinhole, the position stored, and the line of the adjustment history.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>

#include <platform/sync/report.h>

#include <ctime>

namespace pinhole {

namespace {
// Compares the light through one Airy unit with the light through the open pinhole and lets the
// ratio decide the adjustment's result. FinalCheck recentres and refocuses at one Airy unit before
// the first reading, and both readings that enter the ratio are taken at one gain. WriteHistory
// then records a check that got as far as a ratio, passed or not; earlier failures leave no line.
constexpr std::int64_t kCheckPauseMs = 100;
constexpr double kPassingRatio = 0.5;
constexpr const char* kPassedRemark = "ok";
constexpr const char* kFailedRemark = "50 % check failed";
} // namespace

bool AdjustEngine::FinalCheck() {
    const std::string toAiry = "Diameter to airy = " + FormatFixed(1.0, 0);
    Title(toAiry);
    if (!SetDiameterAiry(1.0) || !ScanXYToMaximum())
        return false;
    if (!m_settings.bFixedFocus && !FocusToMaximum())
        return false;
    // Tuning refines a position already found, so its failure does not end the check.
    if (m_settings.bTuning)
        (void)TuneXY();
    Pause(kCheckPauseMs);
    std::int32_t atAiry = ReadIntensity();
    Title("Final check is beginning : diameter to maximum (full opened)");
    // A diameter that did not open would compare one Airy unit with itself.
    if (MoveDiameter(kOpen) == -1)
        return false;
    Pause(kCheckPauseMs);
    std::int32_t open = ReadIntensity();
    if (atAiry == -1 || open == -1)
        return false;
    // At saturation the true intensity may be higher than the reading, which would flatter the
    // ratio. The new gain makes the first Airy reading worthless, so both are taken again, the
    // open one first because the pinhole is still open.
    if (open == kSaturated) {
        Title("Gain too high : down to valid value");
        if (!GainToIntensity(m_settings.lIntensityMiddle))
            return false;
        Pause(kCheckPauseMs);
        open = ReadIntensity();
        Title("Gain changed: again " + toAiry);
        if (!SetDiameterAiry(1.0))
            return false;
        Pause(kCheckPauseMs);
        atAiry = ReadIntensity();
        if (atAiry == -1 || open == -1)
            return false;
    }
    // No light through the open pinhole passes nothing.
    const double ratio = open == 0 ? 0.0 : static_cast<double>(atAiry) / open;
    // At 102 against 204 the ratio is exactly 0.5 and passes; 101 gives 0.495 and fails.
    const bool passed = ratio >= kPassingRatio;
    m_bResult = passed;
    (void)m_instrument.StoreCurrentPosition();
    WriteHistory(passed ? kPassedRemark : kFailedRemark, ratio);
    return passed;
}

void AdjustEngine::WriteHistory(std::string_view remark, double ratio) {
    HistoryEntry entry;
    const std::int64_t wallMs = m_host.Clock().wallMilliseconds();
    const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
    (void)localtime_r(&seconds, &entry.when);
    entry.channel = m_call.lChannel;
    entry.veltanEdition = m_call.bVeltanEdition;
    entry.filters = m_call.filters;
    // Without a pinhole, x and y keep the entry's initial values.
    if (m_instrument.HasPinhole()) {
        entry.x = m_instrument.ServoValue(Servo::X);
        entry.y = m_instrument.ServoValue(Servo::Y);
    }
    entry.ratio = ratio;
    entry.remark = std::string(remark);
    if (m_call.historyFile.empty()) {
        platform::reportProblem("Pinhole adjustment: no history file, the line is not written");
        return;
    }
    (void)AppendHistoryEntry(m_call.historyFile, entry, IntensDigits::Cut);
}

} // namespace pinhole
