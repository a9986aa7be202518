// Fuzz target: the topography's routines on height maps as a stored recording may hold them, any
// heights, voxel sizes (not-a-number and infinities included), heights-per-plane word, cut level
// and manual slopes.
//
// Input: lines and samples bytes, a flags byte (bit 0: invert; bit 1: automatic tilt; bit 2:
// manual tilt), the cut level byte, the heights-per-plane word (4 bytes, little-endian), five
// doubles (dx, dy, dz, x slope, y slope), then the heights row by row, as far as the input goes.
// Every result the routines give is finite, the tilt correction keeps the holes and the merged
// histogram keeps every level.
#include "fuzz_check.h"
#include "renderer_fuzz_support.h"

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/recording/image_container.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using namespace ostra;
using renderer_fuzz::Bytes;

std::vector<std::uint8_t> PlaneOf(CImageContainer& image) {
    const ImageDimensions d = image.GetDimensions();
    std::vector<std::uint8_t> out(std::size_t(d.lines) * d.samples);
    for (std::uint32_t y = 0; y < d.lines; ++y)
        if (!image.ReadLine(0, 0, 0, y, d.samples, SampleType::k8Bit, out.data() + y * d.samples))
            std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{std::span(data, size)};
    ImageDimensions d;
    d.SetNumberChannels(1);
    d.SetSampleType(0, SampleType::k8Bit);
    d.stacks = d.planes = 1;
    d.lines = 1u + in.Next() % 24u;
    d.samples = 1u + in.Next() % 40u;
    const std::uint8_t flags = in.Next();
    const std::int32_t level = in.Next();
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= std::uint32_t(in.Next()) << (8 * i);
    HeightVoxel voxel{in.Double(), in.Double(), in.Double()};
    const double slopeX = in.Double(), slopeY = in.Double();

    CImageContainer* map = renderer_fuzz::MakeImage(d, false);
    auto* display = new CImageContainer;
    if (map == nullptr)
        return 0;
    std::vector<std::uint8_t> heights(std::size_t(d.lines) * d.samples);
    for (auto& h : heights)
        h = in.Next();
    for (std::uint32_t y = 0; y < d.lines; ++y)
        (void)map->WriteLine(0, 0, 0, y, d.samples, SampleType::k8Bit,
                             heights.data() + y * d.samples);
    map->SetVoxelSize(voxel.dx, voxel.dy, voxel.dz);
    map->m_heightsPerPlane = std::int32_t(word);

    // Given voxel sizes that are not finite fail; the stored ones (clamped by the container)
    // give finite results.
    TopographyRoughness r;
    double rdr = 0;
    const bool finite =
        std::isfinite(voxel.dx) && std::isfinite(voxel.dy) && std::isfinite(voxel.dz);
    if (!finite) {
        FUZZ_CHECK(!ComputeHeightRoughness(map, 0, level, voxel, r), "not-a-number voxel taken");
        FUZZ_CHECK(!ComputeDevelopedAreaRatio(map, 0, voxel, rdr), "not-a-number voxel taken");
    }
    if (ComputeHeightRoughness(map, 0, level, r)) {
        for (const double v :
             {r.Z, r.Vu, r.Vl, r.Au, r.tp, r.zm, r.Rq, r.Rsk, r.Rku, r.Ra, r.Rt, r.Rmax, r.Rz})
            FUZZ_CHECK(std::isfinite(v), std::to_string(v));
        FUZZ_CHECK(r.tp >= 0 && r.tp <= 1, std::to_string(r.tp));
    }
    if (ComputeDevelopedAreaRatio(map, 0, rdr))
        FUZZ_CHECK(std::isfinite(rdr) && rdr >= -1e-9, std::to_string(rdr));

    if (CorrectTopographyTilt(display, map, flags & 1, flags & 2, flags & 4, slopeX, slopeY)) {
        const std::vector<std::uint8_t> out = PlaneOf(*display);
        for (std::size_t i = 0; i < out.size(); ++i)
            FUZZ_CHECK(heights[i] != 0 || out[i] == 0, "a hole was filled");
    }

    std::vector<std::int32_t> bins(256, 0);
    for (const std::uint8_t h : heights)
        ++bins[h];
    const std::optional<MergedHistogram> merged = MergeHeightHistogram(bins, std::int32_t(word));
    FUZZ_CHECK(merged && merged->merged >= 2 && merged->merged <= 256, "merged count");
    const std::int64_t before = std::accumulate(bins.begin() + 1, bins.end(), std::int64_t{0});
    const std::int64_t after = std::accumulate(
        merged->bins.begin() + 1, merged->bins.begin() + merged->merged, std::int64_t{0});
    FUZZ_CHECK(before == after, std::to_string(before) + " " + std::to_string(after));
    const std::optional<std::vector<double>> tp = BearingRatioCurve(bins);
    FUZZ_CHECK(tp && tp->size() == 255, "tp curve");
    for (const double v : *tp)
        FUZZ_CHECK(std::isfinite(v) && v >= 0 && v <= 100.0000001, std::to_string(v));

    display->Release();
    map->Release();
    return 0;
}
