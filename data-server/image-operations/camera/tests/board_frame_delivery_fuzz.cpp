// Fuzz entry for the board drivers' frame delivery: a frame of any shape a board may report
// (width, height, row pitch) meets an image of any shape. The centred copy reads nothing outside
// the frame and gives the frame's middle or a zero border; live row tables read nothing outside it
// either, show the same pixels as the copy, and once put back no row of the image points into it.
#include <data-server/image-operations/camera/drivers/centred_frame_copy.h>
#include <data-server/image-operations/camera/drivers/row_table_replacement.h>
#include <data-server/image-operations/camera/line_table_redirection.h>
#include <data-server/recording/image_container.h>

#include "../../../../fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

int BoardFrameDeliveryOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : std::uint8_t{0}; };
    const std::int32_t width = next() % 40;
    const std::int32_t height = next() % 40;
    const std::size_t pitch = static_cast<std::size_t>(std::max(0, width + next() % 8 - 2));
    // Exactly the frame's bytes: a read past them is the sanitizer's to see.
    std::vector<std::byte> frame(pitch * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::byte>((i * 7 + 1) & 0xFF);
    const std::uint32_t lines = 1 + next() % 40;
    const std::uint32_t samples = 1 + next() % 40;
    const std::vector<std::int32_t> types{1 + next() % 3};
    auto* image = new CImageContainer;
    if (!image->Allocate(1, 1, 1, lines, samples, types, AllocationKind::kCommitted, nullptr)) {
        (void)image->Release();
        return 0;
    }
    const bool frameValid = width > 0 && height > 0 && pitch >= static_cast<std::size_t>(width);
    const std::byte* first = frame.empty() ? nullptr : frame.data();
    const auto expected = [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
        const std::int32_t fx = x + (width - std::int32_t(samples)) / 2;
        const std::int32_t fy = y + (height - std::int32_t(lines)) / 2;
        if (fx < 0 || fx >= width || fy < 0 || fy >= height)
            return 0;
        return std::to_integer<std::uint32_t>(frame[std::size_t(fy) * pitch + std::size_t(fx)]);
    };
    const auto holdsFrame = [&](bool borderIsZero) {
        for (std::uint32_t y = 0; y < lines; ++y)
            for (std::uint32_t x = 0; x < samples; ++x) {
                std::uint32_t value = 0;
                FUZZ_CHECK(image->GetPixelValue(value, 0, 0, 0, y, x), "no pixel");
                const std::uint32_t want = expected(std::int32_t(x), std::int32_t(y));
                if (borderIsZero || want != 0)
                    FUZZ_CHECK(value == want, "pixel " + std::to_string(x) + ", " +
                                                  std::to_string(y) + " is " +
                                                  std::to_string(value));
            }
    };

    (void)image->LockData();
    const bool copied = CopyFrameCentred(*image, 0, first, pitch, width, height);
    image->UnlockData();
    FUZZ_CHECK(copied == (frameValid && types[0] != 3), "the copy answered wrongly");
    if (copied && types[0] == 1)
        holdsFrame(true);

    std::vector<TableWord> rows;
    const bool table = CentredRowTable(first, pitch, width, height, std::int32_t(samples),
                                       std::int32_t(lines), rows);
    FUZZ_CHECK(table == (frameValid && width >= std::int32_t(samples)),
               "the table answered wrongly");
    CRowTableReplacement replacement;
    (void)image->LockData();
    const bool replaced = table && replacement.Replace(*image, 0, rows);
    image->UnlockData();
    FUZZ_CHECK(replaced == (table && types[0] == 1), "the replacement answered wrongly");
    if (replaced)
        holdsFrame(false); // rows the frame does not reach show the image's own
    replacement.PutBack();
    if (!frame.empty())
        FUZZ_CHECK(!CLineTableRedirection::HasLineInside(*image, frame.data(),
                                                         frame.data() + frame.size()),
                   "a row still points into the frame");
    (void)image->Release();
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::BoardFrameDeliveryOneInput(data, size);
}
#endif
