// What the correlation controller asks of the signal processor "Dsp1": correlation mode, its
// commands, and the correlation grab that hands the photon stream to a receiver.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// The photon words count ticks of a 20 MHz clock.
inline constexpr float kFcsClock = 2e7f;

// The receiver of the photon stream (the correlation controller). Its hooks run on the
// correlation grab thread: OnAcquisitionStart, OnAcquisitionData per block, OnAcquisitionEnd,
// and ResetOperationFlags after the grab's loop.
class ICorrelationReceiver {
public:
    virtual ~ICorrelationReceiver() = default;
    // False ends the grab before any data.
    virtual bool OnAcquisitionStart() = 0;
    virtual bool OnAcquisitionData(const std::uint16_t* words, std::int32_t count) = 0;
    virtual void OnAcquisitionEnd() = 0;
    virtual void ResetOperationFlags() = 0;
};

class ICorrelationProcessorRole : public virtual IHardwareRole {
public:
    virtual bool IsDummy() const = 0;
    // The second status word of the last answer block (the correlation unit's overload bits).
    virtual std::int32_t GetSecondStatus() const = 0;
    virtual bool EnterFcsMode() = 0;
    virtual bool LeaveFcsMode() = 0;
    virtual bool IsFcsMode() const = 0;
    virtual bool SetFcsBlockSize(std::int32_t bytes) = 0;
    virtual bool StartFcs() = 0;
    // Asks the correlation grab to end.
    virtual bool StopFcs() = 0;
    // The detector inputs A and B and the third flag of the input word.
    virtual bool SetFcsInputs(bool a, bool b, bool c) = 0;
    virtual bool SetFcsPair(std::int32_t a, std::int32_t b) = 0;

    // Starts the correlation grab with `receiver` as the receiver of the stream; the receiver
    // ends the grab before it goes away.
    virtual bool StartFcsGrab(ICorrelationReceiver& receiver) = 0;
    virtual bool IsFcsGrabRunning() const = 0;
    // Ends a grab that did not stop when asked (the receiver's destruction).
    virtual void TerminateFcsGrab() = 0;
    // The simulated count rates of inputs 0 (A) and 1 (B) in Hz: the stream of a dummy
    // processor. Until one is set, the processor's configured rates.
    virtual double GetSimulationFrequency(std::int32_t input) const = 0;
    virtual void SetSimulationFrequency(std::int32_t input, double hz) = 0;
};

} // namespace mavik
