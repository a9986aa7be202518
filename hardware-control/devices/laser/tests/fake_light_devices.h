// Stand-ins for the relays, DAC channels, digital ports and status signals that lasers and
// attenuators drive, each recording what it was told.
#pragma once

#include <hardware-control/devices/dio/dios_coll.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>
#include <hardware-control/testing/fake_dac_channel.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mavik::test_support {

// A relay: SelectPosition stores and logs the position; ReadPosition answers it.
class FakeRelay : public CSwitchColl {
public:
    explicit FakeRelay(std::string name, std::string status = "connected")
        : CSwitchColl("FakeRelay") {
        m_name = std::move(name);
        m_statusText = std::move(status);
    }
    bool ReadPosition(std::int16_t& state) override {
        state = position;
        return true;
    }
    bool SelectPosition(std::int16_t value) override {
        selected.push_back(value);
        position = value;
        return accept;
    }
    std::int16_t position = 0;
    bool accept = true;
    std::vector<std::int16_t> selected;
};

// A DAC channel with a 12-bit scale over `maxVolts`: values and voltages convert linearly.
class FakeDac : public FakeDacChannel {
public:
    explicit FakeDac(std::string name, double maxVolts = 10.0, std::int32_t maxValue = 4095)
        : FakeDacChannel(std::move(name)), maxVoltage(maxVolts), maxValue(maxValue) {}
    double ReadMaxVoltage() override { return maxVoltage; }
    std::int32_t ReadMaxValue() override { return maxValue; }
    bool ValueOut(std::int32_t v) override {
        values.push_back(v);
        value = v;
        return accept;
    }
    std::int32_t ReadValue() override { return value; }
    std::int32_t CalcValueFromVoltage(double volts) override {
        return static_cast<std::int32_t>(volts / maxVoltage * maxValue + 0.5);
    }
    double CalcVoltageFromValue(std::int32_t v) override {
        return static_cast<double>(v) * maxVoltage / maxValue;
    }
    double maxVoltage;
    std::int32_t maxValue;
    std::int32_t value = 0;
    std::vector<std::int32_t> values;
};

// A digital port: writes are logged and read back.
class FakeDioPort : public CDIOsColl {
public:
    explicit FakeDioPort(std::string name, std::int32_t start = 0) : CDIOsColl("FakeDioPort") {
        m_name = std::move(name);
        m_statusText = "connected";
        value = start;
    }
    bool ReadValue(std::int32_t& v) override {
        v = value;
        return true;
    }
    bool WriteValue(std::int32_t v) override {
        written.push_back(v);
        value = v;
        return true;
    }
    std::int32_t value;
    std::vector<std::int32_t> written;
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
    bool AvailableStatus(std::string& name, std::int32_t index) override {
        if (index < 0 || index >= static_cast<std::int32_t>(signals.size()))
            return false;
        name = signals[static_cast<std::size_t>(index)].first;
        return true;
    }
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

} // namespace mavik::test_support
