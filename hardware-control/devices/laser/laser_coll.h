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

    virtual bool ControlShutDown() { return stub<bool>("ControlShutDown"); }
    virtual bool IsInFireEvent() { return stub<bool>("IsInFireEvent", true); }
    virtual std::int32_t Mode() { return stub<std::int32_t>("Mode", 4); }
    virtual bool ReadMode(std::int32_t& state, bool /*fromDevice*/) {
        state = 0;
        return stub<bool>("ReadMode");
    }
    virtual bool SelectMode(std::int32_t /*mode*/) { return stub<bool>("SelectMode"); }
    virtual bool ReadPower(std::int32_t& percent) {
        percent = 0;
        return stub<bool>("ReadPower");
    }
    virtual bool SetPower(std::int32_t /*percent*/) { return stub<bool>("SetPower"); }
    virtual bool SetDacLaser(std::int32_t /*value*/) { return stub<bool>("SetDacLaser"); }
    virtual std::int32_t GetDacLaser() { return stub<std::int32_t>("GetDacLaser", 0xFFFF); }
    virtual bool IsControlPower() { return stub<bool>("IsControlPower"); }
    virtual bool LaserPowerOff() { return stub<bool>("LaserPowerOff"); }
    virtual bool LaserMustCooling() { return stub<bool>("LaserMustCooling", true); }
    virtual bool ReadTubeCurrent(double& current) {
        current = 0.0;
        return stub<bool>("ReadTubeCurrent");
    }
    virtual bool IsBusy() { return stub<bool>("IsBusy"); }
    virtual std::int32_t GetPowerMin() { return stub<std::int32_t>("GetPowerMin"); }
    virtual bool SetPowerOn(bool /*on*/) { return stub<bool>("SetPowerOn"); }
    virtual bool GetPowerOn() { return stub<bool>("GetPowerOn"); }
    virtual bool KillTimer(bool /*cooling*/) { return stub<bool>("KillTimer"); }
    virtual bool StoreWavelengthToDatabase() { return stub<bool>("StoreWavelengthToDatabase"); }
    virtual bool _GetPumpPowermWatt(double& milliwatts) {
        milliwatts = 0.0;
        return stub<bool>("_GetPumpPowermWatt");
    }
    virtual bool _SetPumpPowermWatt(double /*milliwatts*/) {
        return stub<bool>("_SetPumpPowermWatt");
    }
    virtual bool _GetTotalPowermWatt(double& milliwatts) {
        milliwatts = 0.0;
        return stub<bool>("_GetTotalPowermWatt");
    }
    virtual bool _SetTotalPowermWatt(double /*milliwatts*/) {
        return stub<bool>("_SetTotalPowermWatt");
    }
    virtual bool _ReadBandWidth(double& bandwidth) {
        bandwidth = 0.0;
        return stub<bool>("_ReadBandWidth");
    }
    virtual double _dMinPumpPowermWatt() { return stub<double>("_dMinPumpPowermWatt"); }
    virtual double _dMaxPumpPowermWatt() { return stub<double>("_dMaxPumpPowermWatt"); }
    virtual double _ReadStoredPumpPowermW() { return stub<double>("_ReadStoredPumpPowermW"); }
    virtual bool ChangeWavelength(std::int32_t /*nm*/) { return stub<bool>("ChangeWavelength"); }
    virtual bool ReadWavelength(std::int32_t& nm) {
        nm = 0;
        return stub<bool>("ReadWavelength");
    }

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
    template <class R>
    R stub(std::string_view operation, R answer = R{}) {
        FamilyStub(operation);
        return answer;
    }

    static inline std::atomic<bool> s_allLaserOffOnExit{true};
    static inline std::atomic<std::int32_t> s_lasersOn{0};
};

} // namespace mavik
