// Fuzz target: the value a person types into the DIO panel of the administration form.
//
// Input: one byte choosing hexadecimal (even) or binary (odd), one byte for the port's width in
// bits (1 to 31), then the typed text. What must hold: the port is written exactly when the text
// is a non-empty run of digits of the chosen kind whose value lies within 0 to the port's
// maximum, and then with that value; otherwise nothing is written and one error box says why.
// The binary text of any value has the port's width.
#include "counting_shell_ui.h"
#include "fuzz_check.h"

#include <user-interface/hardware-admin/dio_panel_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using kyrfuzz::escaped;
using V = platform::Variant;

// The reference reading: digits of the base only, accumulated without overflow.
std::optional<std::int64_t> Reads(const std::string& text, int base, std::int64_t max) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        const std::string digits = base == 16 ? "0123456789ABCDEF" : "01";
        const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        const auto at = digits.find(upper);
        if (at == std::string::npos)
            return std::nullopt;
        value = value * base + static_cast<std::int64_t>(at);
        if (value > max)
            return std::nullopt;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const bool hex = data[0] % 2 == 0;
    const int bits = 1 + data[1] % 31;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::int32_t max = static_cast<std::int32_t>((std::int64_t{1} << bits) - 1);

    auto log = std::make_shared<kyr710::test_support::FakeCallLog>();
    auto port =
        platform::makeCom<kyr710::test_support::FakeDevice>(log, "DIO1", mavik::kDIOInterface.rows);
    port->values["lMinValue"] = V(std::int32_t{0});
    port->values["lMaxValue"] = V(max);
    port->values["lValue"] = V(std::int32_t{0});
    kyr710::ShellState state;
    kyrfuzz::CountingShellUi ui;
    kyr710::Tools tools(state, ui);
    kyr710::AdminPanelShared shared(tools);
    shared.adminPanelReady = true;
    kyr710::DioPanelModel panel(shared);
    panel.Choose({kyr710::Object(port), "DIO1"});
    if (!hex)
        panel.ClickBin();
    log->clear();
    panel.EditValue(text);
    panel.Set();

    const std::optional<std::int64_t> expected = Reads(text, hex ? 16 : 2, max);
    bool wrote = false;
    for (const auto& call : *log)
        wrote = wrote || kyr710::test_support::IsWrite(call);
    FUZZ_CHECK(wrote == expected.has_value(), escaped(text));
    FUZZ_CHECK(ui.errors == (expected ? 0 : 1), escaped(text));
    if (expected)
        FUZZ_CHECK(port->values["lValue"] == V(static_cast<std::int32_t>(*expected)),
                   escaped(text));
    const auto written = port->values["lValue"].toI4().valueOr(0);
    FUZZ_CHECK(kyr710::ToBinaryText(written, max).size() == static_cast<std::size_t>(bits),
               escaped(text));
    FUZZ_CHECK(panel.Idle(), escaped(text));
    return 0;
}
