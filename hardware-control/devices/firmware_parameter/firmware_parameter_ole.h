// The automation face of the firmware parameters: the interface IFirmwareParameter, which the
// collection object and every parameter serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>

namespace mavik {

inline constexpr FamilyDispIds kFirmwareParameterIds{.lCount = 4,
                                                     .bExists = 7,
                                                     .pItem = 5,
                                                     .lGetLastErrorCode = 9,
                                                     .HideErrorMessages = 6,
                                                     .strName = 1,
                                                     .strStatus = 2,
                                                     .lStatus = 8,
                                                     .strSummary = 3};

// The members beyond the common ones.
struct IFirmwareParameter {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lMaxValue{10, "lMaxValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMinValue{11, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lDefaultValue{12, "lDefaultValue", platform::kMethod,
                                                        V::I4};
    static constexpr platform::MemberInfo bGetValue{
        13, "bGetValue", platform::kMethod, V::I2, {platform::outParam("plValue", V::I4)}};
    static constexpr platform::MemberInfo bSetValue{
        14, "bSetValue", platform::kMethod, V::I2, {platform::param("lValue", V::I4)}};
    static constexpr platform::MemberInfo bSetDefaultValue{15, "bSetDefaultValue",
                                                           platform::kMethod, V::I2};
};

// The class the boot creates as the family's collection.
class CFirmwareParameterOle : public CFirmwareParametersColl {
public:
    CFirmwareParameterOle() : CFirmwareParametersColl("CFirmwareParameterOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CFirmwareParametersColl::CFirmwareParametersColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateFirmwareParameterCollection();

} // namespace mavik
