// One favourite objective: a catalogue entry the user wants at hand when equipping the turret,
// read from its row of "Mavik Favourite Objectives".
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <cstdint>
#include <string>

namespace mavik {

// Its object name is its summary. User-interface thread only.
class CSalesObjectivOle : public CKyrObject {
public:
    static constexpr const char* kTable = "Mavik Favourite Objectives";

    // Reads the current row of the shared recordset.
    CSalesObjectivOle();
    static const platform::DispatchMap& dispatchMap();

    const std::string& GetIDPotential() const { return m_idPotential; }
    double GetMagnification() const { return m_magnification; }
    double GetAperture() const { return m_aperture; }
    std::int32_t GetFocusSteps() const { return m_focusSteps; }

    // Writes this favourite into the row of "Available Objective Lenses" at the turret
    // position, all its columns in one transaction; false when no row has that position or the
    // row could not be written (it then stays as it was). The revolver sees it after its reboot.
    bool SetOnPosition(std::int32_t position);

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    std::string m_idPotential;
    double m_magnification = 0.0;
    double m_aperture = 0.0;
    double m_coverglassThickness = 0.0;
    std::int32_t m_focusSteps = 0;
};

} // namespace mavik
