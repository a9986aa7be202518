// The roughness and volume parameters from the height histograms of a map and of its blocks, the
// developed area ratio from the map's cells, and the roughness of a profile.
#include <data-server/analysis/topography/topography_roughness.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/analysis/container_unlock.h>
#include <data-server/display/analysis/image_box.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace ostra {

namespace {

constexpr double kSmallestHeightStep = 1e-20;
constexpr double kSmallestAreaVoxel = 1e-10;
constexpr double kBlockShare = 0.2;   // blocks are a fifth of the map each way
constexpr double kSegmentShare = 0.1; // profile segments a tenth of the profile

// The raw-value histogram of the lines and samples of plane 0, time point 0 (quiet).
std::optional<std::vector<std::int32_t>> Histogram(CImageContainer& image, std::int32_t channel,
                                                   std::uint32_t y0, std::uint32_t y1,
                                                   std::uint32_t x0, std::uint32_t x1) {
    // Both ends of each range belong to the box, which is why the caller passes y + u - 1 and not
    // y + u.
    ImageBox box;
    box.y0 = y0;
    box.y1 = y1;
    box.x0 = x0;
    box.x1 = x1;
    std::vector<std::int32_t> bins;
    if (!ComputeBoxHistogram(bins, &image, channel, box, true))
        return std::nullopt;
    return bins;
}

// The highest bin with a count (down to bin 0) and the lowest from bin 1 up; `bottom` is the bin
// count when no bin above 0 has one.
struct Extent {
    std::size_t top = 0;
    std::size_t bottom = 0;
};
// Without a count above bin 0 the result is top 0 and bottom h.size(), so top < bottom tells the
// caller that there is no surface.
Extent ExtentOf(const std::vector<std::int32_t>& h) {
    Extent e{0, h.size()};
    // The test comes before the decrement, so the unsigned index still visits bin 0 and then stops
    // without wrapping.
    for (std::size_t k = h.size(); k-- > 0;)
        if (h[k] != 0) {
            e.top = k;
            break;
        }
    for (std::size_t k = 1; k < h.size(); ++k)
        if (h[k] != 0) {
            e.bottom = k;
            break;
        }
    return e;
}

bool IsFinite(const HeightVoxel& v) {
    return std::isfinite(v.dx) && std::isfinite(v.dy) && std::isfinite(v.dz);
}

// Skewness and kurtosis of centred moments; 0 for a surface without spread, where they have no
// value (a division by zero would show "nan").
struct Shape {
    double skew = 0.0;
    double kurtosis = 0.0;
};
Shape ShapeOf(double m3, double m4, double rq) {
    // Written as a negation so that a NaN spread is caught as well.
    if (!(rq > 0.0))
        return {};
    return {m3 / (rq * rq * rq), m4 / (rq * rq * rq * rq)};
}

// The map's histogram with the largest and the mean spread of its blocks that hold surface
// points, in one pass over the map: the blocks tile it (a fifth of it each way, the last ones what
// is left), so their histograms add up to the map's.
struct BlockHistograms {
    std::vector<std::int32_t> whole;
    // Spreads are counted in height levels here; the caller multiplies them by dz.
    std::size_t largest = 0;
    double mean = 0.0;
};
std::optional<BlockHistograms> BlockHistogramsOf(CImageContainer& image, std::int32_t channel,
                                                 std::uint32_t lines, std::uint32_t samples) {
    // 512 lines give blocks of 102: five full ones and a sixth of 2 lines. The minimum of 1 keeps
    // the loops advancing on maps of fewer than five lines or samples.
    const auto u = std::max<std::uint32_t>(1, std::uint32_t(kBlockShare * lines));
    const auto v = std::max<std::uint32_t>(1, std::uint32_t(kBlockShare * samples));
    BlockHistograms blocks;
    std::size_t sum = 0;
    std::size_t counted = 0;
    for (std::uint32_t y = 0; y < lines; y += u)
        for (std::uint32_t x = 0; x < samples; x += v) {
            const auto h = Histogram(image, channel, y, std::min(y + u - 1, lines - 1), x,
                                     std::min(x + v - 1, samples - 1));
            if (!h)
                return std::nullopt;
            if (blocks.whole.empty())
                blocks.whole.assign(h->size(), 0);
            // Bins are added index by index, so blocks with different bin counts cannot be
            // combined.
            if (h->size() != blocks.whole.size())
                return std::nullopt;
            for (std::size_t k = 0; k < h->size(); ++k)
                blocks.whole[k] += (*h)[k];
            const Extent e = ExtentOf(*h);
            // A block without surface points is left out of the mean instead of lowering it. A
            // block with a single level does count, with spread 0. Past this test the unsigned
            // subtraction cannot wrap.
            if (e.top < e.bottom)
                continue;
            const std::size_t d = e.top - e.bottom;
            blocks.largest = std::max(blocks.largest, d);
            sum += d;
            ++counted;
        }
    blocks.mean = counted == 0 ? 0.0 : double(sum) / double(counted);
    return blocks;
}

} // namespace

HeightVoxel HeightVoxelOf(const CImageContainer& image) {
    HeightVoxel v;
    image.GetVoxelSize(v.dx, v.dy, v.dz);
    return v;
}

bool ComputeHeightRoughness(CImageContainer* image, std::int32_t channel, std::int32_t level,
                            TopographyRoughness& out) {
    return image != nullptr &&
           ComputeHeightRoughness(image, channel, level, HeightVoxelOf(*image), out);
}

bool ComputeHeightRoughness(CImageContainer* image, std::int32_t channel, std::int32_t level,
                            const HeightVoxel& voxel, TopographyRoughness& out) {
    // The finite test is needed beside the limit, because a NaN dz compares false with it and
    // would pass.
    if (image == nullptr || !IsFinite(voxel) || voxel.dz < kSmallestHeightStep)
        return false;
    const ImageDimensions dimensions = image->GetDimensions();
    if (dimensions.lines == 0 || dimensions.samples == 0)
        return false;
    const auto blocks = BlockHistogramsOf(*image, channel, dimensions.lines, dimensions.samples);
    // A lone bin 0 can hold only gaps, so there is no height to evaluate.
    if (!blocks || blocks->whole.size() <= 1)
        return false;
    const std::vector<std::int32_t>& h = blocks->whole;
    const std::size_t n = h.size();
    // Points at `level` itself count as above the cut: level 100 gives cut 99, and bin 100 is the
    // first one above. Levels 0 and 1 both give cut 0, which puts every surface point above.
    const auto cut = static_cast<std::size_t>(std::max(level - 1, 0));

    std::int64_t points = 0;
    std::int64_t above = 0;
    std::int64_t voids = 0;
    std::int64_t material = 0;
    // Bin 0 holds the samples without surface, so this sum and the moments below start at bin 1.
    for (std::size_t k = 1; k < n; ++k) {
        const std::int64_t count = h[k];
        points += count;
        if (k > cut) {
            above += count;
            // Each point is measured from the middle of its level, hence the half count taken off
            // here and added for the voids. With cut 99, 10 points at level 102 give 30 - 5 = 25,
            // and 10 points at level 97 give 20 + 5 = 25. The half of an odd count is rounded
            // down.
            material += std::int64_t(k - cut) * count - count / 2;
        } else {
            voids += std::int64_t(cut - k) * count + count / 2;
        }
    }
    // Without this exit the mean and the moments would divide by zero.
    if (points == 0)
        return false;

    const double total = double(points);
    double zm = 0.0;
    for (std::size_t k = 1; k < n; ++k)
        zm += double(k) * h[k];
    zm /= total;
    // The moments need the finished mean, so they take a second pass over the bins. They stay in
    // levels until the results are scaled.
    double m1 = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        const double d = zm - double(k);
        const double w = h[k];
        m1 += std::abs(d) * w;
        m2 += d * d * w;
        m3 += d * d * d * w;
        m4 += d * d * d * d * w;
    }
    const double rq = std::sqrt(m2 / total);
    // Skewness and kurtosis are ratios without a unit, so they are taken from the moments in
    // levels and, unlike the lengths, not multiplied by dz.
    const Shape shape = ShapeOf(m3 / total, m4 / total, rq);
    const Extent extent = ExtentOf(h);

    const double cell = voxel.dx * voxel.dy;
    // The results are gathered in a local value and copied to `out` as the last step.
    TopographyRoughness r;
    r.Z = double(cut) * voxel.dz;
    r.Vu = double(material) * cell * voxel.dz;
    r.Vl = double(voids) * cell * voxel.dz;
    r.Au = double(above) * cell;
    r.tp = double(above) / total;
    r.zm = zm * voxel.dz;
    r.Ra = m1 / total * voxel.dz;
    r.Rq = rq * voxel.dz;
    r.Rsk = shape.skew;
    r.Rku = shape.kurtosis;
    // Rt spans the whole map, while Rmax and Rz are the largest and the mean span inside single
    // blocks, so neither exceeds Rt.
    r.Rt = (double(extent.top) - double(extent.bottom)) * voxel.dz;
    r.Rmax = double(blocks->largest) * voxel.dz;
    r.Rz = blocks->mean * voxel.dz;
    out = r;
    return true;
}

bool ComputeDevelopedAreaRatio(CImageContainer* image, std::int32_t channel, double& rdr) {
    return image != nullptr &&
           ComputeDevelopedAreaRatio(image, channel, HeightVoxelOf(*image), rdr);
}

bool ComputeDevelopedAreaRatio(CImageContainer* image, std::int32_t channel,
                               const HeightVoxel& voxel, double& rdr) {
    // The lower limits on dx and dy also keep the final division by the projected area away from
    // zero.
    if (image == nullptr || !IsFinite(voxel) || voxel.dx < kSmallestAreaVoxel ||
        voxel.dy < kSmallestAreaVoxel || voxel.dz < kSmallestAreaVoxel)
        return false;
    // Lengths of a cell edge across a height difference k = -256 .. 255, at k + 256.
    std::array<double, 512> lx{}, ly{};
    // Differences of two 8-bit heights lie in -255 to 255, so the table covers each one and the
    // cell loop needs no square roots.
    for (int k = -256; k < 256; ++k) {
        lx[std::size_t(k + 256)] = std::hypot(voxel.dx, k * voxel.dz);
        ly[std::size_t(k + 256)] = std::hypot(voxel.dy, k * voxel.dz);
    }
    const auto LX = [&](int k) { return lx[std::size_t(k + 256)]; };
    const auto LY = [&](int k) { return ly[std::size_t(k + 256)]; };

    if (image->LockData() == nullptr)
        return false;
    // Created only after the lock succeeded; it then covers every return below.
    const ContainerUnlock unlock{*image};
    const std::optional<HeightPlane> plane = ReadHeightPlane(*image, channel);
    if (!plane)
        return false;
    // Written only once the plane has been read, so the failures above leave the caller's value
    // alone.
    rdr = 0.0;
    if (plane->lines <= 1 || plane->samples <= 1)
        return true;
    double sum = 0.0;
    std::int64_t cells = 0;
    for (std::uint32_t r = 0; r + 1 < plane->lines; ++r) {
        const std::uint8_t* upper = &plane->heights[std::size_t(r) * plane->samples];
        const std::uint8_t* lower = upper + plane->samples;
        for (std::uint32_t c = 0; c + 1 < plane->samples; ++c) {
            // a and b are the upper corners, d and e the lower ones, left before right.
            const int a = upper[c], b = upper[c + 1], d = lower[c], e = lower[c + 1];
            // One corner without surface drops the cell from both the area sum and the count, so
            // gaps do not shift the ratio through steep false edges.
            if (a == 0 || b == 0 || d == 0 || e == 0)
                continue;
            // The two edges along y times the two along x make four times the product of their
            // means, hence the factor 0.25 below. A flat cell gives 4 dx dy and so ratio 0. With
            // dx = 4 dz and a drop of 3 levels per sample along x, each x edge is 5 dz long and
            // the ratio is 5/4 - 1 = 0.25.
            sum += (LY(e - b) + LY(a - d)) * (LX(d - e) + LX(a - b));
            ++cells;
        }
    }
    // No cell with four heights: no developed area either.
    if (cells > 0)
        rdr = sum * 0.25 / (double(cells) * voxel.dx * voxel.dy) - 1.0;
    return true;
}

ProfileRoughness ComputeProfileRoughness(std::span<const double> values) {
    ProfileRoughness r;
    if (values.empty())
        return r;
    std::size_t n = 0;
    double sum = 0.0;
    double lowest = 0.0, highest = 0.0;
    for (const double v : values) {
        // The negated comparison skips NaN values together with the gaps.
        if (!(v > 0.0))
            continue;
        // The first height seeds both limits; otherwise the starting 0 would always remain the
        // lowest.
        lowest = n == 0 ? v : std::min(lowest, v);
        highest = n == 0 ? v : std::max(highest, v);
        sum += v;
        ++n;
    }
    // A profile made only of gaps skips this part and keeps its zeros.
    if (n >= 1) {
        r.Rt = highest - lowest;
        r.zm = sum / double(n);
        double m1 = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
        for (const double v : values) {
            if (!(v > 0.0))
                continue;
            const double d = r.zm - v;
            m1 += std::abs(d);
            m2 += d * d;
            m3 += d * d * d;
            m4 += d * d * d * d;
        }
        r.Ra = m1 / double(n);
        r.Rq = std::sqrt(m2 / double(n));
        const Shape shape = ShapeOf(m3 / double(n), m4 / double(n), r.Rq);
        r.Rsk = shape.skew;
        r.Rku = shape.kurtosis;
    }

    const std::size_t count = values.size();
    // 57 samples give segments of 5: eleven full ones and a last one of 2. Below 20 samples each
    // segment is a single sample with spread 0, so Rmax and Rz are 0.
    const auto e = std::max<std::size_t>(1, std::size_t(kSegmentShare * double(count)));
    double spreads = 0.0;
    std::size_t segments = 0;
    for (std::size_t start = 0; start < count; start += e) {
        const std::size_t end = std::min(start + e, count);
        // Empty optionals mark a segment in which no height has been found yet.
        std::optional<double> low, high;
        for (std::size_t i = start; i < end; ++i) {
            const double v = values[i];
            if (!(v > 0.0))
                continue;
            low = low ? std::min(*low, v) : v;
            high = high ? std::max(*high, v) : v;
        }
        // A segment of gaps alone is not counted, so it does not pull Rz down.
        if (!low)
            continue;
        const double d = *high - *low;
        r.Rmax = std::max(r.Rmax, d);
        spreads += d;
        ++segments;
    }
    r.Rz = segments == 0 ? 0.0 : spreads / double(segments);
    return r;
}

} // namespace ostra
