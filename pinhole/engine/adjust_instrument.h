// IAdjustInstrument: the devices one pinhole adjustment works with, as the adjustment sees them:
// the newest line of the running line scan, the scan's state, the detector's gain, the pinhole's
// servos and its Airy reading, the focus drive, and the image window's title. The pinhole
// adjustment library implements it on its drivers (a server call that fails throws
// platform::DispatchException through it); tests implement it with a simulated instrument.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pinhole {

// The three servos of a pinhole. Their values run from 1 to 250; diameter 250 is fully open.
enum class Servo { X, Y, Diameter };

class IAdjustInstrument {
public:
    virtual ~IAdjustInstrument() = default;

    // ---- the line scan ----
    // Whether the recording document of the scan is attached: without it no line is read and
    // no title is shown.
    virtual bool HasRecordingDocument() = 0;
    // The newest line of `channel` (stack 0, slice 0, line 0, one byte per sample) into `out`,
    // all of it. False when the line's data cannot be had: no array of bytes, or fewer bytes
    // than `out` holds.
    virtual bool ScanLine(std::int32_t channel, std::span<std::uint8_t> out) = 0;
    // The newest line into `out` as the scan reports it: the number of samples it holds (never
    // more than `out` holds), -1 when its data cannot be had. By default the line fills `out`.
    virtual std::int32_t ScanLineSamples(std::int32_t channel, std::span<std::uint8_t> out) {
        return ScanLine(channel, out) ? static_cast<std::int32_t>(out.size()) : -1;
    }
    // The low half of the count of bytes the scan has grabbed since it started; false when it
    // cannot be read.
    virtual bool BytesGrabbed(std::uint32_t& /*low*/) { return false; }
    virtual void RedrawImage() = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual bool IsScanning() = 0;
    // IMavik.lBootMode: 1 hardware, 2 dummy.
    virtual std::int32_t BootMode() = 0;

    // ---- the channel's detector ----
    virtual double DetectorGain() = 0;
    virtual void SetDetectorGain(double gain) = 0;
    virtual bool DetectorBusy() = 0;
    // The range the detector accepts.
    virtual double MinDetectorGain() = 0;
    virtual double MaxDetectorGain() = 0;

    // ---- the channel's pinhole ----
    virtual bool HasPinhole() = 0;
    virtual std::int32_t ServoValue(Servo servo) = 0;
    virtual void SetServoValue(Servo servo, std::int32_t value) = 0;
    // Starts a move of the diameter to `micrometres`.
    virtual void SetDiameter(double micrometres) = 0;
    virtual bool PinholeBusy() = 0;
    // IPinhole.dAiryUnits: `diameter` 0 asks for the present diameter.
    virtual double AiryUnits(std::int32_t wavelengthNm, double diameter) = 0;
    virtual bool StoreCurrentPosition() = 0;
    virtual bool MoveToStoredPosition() = 0;

    // ---- the focus drive ----
    virtual bool HasFocus() = 0;
    virtual double FocusPosition() = 0;
    // Starts a move; may throw platform::DispatchException.
    virtual void SetFocusPosition(double micrometres) = 0;
    virtual bool FocusBusy() = 0;
    // The present position becomes the zero.
    virtual void ZeroFocus() = 0;
    virtual void SetManualFocusWheel(bool on) = 0;
    virtual bool ManualFocusWheel() = 0;
};

} // namespace pinhole
