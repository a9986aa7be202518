// The automation face of the signal processors: the dispatch interface IDsp, the trigger-out
// times and the fixed-pixel-clock request.
#pragma once

#include <hardware-control/scanning/dsp_coll.h>

#include <hardware-control/core/family_dispatch.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace mavik {

// IDsp has no bRebootAll, lGetLastErrorCode or HideErrorMessages.
inline constexpr FamilyDispIds kDspIds{.lCount = 3,
                                       .bExists = 4,
                                       .pItem = 5,
                                       .strName = 6,
                                       .strStatus = 7,
                                       .lStatus = 8,
                                       .strSummary = 9,
                                       .bReboot = 10};

// The members of IDsp beyond the common ones; all are methods.
struct IDsp {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dMeanPixelValue{1, "dMeanPixelValue", platform::kMethod,
                                                          V::R8};
    static constexpr platform::MemberInfo dSetFixedPixelClockScan{
        2,
        "dSetFixedPixelClockScan",
        platform::kMethod,
        V::R8,
        {platform::param("dPixelClock", V::R8), platform::param("lMode", V::I4)}};
    static constexpr platform::MemberInfo lTriggerInCount{11, "lTriggerInCount", platform::kMethod,
                                                          V::I4};
    static constexpr platform::MemberInfo lTriggerOutCount{12, "lTriggerOutCount",
                                                           platform::kMethod, V::I4};
    static constexpr platform::MemberInfo TriggerName{
        13,
        "TriggerName",
        platform::kMethod,
        V::Bstr,
        {platform::param("lTriggerNo", V::I4), platform::param("lInOrOut", V::I4)}};
    static constexpr platform::MemberInfo SetPhase{
        14,
        "SetPhase",
        platform::kMethod,
        V::Empty,
        {platform::param("dPhaseX", V::R8), platform::param("dPhaseY", V::R8)}};
    static constexpr platform::MemberInfo GetPhase{
        15, "GetPhase", platform::kMethod, V::R8, {platform::param("nr", V::I2)}};
    static constexpr platform::MemberInfo SetTriggerOutTime{
        16,
        "SetTriggerOutTime",
        platform::kMethod,
        V::I2,
        {platform::param("lTriggerOut", V::I4), platform::param("dTimeSec", V::R8)}};
    static constexpr platform::MemberInfo GetTriggerOutTime{
        17, "GetTriggerOutTime", platform::kMethod, V::R8, {platform::param("lTriggerOut", V::I4)}};
    static constexpr platform::MemberInfo DspTestCmd{
        18,
        "DspTestCmd",
        platform::kMethod,
        V::I2,
        {platform::param("lCmd", V::I4), platform::param("lPar", V::I4)}};
    static constexpr platform::MemberInfo GetSystemLoad{19, "GetSystemLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetIQueueLoad{20, "GetIQueueLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetOQueueLoad{21, "GetOQueueLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetUserADCValue{22, "GetUserADCValue", platform::kMethod,
                                                          V::I4};
    static constexpr platform::MemberInfo SetUserDACValue{
        23, "SetUserDACValue", platform::kMethod, V::I2, {platform::param("lValue", V::I4)}};
};

// The object the boot creates for "Mavik Dsps", and the base of every signal processor.
//
// Threads: automation calls arrive on the user-interface thread; the trigger-out times and the
// fixed-pixel-clock state are atomics because the grab thread reads the latter.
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

    bool IsFixedPixelClock() const { return m_fixedPixelClock.load(); }
    double GetFixedPixelClock() const { return m_fixedPixelClockHz.load(); }
    std::int32_t GetFixedIntegratorMode() const { return m_fixedIntegratorMode.load(); }
    void ClearFixedPixelClock() { m_fixedPixelClock.store(false); }

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    std::array<std::atomic<float>, kTriggerOutTimes> m_triggerOutTimes;
    std::atomic<bool> m_fixedPixelClock{false};
    std::atomic<double> m_fixedPixelClockHz{0.0};
    std::atomic<std::int32_t> m_fixedIntegratorMode{0};
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateDspCollection();

} // namespace mavik
