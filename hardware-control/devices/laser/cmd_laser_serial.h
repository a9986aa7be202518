// The command sets of the lasers with a serial remote interface: the Enterprise laser, the YAG
// laser and the tunable Vitesse XT laser with its pump power.
#pragma once

#include <hardware-control/devices/laser/cmd_laser.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace mavik {

// Texts end in "\r\n"; answers are read up to the line feed within 1000 ms.
class CCmdLaserEnterprise : public CCmdLaser {
public:
    explicit CCmdLaserEnterprise(bool dummy) : CCmdLaser("CCmdLaserEnterprise", dummy) {}

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserStandby() override;
    bool LaserContinue() override;
    bool LaserReadPower(std::int32_t& value) override;
    bool LaserSetPower(std::int32_t value) override;
    bool LaserGetState(std::int32_t& state) override;
    bool ReadTubeCurrent(double& current) override;

    bool SendWait4Answer(std::string_view text, std::string& answer);

private:
    bool command(std::string_view text);
};

// Texts end in a carriage return alone; answers are read up to it within 1000 ms. Commands
// without an answer are only sent.
class CCmdLaserYAG : public CCmdLaser {
public:
    explicit CCmdLaserYAG(bool dummy) : CCmdLaser("CCmdLaserYAG", dummy) {}

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserStandby() override;
    bool LaserReadPower(std::int32_t& value) override;
    bool LaserSetPower(std::int32_t value) override;
    bool LaserGetState(std::int32_t& state) override;
    bool ReadTubeCurrent(double& current) override;

    bool SendCmd(std::string_view text);
    bool SendWait4Answer(std::string_view text, std::string& answer);
    // The readings of the two heads (answers read as real numbers) in thousandths, summed and
    // rounded half up; nothing when that is not a whole number a long holds.
    static std::optional<std::int32_t> SumOfHeads(std::string_view first, std::string_view second);

private:
    // Two queries whose answers are summed (SumOfHeads); false (reported) when either fails or
    // the sum is no long.
    bool readSum(std::string_view first, std::string_view second, std::int32_t& sum);
    bool sendAndSetState(std::string_view text, std::int32_t state);
};

// Texts end in "\r\n"; answers are read up to the carriage return within 8000 ms and the line
// is flushed after each read. While the set is not accessible every operation succeeds without
// traffic, so that an inaccessible laser never blocks its item (whose binding refused it).
class CCmdLaserVitesse : public CCmdLaser {
public:
    explicit CCmdLaserVitesse(bool dummy) : CCmdLaser("CCmdLaserVitesse", dummy) {}
    // Sends the shut-down sequence to a laser that is accessible.
    ~CCmdLaserVitesse() override;

    static constexpr std::int64_t kSettleTimeoutMs = 5000;

    bool IsHwAccessible() override;
    bool LaserOn() override;
    bool LaserOff() override;
    bool LaserStandby() override { return true; }
    bool LaserContinue() override { return true; }
    bool LaserGetState(std::int32_t& state) override;
    bool ReadTubeCurrent(double&) override { return false; }
    bool ReadPowermW(double& milliwatts) override;
    bool SetPowermW(double milliwatts) override;
    bool ReadBandwidth(double& bandwidth) override;
    bool ReadWavelength(std::int32_t& nm) override;
    bool SetWavelength(std::int32_t nm) override;
    bool ReadHours(double& hours) override;
    bool ReadErrorCodes(std::int32_t& code) override;
    bool ReadPumpPowerW(double& watts) override;
    bool SetPumpPowerW(double watts, bool store) override;
    bool IsPumpPowerSettling() override;
    double ReadStoredPumpPowerW() override { return m_storedPumpPower; }
    bool SwitchVitesseLigthLoop(std::int32_t value) override;
    bool TestLaserState(std::string& text) override;
    bool StepperHome() override;

    bool SendWait4Answer(std::string_view text, std::string& answer);
    // The codes of a fault answer, separated by '&', in order (at least one).
    static std::vector<std::int32_t> SplitFaultCodes(std::string_view answer);
    // Posts "Error: <code>" for each fault code until a code is 0 or repeats the one before.
    void ReportErrorCodes();
    // Waits while the pump power settles; posts "Time Out" after the settle time-out.
    void WaitWhileSettling();

private:
    bool readReal(std::string_view text, double& value);
    void flushLink();

    std::int32_t m_ownState = eLaserStateNone;
    double m_setPumpPower = 0.0;
    double m_storedPumpPower = 0.0;
    std::int32_t m_lightLoop = 0;
    std::deque<std::int32_t> m_faultCodes;
};

} // namespace mavik
