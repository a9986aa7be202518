// The automation face of the digital ports: the dispatch interface IDIO.
#pragma once

#include <hardware-control/devices/dio/dios_coll.h>

#include <hardware-control/core/family_dispatch.h>

namespace mavik {

inline constexpr FamilyDispIds kDIOIds{.lCount = 2,
                                       .bExists = 3,
                                       .pItem = 4,
                                       .bRebootAll = 5,
                                       .lGetLastErrorCode = 6,
                                       .HideErrorMessages = 7,
                                       .strName = 8,
                                       .strStatus = 9,
                                       .lStatus = 10,
                                       .strSummary = 11,
                                       .bReboot = 12};

// The members of IDIO beyond the common ones.
struct IDIO {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lValue{1, "lValue", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo lMinValue{13, "lMinValue", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo lMaxValue{14, "lMaxValue", platform::kMethod, V::I4};
};

// The object the boot creates for "Mavik DIOs".
class CDIOOle : public CDIOsColl {
public:
    explicit CDIOOle(const char* className = "CDIOOle") : CDIOsColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateDIOCollection();

} // namespace mavik
