// The topography thresholds as fractions and levels.
#include <data-server/panels/dialogs/topography_threshold_dialog.h>

#include <data-server/core/profile.h>

#include <algorithm>

namespace ostra {

namespace {
constexpr const char* kTopographySection = "Topography";
constexpr const char* kLowKey = "IntensityThresholdLow";
constexpr const char* kHighKey = "IntensityThresholdHigh";
constexpr std::int32_t kDecimals = 8;
} // namespace

// Each fraction is read with its own default and the bounds 0 and 1, which does not yet put the
// two in order.
CTopographyThresholdDialog::CTopographyThresholdDialog()
    : m_lowFraction(GetProfileDouble(kTopographySection, kLowKey, 0.0, 0.0, 1.0)),
      m_highFraction(GetProfileDouble(kTopographySection, kHighKey, 1.0, 0.0, 1.0)) {
    // Has to precede Levels(), which derives both levels from the fractions. A stored pair of 0.7
    // and 0.4 becomes 0.7 and 0.7.
    m_highFraction = std::max(m_highFraction, m_lowFraction);
    Levels();
}

// The inverse of the division in Changed(): fraction 0 is level 1 and fraction 1 is level
// m_levels. With 256 levels, 0.5 gives 128.5.
void CTopographyThresholdDialog::Levels() {
    m_lowLevel = m_lowFraction * (m_levels - 1) + 1;
    m_highLevel = m_highFraction * (m_levels - 1) + 1;
}

void CTopographyThresholdDialog::SetLevels(std::int32_t levels) {
    // With a single level, Changed() would divide by zero.
    if (levels < 2)
        return;
    m_levels = levels;
    Levels();
    RefreshWindow();
}

void CTopographyThresholdDialog::OnLowLevelChanged(double level) {
    m_lowLevel = std::clamp(level, 1.0, double(m_levels));
    // Compares with the clamped level, so the pushed threshold stays within 1 ... m_levels as
    // well.
    m_highLevel = std::max(m_highLevel, m_lowLevel);
    Changed();
}

void CTopographyThresholdDialog::OnHighLevelChanged(double level) {
    m_highLevel = std::clamp(level, 1.0, double(m_levels));
    m_lowLevel = std::min(m_lowLevel, m_highLevel);
    Changed();
}

// Expects levels that are already clamped and in order. Both fractions are written because a
// change of one threshold may have moved the other.
void CTopographyThresholdDialog::Changed() {
    m_lowFraction = (m_lowLevel - 1) / (m_levels - 1);
    m_highFraction = (m_highLevel - 1) / (m_levels - 1);
    (void)WriteProfileDouble(kTopographySection, kLowKey, m_lowFraction, kDecimals);
    (void)WriteProfileDouble(kTopographySection, kHighKey, m_highFraction, kDecimals);
    // Comes last, so the owner finds the new fractions when it reads them.
    NotifyOwner();
}

} // namespace ostra
