// Fuzz target: what a stage controller answers. Decimal answers are read as the C library reads
// them; a whole lower-limit search runs against a CAN controller whose every answer comes from
// the input, and must end (its waits are bounded) without touching memory it does not own.
//
// Input: answer lines separated by '\n', handed out in turn to the controller's queries (from
// the start again when they run out); a line "-" is a query without an answer.
#include "fuzz_check.h"

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/stage/cmd_stage_pvx28.h>
#include <hardware-control/devices/stage/stage_neighbours.h>
#include <hardware-control/testing/fake_root.h>

#include <platform/base/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using mavik::CCmdStage;
using mavik::CCmdStagePvx28;

// Every query advances the clock, so that a search that never sees its switches still ends.
class ScriptedController : public mavik::ILinkOperations {
public:
    ScriptedController(std::vector<std::string> answers, platform::ManualClock& clock)
        : m_answers(std::move(answers)), m_clock(clock) {}
    std::int32_t GetHardwareType() const override { return mavik::hwtype::kCanBusMk1; }
    bool SendCmd(std::string_view) override { return true; }
    bool SendCmdWait4Answer(std::string_view, std::string& answer) override {
        m_clock.advance(10);
        answer = m_answers.empty() ? "-" : m_answers[m_next++ % m_answers.size()];
        if (answer == "-") {
            answer = "Error";
            return false;
        }
        return true;
    }
    bool SetAddressDelay(std::int32_t, std::uint32_t) override { return true; }
    bool SetLastSendTime(std::int32_t, std::int64_t) override { return true; }
    void WaitAddressDelay(std::int32_t) override {}
    void MarkAddressSend(std::int32_t) override {}
    std::string GetErrorText(std::string_view) override { return {}; }

private:
    std::vector<std::string> m_answers;
    std::size_t m_next = 0;
    platform::ManualClock& m_clock;
};

class Focus : public mavik::CKyrObject, public mavik::IStageFocus {
public:
    double GetUserOffset() override { return 0.0; }
    double ReadPositionWithoutFineZ() override { return 0.0; }
    bool MoveToPosCorr(double) override { return true; }
    bool GetFocWorkPos(std::int32_t& answer) override {
        answer = 0;
        return true;
    }
    bool WorkPosition(bool) override { return true; }
};

class Root : public mavik::test_support::FakeRoot, public mavik::IObjectDirectory {
public:
    mavik::CKyrObject* FindObject(std::string_view, std::string_view) override {
        return focus.get();
    }
    platform::ComPtr<Focus> focus = platform::makeCom<Focus>();
};

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < 64) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string_view text = kyrfuzz::asText(data, size);

    // A plain decimal number reads as itself.
    const std::int32_t number = CCmdStage::DecimalAnswer(text);
    if (size > 0 && size < 10 && text.find_first_not_of("0123456789") == std::string_view::npos)
        FUZZ_CHECK(number == std::stoi(std::string(text)), escaped(text));
    (void)CCmdStagePvx28::DecimalAfterPrefix(text);

    Root root;
    root.clearReports();
    platform::ManualClock clock{0, 0};
    ScriptedController controller(linesOf(text), clock);
    auto command = platform::makeCom<CCmdStagePvx28>(false, clock);
    command->SetInterface(&controller, 0, 0, 0);
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t mode = 0;
    (void)command->GetStagePosition(&x, &y);
    (void)command->GetMode(mode, "X", 1);
    (void)command->IsBusy();
    const bool found = command->FindLowerLimit(&x, &y);
    FUZZ_CHECK(found || !root.reports().empty(), "a failed search says why: " + escaped(text));
    return 0;
}
