// The automation face of the temperature sensors: the interface ITemperatureSensor, which the
// collection object and every sensor serve, and the history of the last readings.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor_coll.h>
#include <hardware-control/interface/temperature_sensor_interface.h>

#include <array>

namespace mavik {

// The class the boot creates as the family's collection.
//
// Threads: the history is written by the update thread (polled sensors) and read by the
// automation thread, both under the item lock.
class CTemperatureSensorOle : public CTemperatureSensorColl {
public:
    static constexpr std::size_t kHistoryLength = 40;

    CTemperatureSensorOle() : CTemperatureSensorColl("CTemperatureSensorOle") {}
    static const platform::DispatchMap& dispatchMap();

    // The readings, newest first; 0.0 where none was made.
    std::array<double, kHistoryLength> GetHistory();
    // The history as a one-dimensional array of doubles; empty (with a report) when the array
    // cannot be made.
    platform::Variant GetTempVector();

protected:
    using CTemperatureSensorColl::CTemperatureSensorColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

    // Drops the oldest reading and puts `reading` in front.
    void PushHistory(double reading);

private:
    std::array<double, kHistoryLength> m_history{};
};

} // namespace mavik
