// What the attenuators need of the signal processor and of a filter set, as small interfaces
// that those devices implement and tests fake.
#pragma once

#include <cstdint>

namespace mavik {

// The AOTF commands of the signal processor "Dsp1", and the two things the laser lines ask of
// it: the scanner shutter and whether a grab is running. Each command is queued by the
// processor; in dummy mode it is accepted without sending.
class IAotfSignalProcessor {
public:
    virtual ~IAotfSignalProcessor() = default;
    // `set` is the attenuation set 0-7, `line` the AOTF line (channel number - 1).
    virtual bool SetAotfValue(std::int32_t set, std::int32_t line, std::int32_t value) = 0;
    virtual bool SetAotfLine(std::int32_t set, std::int32_t line, bool on) = 0;
    // 1: the per-set values apply; 0: a constant voltage.
    virtual bool SetAotfMode(std::int32_t mode) = 0;
    virtual bool SetAotfBlanking(std::int32_t line, std::int32_t value) = 0;
    virtual bool SetScannerShutter(bool open) = 0;
    virtual bool IsGrabbing() const = 0;
};

// A filter set ("Mavik Filtersets") used as an attenuator: its filters are chosen by their
// transmission (0..1).
class IAttenuatorFilterSet {
public:
    virtual ~IAttenuatorFilterSet() = default;
    virtual bool SelectFilterfromTransmission(double transmission) = 0;
    virtual bool IsBusy() = 0;
    // The transmission of the filter in the beam; false when the set cannot say.
    virtual bool ReturnCurrentFilterTransmission(double& transmission) = 0;
};

} // namespace mavik
