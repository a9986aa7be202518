// The command sets of the lasers with a serial remote interface.
#include <hardware-control/devices/laser/cmd_laser_serial.h>

#include <hardware-control/devices/laser/laser_notices.h>

#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>
#include <platform/base/vb.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace mavik {

namespace {
constexpr std::int32_t kReadTimeoutMs = 1000;
constexpr std::int32_t kVitesseTimeoutMs = 8000;
constexpr std::int32_t kMaxDacValue = 4095;
constexpr double kMaxTubeCurrent = 250.0;
constexpr std::int64_t kStepperPauseMs = 100;
constexpr std::int64_t kSettlePollMs = 200;
constexpr std::int32_t kStepperReady = 0x20;
constexpr const char* kNoCorrectAnswer = "No correct answer from: ";
constexpr const char* kNoDacAnswer = "no correct answer for dac value";

// The command as the error log shows it: without its line end.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The leading decimal number of an answer as the C library reads it; 0 without one.
std::int32_t decimalOf(const std::string& answer) {
    return static_cast<std::int32_t>(std::strtol(answer.c_str(), nullptr, 10));
}

double realOf(const std::string& answer) {
    return platform::vb::Val(answer);
}
} // namespace

// ---- Enterprise ----

bool CCmdLaserEnterprise::SendWait4Answer(std::string_view text, std::string& answer) {
    return Exchange(text, answer, '\n', kReadTimeoutMs);
}

bool CCmdLaserEnterprise::command(std::string_view text) {
    if (!m_flag)
        return false;
    std::string answer;
    return SendWait4Answer(text, answer);
}

bool CCmdLaserEnterprise::IsHwAccessible() {
    m_flag = false;
    if (IsDummy())
        return true;
    std::string answer;
    m_flag = SendWait4Answer("EC=0\r\n", answer);
    m_flag = SendWait4Answer("?VERSION\r\n", answer);
    if (answer != m_version) {
        if (!SendWait4Answer("?VERSION\r\n", answer)) {
            m_flag = false;
            return false;
        }
        if (answer != m_version) {
            ReportError("Ver.: " + answer + " should be " + m_version);
            m_flag = false;
        }
    }
    return m_flag;
}

bool CCmdLaserEnterprise::LaserOn() {
    return command("LASER=1\r\n");
}
bool CCmdLaserEnterprise::LaserOff() {
    return command("LASER=0\r\n");
}
bool CCmdLaserEnterprise::LaserStandby() {
    return command("ST\r\n");
}
bool CCmdLaserEnterprise::LaserContinue() {
    return command("CO\r\n");
}

bool CCmdLaserEnterprise::LaserSetPower(std::int32_t value) {
    if (!m_flag)
        return false;
    if (value < 0 || value > kMaxDacValue) {
        ReportError("no correct dac value");
        return false;
    }
    return command(platform::formatC("DA=%d\r\n", value));
}

bool CCmdLaserEnterprise::LaserReadPower(std::int32_t& value) {
    value = 0;
    if (!m_flag)
        return false;
    std::string answer;
    const bool answered = SendWait4Answer("?DA\r\n", answer);
    const std::int32_t read = decimalOf(answer);
    if (!answered || read < 0 || read > kMaxDacValue) {
        ReportError(kNoDacAnswer);
        return false;
    }
    value = read;
    m_lastPower = read;
    return true;
}

bool CCmdLaserEnterprise::ReadTubeCurrent(double& current) {
    current = 0.0;
    if (!m_flag)
        return false;
    std::string answer;
    const bool answered = SendWait4Answer("?CU\r\n", answer);
    const double read = realOf(answer);
    if (!answered || !(read >= 0.0 && read <= kMaxTubeCurrent)) {
        ReportError("no correct answer for current value");
        return false;
    }
    current = read;
    return true;
}

bool CCmdLaserEnterprise::LaserGetState(std::int32_t& state) {
    state = eLaserStateNone;
    if (!m_flag)
        return false;
    constexpr const char* kMode = "?MO\r\n";
    constexpr const char* kLaser = "?LA\r\n";
    std::string answer;
    (void)SendWait4Answer(kMode, answer);
    bool standby = false;
    if (!answer.empty()) {
        if (answer[0] < '0' || answer[0] > '4') {
            ReportError(std::string(kNoCorrectAnswer) + std::string(withoutLineEnd(kMode)));
            state = m_state.load();
            return false;
        }
        standby = answer[0] == '3';
    }
    const bool result = SendWait4Answer(kLaser, answer);
    if (answer.empty()) {
        state = m_state.load();
    } else if (answer[0] < '0' || answer[0] > '3') {
        ReportError(std::string(kNoCorrectAnswer) + std::string(withoutLineEnd(kLaser)));
        state = m_state.load();
        return false;
    } else {
        switch (answer[0]) {
        case '0':
            state = eLaserStateOff;
            break;
        case '2':
            state = eLaserStateOn;
            break;
        default:
            state = eLaserStateBusy;
            break;
        }
    }
    if (standby && state != eLaserStateOff)
        state = eLaserStateStandby;
    return result;
}

// ---- YAG ----

bool CCmdLaserYAG::SendCmd(std::string_view text) {
    CInterfaces* link = SerialLink();
    if (!link)
        return false;
    if (link->SendString(text))
        return true;
    link->ReleaseLine();
    return false;
}

bool CCmdLaserYAG::SendWait4Answer(std::string_view text, std::string& answer) {
    return Exchange(text, answer, '\r', kReadTimeoutMs);
}

bool CCmdLaserYAG::IsHwAccessible() {
    m_flag = false;
    if (IsDummy())
        return true;
    std::string answer;
    m_flag = SendWait4Answer("B?\r", answer) && answer != "Error";
    return m_flag;
}

bool CCmdLaserYAG::sendAndSetState(std::string_view text, std::int32_t state) {
    if (!m_flag || !SendCmd(text))
        return false;
    m_state = state;
    return true;
}

bool CCmdLaserYAG::LaserOn() {
    return sendAndSetState("D1\r", eLaserStateOn);
}
bool CCmdLaserYAG::LaserOff() {
    return sendAndSetState("D0\r", eLaserStateOff);
}
bool CCmdLaserYAG::LaserStandby() {
    return sendAndSetState("M3\r", eLaserStateStandby);
}

bool CCmdLaserYAG::LaserSetPower(std::int32_t value) {
    if (!sendAndSetState(platform::formatC("P%d\r", value), eLaserStateOn))
        return false;
    m_lastPower = value;
    return true;
}

std::optional<std::int32_t> CCmdLaserYAG::SumOfHeads(std::string_view first,
                                                     std::string_view second) {
    const double cut =
        std::trunc(platform::vb::Val(first) * 1000.0 + platform::vb::Val(second) * 1000.0 + 0.5);
    // Also false for a sum that is no number (infinities of both signs).
    if (!(cut >= std::numeric_limits<std::int32_t>::min() &&
          cut <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(cut);
}

bool CCmdLaserYAG::readSum(std::string_view first, std::string_view second, std::int32_t& sum) {
    std::string answers[2];
    bool ok = true;
    for (int head = 0; head < 2; ++head) {
        if (!SendWait4Answer(head == 0 ? first : second, answers[head])) {
            ReportError(kNoDacAnswer);
            ok = false;
        }
    }
    if (!ok)
        return false;
    const auto heads = SumOfHeads(answers[0], answers[1]);
    if (!heads) {
        ReportError(kNoDacAnswer);
        return false;
    }
    sum = *heads;
    return true;
}

bool CCmdLaserYAG::LaserReadPower(std::int32_t& value) {
    value = 0;
    if (!m_flag)
        return false;
    std::int32_t sum = 0;
    if (!readSum("W1?\r", "W2?\r", sum))
        return false;
    m_lastPower = sum;
    value = sum;
    return true;
}

bool CCmdLaserYAG::ReadTubeCurrent(double& current) {
    current = 0.0;
    if (!m_flag)
        return false;
    std::int32_t sum = 0;
    if (!readSum("I1?\r", "I2?\r", sum))
        return false;
    current = sum;
    return true;
}

bool CCmdLaserYAG::LaserGetState(std::int32_t& state) {
    if (IsDummy() || m_state.load() == eLaserStateStandby) {
        state = m_state.load();
        return true;
    }
    state = eLaserStateOff;
    if (!m_flag)
        return false;
    constexpr const char* kStatus = "B?\r";
    std::string answer;
    if (!SendWait4Answer(kStatus, answer)) {
        ReportError(std::string(kNoCorrectAnswer) + std::string(withoutLineEnd(kStatus)));
        return false;
    }
    if ((decimalOf(answer) & 2) != 0)
        state = eLaserStateOn;
    return true;
}

// ---- Vitesse XT ----

CCmdLaserVitesse::~CCmdLaserVitesse() {
    if (!m_flag || IsDummy())
        return;
    std::string answer;
    for (const char* text : {"S=0\r\n", "L=0\r\n", "LFP=0\r\n", ">=1\r\n"})
        m_flag = SendWait4Answer(text, answer);
    flushLink();
    if (m_flag) {
        (void)SendWait4Answer("E=1\r\n", answer);
        flushLink();
        m_faultCodes.clear();
    }
}

void CCmdLaserVitesse::flushLink() {
    if (CInterfaces* link = SerialLink())
        link->FlushLine();
}

bool CCmdLaserVitesse::SendWait4Answer(std::string_view text, std::string& answer) {
    platform::CriticalSectionLock lock(m_commandLock); // the flush belongs to the exchange
    const bool result = Exchange(text, answer, '\r', kVitesseTimeoutMs);
    if (auto* link = dynamic_cast<CInterfaces*>(m_link))
        link->FlushLine();
    return result;
}

bool CCmdLaserVitesse::readReal(std::string_view text, double& value) {
    value = 0.0;
    if (!m_flag)
        return true;
    std::string answer;
    if (!SendWait4Answer(text, answer))
        return false;
    value = realOf(answer);
    return true;
}

bool CCmdLaserVitesse::IsHwAccessible() {
    m_flag = false;
    if (IsDummy())
        return true;
    std::string answer;
    const auto step = [&](const char* text, int number) {
        m_flag = SendWait4Answer(text, answer);
        if (!m_flag)
            ReportError(platform::formatC("Vitesse Init %d", number));
        return m_flag;
    };
    m_flag = SendWait4Answer("E=0\r\n", answer);
    flushLink();
    if (!m_flag) {
        ReportError("No Answer from Vitesse");
        return false;
    }
    if (!step(">=0\r\n", 2))
        return false;
    flushLink();
    if (!step("?K\r\n", 4))
        return false;
    if (answer == "0")
        ShowLaserMessage(*this, "Laser Vitesse: Switch Key to ON!");
    if (!step("S=1\r\n", 6) || !step("VLL=0\r\n", 7) || !step("AMDLK=1\r\n", 8) ||
        !step("PZTM=0\r\n", 9) || !step("?SV\r\n", 10))
        return false;
    if (answer + "\r" != m_version)
        ReportError("Ver.: " + answer + " should be " + m_version);
    if (!step("STEPPER=AE+\r\n", 11) || !step("?STPRSTAT\r\n", 13))
        return false;
    if ((AnswerToLong(answer) & kStepperReady) == 0) {
        ReportError("Vitesse Stepper Error");
        m_flag = false;
        return false;
    }
    return step("HM=1\r\n", 14);
}

bool CCmdLaserVitesse::LaserOn() {
    bool result = true;
    if (m_flag) {
        std::string answer;
        result = SendWait4Answer("S=1\r\n", answer) && SendWait4Answer("L=1\r\n", answer);
        if (result)
            m_ownState = eLaserStateOn;
    }
    (void)SetPumpPowerW(m_storedPumpPower, true);
    return result;
}

bool CCmdLaserVitesse::LaserOff() {
    bool result = true;
    if (m_flag) {
        std::string answer;
        result = SendWait4Answer("L=0\r\n", answer);
        if (result)
            m_ownState = eLaserStateOff;
    }
    (void)SetPumpPowerW(0.0, false);
    return result;
}

bool CCmdLaserVitesse::LaserGetState(std::int32_t& state) {
    state = m_ownState;
    if (!m_flag)
        return true;
    std::string answer;
    if (!SendWait4Answer("?L\r\n", answer))
        return false;
    switch (decimalOf(answer)) {
    case 1:
        state = m_ownState = eLaserStateOn;
        if (!SendWait4Answer("?MDLK\r\n", answer))
            return false;
        if (const std::int32_t modeLock = decimalOf(answer); modeLock == 0) {
            state = m_ownState = eLaserStateOff;
        } else if (modeLock == 2) {
            PostErrorText("Laser is CW");
            state = m_ownState = eLaserStateOff;
            ReportErrorCodes();
        }
        break;
    case 0:
        state = m_ownState = eLaserStateOff;
        break;
    case 2:
        state = m_ownState = eLaserStateOff;
        ReportErrorCodes();
        break;
    default:
        break;
    }
    return true;
}

bool CCmdLaserVitesse::ReadPowermW(double& milliwatts) {
    return readReal("?UF\r\n", milliwatts);
}

bool CCmdLaserVitesse::SetPowermW(double milliwatts) {
    if (!m_flag)
        return true;
    std::string answer;
    return SendWait4Answer(platform::formatC("UF=%.2f\r\n", milliwatts), answer);
}

bool CCmdLaserVitesse::ReadBandwidth(double& bandwidth) {
    return readReal("?BW\r\n", bandwidth);
}

bool CCmdLaserVitesse::ReadWavelength(std::int32_t& nm) {
    nm = 0;
    if (!m_flag)
        return true;
    std::string answer;
    if (!SendWait4Answer("?VW\r\n", answer))
        return false;
    nm = AnswerToLong(answer);
    return true;
}

bool CCmdLaserVitesse::SetWavelength(std::int32_t nm) {
    if (!m_flag)
        return true;
    std::string answer;
    return SendWait4Answer(platform::formatC("VW=%d\r\n", nm), answer);
}

bool CCmdLaserVitesse::ReadHours(double& hours) {
    hours = 0.0;
    if (IsDummy()) {
        const std::time_t now = static_cast<std::time_t>(m_clock->wallMilliseconds() / 1000);
        std::tm local{};
        (void)localtime_r(&now, &local);
        hours = local.tm_hour;
        return true;
    }
    return readReal("?HH\r\n", hours);
}

std::vector<std::int32_t> CCmdLaserVitesse::SplitFaultCodes(std::string_view answer) {
    std::vector<std::int32_t> codes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(answer.find('&', start), answer.size());
        codes.push_back(AnswerToLong(answer.substr(start, end - start)));
        if (end == answer.size())
            return codes;
        start = end + 1;
    }
}

bool CCmdLaserVitesse::ReadErrorCodes(std::int32_t& code) {
    code = 0;
    if (!m_flag)
        return true;
    if (!m_faultCodes.empty()) {
        code = m_faultCodes.front();
        m_faultCodes.pop_front();
        return true;
    }
    std::string answer;
    if (!SendWait4Answer("?F\r\n", answer))
        return false;
    const std::vector<std::int32_t> codes = SplitFaultCodes(answer);
    code = codes.front();
    m_faultCodes.insert(m_faultCodes.end(), codes.begin() + 1, codes.end());
    return true;
}

void CCmdLaserVitesse::ReportErrorCodes() {
    std::int32_t previous = 0;
    bool firstCode = true;
    for (;;) {
        std::int32_t code = 0;
        if (!ReadErrorCodes(code) || code == 0 || (!firstCode && code == previous))
            return;
        PostErrorText(platform::formatC("Error: %d", code));
        previous = code;
        firstCode = false;
    }
}

bool CCmdLaserVitesse::ReadPumpPowerW(double& watts) {
    return readReal("?P\r\n", watts);
}

bool CCmdLaserVitesse::SetPumpPowerW(double watts, bool store) {
    if (m_flag) {
        std::string answer;
        if (!SwitchVitesseLigthLoop(0) ||
            !SendWait4Answer(platform::formatC("P=%f\r\n", watts), answer))
            return false;
    }
    m_setPumpPower = watts;
    if (store)
        m_storedPumpPower = watts;
    return true;
}

bool CCmdLaserVitesse::IsPumpPowerSettling() {
    if (!m_flag)
        return false;
    double watts = 0.0;
    if (!ReadPumpPowerW(watts)) {
        PostErrorText("Busy");
        return false;
    }
    return std::fabs(watts - m_setPumpPower) > 0.01;
}

void CCmdLaserVitesse::WaitWhileSettling() {
    const std::int64_t start = m_clock->tickMilliseconds();
    while (IsPumpPowerSettling()) {
        if (m_clock->tickMilliseconds() - start > kSettleTimeoutMs) {
            PostErrorId(ids::kTimeOut);
            return;
        }
        m_clock->sleepMilliseconds(kSettlePollMs);
    }
}

bool CCmdLaserVitesse::SwitchVitesseLigthLoop(std::int32_t value) {
    if (!m_flag || value == m_lightLoop)
        return true;
    std::string answer;
    if (!SendWait4Answer(platform::formatC("VLL=%d\r\n", value), answer))
        return false;
    m_lightLoop = value;
    return true;
}

bool CCmdLaserVitesse::TestLaserState(std::string& text) {
    if (IsDummy() || !m_flag)
        return true;
    std::string answer;
    if (SendWait4Answer("?K\r\n", answer) && answer == "0") {
        text = "Key switch is off";
        return false;
    }
    ReportErrorCodes();
    if (SendWait4Answer("?MDLK\r\n", answer) && answer == "2") {
        text = "CW";
        return false;
    }
    return true;
}

bool CCmdLaserVitesse::StepperHome() {
    if (IsDummy() || !m_flag)
        return true;
    std::string answer;
    const bool result = SendWait4Answer("HM=1\r\n", answer);
    m_clock->sleepMilliseconds(kStepperPauseMs);
    return result;
}

} // namespace mavik
