// The collection of lamps, one per row of "Mavik Lamps".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>

namespace platform {
class MessageQueue;
}

namespace mavik {

extern const FamilyDescriptor kLampFamily;

// The lamp operations; on the collection object each reports that it was not overridden.
// Voltages in volts, intensities in percent; states are true for on.
class CLampColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Lamps);
    // How long after a change of state the lamp reads its voltage again.
    static constexpr std::int64_t kRereadDelayMs = 1000;

    MAVIK_FAMILY_OPERATION(bool, GetVoltage, (double& volts), volts)
    MAVIK_FAMILY_OPERATION(bool, SetVoltage, (double /*volts*/, bool /*updateIntensity*/))
    MAVIK_FAMILY_OPERATION(bool, ReadLampRemote, (bool& remote), remote)
    MAVIK_FAMILY_OPERATION(bool, WriteLampRemote, (bool /*remote*/))
    MAVIK_FAMILY_OPERATION(bool, ReadOnOff, (bool& on), on)
    MAVIK_FAMILY_OPERATION(bool, WriteOnOff, (bool /*on*/))
    MAVIK_FAMILY_OPERATION(bool, ReadLamp3200K, (bool& on), on)
    MAVIK_FAMILY_OPERATION(bool, WriteLamp3200K, (bool /*on*/))
    MAVIK_FAMILY_OPERATION(double, MaxVoltageOut, ())
    MAVIK_FAMILY_OPERATION(double, MinVoltageOut, ())
    MAVIK_FAMILY_OPERATION(double, MaxVoltageIn, ())
    MAVIK_FAMILY_OPERATION(double, MinVoltageIn, ())
    MAVIK_FAMILY_OPERATION(double, GetIntensityPerc, ())
    MAVIK_FAMILY_OPERATION(bool, SetIntensityPerc, (double /*percent*/))

    // At shut-down every lamp is left on and under manual control before it goes.
    void DeleteCollection() override;

    // The queue on whose thread the lamps' re-read timers run (the user-interface queue unless
    // set) and their delay; lamps take both when they are made.
    void SetRereadTimer(platform::MessageQueue& queue, std::int64_t delayMs) {
        m_timerQueue = &queue;
        m_rereadDelayMs = delayMs;
    }

    static platform::ComPtr<CKyrCollection> MakeLamp(CKyrCollection& family,
                                                     std::int32_t hardwareType);

protected:
    explicit CLampColl(const char* className) : CKyrCollection(className, kLampFamily) {}

    platform::MessageQueue* m_timerQueue = nullptr;
    std::int64_t m_rereadDelayMs = kRereadDelayMs;
};

} // namespace mavik
