// CTopographyThresholdDialog: the state of the "Threshold" dialog of an image window: the lower
// and upper intensity thresholds of the topography display, kept as fractions of the intensity
// range in the profile (section "Topography") and shown as levels 1 ... L of the image's data
// (256 for 8-bit, 4096 for 12-bit). The thresholds never cross. After every change the owner is
// told (1475) and reads them from here.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>

namespace ostra {

class CTopographyThresholdDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kThresholdsChanged = 1475;

    // The fractions from the profile (high raised to low when below it), levels of 12-bit data.
    CTopographyThresholdDialog();

    // The levels of the image's data; fewer than 2 are ignored. The fractions are kept.
    void SetLevels(std::int32_t levels);
    std::int32_t GetLevels() const { return m_levels; }
    double GetLowFraction() const { return m_lowFraction; }
    double GetHighFraction() const { return m_highFraction; }
    double GetLowLevel() const { return m_lowLevel; }
    double GetHighLevel() const { return m_highLevel; }

    // A user's change of the lower or the upper level: the other one follows so that they do
    // not cross, the fractions are written to the profile with 8 decimals, the owner is told.
    void OnLowLevelChanged(double level);
    void OnHighLevelChanged(double level);
    void NotifyOwner() { PostToOwner(kThresholdsChanged); }

private:
    void Levels();
    void Changed();

    double m_lowFraction = 0.0;
    double m_highFraction = 1.0;
    double m_lowLevel = 1.0;
    double m_highLevel = 4096.0;
    std::int32_t m_levels = 4096;
};

} // namespace ostra
