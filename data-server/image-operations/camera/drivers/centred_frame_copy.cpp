/*
 * Copies an 8-bit frame into one channel of an image container at stack and plane 0, centred both
 * ways. A larger frame is cropped and a smaller one gets a border of zeros. Rows of an 8-bit
 * channel are written in place when they can be located; other rows are built in a staging buffer
 * and handed to WriteLine.
 */
#include <data-server/image-operations/camera/drivers/centred_frame_copy.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ostra {

bool CopyFrameCentred(CImageContainer& container, std::int32_t channel, const std::byte* first,
                      std::size_t pitch, std::int32_t width, std::int32_t height) {
    const ImageDimensions& d = container.LockedDimensions();
    // The sign of the channel is tested before the cast, which would turn a negative one into a
    // large number.
    if (first == nullptr || width <= 0 || height <= 0 || pitch < static_cast<std::size_t>(width) ||
        channel < 0 || static_cast<std::uint32_t>(channel) >= d.channels || d.stacks < 1 ||
        d.planes < 1)
        return false;
    const std::int32_t type = d.GetSampleType(channel);
    if (type != SampleType::k8Bit && type != SampleType::k12Bit)
        return false;
    const auto rows = static_cast<std::int32_t>(d.lines);
    const auto samples = static_cast<std::int32_t>(d.samples);
    // Frame position of container row 0 and column 0: negative when the frame is smaller.
    const std::int32_t dy = (height - rows) / 2;
    // A frame 640 wide in 512 samples gives dx = 64 and fills columns 0 to 511 from frame column
    // 64 on. A frame 5 wide in 8 samples gives dx = -1, from = 1 and to = 6: one zero on the left,
    // two on the right.
    const std::int32_t dx = (width - samples) / 2;
    const std::int32_t from = std::max(0, -dx);            // first container column filled
    const std::int32_t to = std::min(samples, width - dx); // past the last one
    const std::int32_t filled = std::max(0, to - from);
    std::vector<std::byte> staging; // rows of a 12-bit channel go through WriteLine
    for (std::int32_t y = 0; y < rows; ++y) {
        // Container rows outside the frame get a null source and are written as zeros.
        const std::int32_t sy = y + dy;
        const std::byte* source =
            sy >= 0 && sy < height ? first + static_cast<std::size_t>(sy) * pitch : nullptr;
        CImageContainer::LineRef line;
        if (type == SampleType::k8Bit &&
            CImageContainer::LocateLine(container.LockedTable(), d, channel, 0, 0, y, true, line) ==
                CImageContainer::Locate::kFound) {
            std::byte* target = line.address;
            if (source == nullptr || filled == 0) {
                std::memset(target, 0, static_cast<std::size_t>(samples));
            } else {
                // The three parts, from, filled and samples - to, add up to the whole row, so no
                // old sample remains.
                std::memset(target, 0, static_cast<std::size_t>(from));
                std::memcpy(target + from, source + from + dx, static_cast<std::size_t>(filled));
                std::memset(target + to, 0, static_cast<std::size_t>(samples - to));
            }
            // A located line must be released before the next row.
            CImageContainer::ReleaseLine(line);
            continue;
        }
        // Zeroed again for each row, so the border never shows samples of the row before.
        staging.assign(static_cast<std::size_t>(samples), std::byte{0});
        if (source != nullptr && filled > 0)
            std::memcpy(staging.data() + from, source + from + dx,
                        static_cast<std::size_t>(filled));
        // The staged samples are passed as 8-bit even for a 12-bit channel. On failure the rows
        // already written stay.
        if (!container.WriteLine(channel, 0, 0, y, samples, SampleType::k8Bit, staging.data()))
            return false;
    }
    return true;
}

} // namespace ostra
