// OstraIlluminationChannel: one illumination channel of a track (a laser line with its
// transmission and the detection channel it serves), and COstraIlluminationChannel, its binding
// object. The transmission is a percentage, held to 0..100 both ways; the wavelength travels in
// whole nanometres.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

#include <cstdint>

namespace kyr7vba {

inline constexpr const char* kAotfPowerEvent = "AotfPower";
inline constexpr const char* kAotfAcquireEvent = "AotfAcquire";

// 0..100: above counts as 100, below (or not a number) as 0.
double ClampedPower(double percent);

class COstraIlluminationChannel : public COstraItemHelper<OleIlluminationChannelFace> {
public:
    COstraIlluminationChannel() : COstraItemHelper("COstraIlluminationChannel", "Illumination") {}

    std::int32_t GetWavelength() const;
    bool SetWavelength(std::int32_t nanometres);
    double GetPower() const;
    // Announces a change.
    bool SetPower(double percent);
    // Announces a change.
    bool SetAcquire(bool on);
    // The values of a channel just added: no name, wavelength or detection channel, no
    // transmission, not acquired. False while unbound.
    bool SetDefaultValues();
};

class OstraIlluminationChannel
    : public COstraObject<OstraIlluminationChannel, COstraIlluminationChannel> {
public:
    static constexpr std::string_view kVariable = kMacroIlluminationChannelVar;
    OstraIlluminationChannel() : COstraObject("OstraIlluminationChannel") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
