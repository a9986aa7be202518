// The signal-processor command table.
#include <hardware-control/dsp/dsp_command_codes.h>

#include <platform/base/strings.h>

#include <array>

namespace mavik {

namespace {
constexpr DspCommandInfo kTable[] = {
#define DSP_COMMAND(Name, code, records, answerBytes, sent, layout)                                \
    {DspCode::Name, #Name, records, answerBytes, sent != 0, layout},
#include <hardware-control/dsp/dsp_command_codes.def>
};
} // namespace

std::span<const DspCommandInfo> DspCommandTable() {
    return kTable;
}

const DspCommandInfo* FindDspCommand(std::uint32_t code) {
    for (const DspCommandInfo& info : kTable)
        if (ToUnderlying(info.code) == code)
            return &info;
    return nullptr;
}

const DspCommandInfo* FindDspCommand(std::string_view name) {
    for (const DspCommandInfo& info : kTable)
        if (platform::equalsNoCase(info.name, name))
            return &info;
    return nullptr;
}

} // namespace mavik
