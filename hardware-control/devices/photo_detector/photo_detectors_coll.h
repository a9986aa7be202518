// The collection of point detectors (photomultipliers and photodiodes), one per row of
// "Mavik Point Detectors".
#pragma once

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/devices/photo_detector/settle_time_table.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <memory>

namespace mavik {

// The detector operations; on the collection object each reports that it was not
// overridden. No detector reboots: Reboot is the collection's report on every item.
class CPhotoDetectorsColl : public CKyrCollection {
public:
    static constexpr const char* kTable = "Mavik Point Detectors";
    static constexpr const char* kSettleTable = "Calibration PmtTime";

    virtual double ReadVoltage();
    virtual bool WriteVoltage(double volts);
    virtual double ReadMaxVoltage();
    virtual double ReadMinVoltage();
    virtual double ReadGain();
    virtual bool WriteGain(double gain);
    virtual bool SwitchOn(bool on);
    virtual bool IsOn();
    virtual double ReadMinGain();
    virtual double ReadMaxGain();
    virtual bool IsBusy();
    virtual double UpdateGain();

    // On the collection object: fills the settle-time table from its rows, then Init of every
    // detector.
    bool Init() override;

    // The clock of the settle times; detectors take the collection's clock when they are made.
    // Not owned; the system clock unless set.
    void SetClock(platform::Clock* clock) { m_clock = clock; }
    const SettleTimeTable& GetSettleTimes() const { return *m_settleTimes; }

protected:
    explicit CPhotoDetectorsColl(const char* className);

    // Kinds "Diode" and "PMT Side On".
    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;

    platform::Clock* m_clock = &platform::systemClock();
    // Shared by the collection object and its detectors.
    std::shared_ptr<SettleTimeTable> m_settleTimes = std::make_shared<SettleTimeTable>();

private:
    void loadSettleTimes();
};

} // namespace mavik
