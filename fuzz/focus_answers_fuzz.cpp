// Fuzz target: the answers of the focus stands that are not plain numbers: the status word of
// the motor focus and the position and motion answers of the "RADedover" stand.
//
// Input: one answer line.
#include "fuzz_check.h"

#include <hardware-control/devices/focus/cmd_focus_fs.h>
#include <hardware-control/devices/focus/focus_answers.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    namespace answer = mavik::focus_answer;
    const std::string_view text = kyrfuzz::asText(data, size);

    (void)answer::StatusWord(text);
    const std::int32_t motion = answer::FsMotionWord(text);
    FUZZ_CHECK(motion >= 0 && motion <= 7, escaped(text));

    // A position read back is the position whose move text produced it.
    if (const auto steps = answer::FsPosition(text)) {
        const std::string move = mavik::CCmdFocusFS::MoveText(*steps);
        const std::string reply = "P" + move.substr(5);
        const auto again = answer::FsPosition(reply);
        FUZZ_CHECK(!again || *again == *steps, escaped(text) + " -> " + reply);
    }
    // Any step count survives the round trip through the stand's units.
    if (size >= 4) {
        const std::int32_t steps =
            static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                      (data[3] & 0x7F) << 24) -
            0x40000000;
        const std::string move = mavik::CCmdFocusFS::MoveText(steps);
        const auto back = answer::FsPosition("P" + move.substr(5));
        FUZZ_CHECK(back && *back == steps, std::to_string(steps) + " " + move);
    }
    return 0;
}
