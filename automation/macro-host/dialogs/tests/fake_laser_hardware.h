// Lasers, acousto-optic modulator drivers and a recording's laser entries for tests: the values a
// test gives each laser or entry, answered under the hardware program's and the data server's
// DISPIDs, and every write kept in order ("<name>.<member>=<value>").
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <hardware-control/interface/aom_driver_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/base/cformat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

using Writes = std::vector<std::string>;

struct LaserValues {
    std::string name;
    std::string status = "Ready";
    std::vector<std::int32_t> lines;
    std::int16_t powerBits = 0;
    double tubeCurrent = 0;
    double maximumPower = 0;
    std::int16_t wavelengthChangeable = 0;
    double minPowerPercent = 0;
    double minPowermWatt = 0;
    double totalPowermWatt = 0;
    double pumpPowermWatt = 0;
    double bandWidth = 0;
    double minPumpPowermWatt = 0;
    double maxPumpPowermWatt = 0;
    double actualPumpPowermWatt = 0;
    std::int32_t state = 0;
    double totalPowerPerc = 0;
};

inline std::string Written(double value) {
    return platform::formatC("%g", value);
}

class FakeLaser : public platform::DispatchObject<FakeLaser> {
public:
    FakeLaser(LaserValues v, Writes& writes) : values(std::move(v)), m_writes(writes) {}

    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::ILaser;
        using C = mavik::FamilyCommonRows<mavik::kLaserIds>;
        using F = FakeLaser;
        using platform::bind;
        using platform::bindProperty;
        static const platform::DispatchMap map(
            "FakeLaser",
            {bind<C::strName>([](F& f) { return f.values.name; }),
             bind<C::strStatus>([](F& f) { return f.values.status; }),
             bind<H::lLineCount>([](F& f) { return std::int32_t(f.values.lines.size()); }),
             bind<H::lWavelength>([](F& f, std::int32_t i) { return f.values.lines.at(i); }),
             bind<H::bIsPowerChangeable>([](F& f) { return f.values.powerBits; }),
             bind<H::dTubeCurrent>([](F& f) { return f.values.tubeCurrent; }),
             bind<H::dMaximumPower>([](F& f) { return f.values.maximumPower; }),
             bind<H::IsWavelengthChangeable>([](F& f) { return f.values.wavelengthChangeable; }),
             bind<H::dMinPowerPercent>([](F& f) { return f.values.minPowerPercent; }),
             bind<H::dMinPowermWatt>([](F& f) { return f.values.minPowermWatt; }),
             bind<H::dBandWidth>([](F& f) { return f.values.bandWidth; }),
             bind<H::dMinPumpPowermWatt>([](F& f) { return f.values.minPumpPowermWatt; }),
             bind<H::dMaxPumpPowermWatt>([](F& f) { return f.values.maxPumpPowermWatt; }),
             bind<H::dActualPumpPowermWatt>([](F& f) { return f.values.actualPumpPowermWatt; }),
             bindProperty<H::dTotalPowermWatt>(
                 [](F& f) { return f.values.totalPowermWatt; },
                 [](F& f, double v) { f.Write("dTotalPowermWatt", v, f.values.totalPowermWatt); }),
             bindProperty<H::dPumpPowermWatt>(
                 [](F& f) { return f.values.pumpPowermWatt; },
                 [](F& f, double v) { f.Write("dPumpPowermWatt", v, f.values.pumpPowermWatt); }),
             bindProperty<H::dTotalPowerPerc>(
                 [](F& f) { return f.values.totalPowerPerc; },
                 [](F& f, double v) { f.Write("dTotalPowerPerc", v, f.values.totalPowerPerc); }),
             bindProperty<H::lState>([](F& f) { return f.values.state; },
                                     [](F& f, std::int32_t v) {
                                         f.values.state = v;
                                         f.m_writes.push_back(f.values.name +
                                                              ".lState=" + std::to_string(v));
                                     })});
        return map;
    }

    std::string Name() const { return values.name; }
    LaserValues values;

private:
    void Write(const char* member, double value, double& field) {
        field = value;
        m_writes.push_back(values.name + "." + member + "=" + Written(value));
    }
    Writes& m_writes;
};

// A device collection of the hardware program: count, exists and item by position or name.
template <class Item, const mavik::FamilyDispIds& Ids>
class FakeFamily : public platform::DispatchObject<FakeFamily<Item, Ids>> {
public:
    using Rows = mavik::FamilyCommonRows<Ids>;
    static const platform::DispatchMap& dispatchMap() {
        using F = FakeFamily;
        static const platform::DispatchMap map(
            "FakeFamily",
            {platform::bind<Rows::lCount>([](F& f) { return std::int32_t(f.items.size()); }),
             platform::bind<Rows::bExists>([](F& f, const std::string& name) {
                 return std::int16_t(f.Find(platform::Variant(name)) ? 1 : 0);
             }),
             platform::bind<Rows::pItem>([](F& f, const platform::Variant& which) {
                 return platform::ComPtr<platform::IDispatch>(f.Find(which));
             })});
        return map;
    }
    Item* Find(const platform::Variant& which) const {
        if (const auto at = which.toI4(); at && which.type() != platform::VarType::Bstr)
            return *at >= 0 && std::size_t(*at) < items.size() ? items[std::size_t(*at)].get()
                                                               : nullptr;
        const std::string name = which.toString().valueOr("");
        for (const auto& item : items)
            if (item->Name() == name)
                return item.get();
        return nullptr;
    }
    std::vector<platform::ComPtr<Item>> items;
};

struct AomValues {
    std::int32_t wavelength = 633;
    double frequency = 80.0;
    std::int32_t power = 40;
    std::int32_t minimum = 500;
    std::int32_t maximum = 1000;
};

// The frequency of a wavelength is 0.1 MHz per nm here.
class FakeAomDriver : public platform::DispatchObject<FakeAomDriver> {
public:
    FakeAomDriver(AomValues v, Writes& writes) : values(v), m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using A = mavik::IAOMDriver;
        using F = FakeAomDriver;
        using platform::bind;
        using platform::bindProperty;
        static const platform::DispatchMap map(
            "FakeAomDriver",
            {bindProperty<A::LaserWavelength>([](F& f) { return f.values.wavelength; },
                                              [](F& f, std::int32_t v) {
                                                  f.values.wavelength = v;
                                                  f.Log("LaserWavelength", std::to_string(v));
                                              }),
             bindProperty<A::DriverFrequency>([](F& f) { return f.values.frequency; },
                                              [](F& f, double v) {
                                                  f.values.frequency = v;
                                                  f.Log("DriverFrequency", Written(v));
                                              }),
             bindProperty<A::DriverPower>([](F& f) { return f.values.power; },
                                          [](F& f, std::int32_t v) {
                                              f.values.power = v;
                                              f.Log("DriverPower", std::to_string(v));
                                          }),
             bind<A::bStore>([](F& f) {
                 f.Log("bStore", "");
                 return std::int16_t{1};
             }),
             bind<A::lMinimumLaserWavelength>([](F& f) { return f.values.minimum; }),
             bind<A::lMaximumLaserWavelength>([](F& f) { return f.values.maximum; }),
             bind<A::CalculateFrqFromWavelength>([](F&, double w) { return 0.1 * w; })});
        return map;
    }
    std::string Name() const { return "AOM"; }
    AomValues values;

private:
    void Log(const char* member, const std::string& value) {
        m_writes.push_back(std::string("AOM.") + member + (value.empty() ? "" : "=" + value));
    }
    Writes& m_writes;
};

// The hardware tree with its lasers and drivers.
class FakeLaserHardware : public platform::DispatchObject<FakeLaserHardware> {
public:
    using Lasers = FakeFamily<FakeLaser, mavik::kLaserIds>;
    using Drivers = FakeFamily<FakeAomDriver, mavik::kAOMDriverIds>;

    static const platform::DispatchMap& dispatchMap() {
        using F = FakeLaserHardware;
        static const platform::DispatchMap map(
            "FakeLaserHardware", {platform::bind<mavik::IHardware::pLasers>([](F& f) {
                                      return platform::ComPtr<platform::IDispatch>(f.lasers);
                                  }),
                                  platform::bind<mavik::IHardware::pAOMDrivers>([](F& f) {
                                      return platform::ComPtr<platform::IDispatch>(f.drivers);
                                  })});
        return map;
    }
    FakeLaser& AddLaser(LaserValues values) {
        lasers->items.push_back(platform::makeCom<FakeLaser>(std::move(values), writes));
        return *lasers->items.back();
    }
    FakeAomDriver& AddDriver(AomValues values) {
        drivers->items.push_back(platform::makeCom<FakeAomDriver>(values, writes));
        return *drivers->items.back();
    }

    Writes writes;
    platform::ComPtr<Lasers> lasers = platform::makeCom<Lasers>();
    platform::ComPtr<Drivers> drivers = platform::makeCom<Drivers>();
};

// A laser entry of the recording's scan set-up.
class FakeRecordingLaser : public platform::DispatchObject<FakeRecordingLaser> {
public:
    FakeRecordingLaser(std::string laser, Writes& writes)
        : name(std::move(laser)), m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using L = ostra::IOleLaser;
        using F = FakeRecordingLaser;
        static const platform::DispatchMap map(
            "FakeRecordingLaser",
            {platform::bindProperty<L::IdAvailableLaser>(
                 [](F& f) { return f.name; }, [](F& f, const std::string& v) { f.name = v; }),
             platform::bindProperty<L::Power>([](F& f) { return f.power; },
                                              [](F& f, double v) {
                                                  f.power = v;
                                                  f.m_writes.push_back("entry " + f.name +
                                                                       ".Power=" + Written(v));
                                              }),
             platform::bindProperty<L::Acquire>(
                 [](F& f) { return f.acquire; },
                 [](F& f, std::int16_t v) {
                     f.acquire = v;
                     f.m_writes.push_back("entry " + f.name + ".Acquire=" + std::to_string(v));
                 })});
        return map;
    }
    std::string name;
    double power = 0;
    std::int16_t acquire = 0;

private:
    Writes& m_writes;
};

// The recording, answering only its laser entries.
class FakeLaserRecording : public platform::DispatchObject<FakeLaserRecording> {
public:
    class Entries : public platform::DispatchObject<Entries> {
    public:
        static const platform::DispatchMap& dispatchMap() {
            using C = ostra::IOleAcquisitionCollection;
            static const platform::DispatchMap map(
                "FakeLaserEntries",
                {platform::bind<C::Count>([](Entries& e) { return std::int32_t(e.items.size()); }),
                 platform::bind<C::Item>([](Entries& e, const platform::Variant& which) {
                     const std::int32_t at = which.toI4().valueOr(-1);
                     return at >= 0 && std::size_t(at) < e.items.size()
                                ? platform::ComPtr<platform::IDispatch>(e.items[std::size_t(at)])
                                : platform::ComPtr<platform::IDispatch>();
                 })});
            return map;
        }
        std::vector<platform::ComPtr<FakeRecordingLaser>> items;
    };

    static const platform::DispatchMap& dispatchMap() {
        using F = FakeLaserRecording;
        static const platform::DispatchMap map(
            "FakeLaserRecording", {platform::bind<ostra::IOleRecording::Lasers>([](F& f) {
                return platform::ComPtr<platform::IDispatch>(f.entries);
            })});
        return map;
    }
    FakeRecordingLaser& AddEntry(std::string laser, Writes& writes) {
        entries->items.push_back(platform::makeCom<FakeRecordingLaser>(std::move(laser), writes));
        return *entries->items.back();
    }
    platform::ComPtr<Entries> entries = platform::makeCom<Entries>();
};

} // namespace kyr7vba::test_support
