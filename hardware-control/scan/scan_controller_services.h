// What the scan controller asks of the program beyond its devices: error reports, events, the
// clock and sleep of time series, the audible hint, and the correlation controller's position.
// The program implements it over the current root; tests implement it with fakes.
#pragma once

#include <cstdint>
#include <string>

namespace mavik {

class ScanControllerServices {
public:
    virtual ~ScanControllerServices() = default;
    virtual void ReportError(const std::string& text) = 0;
    // The audible hint that a setting was lowered to what the hardware can do; a server
    // without a console to sound it keeps quiet.
    virtual void Beep() {}
    // Fires a hardware event with the controller's name (value, empty data).
    virtual void FireEvent(std::int32_t code, std::int32_t value) = 0;
    // The same with a double as the event's data.
    virtual void FireEventWithDouble(std::int32_t code, std::int32_t value, double data) = 0;
    // The clock of time series: a millisecond tick count, the local date and time as an
    // automation date, and the sleep of polling loops.
    virtual std::int64_t TickMs() = 0;
    virtual double NowOleDate() = 0;
    virtual void SleepMs(std::int32_t ms) = 0;
    // Whether a time series runs its own scan thread (tests drive its passes themselves).
    virtual bool ScanThreadRuns() { return true; }
    virtual bool IsVeltanLaserModule() = 0;
    // The correlation controller's current absolute x, y, z (m); false without one or without
    // a position.
    virtual bool CorrelationPosition(double& x, double& y, double& z) = 0;
};

} // namespace mavik
