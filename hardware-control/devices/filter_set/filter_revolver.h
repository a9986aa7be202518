// One filter wheel: its filters, selections by position, name, transmission and wavelength,
// the blocking position, polling, events and the optics of the filter in the beam.
#pragma once

#include <hardware-control/devices/filter_set/filtersets_ole.h>
#include <hardware-control/devices/objective/cmd_revolver.h>
#include <hardware-control/devices/turret_children.h>

#include <hardware-control/core/device_roles.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace mavik {

// Physical positions are places on the wheel from 1 to "Positions"; logical positions are the
// filters' "Position" (0: the wheel stands where no filter is). A manual or fixed wheel talks
// to no device: it is its own dummy and every selection succeeds at once.
//
// Invariants:
//  1. The logical position is always the one of the first filter at the physical position.
//  2. The filter event (eEventFilterwheel, value 1) fires once per new non-zero logical
//     position, under the item lock.
//  3. m_moveIssued is set from a motor command until the device reports itself idle.
//
// Threads: automation calls and the boot on the user-interface thread, polling on the update
// thread; positions and flags are atomics; the filter list changes on the user-interface thread
// only (TurretChildren). No worker thread.
class CFilterRevolver : public CFiltersetsOle, public IBusyDevice {
public:
    // The last commanded physical position of a wheel that was never sent anywhere.
    static constexpr std::int32_t kNoCommandedPosition = 100000;
    // Filters with this name mark a place for changing filters; they never count as filters.
    static constexpr const char* kChangePosition = "ChangePos";

    CFilterRevolver();
    ~CFilterRevolver() override;

    void ReadFieldsData() override;
    // Builds the filters, then Init.
    bool CreateObjects() override;
    bool Init() override;
    void Update() override;
    bool Reboot() override;

    bool ReturnCurrentFilter(platform::ComPtr<CFilterOle>& filter) override;
    std::int32_t ReturnPhysicalPositions() override { return m_positions; }
    std::int32_t ReturnLogicalPositions() override;
    // On a filter wheel, lCount answers the number of its filters (on the collection: of wheels).
    std::int32_t ReadNumOfObjects() override { return ReturnLogicalPositions(); }
    bool IsBusy() override;
    std::int32_t lMotorization() override { return m_motorization; }
    bool SetPhysicalPosition(std::int32_t position) override;
    bool ReadPhysPosition(std::int32_t& position) override;
    bool SetLogicalPosition(std::int32_t position) override;
    bool ReadLogPosition(std::int32_t& position) override;
    bool SelectFilterfromName(const std::string& name) override;
    bool SelectFilterfromTransmission(double transmission) override;
    bool SelectFilterfromWavelength(std::int32_t wavelength) override;
    bool ReturnFilter(platform::ComPtr<CFilterOle>& filter, const std::string& name) override;
    bool ReturnFilterByPosition(platform::ComPtr<CFilterOle>& filter,
                                std::int32_t position) override;
    bool SelectBlockPosition() override;

    double GetReflection(std::int32_t wavelength) override;
    double GetTransmission(std::int32_t wavelength) override;

    CCmdRevolverStativF* GetCommandSet() const { return m_command.get(); }

protected:
    void ReleaseCommandSet() override;

private:
    void buildFilters();
    void deriveLogical();
    void filterNotification();

    platform::ComPtr<CCmdRevolverStativF> m_command;
    std::int32_t m_configuredPosition = 0;
    std::int32_t m_busyMode = CCmdRevolverStativF::kBusyByPosition;

    TurretChildren<CFilterOle> m_filters;

    std::atomic<std::int32_t> m_physical{0};
    std::atomic<std::int32_t> m_logical{0};
    std::atomic<std::int32_t> m_lastCommanded{kNoCommandedPosition};
    std::atomic<bool> m_moveIssued{false};
};

} // namespace mavik
