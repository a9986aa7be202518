// One objective mounted on an objective revolver, read from its row of "Mavik Objectives".
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <cstdint>
#include <string>

namespace mavik {

class CObjectivRevolver;

// The objective's data never change after it was read; its revolver rebuilds its objectives
// instead. The revolver detaches its objectives when it lets go of them, so that one a client
// kept answers bIsActive with FALSE. User-interface thread only, apart from the read-only data.
class CObjectiveOle : public CKyrObject {
public:
    static constexpr const char* kTable = "Mavik Objectives";

    // Reads the current row of the shared recordset.
    explicit CObjectiveOle(CObjectivRevolver* revolver);
    static const platform::DispatchMap& dispatchMap();

    const std::string& RevolverName() const { return m_revolverName; }
    std::int32_t GetPosition() const { return m_position; }
    double GetMagnification() const { return m_magnification; }
    double GetAperture() const { return m_aperture; }
    double GetImmersionRefraction() const { return m_immersionRefraction; }
    double GetFreeWorkingDistance() const { return m_freeWorkingDistance; }
    const std::string& GetIDPotential() const { return m_idPotential; }
    std::int32_t GetUVFitness() const { return m_uvFitness; }
    std::int32_t GetScanFitness() const { return m_scanFitness; }

    // Whether its revolver stands at its position.
    bool IsActive() const;
    void Detach() { m_revolver = nullptr; }

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    CObjectivRevolver* m_revolver;
    std::string m_revolverName;
    std::int32_t m_position = 0;
    double m_magnification = 0.0;
    double m_aperture = 0.0;
    double m_immersionRefraction = 0.0;
    double m_freeWorkingDistance = 0.0;
    std::string m_idPotential;
    std::int32_t m_uvFitness = 0;
    std::int32_t m_scanFitness = 0;
};

} // namespace mavik
