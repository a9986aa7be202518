// CSystemFacts: what the root keeps of the hardware control program's system information,
// read once through the system link (which boots only the configuration database) before any
// login, since every later boot replaces the tree that answered.
#pragma once

#include <string>

namespace kyr7vba {

class CMavikSystem;

struct CSystemFacts {
    std::string systemVersion;
    std::string mavikVersion;
    std::string dbVersion;
    std::string laserModule;
    std::string scanUnit;
    // "Tall" or "Brev"; empty until the facts were read.
    std::string standType;
    std::string configuration;
    std::string fcsUnit;
    bool isTall = false;
    bool isSidePort = false;
    bool isFCS = false;
    bool isKYR = false;
    bool isFS = false;
    bool isVeltan = false;
    bool isBrevanto = false;
    bool isQuintelo = false;
    bool isVeltanLaserModule = false;
};

// The facts as the bound system link answers them; the empty facts when it is unbound.
CSystemFacts ReadSystemFacts(const CMavikSystem& system);

} // namespace kyr7vba
