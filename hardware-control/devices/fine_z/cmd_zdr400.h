// The command sets of the fine z drive: the base, whose commands are misuse stubs, and the
// drive's own set, which moves the signal processor's 12-bit output.
#pragma once

#include <hardware-control/devices/fine_z/fine_z_signal_processor.h>

#include <hardware-control/core/cmd_object.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <mutex>

namespace mavik {

class CCmdHighResFoc : public CCmdObject {
public:
    explicit CCmdHighResFoc(const char* className = "CCmdHighResFoc") : CCmdObject(className) {}

    using CCmdObject::Init;
    // The allowed window of counts (counts = 2047 - output value).
    virtual bool Init(std::int32_t low, std::int32_t high);
    virtual bool MoveZdr(std::int32_t counts);
    virtual bool MoveZdrRel(std::int32_t counts);
    virtual bool SetZoomValue(std::int32_t zoom);
    virtual double GetZdrStep(bool zoom);
    virtual std::int32_t GetZdrPosition();
    virtual bool SetConfigration(double range, double acceleration, double retardation);
};

// Output value = 2047 - counts, kept inside the window set by Init. A move always approaches
// its output from the higher value (10 above first), so that the drive settles from one side.
// Without a signal processor (or in dummy mode) the output is only remembered.
//
// Threads: the user-interface, update and stage threads; one lock keeps the output and the
// commands that set it together.
class CCmdZdr400 : public CCmdHighResFoc {
public:
    static constexpr std::int32_t kCentre = 2047;
    static constexpr std::int32_t kOutputMax = 4095;
    static constexpr std::int32_t kApproach = 10;
    static constexpr std::int32_t kZoomRegister = 2;

    explicit CCmdZdr400(bool dummy);

    bool IsHwAccessible() override { return m_flag; }
    bool Init(std::int32_t low, std::int32_t high) override;
    bool MoveZdr(std::int32_t counts) override;
    bool MoveZdrRel(std::int32_t counts) override;
    bool SetZoomValue(std::int32_t zoom) override;
    double GetZdrStep(bool zoom) override;
    std::int32_t GetZdrPosition() override;
    bool SetConfigration(double range, double acceleration, double retardation) override;

    std::int32_t GetOutput() const;
    std::int32_t GetLowestOutput() const { return m_lowest; }
    std::int32_t GetHighestOutput() const { return m_highest; }
    bool HasProcessor() const { return m_processor != nullptr; }

private:
    platform::ComPtr<platform::IUnknown> m_processorHolder;
    IFineZSignalProcessor* m_processor = nullptr;
    mutable std::recursive_mutex m_outputMutex;
    std::int32_t m_output = kCentre;
    std::int32_t m_lowest = 0;
    std::int32_t m_highest = kOutputMax;
};

} // namespace mavik
