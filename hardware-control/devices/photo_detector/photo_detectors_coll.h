// The collection of point detectors (photomultipliers and photodiodes), one per row of
// "Mavik Point Detectors".
#pragma once

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/devices/photo_detector/settle_time_table.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <memory>

namespace mavik {

extern const FamilyDescriptor kPhotoDetectorFamily;

// The detector operations; on the collection object each reports that it was not
// overridden. No detector reboots: Reboot is the collection's report on every item.
class CPhotoDetectorsColl : public CKyrCollection, public IBusyDevice {
public:
    static constexpr const char* kTable = TableOf(BootSlot::PhotoDetectors);
    static constexpr const char* kSettleTable = "Calibration PmtTime";

    MAVIK_FAMILY_OPERATION(double, ReadVoltage, ())
    MAVIK_FAMILY_OPERATION(bool, WriteVoltage, (double /*volts*/))
    MAVIK_FAMILY_OPERATION(double, ReadMaxVoltage, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinVoltage, ())
    MAVIK_FAMILY_OPERATION(double, ReadGain, ())
    MAVIK_FAMILY_OPERATION(bool, WriteGain, (double /*gain*/))
    MAVIK_FAMILY_OPERATION(bool, SwitchOn, (bool /*on*/))
    MAVIK_FAMILY_OPERATION(bool, IsOn, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinGain, ())
    MAVIK_FAMILY_OPERATION(double, ReadMaxGain, ())
    MAVIK_FAMILY_ROLE_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(double, UpdateGain, ())

    // On the collection object: fills the settle-time table from its rows, then Init of every
    // detector.
    bool Init() override;

    const SettleTimeTable& GetSettleTimes() const { return *m_settleTimes; }

    // A detector of kind "Diode" or "PMT Side On", with the collection's clock and settle
    // times.
    static platform::ComPtr<CKyrCollection> MakeDetector(CKyrCollection& family,
                                                         std::int32_t hardwareType);

protected:
    explicit CPhotoDetectorsColl(const char* className)
        : CKyrCollection(className, kPhotoDetectorFamily) {}

    // Shared by the collection object and its detectors.
    std::shared_ptr<SettleTimeTable> m_settleTimes = std::make_shared<SettleTimeTable>();

private:
    void loadSettleTimes();
};

} // namespace mavik
