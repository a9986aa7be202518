// The collection of lasers, one per row of "Mavik Lasers", with the laser operations and the
// two values the whole program shares.
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <atomic>
#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kLaserFamily;

// The laser operations; on the collection object each reports "Base class should not be
// called!!->CLaserColl::<operation>" and answers 0, except IsInFireEvent (1), Mode (4),
// GetDacLaser (0xFFFF) and LaserMustCooling (1).
//
// States are enumLaserState (cmd_laser.h); powers in per cent unless named otherwise.
class CLaserColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Lasers);
    static constexpr FamilyStubNaming kStubNaming{.suffix = ""};

    MAVIK_FAMILY_OPERATION(bool, ControlShutDown, ())
    MAVIK_FAMILY_OPERATION_ANSWER(bool, IsInFireEvent, (), true)
    MAVIK_FAMILY_OPERATION_ANSWER(std::int32_t, Mode, (), 4)
    MAVIK_FAMILY_OPERATION(bool, ReadMode, (std::int32_t & state, bool /*fromDevice*/), state)
    MAVIK_FAMILY_OPERATION(bool, SelectMode, (std::int32_t /*mode*/))
    MAVIK_FAMILY_OPERATION(bool, ReadPower, (std::int32_t & percent), percent)
    MAVIK_FAMILY_OPERATION(bool, SetPower, (std::int32_t /*percent*/))
    MAVIK_FAMILY_OPERATION(bool, SetDacLaser, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION_ANSWER(std::int32_t, GetDacLaser, (), 0xFFFF)
    MAVIK_FAMILY_OPERATION(bool, IsControlPower, ())
    MAVIK_FAMILY_OPERATION(bool, LaserPowerOff, ())
    MAVIK_FAMILY_OPERATION_ANSWER(bool, LaserMustCooling, (), true)
    MAVIK_FAMILY_OPERATION(bool, ReadTubeCurrent, (double& current), current)
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, GetPowerMin, ())
    MAVIK_FAMILY_OPERATION(bool, SetPowerOn, (bool /*on*/))
    MAVIK_FAMILY_OPERATION(bool, GetPowerOn, ())
    MAVIK_FAMILY_OPERATION(bool, KillTimer, (bool /*cooling*/))
    MAVIK_FAMILY_OPERATION(bool, StoreWavelengthToDatabase, ())
    MAVIK_FAMILY_OPERATION(bool, _GetPumpPowermWatt, (double& milliwatts), milliwatts)
    MAVIK_FAMILY_OPERATION(bool, _SetPumpPowermWatt, (double /*milliwatts*/))
    MAVIK_FAMILY_OPERATION(bool, _GetTotalPowermWatt, (double& milliwatts), milliwatts)
    MAVIK_FAMILY_OPERATION(bool, _SetTotalPowermWatt, (double /*milliwatts*/))
    MAVIK_FAMILY_OPERATION(bool, _ReadBandWidth, (double& bandwidth), bandwidth)
    MAVIK_FAMILY_OPERATION(double, _dMinPumpPowermWatt, ())
    MAVIK_FAMILY_OPERATION(double, _dMaxPumpPowermWatt, ())
    MAVIK_FAMILY_OPERATION(double, _ReadStoredPumpPowermW, ())
    MAVIK_FAMILY_OPERATION(bool, ChangeWavelength, (std::int32_t /*nm*/))
    MAVIK_FAMILY_OPERATION(bool, ReadWavelength, (std::int32_t & nm), nm)

    // ---- plain item data (the collection object has none) ----
    virtual std::int32_t GetLineCount() const { return 0; }
    // The wavelength of line `index`; 0 outside 0 .. count-1.
    virtual std::int32_t GetLine(std::int32_t /*index*/) const { return 0; }
    virtual bool HasLine(std::int32_t /*nm*/) const { return false; }
    virtual double GetMaximumPower() const { return 0.0; }
    virtual bool SetWavelengthAndStore(std::int32_t /*nm*/) { return false; }

    // The flag read at shut-down: switch every laser off (default TRUE).
    static bool AllLaserOffOnExit() { return s_allLaserOffOnExit.load(); }
    static void SetAllLaserOffOnExit(bool off) { s_allLaserOffOnExit.store(off); }
    // How many lasers other than fiber lasers are on or stand by: the shared LED is lit while
    // it is positive.
    static std::int32_t LasersOnCount() { return s_lasersOn.load(); }

protected:
    explicit CLaserColl(const char* className);

    // Changes of the shared count are atomic, so lasers switched from the user-interface thread
    // and from the correlation controller's workers never lose a count.
    static std::int32_t AddLaserOn(std::int32_t delta) {
        return s_lasersOn.fetch_add(delta) + delta;
    }

private:
    static inline std::atomic<bool> s_allLaserOffOnExit{true};
    static inline std::atomic<std::int32_t> s_lasersOn{0};
};

} // namespace mavik
