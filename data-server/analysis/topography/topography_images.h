// Where the topography display keeps its images and what marks them: the document's extra images
// 10 (the topography display image) and 11 (the surface intensity image) are two of the image
// pipe's further containers, and every height map carries the height-map data type.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CImageContainer;
class CImagePipe;

namespace TopographyImage {
// Further container 2 is extra image 10, further container 3 extra image 11.
inline constexpr std::int32_t kDisplayImageSlot = 2;
inline constexpr std::int32_t kSurfaceIntensitySlot = 3;
} // namespace TopographyImage

// Extra image 10 or 11 of the document behind `pipe`, made when `create` asks for it; null
// otherwise or when it cannot be had.
CImageContainer* GetTopographyDisplayImage(CImagePipe& pipe, bool create);
CImageContainer* GetSurfaceIntensityImage(CImagePipe& pipe, bool create);

// One channel, one time point and one plane of lines x samples of 8-bit samples; the image is
// allocated anew only when its shape differs. False when it cannot be had.
bool SizeHeightImage(CImageContainer& image, std::uint32_t lines, std::uint32_t samples);

// Plane 0 of channel 0 as bytes, rows back to back.
struct HeightPlane {
    std::uint32_t lines = 0;
    std::uint32_t samples = 0;
    std::vector<std::uint8_t> heights;
    std::uint8_t At(std::uint32_t line, std::uint32_t sample) const {
        return heights[std::size_t(line) * samples + sample];
    }
};

// Plane 0, time point 0 of an 8-bit channel; none for another type or a line that cannot be read.
std::optional<HeightPlane> ReadHeightPlane(CImageContainer& image, std::int32_t channel);

// The rows of plane 0 of an 8-bit channel as pointers into the image, for a caller that holds the
// image's lock (LockData) while it reads them; none for paged memory, another sample type or a
// channel outside the image.
std::optional<std::vector<const std::uint8_t*>> LockedHeightRows(CImageContainer& image,
                                                                 std::int32_t channel);
// The same rows to write into.
std::optional<std::vector<std::uint8_t*>> LockedWritableHeightRows(CImageContainer& image,
                                                                   std::int32_t channel);

// Copies the voxel sizes and the heights-per-plane word.
void CopyHeightScale(CImageContainer& to, const CImageContainer& from);

} // namespace ostra
