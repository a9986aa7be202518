// The collection of objective revolvers, one per row of "Mavik ObjectivRevolvers".
#pragma once

#include <hardware-control/devices/objective/objective_ole.h>
#include <hardware-control/devices/objective/sales_objectiv_ole.h>
#include <hardware-control/devices/turret_coll.h>

#include <hardware-control/core/roles/objective_revolver_role.h>

#include <platform/automation/unknown.h>
#include <platform/base/clock.h>

#include <cstdint>
#include <string>

namespace mavik {

extern const FamilyDescriptor kObjRevFamily;

// The revolver operations, which clients reach through IObjRev and the scan and correlation
// controllers, pinholes and collimators call on the revolver they find (the objective-revolver
// role). On the
// collection object each reports that it was not overridden and answers 0.
class CObjRevColl : public CTurretColl, public IObjectiveRevolverRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::ObjectiveRevolvers);
    // The name of the system's one revolver, by which other devices find it.
    static constexpr const char* kRevolverName = "OBJREV";

    MAVIK_FAMILY_OPERATION(bool, SelectObjectiv, (std::int32_t /*position*/))
    MAVIK_FAMILY_ROLE_OPERATION(bool, SelectObjectivefromName, (const std::string& /*name*/))
    MAVIK_FAMILY_OPERATION(bool, SelectObjectivefromMagnification, (double /*magnification*/))
    MAVIK_FAMILY_OPERATION(bool, SelectObjectivefromPotentialID, (const std::string& /*id*/))
    MAVIK_FAMILY_ROLE_OPERATION(std::int32_t, ReadPosition, ())
    MAVIK_FAMILY_OPERATION(bool, ReturnCurrentObjective,
                           (platform::ComPtr<CObjectiveOle> & objective), objective)
    MAVIK_FAMILY_OPERATION(bool, ReturnObjective,
                           (platform::ComPtr<CObjectiveOle> & objective,
                            const std::string& /*name*/),
                           objective)
    MAVIK_FAMILY_OPERATION(bool, ReturnObjectiveByPosition,
                           (platform::ComPtr<CObjectiveOle> & objective, std::int32_t /*position*/),
                           objective)
    MAVIK_FAMILY_OPERATION(bool, ReturnObjectiveByPotentialID,
                           (platform::ComPtr<CObjectiveOle> & objective, const std::string& /*id*/),
                           objective)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadPositions, ())
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lMotorization, ())
    MAVIK_FAMILY_OPERATION(bool, ReadUseLoadPos, ())
    MAVIK_FAMILY_OPERATION(void, WriteUseLoadPos, (bool /*use*/))
    MAVIK_FAMILY_OPERATION(bool, RebootRevolver, ())
    // Focus steps and parfocal correction per turret position.
    MAVIK_FAMILY_OPERATION(bool, ReadFocusStepByPosition,
                           (std::int32_t /*position*/, std::int32_t& factor), factor)
    MAVIK_FAMILY_OPERATION(bool, ReadFocusStepRange, (std::int32_t & lowest, std::int32_t& highest),
                           lowest, highest)
    MAVIK_FAMILY_OPERATION(bool, WriteFocusStepByPosition,
                           (std::int32_t /*position*/, std::int32_t /*factor*/))
    MAVIK_FAMILY_OPERATION(bool, ReadParfocalByPosition,
                           (std::int32_t /*position*/, std::int32_t& correction), correction)
    MAVIK_FAMILY_OPERATION(bool, WriteParfocalByPosition,
                           (std::int32_t /*position*/, std::int32_t /*correction*/))
    MAVIK_FAMILY_OPERATION(bool, ReadParfocalActivation, (bool& on), on)
    MAVIK_FAMILY_OPERATION(bool, WriteParfocalActivation, (bool /*on*/))
    // Favourite objectives.
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadSalesObjectiveCount, ())
    MAVIK_FAMILY_OPERATION(bool, ReturnSalesObjectiveByIndex,
                           (platform::ComPtr<CSalesObjectivOle> & favourite,
                            std::int32_t /*index*/),
                           favourite)
    MAVIK_FAMILY_OPERATION(bool, AddSalesObjectiveByPotentialID, (const std::string& /*id*/))
    MAVIK_FAMILY_OPERATION(bool, DeleteSalesObjectiveByPotentialID, (const std::string& /*id*/))

    // The optics of the objectives, from the operations above.
    bool CurrentObjective(ObjectiveOptics& objective) override;
    std::vector<std::optional<ObjectiveOptics>> Objectives() override;

    // The family's reboot is the revolver's: on the collection object it reports
    // "RebootRevolver()".
    bool Reboot() override { return RebootRevolver(); }

protected:
    explicit CObjRevColl(const char* className) : CTurretColl(className, kObjRevFamily) {}
};

} // namespace mavik
