// The automation face of the signal processors: the dispatch interface IDsp, the trigger-out
// times and the fixed-pixel-clock request.
#pragma once

#include <hardware-control/dsp/dsp_coll.h>
#include <hardware-control/dsp/fixed_pixel_clock.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/dsp_interface.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace mavik {

// The object the boot creates for "Mavik Dsps", and the base of every signal processor.
//
// Threads: automation calls arrive on the user-interface thread; the trigger-out times are
// atomics, and the fixed pixel clock guards itself because the grab thread uses it.
class CDspOle : public CDspColl {
public:
    static constexpr std::int32_t kTriggerInputs = 4;
    static constexpr std::int32_t kTriggerOutputs = 4;
    static constexpr std::int32_t kTriggerOutTimes = 8;
    static constexpr float kDefaultTriggerOutTime = 0.1f;
    static constexpr double kRadiansToDegrees = 180.0 * 0.3183098861837697;

    explicit CDspOle(const char* className = "CDspOle");
    static const platform::DispatchMap& dispatchMap();

    // "Trigger1" ... "Trigger4" for numbers 1-4, inputs and outputs alike; "" otherwise.
    static std::string TriggerName(std::int32_t number, std::int32_t inOrOut);
    // Phase corrections in degrees.
    void SetPhase(double x, double y);
    double GetPhase(std::int16_t which);
    // Outputs 1-8, 0-120 s; FALSE and nothing stored otherwise or when the send fails.
    bool SetTriggerOutTime(std::int32_t output, double seconds);
    double GetTriggerOutTime(std::int32_t output) const;
    // Switches the next grab to a fixed pixel clock; the sample observation time.
    double SetFixedPixelClockScan(double pixelClock, std::int32_t integratorMode);
    bool IsFixedPixelClock() const { return m_fixedPixelClock.IsRequested(); }
    // Where the detectors of a fixed-pixel-clock grab come from (the program's root unless a
    // test hands its own).
    void SetFixedClockDetectorSource(std::function<FixedClockDetectors()> source);

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
    // The line rate at which `pixelClock` (Hz) steps through the line's positions, sent as the
    // scan speed (nothing while the line has no positions).
    void SendScanSpeedForPixelClock(double pixelClock);

    FixedPixelClock m_fixedPixelClock;

private:
    std::array<std::atomic<float>, kTriggerOutTimes> m_triggerOutTimes;
    std::function<FixedClockDetectors()> m_fixedClockDetectors = FixedClockDetectorsOfRoot;
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateDspCollection();

} // namespace mavik
