// The command sets of the lamps.
#include <hardware-control/devices/lamp/cmd_lamp.h>

#include <hardware-control/devices/lamp/lamp_intensity_curve.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <string>

namespace mavik {

// ---- base: misuse stubs ----

bool CCmdLamp::GetLampVolt(std::int32_t&) {
    // The base has no device to talk to. Each of its commands reports the misuse and then returns
    // false or 0.0, and leaves any output parameter as the caller set it.
    BaseClassCalled("CCmdLamp", "GetLampVolt");
    return false;
}
bool CCmdLamp::SetLampVolt(std::int32_t) {
    BaseClassCalled("CCmdLamp", "SetLampVolt");
    return false;
}
bool CCmdLamp::WriteLampStatus(std::int32_t, std::int32_t) {
    BaseClassCalled("CCmdLamp", "WriteLampStatus");
    return false;
}
bool CCmdLamp::ReadLampStatus(std::int32_t&, std::int32_t) {
    BaseClassCalled("CCmdLamp", "ReadLampStatus");
    return false;
}
double CCmdLamp::VoltageToPercent(double) {
    BaseClassCalled("CCmdLamp", "VoltageToPercent");
    return 0.0;
}
double CCmdLamp::PercentToVoltage(double) {
    BaseClassCalled("CCmdLamp", "PercentToVoltage");
    return 0.0;
}

// ---- halogen lamp ----

CCmdLampHalogen::CCmdLampHalogen(bool dummy, const char* className) : CCmdLamp(className) {
    m_dummy = dummy;
}

// Sends one command and reads the number in its answer. It does not look at m_accessible, because
// IsHwAccessible() uses it to find that flag out; the other callers test the flag first.
bool CCmdLampHalogen::query(const std::string& command, std::int32_t& value) {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    std::string answer;
    if (!m_link->SendCmdWait4Answer(command, answer) || answer == "Error")
        return false;
    // An answer of two characters or fewer has nothing after the prefix and is converted as empty
    // text; the call still succeeds.
    value = AnswerToLong(answer.size() > 2 ? std::string_view(answer).substr(2) : "");
    return true;
}

bool CCmdLampHalogen::IsHwAccessible() {
    if (IsDummy()) {
        // A simulated lamp counts as accessible by its return value while the flag stays false.
        // That is why the other methods must test IsDummy() before m_accessible.
        m_accessible = false;
        return true;
    }
    std::int32_t status = 0;
    m_accessible = query(platform::formatC("Ct%d\r", lamp_status::kStatusWord), status);
    return m_accessible;
}

bool CCmdLampHalogen::ReadLampStatus(std::int32_t& value, std::int32_t code) {
    if (IsDummy()) {
        switch (code) {
        case lamp_status::kRemote:
            value = m_remote;
            break;
        case lamp_status::k3200K:
            value = m_3200K;
            break;
        case lamp_status::kLampOff:
            value = m_off;
            break;
        case lamp_status::kStatusWord:
            value = m_statusWord;
            break;
        // An unknown code succeeds and leaves value untouched, so callers should initialise it.
        default:
            break;
        }
        return true;
    }
    if (!m_accessible)
        return false;
    return query(platform::formatC("Ct%d\r", code), value);
}

bool CCmdLampHalogen::WriteLampStatus(std::int32_t value, std::int32_t code) {
    if (IsDummy()) {
        switch (code) {
        case lamp_status::k3200K:
            m_3200K = value;
            break;
        case lamp_status::kLampOff:
            m_off = value;
            break;
        case lamp_status::kRemote:
            m_remote = value;
            break;
        case lamp_status::kStatusWord:
            m_statusWord = value;
            // The single states follow the status word, so that reading them separately agrees
            // with it: 6 (binary 110) sets both 3200 K and remote to 1.
            m_3200K = (value >> 2) & 1;
            m_remote = (value >> 1) & 1;
            break;
        default:
            break;
        }
        return true;
    }
    if (!m_accessible || !m_link)
        return false;
    // The controller expects the code before the value, the reverse of the parameter order:
    // WriteLampStatus(1, 8) sends "CT8,1" and switches the lamp off.
    return m_link->SendCmd(platform::formatC("CT%d,%d\r", code, value));
}

bool CCmdLampHalogen::GetLampVolt(std::int32_t& value) {
    // A simulated lamp keeps no voltage, so value stays as the caller set it.
    if (IsDummy())
        return true;
    if (!m_accessible)
        return false;
    // The query text is virtual: "Cv1" here, "Cv9" for the fixed-stage lamp, which needs no
    // override of this method.
    return query(VoltageQuery(), value);
}

bool CCmdLampHalogen::SetLampVolt(std::int32_t value) {
    if (IsDummy())
        return true;
    if (!m_accessible || !m_link)
        return false;
    // Sends the device value as it is, without a range check; 0 to 255 is up to the caller. The
    // fixed-stage lamp inherits this command.
    return m_link->SendCmd(platform::formatC("CV1,%d\r", value));
}

double CCmdLampHalogen::VoltageToPercent(double volts) {
    return HalogenVoltageToPercent(volts);
}

double CCmdLampHalogen::PercentToVoltage(double percent) {
    return HalogenPercentToVoltage(percent);
}

// ---- fixed-stage lamp ----

CCmdLampQuintelo::CCmdLampQuintelo(bool dummy, double minOutput, double maxOutput)
    : CCmdLampHalogen(dummy, "CCmdLampQuintelo"), m_minOutput(minOutput), m_maxOutput(maxOutput) {}

bool CCmdLampQuintelo::WriteLampStatus(std::int32_t value, std::int32_t code) {
    // Setting remote control succeeds without sending anything, even while the controller is not
    // accessible. Other codes take the halogen lamp's path.
    if (code == lamp_status::kRemote)
        return true;
    return CCmdLampHalogen::WriteLampStatus(value, code);
}

bool CCmdLampQuintelo::ReadLampStatus(std::int32_t& value, std::int32_t code) {
    // value is not written here, so a caller asking for the remote state gets back what it put in.
    if (code == lamp_status::kRemote)
        return true;
    return CCmdLampHalogen::ReadLampStatus(value, code);
}

double CCmdLampQuintelo::VoltageToPercent(double volts) {
    // The conversion depends on this lamp's own output limits from the constructor, so percentages
    // are not interchangeable between two lamps with different limits.
    return QuinteloVoltageToPercent(volts, m_minOutput, m_maxOutput);
}

double CCmdLampQuintelo::PercentToVoltage(double percent) {
    return QuinteloPercentToVoltage(percent, m_minOutput, m_maxOutput);
}

} // namespace mavik
