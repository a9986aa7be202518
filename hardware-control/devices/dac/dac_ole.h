// The automation face of the analogue channels: the dispatch interface IDAC.
#pragma once

#include <hardware-control/devices/dac/dacs_coll.h>

#include <hardware-control/core/family_dispatch.h>

namespace mavik {

inline constexpr FamilyDispIds kDACIds{.lCount = 5,
                                       .bExists = 6,
                                       .pItem = 7,
                                       .bRebootAll = 8,
                                       .lGetLastErrorCode = 9,
                                       .HideErrorMessages = 10,
                                       .strName = 11,
                                       .strStatus = 12,
                                       .lStatus = 13,
                                       .strSummary = 14,
                                       .bReboot = 15};

// The members of IDAC beyond the common ones.
struct IDAC {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Voltage{2, "Voltage", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dUpperLimit{3, "dUpperLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dLowerLimit{4, "dLowerLimit", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo lMinValue{16, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo dMinVoltage{18, "dMinVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxVoltage{19, "dMaxVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo bIsADC{20, "bIsADC", platform::kMethod, V::I2};
};

// The object the boot creates for "Mavik DACs".
class CDACOle : public CDACsColl {
public:
    explicit CDACOle(const char* className = "CDACOle") : CDACsColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateDACCollection();

} // namespace mavik
