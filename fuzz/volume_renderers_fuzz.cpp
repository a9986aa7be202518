// Fuzz target: projection and stereo views that a caller asks for with any parameter block and
// voxel size, of small stacks of any shape.
//
// Input: a shape byte each for channels, planes, lines and samples, a flags byte (bit 0: 12-bit
// samples; bit 1: transparency; bit 2: keep maximum; bit 3: split stereo; bits 4-5: the turning
// axis X, Y, Z or another letter), then eight doubles (first angle, difference angle, threshold,
// ramp, maximum level, brightness, z / x and y / x) and a byte each for the number of angles and
// the view, read as far as the input goes. The geometry either refuses the block or gives a
// result within the images' limits; every view the renderer accepts then ends done, and no view
// writes outside its result (the sanitizers watch), with every 12-bit sample within 12 bits.
#include "renderer_fuzz_support.h"

#include <data-server/image-operations/renderers/project_volume.h>
#include <data-server/image-operations/renderers/stereo_renderer.h>
#include <data-server/recording/image_container.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using namespace ostra;
using renderer_fuzz::Bytes;
using renderer_fuzz::CheckTwelveBits;
using renderer_fuzz::MakeImage;
using renderer_fuzz::Progress;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{std::span(data, size)};
    ImageDimensions source;
    source.SetNumberChannels(1u + in.Next() % 3u);
    source.stacks = 1;
    source.planes = 1u + in.Next() % 6u;
    source.lines = 1u + in.Next() % 12u;
    source.samples = 1u + in.Next() % 20u;
    const std::uint8_t flags = in.Next();
    for (std::uint32_t c = 0; c < source.channels; ++c)
        source.SetSampleType(c, (flags & 1) != 0 ? SampleType::k12Bit : SampleType::k8Bit);
    constexpr std::int32_t kAxes[] = {'X', 'Y', 'Z', 'Q'};
    ProjectionParameters p;
    p.TurningAxis = kAxes[(flags >> 4) & 3];
    p.FirstAngle = in.Double();
    p.DifferenceAngle = in.Double();
    p.Transparency.Transparent = (flags >> 1) & 1;
    p.Transparency.KeepMaximum = (flags >> 2) & 1;
    p.Transparency.Treshold = in.Double();
    p.Transparency.Ramp = in.Double();
    p.Transparency.MaximumLevel = in.Double();
    p.Transparency.Brightness = in.Double();
    const double zOverX = in.Double();
    const double yOverX = in.Double();
    p.NumberAngles = 1 + in.Next() % 4;
    p.SingleTimeIndex = 1;
    p.TimeIndex = 1;
    const std::uint32_t view = in.Next() % 5u;
    const VoxelSize voxel{1e-6, 1e-6 * yOverX, 1e-6 * zOverX};

    CImageContainer* from = MakeImage(source, true);
    if (from == nullptr)
        return 0;
    Progress* job = Progress::Make();
    ImageDimensions r;
    if (ComputeProjectionGeometry(r, p, source, voxel, false)) {
        FUZZ_CHECK(ValidateImageDimensions(r) && r.planes == std::uint32_t(p.NumberAngles),
                   "result " + std::to_string(r.samples) + " x " + std::to_string(r.lines));
        // Keep each case quick: large results are left to the unit tests.
        if (std::uint64_t{r.samples} * r.lines <= 64u * 1024u)
            if (CImageContainer* into = MakeImage(r, false)) {
                const std::int32_t done =
                    RenderProjectionView(p, *job, from, into, voxel, nullptr, 0, view);
                FUZZ_CHECK(done == (view < r.planes ? 1 : -2), "result " + std::to_string(done));
                CheckTwelveBits(*into);
                into->Release();
            }
    }
    StereoParameters s;
    s.Transparency = p.Transparency;
    s.BasicAngle = p.FirstAngle;
    s.RightLeftAngle = std::fmod(p.DifferenceAngle, 20.0);
    s.DifferenceAngle = p.DifferenceAngle;
    s.NumberAngles = p.NumberAngles;
    s.Splitted = (flags >> 3) & 1;
    s.StereoChannel = static_cast<std::int32_t>(view % 3u);
    s.SingleTimeIndex = 1;
    s.TimeIndex = 1;
    if (ComputeStereoGeometry(r, s, source, voxel, false) &&
        std::uint64_t{r.samples} * r.lines <= 64u * 1024u)
        if (CImageContainer* into = MakeImage(r, false)) {
            const std::int32_t done = RenderStereoView(s, *job, into, from, voxel, nullptr, 0, 0);
            FUZZ_CHECK(done == 1, "stereo result " + std::to_string(done));
            CheckTwelveBits(*into);
            into->Release();
        }
    (void)job->Release();
    from->Release();
    return 0;
}
