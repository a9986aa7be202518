// Fuzz entry for kernel files: any bytes read without reading past them; what reads has odd
// window sizes of 3 .. 7 and every value within its clamp, and, unless its name or comment holds
// a keyword (which a written file puts ahead of the keyword's own line), writes back into a text
// that reads as the same kernel.
#include <data-server/image-operations/kernel_file.h>

#include "../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace ostra::fuzz {

namespace {

constexpr const char* kKeywords[] = {"name", "comment", "xsize", "ysize",       "div",
                                     "norm", "offset",  "abs",   "coefficients"};

bool HoldsKeyword(const char* text) {
    for (const char* keyword : kKeywords)
        if (std::strstr(text, keyword) != nullptr)
            return true;
    return false;
}

bool OddWindow(std::int32_t size) {
    return size >= 3 && size <= 7 && size % 2 == 1;
}

} // namespace

int KernelFileOneInput(const std::uint8_t* data, std::size_t size) {
    FilterParameters block;
    if (!ParseKernelText(block, kyrfuzz::asText(data, size))) {
        FUZZ_CHECK(block.KernelSizeX == 3 && block.KernelSizeY == 3, "a refused file keeps 3 x 3");
        return 0;
    }
    FUZZ_CHECK(OddWindow(block.KernelSizeX) && block.KernelSizeX == block.KernelSizeY,
               std::to_string(block.KernelSizeX) + " x " + std::to_string(block.KernelSizeY));
    FUZZ_CHECK(block.Factor >= -1000 && block.Factor <= 1000 && block.Divisor >= -1000 &&
                   block.Divisor <= 1000 && block.Offset >= -1000 && block.Offset <= 1000 &&
                   (block.Subtract == 0 || block.Subtract == 1),
               "a value beyond its clamp");
    for (const auto& row : block.UserKernel)
        for (const std::int32_t v : row)
            FUZZ_CHECK(v >= -999 && v <= 999, std::to_string(v));
    FUZZ_CHECK(block.KernelName.back() == '\0' && block.KernelComment.back() == '\0',
               "an unterminated text");
    if (HoldsKeyword(block.KernelName.data()) || HoldsKeyword(block.KernelComment.data()))
        return 0;
    FilterParameters again;
    const std::string text = KernelFileText(block);
    FUZZ_CHECK(ParseKernelText(again, text),
               "the written text did not read: " + kyrfuzz::escaped(text));
    FUZZ_CHECK(again == block, "the kernel changed on the way back: " + kyrfuzz::escaped(text));
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::KernelFileOneInput(data, size);
}
#endif
