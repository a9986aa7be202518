// Buttons of fixed natural size and a strip host that records what the strip asks of its window,
// for the headless strip and drop-down tests.
#pragma once

#include <data-server/panels/controls/toolbar_strip_model.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace ostra::testing {

// Lets toolbar code run without a window: the factory functions build buttons whose measured size
// follows only from their flags and the size given at construction, and the host turns requests
// into data that a test reads back. Redraws, posted commands and timer intervals are kept;
// capture, focus and popup requests do nothing, and HasPopup answers false for every index.
// Nothing here clears the records, so they add up over the host's lifetime.
class FixedButton final : public ToolbarButtonRecord {
public:
    FixedButton(std::int32_t id, ControlSize size, std::uint32_t buttonStyle,
                std::uint32_t buttonState)
        : m_size(size) {
        commandId = id;
        style = buttonStyle;
        state = buttonState;
    }
    // Hidden is tested before static, so a hidden static button measures empty rather than 7 x 7.
    bool Measure(ControlRect& size) override {
        if (IsHidden())
            size = {};
        else if (IsStatic())
            size = {0, 0, 7, 7};
        else
            size = ControlRect::FromSize({}, m_size);
        return true;
    }
    void FreeLooks() override { ++looksFreed; }
    int looksFreed = 0;

private:
    ControlSize m_size;
};

inline constexpr std::uint32_t kOn = ButtonState::kEnabled;
inline constexpr std::uint32_t kOnChecked = ButtonState::kEnabled | ButtonState::kChecked;

inline std::unique_ptr<FixedButton> Push(std::int32_t id, std::uint32_t state = kOn) {
    return std::make_unique<FixedButton>(id, ControlSize{30, 20}, ButtonStyle::kPush, state);
}
inline std::unique_ptr<FixedButton> Radio(std::int32_t id, std::uint32_t state = kOn) {
    return std::make_unique<FixedButton>(id, ControlSize{30, 20}, ButtonStyle::kRadio, state);
}
inline std::unique_ptr<FixedButton> Toggle(std::int32_t id, std::uint32_t state = kOn) {
    return std::make_unique<FixedButton>(id, ControlSize{30, 20}, ButtonStyle::kToggle, state);
}
// The empty natural size does not matter, because Measure reads it only for buttons that are
// neither hidden nor static.
inline std::unique_ptr<FixedButton> Static() {
    return std::make_unique<FixedButton>(0, ControlSize{}, ButtonStyle::kStatic, 0);
}

class RecordingHost final : public ToolbarStripHost {
public:
    void RedrawButton(int index) override { redrawn.insert(index); }
    void RedrawAll() override { ++wholeRedraws; }
    void PostCommand(std::int32_t id, CommandRoute route) override {
        posted.emplace_back(id, route);
    }
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void TakeFocus() override {}
    void StartRepeatTimer(int intervalMs) override { timerStarts.push_back(intervalMs); }
    void KillRepeatTimer() override {}
    bool HasPopup(int) override { return false; }
    void ShowPopup(int) override {}

    // A set keeps each index once and sorted, so neither repeated requests nor their order can be
    // read from it.
    std::set<int> redrawn;
    int wholeRedraws = 0;
    std::vector<std::pair<std::int32_t, CommandRoute>> posted;
    std::vector<int> timerStarts;
};

} // namespace ostra::testing
