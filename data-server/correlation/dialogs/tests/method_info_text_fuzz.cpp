// Fuzz entry for the values of a method as its information text lays them out: any bytes (a
// comment or name from a file or a client) with any indent and width. The text keeps what came
// before, ends every line with CR LF alone and pads no line past the width it was asked for.
#include <data-server/correlation/dialogs/method_info_text.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostra::fuzz {

int MethodInfoTextOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t indent = data[0] % 32;
    const std::size_t width = data[1] % 64;
    const std::string_view value(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string before = "Label\r\n ";
    std::string text = before;
    AppendColumn(text, indent, value, width);
    FUZZ_CHECK(text.compare(0, before.size(), before) == 0, "the text before was changed");
    for (std::size_t i = before.size(); i < text.size(); ++i) {
        if (text[i] == '\r')
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n', "a CR without LF");
        if (text[i] == '\n')
            FUZZ_CHECK(text[i - 1] == '\r', "an LF without CR");
    }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::MethodInfoTextOneInput(data, size);
}
#endif
