// Test stand-ins for the focus and fine z tests: a motor focus stand on CAN that moves where
// it is sent, a signal processor with the fine z commands, and a system information that
// tells which way the stand looks at the specimen.
#pragma once

#include <hardware-control/devices/fine_z/fine_z_signal_processor.h>
#include <hardware-control/devices/focus/focus_neighbours.h>

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>
#include <hardware-control/testing/fake_device_link.h>
#include <platform/testing/wait_until.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace mavik::test_support {

// Answers the Z language: "Zp\r" with the position it holds (in steps), which "ZT" and "ZP"
// commands set. A move arrives `arrivalError` steps below its target, or nowhere when the
// stand is `stuck`; `holdMoves` keeps a move command waiting until it is cleared.
// `holdStatus` slows every status poll down to a millisecond of real time.
class FakeStand : public FakeDeviceLink {
public:
    explicit FakeStand(std::string name) : FakeDeviceLink(std::move(name), hwtype::kCanBusMk1) {
        Script("Eb\r", {"PF0"});
        Script("Zm0\r", {"PF1"});
        Script("Zm1\r", {"PF0"});
        Script("Zm4\r", {"PF1"});
        Script("Zt\r", {"PF0"});
        Script("Zn\r", {"PF127"});
        Script("Zu\r", {"PF00C350"});
        Script("Zl\r", {"PFFF3CB0"});
        Script("Zw\r", {"PF1"});
    }

    std::atomic<std::int32_t> position{0};
    std::atomic<std::int32_t> arrivalError{0};
    std::atomic<bool> stuck{false};
    std::atomic<bool> holdMoves{false};
    std::atomic<bool> holdStatus{false};

    int MovesHeld() const { return m_held.load(); }
    int StatusPolls() const { return m_statusPolls.load(); }

    bool SendCmd(std::string_view command) override {
        const bool move = command.rfind("ZT", 0) == 0;
        if (move || command.rfind("ZP", 0) == 0) {
            const std::int32_t target =
                CCmdObject::HexAnswerToLong24(std::string(command.substr(0, 8)));
            if (move) {
                ++m_held;
                while (holdMoves.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const bool sent = FakeDeviceLink::SendCmd(command);
            if (sent && !stuck.load())
                position = move ? target - arrivalError.load() : target;
            return sent;
        }
        return FakeDeviceLink::SendCmd(command);
    }

    bool SendCmdWait4Answer(std::string_view command, std::string& answer) override {
        if (command == "Zp\r")
            Script("Zp\r", {"PF" + CCmdObject::LongToHex(position.load(), 6)});
        if (command == "Zm1\r" && holdStatus.load()) {
            ++m_statusPolls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return FakeDeviceLink::SendCmdWait4Answer(command, answer);
    }

private:
    std::atomic<int> m_held{0};
    std::atomic<int> m_statusPolls{0};
};

// The signal processor "Dsp1" as the fine z drive sees it; register 2 at full zoom.
class FineZProcessor : public CKyrObject, public IFineZSignalProcessor {
public:
    FineZProcessor() : CKyrObject("FineZProcessor") { registers[2] = 4095; }

    bool IsReady() const override { return ready; }
    bool SetFineZPosition(std::int32_t position) override {
        outputs.push_back(position);
        return acceptPositions;
    }
    bool SetFineZParameters(float range, float acceleration, float retardation) override {
        parameters = {range, acceleration, retardation};
        return true;
    }
    bool WriteRegister(std::int32_t index, std::int32_t value) override {
        if (index < 0 || index > 2)
            return false;
        registers[index] = value;
        return true;
    }
    std::int32_t GetRegister(std::int32_t index) const override {
        if (index < 0 || index > 2)
            return 1;
        return registers[index] == 0 ? 1 : registers[index];
    }

    bool ready = true;
    bool acceptPositions = true;
    std::int32_t registers[3] = {0, 0, 0};
    std::vector<std::int32_t> outputs;
    std::vector<float> parameters;
};

// The model instrument's system information, with the stand's orientation.
class OrientedSystemInformation : public DeviceSystemInformation, public IStandOrientation {
public:
    bool below = false;
    bool ObjectivesBelowSpecimen() const override { return below; }
};

// A device test root whose system information knows the stand's orientation.
class FocusTestRoot : public DeviceTestRoot {
public:
    FocusTestRoot() { systemInformation = &orientation; }
    OrientedSystemInformation orientation;

    // Reported on the user-interface thread or posted from another one.
    bool ReportedAnywhere(std::string_view text) const {
        if (Reported(text))
            return true;
        for (const auto& posted : posted())
            if (posted.text == text)
                return true;
        return false;
    }
};

template <class Predicate>
bool Eventually(Predicate predicate) {
    return platform::testing::WaitUntil(predicate);
}

// The commands sent, without the queries.
inline std::vector<std::string> SendsOf(const std::vector<std::string>& commands) {
    std::vector<std::string> sends;
    for (const auto& c : commands)
        if (c.rfind("send ", 0) == 0)
            sends.push_back(c);
    return sends;
}

} // namespace mavik::test_support
