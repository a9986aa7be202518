// The signal-processor command codes as one table: the enum, names and layouts all derive
// from dsp_command_codes.def.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mavik {

enum class DspCode : std::uint32_t {
#define DSP_COMMAND(Name, code, records, answerBytes, sent, layout) Name = code,
#include <hardware-control/dsp/dsp_command_codes.def>
};

struct DspCommandInfo {
    DspCode code;
    const char* name;
    // Records per command; 0 for commands of a variable number of records.
    std::int32_t records;
    // -1: no answer expected; 0: an answer without data; else its length in bytes.
    std::int32_t answerBytes;
    // False for codes the board knows but the host never sends.
    bool sent;
    const char* layout;
};

constexpr std::uint32_t ToUnderlying(DspCode code) {
    return static_cast<std::uint32_t>(code);
}

// Every code, in ascending order.
std::span<const DspCommandInfo> DspCommandTable();
// Null for a code that is not in the table.
const DspCommandInfo* FindDspCommand(std::uint32_t code);
// Case-insensitive lookup by name; null when there is none.
const DspCommandInfo* FindDspCommand(std::string_view name);

} // namespace mavik
