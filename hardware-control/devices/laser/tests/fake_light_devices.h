// Stand-ins for the relays, DAC channels, digital ports and status signals that lasers and
// attenuators drive, each recording what it was told.
#pragma once

#include <hardware-control/devices/attenuator/attenuator_devices.h>
#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/laser/laser_coll.h>
#include <hardware-control/devices/servo/servo_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>
#include <hardware-control/testing/fake_dac_channel.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace mavik::laser_test {

// A relay: SelectPosition stores and logs the position; ReadPosition answers it. A laser may
// switch it on one thread while another polls the laser, so it serialises like a command set.
class FakeRelay : public CSwitchColl {
public:
    explicit FakeRelay(std::string name, std::string status = "connected")
        : CSwitchColl("FakeRelay") {
        m_name = std::move(name);
        m_statusText = std::move(status);
    }
    // Reads without the mutex: `position` is atomic, so a poll gets the old or the new position
    // and does not wait for a switch in progress.
    bool ReadPosition(std::int16_t& state) override {
        state = position;
        return true;
    }
    // A refused switch is still logged and still moves the relay: with `accept` false the caller
    // gets false, yet ReadPosition then answers the new value.
    bool SelectPosition(std::int16_t value) override {
        std::lock_guard lock(m_mutex);
        selected.push_back(value);
        position = value;
        return accept;
    }
    std::atomic<std::int16_t> position = 0;
    bool accept = true;
    std::vector<std::int16_t> selected;

private:
    std::mutex m_mutex;
};

// A DAC channel with a 12-bit scale over `maxVolts`: values and voltages convert linearly.
class FakeDac : public test_support::FakeDacChannel {
public:
    // Neither limit may be zero, since each conversion below divides by one of them. With the
    // defaults one step is 10 V / 4095, about 2.44 mV.
    explicit FakeDac(std::string name, double maxVolts = 10.0, std::int32_t maxValue = 4095)
        : FakeDacChannel(std::move(name)), maxVoltage(maxVolts), maxValue(maxValue) {}
    double ReadMaxVoltage() override { return maxVoltage; }
    std::int32_t ReadMaxValue() override { return maxValue; }
    // Logs and stores the raw value without limiting it to 0..maxValue, and does so even when
    // `accept` is false, so a test sees exactly what the caller sent.
    bool ValueOut(std::int32_t v) override {
        std::lock_guard lock(m_mutex);
        values.push_back(v);
        value = v;
        return accept;
    }
    std::int32_t ReadValue() override { return value; }
    // The cast cuts off the fraction, so adding 0.5 first rounds a non-negative voltage to the
    // nearest step: 1 V of 10 V gives 409.5 + 0.5 = 410, and 10 V gives 4095.5, cut to 4095.
    // Without it 1 V would give 409.
    std::int32_t CalcValueFromVoltage(double volts) override {
        return static_cast<std::int32_t>(volts / maxVoltage * maxValue + 0.5);
    }
    // The way back is not exact because of that rounding: 5 V becomes 2048, and 2048 reads back as
    // about 5.0012 V.
    double CalcVoltageFromValue(std::int32_t v) override {
        return static_cast<double>(v) * maxVoltage / maxValue;
    }
    double maxVoltage;
    std::int32_t maxValue;
    std::atomic<std::int32_t> value = 0;
    std::vector<std::int32_t> values;

private:
    std::mutex m_mutex;
};

// A digital port: writes are logged and read back. Shared by lasers that switch on several
// threads, so it serialises like the port's command set does.
class FakeDioPort : public CDIOsColl {
public:
    explicit FakeDioPort(std::string name, std::int32_t start = 0) : CDIOsColl("FakeDioPort") {
        m_name = std::move(name);
        m_statusText = "connected";
        value = start;
    }
    bool ReadValue(std::int32_t& v) override {
        std::lock_guard lock(m_mutex);
        v = value;
        return true;
    }
    // Log entry and value change under one lock, so the last entry of `written` matches `value`
    // even when two lasers write at once. The start value is not logged.
    bool WriteValue(std::int32_t v) override {
        std::lock_guard lock(m_mutex);
        written.push_back(v);
        value = v;
        return true;
    }
    // A plain integer, so while other threads run it may be touched only through ReadValue and
    // WriteValue; tests read the member directly when no other thread uses the port.
    std::int32_t value;
    std::vector<std::int32_t> written;

private:
    std::mutex m_mutex;
};

// A status item with named signals, each 0 or 1.
class FakeStatusSignal : public CStatusColl {
public:
    explicit FakeStatusSignal(std::string name) : CStatusColl("FakeStatusSignal") {
        m_name = std::move(name);
    }
    bool StatusCount(std::int32_t& count) override {
        count = static_cast<std::int32_t>(signals.size());
        return true;
    }
    // Valid indices run from 0 to the count less one: with two signals, 2 and -1 are refused and
    // `name` keeps its content. The sign is tested before the cast to size_t, which would turn -1
    // into a huge index.
    bool AvailableStatus(std::string& name, std::int32_t index) override {
        if (index < 0 || index >= static_cast<std::int32_t>(signals.size()))
            return false;
        name = signals[static_cast<std::size_t>(index)].first;
        return true;
    }
    // The first entry with the name wins, so a duplicate further down is not seen. An unknown name
    // returns false and leaves `v` as it was.
    bool ReadSignals(std::int32_t& v, std::string_view name) override {
        for (const auto& [signal, active] : signals)
            if (signal == name) {
                v = active;
                return true;
            }
        return false;
    }
    std::vector<std::pair<std::string, std::int32_t>> signals;
};

// The signal processor's AOTF side. Lines: "value <set> <line> <value>", "line <set> <line>
// <0|1>", "mode <mode>", "blank <line> <value>", "shutter <0|1>".
class FakeAotfProcessor : public CKyrObject, public IAotfSignalProcessor {
public:
    FakeAotfProcessor() : CKyrObject("FakeAotfProcessor") { m_name = "Dsp1"; }
    bool SetAotfValue(std::int32_t set, std::int32_t line, std::int32_t value) override {
        return log("value " + std::to_string(set) + " " + std::to_string(line) + " " +
                   std::to_string(value));
    }
    bool SetAotfLine(std::int32_t set, std::int32_t line, bool on) override {
        return log("line " + std::to_string(set) + " " + std::to_string(line) + " " +
                   (on ? "1" : "0"));
    }
    bool SetAotfMode(std::int32_t mode) override { return log("mode " + std::to_string(mode)); }
    bool SetAotfBlanking(std::int32_t line, std::int32_t value) override {
        return log("blank " + std::to_string(line) + " " + std::to_string(value));
    }
    bool SetScannerShutter(bool open) override { return log(open ? "shutter 1" : "shutter 0"); }
    bool IsGrabbing() const override { return grabbing; }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }
    bool accept = true;
    bool grabbing = false;

private:
    // The Set methods all end here, so a refused command (`accept` false) is in the log too. It
    // takes the mutex itself, so a caller must not already hold it.
    bool log(std::string line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
        return accept;
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A filter set chosen by transmission: busy for `busyPolls` more questions after a move.
class FakeFilterSet : public CKyrObject, public IAttenuatorFilterSet {
public:
    explicit FakeFilterSet(std::string name) : CKyrObject("FakeFilterSet") {
        m_name = std::move(name);
    }
    // Starts a new busy countdown, replacing one still under way. `transmission` is not touched:
    // what ReturnCurrentFilterTransmission answers is set by the test, not by the move.
    bool SelectFilterfromTransmission(double t) override {
        requested.push_back(t);
        busyLeft = busyPolls;
        return true;
    }
    // With busyPolls = 2 the answers after a move are true, true, false. The countdown ends only
    // at exactly 0, so busyPolls must not be negative. `busyQuestions` also counts the questions
    // answered with false.
    bool IsBusy() override {
        ++busyQuestions;
        if (busyLeft == 0)
            return false;
        --busyLeft;
        return true;
    }
    bool ReturnCurrentFilterTransmission(double& t) override {
        t = transmission;
        return true;
    }
    int busyPolls = 0;
    int busyLeft = 0;
    int busyQuestions = 0;
    double transmission = 0.5;
    std::vector<double> requested;
};

// A servo whose value equals its position; logs "value <v>" and "position <p>".
class FakeServo : public CServoColl {
public:
    explicit FakeServo(std::string name) : CServoColl("FakeServo") {
        m_name = std::move(name);
        m_statusText = "connected";
    }
    bool WriteValue(std::int32_t v) override {
        moves.push_back("value " + std::to_string(v));
        value = v;
        return true;
    }
    bool ReadValue(std::int32_t& v) override {
        v = value;
        return true;
    }
    std::int32_t ReadMinValue() override { return 0; }
    std::int32_t ReadMaxValue() override { return 1000; }
    double ReadMaxPosition() override { return 1000.0; }
    bool ReadPosition(double& p) override {
        p = value;
        return true;
    }
    // The fraction is cut off in the log and in the value: 12.7 logs "position 12", and
    // ReadPosition then answers 12. The limits 0 and 1000 are reported but not enforced.
    bool WritePosition(double p) override {
        moves.push_back("position " + std::to_string(static_cast<int>(p)));
        value = static_cast<std::int32_t>(p);
        return true;
    }
    // A move is complete as soon as it is written, so the target equals the current value and
    // IsBusy has nothing to wait for.
    bool ReadTargetValue2(std::int32_t& v) override {
        v = value;
        return true;
    }
    std::int32_t lPositionToValue(double p) override { return static_cast<std::int32_t>(p); }
    bool IsBusy() override { return false; }
    std::int32_t value = 0;
    std::vector<std::string> moves;
};

// A laser seen from its lines: remembers the modes it was switched to.
class FakeLaser : public CLaserColl {
public:
    FakeLaser(std::string name, std::vector<std::int32_t> lines)
        : CLaserColl("FakeLaser"), m_lines(std::move(lines)) {
        m_name = std::move(name);
    }
    std::int32_t Mode() override { return mode; }
    // Repeated selections are logged too, so `modes` shows how often a mode was set, while `mode`
    // holds just the last one.
    bool SelectMode(std::int32_t m) override {
        modes.push_back(m);
        mode = m;
        return true;
    }
    std::int32_t GetLineCount() const override { return static_cast<std::int32_t>(m_lines.size()); }
    std::int32_t GetLine(std::int32_t index) const override {
        return index >= 0 && index < GetLineCount() ? m_lines[static_cast<std::size_t>(index)] : 0;
    }
    bool HasLine(std::int32_t nm) const override {
        for (std::int32_t line : m_lines)
            if (line == nm)
                return true;
        return false;
    }
    // Only records the wavelength: it is accepted even where HasLine would answer false, and
    // neither the mode nor the lines change.
    bool SetWavelengthAndStore(std::int32_t nm) override {
        stored.push_back(nm);
        return true;
    }
    std::int32_t mode = 0;
    std::vector<std::int32_t> modes;
    std::vector<std::int32_t> stored;

private:
    std::vector<std::int32_t> m_lines;
};

} // namespace mavik::laser_test
