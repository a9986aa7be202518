// The stand parts by name: one setter per setting of a motorised stand part that the stand
// windows (and the guided stand steps) offer. Each selects its part by its fixed name on the
// matching hardware proxy right before it writes, since the proxies' selection is shared by
// every caller in the process; a part that does not select writes nothing. A failing call
// throws platform::DispatchException to the caller. User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <cstdint>

namespace kyr710 {

enum class StandSetter : std::uint8_t {
    HalogenIntensity,   // "HAL", percent
    LFB1Percent,        // "LFB1", percent of its value range
    HalogenRemote,      // "HAL", -1 remote, 0 manual
    HalogenOnOff,       // "HAL", 1 on, 0 off
    FW4Position,        // "FW4", wheel position from 1
    FW3Position,        // "FW3", wheel position from 1
    FW2Filter,          // "FW2", filter index from 0
    FW1Filter,          // "FW1", filter index from 0; remembered for the light-path presets
    KAB1Position,       // "KAB1", servo position
    RAB1Position,       // "RAB1", servo position
    CondenserFrontLens, // "Kondensor Frontlinse", 1 in, 2 out
    ReflectedShutter,   // "Shutter Auflicht", 1 open, 2 closed
    Halogen3200K,       // "HAL", -1 on, 0 off
};
inline constexpr std::size_t kStandSetterCount = 13;

// The part a setter drives ("HAL").
const char* StandPartName(StandSetter setter);

class MicroObjects {
public:
    explicit MicroObjects(ShellState& state) : m_state(state) {}

    // Selects the setter's part and writes the value its rule makes of `argument`.
    void Set(StandSetter setter, double argument);

private:
    ShellState& m_state;
};

} // namespace kyr710
