// The automation face of the status items: the interface IStatus, which the collection object
// and every item serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/status/status_coll.h>

namespace mavik {

inline constexpr FamilyDispIds kStatusIds{.lCount = 1,
                                          .bExists = 2,
                                          .pItem = 3,
                                          .bRebootAll = 4,
                                          .lGetLastErrorCode = 6,
                                          .HideErrorMessages = 7,
                                          .strName = 8,
                                          .strStatus = 9,
                                          .lStatus = 10,
                                          .strSummary = 11};

// The members beyond the common ones.
struct IStatus {
    using V = platform::VarType;
    static constexpr platform::MemberInfo bIsStatus{
        5, "bIsStatus", platform::kMethod, V::I2, {platform::param("strSignal", V::Bstr)}};
    static constexpr platform::MemberInfo bReadSignal{12, "bReadSignal", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo strAvailableStatus{
        13, "strAvailableStatus", platform::kMethod, V::Bstr, {platform::param("lIndex", V::I4)}};
};

// The class the boot creates as the family's collection.
class CStatusOle : public CStatusColl {
public:
    CStatusOle() : CStatusColl("CStatusOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CStatusColl::CStatusColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateStatusCollection();

} // namespace mavik
