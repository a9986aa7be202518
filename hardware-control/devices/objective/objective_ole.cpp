// One objective mounted on an objective revolver.
#include <hardware-control/devices/objective/objective_ole.h>

#include <hardware-control/devices/objective/objective_revolver.h>

#include <hardware-control/interface/objective_revolver_interface.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// Copies one objective's row into members, from which the automation getters then answer without
// going back to the database. The row must be the current one when the object is constructed, as
// the revolver's list building arranges. The active state is the exception: it is worked out at
// each call from the revolver's present position.
CObjectiveOle::CObjectiveOle(CObjectivRevolver* revolver)
    : CKyrObject("CObjectiveOle"), m_revolver(revolver) {
    // Set before the reads, which take their columns from this table.
    SetTableName(kTable);
    ReadStringField(m_name, column::kIdAvailable);
    ReadStringField(m_revolverName, "ID Revolver");
    ReadLongField(m_position, "Revolver Position");
    ReadDoubleField(m_magnification, "Magnification");
    ReadDoubleField(m_aperture, "Numerical Aperture");
    ReadDoubleField(m_immersionRefraction, "Immersion Medium Refractive Index");
    ReadStringField(m_summary, column::kSummary);
    ReadDoubleField(m_freeWorkingDistance, "Free Working Distance");
    ReadStringField(m_idPotential, "ID Potential");
    ReadLongField(m_uvFitness, "UVFitness");
    ReadLongField(m_scanFitness, "ScanFitness");
}

// After Detach the pointer is null and the answer is false. While the turret turns, the answer
// follows the position last reported, not the requested target.
bool CObjectiveOle::IsActive() const {
    return m_revolver && m_position == m_revolver->ReadPosition();
}

const platform::DispatchMap& CObjectiveOle::dispatchMap() {
    using I = IObjective;
    using C = CObjectiveOle;
    using platform::bind;
    // Shared by the objectives; the handlers receive the object to read from at each call.
    static const platform::DispatchMap map(
        "IObjective", I::kRows,
        {bind<I::strName>([](C& o) { return o.GetName(); }),
         bind<I::strSummary>([](C& o) { return o.GetSummary(); }),
         bind<I::dMagnification>([](C& o) { return o.m_magnification; }),
         bind<I::dAperture>([](C& o) { return o.m_aperture; }),
         bind<I::bIsActive>([](C& o) -> std::int16_t { return o.IsActive() ? 1 : 0; }),
         bind<I::lPosition>([](C& o) { return o.m_position; }),
         bind<I::dFreeWorkingDistance>([](C& o) { return o.m_freeWorkingDistance; }),
         bind<I::dImmersionRefraction>([](C& o) { return o.m_immersionRefraction; }),
         bind<I::strIDPotential>([](C& o) { return o.m_idPotential; })});
    return map;
}

} // namespace mavik
