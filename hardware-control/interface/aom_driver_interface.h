// The dispatch interface IAOMDriver of the acousto-optic modulator drivers, as rows that
// clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// The initializers follow the field order of FamilyDispIds, as C++ requires of designated
// initializers, and not the order of the numbers. That is why strName = 5 stands after
// HideErrorMessages = 14. bReboot is not set here and keeps its default.
inline constexpr FamilyDispIds kAOMDriverIds{.lCount = 9,
                                             .bExists = 10,
                                             .pItem = 11,
                                             .bRebootAll = 12,
                                             .lGetLastErrorCode = 13,
                                             .HideErrorMessages = 14,
                                             .strName = 5,
                                             .strStatus = 6,
                                             .lStatus = 7,
                                             .strSummary = 8};

// Frequencies in MHz, wavelengths in nm, powers in the driver's own steps.
struct IAOMDriver {
    using V = platform::VarType;
    // Shorthands for the member kind in the rows below. They are not members of the interface
    // themselves and do not appear in kIAOMDriverRows.
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::MemberInfo LaserWavelength{1, "LaserWavelength", P, V::I4};
    static constexpr platform::MemberInfo DriverFrequency{2, "DriverFrequency", P, V::R8};
    static constexpr platform::MemberInfo DriverPower{3, "DriverPower", P, V::I4};
    static constexpr platform::MemberInfo PLLState{4, "PLLState", P, V::I2};
    // Own ids resume at 15, because 5 to 14 belong to the common members; 1 to 24 are all used
    // once. The result is declared as I2, a 16-bit integer, and not as an automation Boolean.
    static constexpr platform::MemberInfo bStore{15, "bStore", M, V::I2};
    static constexpr platform::MemberInfo lIncrementPower{
        16, "lIncrementPower", M, V::I4, {platform::param("lInc", V::I4)}};
    // Takes its step as I4 but returns R8, whereas lIncrementPower uses I4 for both. Clients pack
    // arguments by these types, so a change here must reach both sides.
    static constexpr platform::MemberInfo dIncrementFrequency{
        17, "dIncrementFrequency", M, V::R8, {platform::param("lInc", V::I4)}};
    static constexpr platform::MemberInfo lMaxPower{18, "lMaxPower", M, V::I4};
    static constexpr platform::MemberInfo lMinPower{19, "lMinPower", M, V::I4};
    static constexpr platform::MemberInfo dMinFrequency{20, "dMinFrequency", M, V::R8};
    static constexpr platform::MemberInfo dMaxFrequency{21, "dMaxFrequency", M, V::R8};
    static constexpr platform::MemberInfo lMinimumLaserWavelength{22, "lMinimumLaserWavelength", M,
                                                                  V::I4};
    static constexpr platform::MemberInfo lMaximumLaserWavelength{23, "lMaximumLaserWavelength", M,
                                                                  V::I4};
    // Takes the wavelength as R8, so it can carry fractions of a nanometre, while the
    // LaserWavelength property and the two wavelength limits are I4.
    static constexpr platform::MemberInfo CalculateFrqFromWavelength{
        24, "CalculateFrqFromWavelength", M, V::R8, {platform::param("wavelength", V::R8)}};
};

// The first argument supplies the ids of the common members and the rest are this interface's own
// 14. The MemberInfo objects can be template arguments because they are static constexpr.
inline constexpr auto kIAOMDriverRows =
    FamilyRows<kAOMDriverIds, IAOMDriver::LaserWavelength, IAOMDriver::DriverFrequency,
               IAOMDriver::DriverPower, IAOMDriver::PLLState, IAOMDriver::bStore,
               IAOMDriver::lIncrementPower, IAOMDriver::dIncrementFrequency, IAOMDriver::lMaxPower,
               IAOMDriver::lMinPower, IAOMDriver::dMinFrequency, IAOMDriver::dMaxFrequency,
               IAOMDriver::lMinimumLaserWavelength, IAOMDriver::lMaximumLaserWavelength,
               IAOMDriver::CalculateFrqFromWavelength>::kRows;

// The two strings differ on purpose of use: the plural names the collection, the second the
// interface of its items.
inline constexpr FamilyInterface kAOMDriverInterface{"pAOMDrivers", "IAOMDriver", kIAOMDriverRows};

} // namespace mavik
