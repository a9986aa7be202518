// The automation face of the point detectors: the interface IPhotoDetector, which the
// collection object and every detector serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>

namespace mavik {

inline constexpr FamilyDispIds kPhotoDetectorIds{.lCount = 4,
                                                 .bExists = 5,
                                                 .pItem = 6,
                                                 .bRebootAll = 7,
                                                 .lGetLastErrorCode = 8,
                                                 .HideErrorMessages = 18,
                                                 .strName = 9,
                                                 .strStatus = 10,
                                                 .lStatus = 11,
                                                 .strSummary = 12,
                                                 .bReboot = 13};

// The members beyond the common ones.
struct IPhotoDetector {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dVoltage{1, "dVoltage", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dGain{2, "dGain", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo bOn{3, "bOn", platform::kProperty, V::I2};
    static constexpr platform::MemberInfo dMinVoltage{14, "dMinVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxVoltage{15, "dMaxVoltage", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMinGain{16, "dMinGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxGain{17, "dMaxGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo bIsBusy{19, "bIsBusy", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo dUpdateGain{20, "dUpdateGain", platform::kMethod, V::R8};
};

// The class the boot creates as the family's collection.
class CPhotoDetectorOle : public CPhotoDetectorsColl {
public:
    CPhotoDetectorOle() : CPhotoDetectorsColl("CPhotoDetectorOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CPhotoDetectorsColl::CPhotoDetectorsColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreatePhotoDetectorCollection();

} // namespace mavik
