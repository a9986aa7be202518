// The command sets of the acousto-optic modulator drivers: the base and the "AA.MOD.1C"
// driver on a serial line, which answers one-letter commands with a prompt character.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// The base answers 0 without a report.
class CCmdAOMDriver : public CCmdObject {
public:
    explicit CCmdAOMDriver(const char* className = "CCmdAOMDriver") : CCmdObject(className) {}

    virtual double IncFrequency(bool) { return 0.0; }
    virtual std::int32_t IncPower(bool) { return 0; }
    virtual double WriteFrequency(double) { return 0.0; }
    virtual std::int32_t WritePower(std::int32_t) { return 0; }
    virtual std::int16_t WritePLLState(std::int16_t) { return 0; }
    virtual bool StoreAOMData() { return false; }
};

// What a status answer says; fields it does not carry keep their values.
struct AomStatus {
    double frequency = 0.0;    // MHz
    std::int32_t power = 23;   // the driver's steps
    std::int16_t pllState = 1; // 1 locked, 0 unlocked
};

// The prompt is '?' after a complete command and '>' where the driver asks for a value.
// Commands send nothing and answer their neutral value while the set is not accessible. A
// simulated driver is accessible, talks to nobody and takes every value it is given.
class CCmdAAMOD1C : public CCmdAOMDriver {
public:
    static constexpr std::int32_t kReadTimeoutMs = 1000;
    static constexpr std::int64_t kStorePauseMs = 1000;

    explicit CCmdAAMOD1C(bool dummy) : CCmdAOMDriver("CCmdAAMOD1C") { m_dummy = dummy; }

    bool IsHwAccessible() override;
    double IncFrequency(bool up) override;
    std::int32_t IncPower(bool up) override;
    double WriteFrequency(double megahertz) override;
    std::int32_t WritePower(std::int32_t power) override;
    std::int16_t WritePLLState(std::int16_t state) override;
    bool StoreAOMData() override;

    bool Exchange(std::string_view text, std::string& answer, char prompt);
    // Reads frequency, power and lock state out of a status answer; false (reported) when the
    // answer lacks the frequency or the power. Never reads outside the answer.
    bool ParseStatus(const std::string& answer);
    // The parse alone, for any text: which markers were found.
    enum class StatusParse { NoFrequency, NoPower, Complete };
    static StatusParse ParseStatusText(const std::string& answer, AomStatus& status);

    const AomStatus& Status() const { return m_status; }
    void SetClock(platform::Clock* clock) { m_clock = clock; }

private:
    // Sends `command` (prompt '>'), the value (prompt '?') and "s", each after the last one
    // succeeded; the status answer is parsed.
    void writeValue(std::string_view command, const std::string& value);

    AomStatus m_status;
    platform::Clock* m_clock = &platform::systemClock();
};

} // namespace mavik
