// Fuzz target: the limits a person types into the servo panel of the administration form.
//
// Input: the upper limit's text, a line feed, the lower limit's text, on a servo whose positions
// run from -100 to 100. What must hold: the limits are written only when both texts read as
// numbers within the positions with the lower not above the upper, and then as read; otherwise
// nothing is written and one error box says why.
#include "counting_shell_ui.h"
#include "fuzz_check.h"

#include <user-interface/hardware-admin/servo_panel_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/tools.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using kyrfuzz::escaped;
using V = platform::Variant;

// The reference reading: a text that converts to a finite double.
std::optional<double> Reads(const std::string& text) {
    const auto value = V(text).toR8();
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return *value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string upper = input.substr(0, cut);
    const std::string lower = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    auto log = std::make_shared<kyr710::test_support::FakeCallLog>();
    auto servo = platform::makeCom<kyr710::test_support::FakeDevice>(log, "PH1X",
                                                                     mavik::kServoInterface.rows);
    servo->values["dMinPosition"] = V(-100.0);
    servo->values["dMaxPosition"] = V(100.0);
    servo->values["lMaxValue"] = V(std::int32_t{4000});
    kyr710::ShellState state;
    kyrfuzz::CountingShellUi ui;
    kyr710::Tools tools(state, ui);
    kyr710::AdminPanelShared shared(tools);
    shared.adminPanelReady = true;
    kyr710::ServoPanelModel panel(shared);
    panel.Choose({kyr710::Object(servo), "PH1X"});
    log->clear();
    panel.EditUpperLimit(upper);
    panel.EditLowerLimit(lower);
    panel.SetLimits();

    const std::optional<double> u = Reads(upper);
    const std::optional<double> l = Reads(lower);
    const bool acceptable =
        u && l && *u >= -100 && *u <= 100 && *l >= -100 && *l <= 100 && *l <= *u;
    bool wrote = false;
    for (const auto& call : *log)
        wrote = wrote || kyr710::test_support::IsWrite(call);
    FUZZ_CHECK(wrote == acceptable, escaped(input));
    FUZZ_CHECK(ui.errors == (acceptable ? 0 : 1), escaped(input));
    if (acceptable) {
        FUZZ_CHECK(servo->values["dUpperLimit"] == V(*u), escaped(input));
        FUZZ_CHECK(servo->values["dLowerLimit"] == V(*l), escaped(input));
    }
    FUZZ_CHECK(panel.Idle(), escaped(input));
    return 0;
}
