// Fuzz target: depth-coded images and height maps that a caller asks for with any parameter
// block, voxel size, period and thresholds, of small stacks of any shape.
//
// Input: a shape byte each for planes, lines and samples, a flags byte (bit 0: 12-bit samples;
// bit 1: transparency; bit 2: keep maximum; bit 3: rear view; bit 4: scale bar; bit 5: centre
// of mass; bit 6: visiting order 1), then ten doubles (threshold, contrast, brightness, the
// transparency's threshold, ramp, maximum level, z voxel size, period, upper and lower
// threshold), read as far as the input goes. The geometry either refuses the block or gives a
// result; every render the checks accept ends done, every result sample stays within its bits,
// and no call writes outside its images (the sanitizers watch).
#include "renderer_fuzz_support.h"

#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/height_maps.h>
#include <data-server/image-operations/renderers/text_rasteriser.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <string>

namespace {

using namespace ostra;
using renderer_fuzz::Bytes;
using renderer_fuzz::CheckTwelveBits;
using renderer_fuzz::MakeImage;
using renderer_fuzz::Progress;

// Glyphs 5 pixels wide and 9 high, every other pixel covered.
class BoxText : public CTextRasteriser {
public:
    bool Measure(std::string_view text, std::int32_t, TextExtent& extent) override {
        extent = {static_cast<std::int32_t>(text.size()) * 5, 9};
        return true;
    }
    bool Render(std::string_view text, std::int32_t f, TextMask& mask) override {
        (void)Measure(text, f, mask.extent);
        mask.covered.assign(std::size_t(mask.extent.width) * 9, 0);
        for (std::size_t i = 0; i < mask.covered.size(); i += 2)
            mask.covered[i] = 1;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{std::span(data, size)};
    ImageDimensions source;
    source.SetNumberChannels(1);
    source.stacks = 1;
    source.planes = 1u + in.Next() % 6u;
    source.lines = 1u + in.Next() % 10u;
    source.samples = 1u + in.Next() % 40u;
    const std::uint8_t flags = in.Next();
    source.SetSampleType(0, (flags & 1) != 0 ? SampleType::k12Bit : SampleType::k8Bit);
    DepthCodingParameters p;
    p.Transparency.Transparent = (flags >> 1) & 1;
    p.Transparency.KeepMaximum = (flags >> 2) & 1;
    p.RearView = (flags >> 3) & 1;
    p.ScaleBar = (flags >> 4) & 1;
    p.Threshold = in.Double();
    p.Contrast = in.Double();
    p.DepthBrightness = in.Double();
    p.Transparency.Treshold = in.Double();
    p.Transparency.Ramp = in.Double();
    p.Transparency.MaximumLevel = in.Double();
    const VoxelSize voxel{1e-6, 1e-6, in.Double()};
    const double period = in.Double();
    PeakHeightOptions peak;
    peak.upper = in.Double();
    peak.lower = in.Double();
    peak.centreOfMass = ((flags >> 5) & 1) != 0;
    peak.order = (flags >> 6) & 1;

    CImageContainer* from = MakeImage(source, true);
    if (from == nullptr)
        return 0;
    Progress* job = Progress::Make();
    BoxText text;
    ImageDimensions r;
    if (ComputeDepthCodingGeometry(r, p, source, voxel, false, text) &&
        std::uint64_t{r.samples} * r.lines <= 64u * 1024u)
        if (CImageContainer* into = MakeImage(r, false)) {
            const std::int32_t done =
                RenderDepthCoding(p, *job, into, from, nullptr, voxel, 0, text);
            const bool valid = source.planes >= 2 && ValidateVoxelSize(voxel);
            FUZZ_CHECK(done == (valid ? 1 : -2), "depth coding " + std::to_string(done));
            CheckTwelveBits(*into);
            into->Release();
        }
    ImageDimensions flat = source;
    flat.planes = 1;
    flat.SetSampleType(0, SampleType::k8Bit);
    CImageContainer* height = MakeImage(flat, false);
    CImageContainer* second = MakeImage(flat, false);
    if (height != nullptr && second != nullptr) {
        const std::int32_t peaks = ComputePeakHeights(job, height, second, from, voxel, 0, 0, peak);
        FUZZ_CHECK(peaks == 1 || peaks == -2, "peak method " + std::to_string(peaks));
        const std::int32_t phases =
            ComputePhaseHeights(nullptr, height, second, from, voxel, 0, 0, period, peak.upper);
        FUZZ_CHECK(phases == 1 || phases == -2, "phase method " + std::to_string(phases));
    }
    for (CImageContainer* image : {height, second})
        if (image != nullptr)
            image->Release();
    (void)job->Release();
    from->Release();
    return 0;
}
