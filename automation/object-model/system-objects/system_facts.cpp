// Reading the system facts through the system link.
#include <automation/object-model/system-objects/system_facts.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/connections/mavik_system.h>

namespace kyr7vba {

// Copies the system link's answers one by one into a plain struct, so that later readers need no
// call to the instrument. Flags arrive as numbers and become true for each value but 0. The
// stand's text is derived from the tall flag and not asked for, so the two agree.
CSystemFacts ReadSystemFacts(const CMavikSystem& system) {
    using S = mavik::ISystemInfo;
    CSystemFacts facts;
    facts.systemVersion = system.Get<S::strSystemVersion>();
    facts.mavikVersion = system.Get<S::strMavikVersion>();
    facts.dbVersion = system.Get<S::strDBVersion>();
    facts.laserModule = system.Get<S::strLaserModule>();
    facts.scanUnit = system.Get<S::strScanUnit>();
    facts.isTall = system.Get<S::bIsTall>() != 0;
    // Both cases set a text, because Info::StandType takes an empty one to mean that nothing was
    // read.
    facts.standType = facts.isTall ? CConstants::kStandTall : CConstants::kStandBrev;
    facts.isSidePort = system.Get<S::bIsSidePort>() != 0;
    facts.configuration = system.Get<S::strConfiguration>();
    facts.isFCS = system.Get<S::bIsFCS>() != 0;
    facts.isKYR = system.Get<S::bIsKYR>() != 0;
    facts.fcsUnit = system.Get<S::strFCSUnit>();
    facts.isFS = system.Get<S::bIsFS>() != 0;
    facts.isVeltan = system.Get<S::bIsVELTAN>() != 0;
    facts.isBrevanto = system.Get<S::bIsBrevanto>() != 0;
    facts.isQuintelo = system.Get<S::bIsQuintelo>() != 0;
    facts.isVeltanLaserModule = system.Get<S::bIsVeltanLaserModule>() != 0;
    return facts;
}

} // namespace kyr7vba
