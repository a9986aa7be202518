// The dispatch interface ITemperatureSensor of the temperature sensors,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// The common members take DISPIDs 1 to 10 and the sensor's own follow at 11 and 12, so a new
// member needs an id outside both ranges. Designated initializers must keep the order in which
// FamilyDispIds declares its fields.
inline constexpr FamilyDispIds kTemperatureSensorIds{.lCount = 1,
                                                     .bExists = 2,
                                                     .pItem = 3,
                                                     .bRebootAll = 4,
                                                     .lGetLastErrorCode = 5,
                                                     .HideErrorMessages = 6,
                                                     .strName = 7,
                                                     .strStatus = 8,
                                                     .lStatus = 9,
                                                     .strSummary = 10};

// The members beyond the common ones.
struct ITemperatureSensor {
    using V = platform::VarType;
    // The temperature comes back through the by-reference double pdTemperature, while the method's
    // own result is a short.
    static constexpr platform::MemberInfo bGetTemperature{
        11,
        "bGetTemperature",
        platform::kMethod,
        V::I2,
        {platform::outParam("pdTemperature", V::R8)}};
    static constexpr platform::MemberInfo GetTempVector{12, "GetTempVector", platform::kMethod,
                                                        V::Variant};
};

// The table is put together at compile time from the ids and the members named here. A member
// declared in ITemperatureSensor gets its row only when it is also listed in this argument list.
inline constexpr auto kITemperatureSensorRows =
    FamilyRows<kTemperatureSensorIds, ITemperatureSensor::bGetTemperature,
               ITemperatureSensor::GetTempVector>::kRows;

inline constexpr FamilyInterface kTemperatureSensorInterface{
    "pTemperatureSensors", "ITemperatureSensor", kITemperatureSensorRows};

} // namespace mavik
