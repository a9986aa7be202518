// Fuzz target: LZW code streams of image strips and template databases.
//
// Input: two bytes of destination length (little-endian), then the stream. The decoder never
// writes outside the destination, and whatever it accepted, coded again, decodes to the same
// bytes.
#include "fuzz_check.h"

#include <data-server/files/image-file/lzw_coder.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t length = data[0] | (std::size_t{data[1]} << 8);
    std::vector<std::uint8_t> out(length, 0);
    if (!ostra::LzwDecode(data + 2, out.data(), size - 2, out.size()))
        return 0;
    ostra::CLzwCoder coder;
    FUZZ_CHECK(coder.AllocTables(), "");
    std::vector<std::uint8_t> stream(length * 2 + 16);
    const std::size_t coded = coder.Encode(out.data(), stream.data(), out.size(), stream.size());
    FUZZ_CHECK(coded > 0, std::to_string(length));
    std::vector<std::uint8_t> back(length, 0);
    FUZZ_CHECK(ostra::LzwDecode(stream.data(), back.data(), coded, back.size()), "");
    FUZZ_CHECK(back == out, "round trip differs");
    return 0;
}
