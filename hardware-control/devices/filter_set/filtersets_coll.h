// The collection of filter wheels, one per row of "Mavik Filtersets".
#pragma once

#include <hardware-control/devices/filter_set/filter_ole.h>
#include <hardware-control/devices/turret_coll.h>

#include <hardware-control/core/roles/filter_set_role.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>

namespace mavik {

extern const FamilyDescriptor kFiltersetsFamily;

// The wheel operations, which clients reach through IFiltersets and the controllers, pinholes
// and collimators call on the wheels they find by name (the filter-set role). On the collection
// object each reports that it was not overridden and answers 0.
class CFiltersetsColl : public CTurretColl, public IFilterSetRole {
public:
    static constexpr const char* kTable = TableOf(BootSlot::FilterSets);

    MAVIK_FAMILY_OPERATION(bool, ReturnCurrentFilter, (platform::ComPtr<CFilterOle> & filter),
                           filter)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReturnPhysicalPositions, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReturnLogicalPositions, ())
    MAVIK_FAMILY_ROLE_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lMotorization, ())
    MAVIK_FAMILY_OPERATION(bool, SetPhysicalPosition, (std::int32_t /*position*/))
    MAVIK_FAMILY_OPERATION(bool, ReadPhysPosition, (std::int32_t & position), position)
    MAVIK_FAMILY_OPERATION(bool, SetLogicalPosition, (std::int32_t /*position*/))
    MAVIK_FAMILY_ROLE_OPERATION(bool, ReadLogPosition, (std::int32_t & position), position)
    MAVIK_FAMILY_ROLE_OPERATION(bool, SelectFilterfromName, (const std::string& /*name*/))
    MAVIK_FAMILY_OPERATION(bool, SelectFilterfromTransmission, (double /*transmission*/))
    MAVIK_FAMILY_OPERATION(bool, SelectFilterfromWavelength, (std::int32_t /*wavelength*/))
    MAVIK_FAMILY_OPERATION(bool, ReturnFilter,
                           (platform::ComPtr<CFilterOle> & filter, const std::string& /*name*/),
                           filter)
    MAVIK_FAMILY_OPERATION(bool, ReturnFilterByPosition,
                           (platform::ComPtr<CFilterOle> & filter, std::int32_t /*position*/),
                           filter)
    MAVIK_FAMILY_ROLE_OPERATION(bool, SelectBlockPosition, ())

    // What pinholes and collimators read of the filters, from the operations above.
    bool FindFilter(const std::string& name, FilterOptics& filter) override;
    bool CurrentFilter(FilterOptics& filter) override;
    std::int32_t GetLastErrorCode() const override { return CKyrObject::GetLastErrorCode(); }

    // "Control Manual": the wheel can be turned by hand, so it is polled.
    bool IsManualChangeable() const { return m_manual; }

protected:
    explicit CFiltersetsColl(const char* className) : CTurretColl(className, kFiltersetsFamily) {}
};

} // namespace mavik
