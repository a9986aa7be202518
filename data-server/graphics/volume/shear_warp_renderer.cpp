// The shear-warp render: the factorisation, the sweep of the slices in tiles and stripes, the
// stripe loads, progress and stop, and the stored picture.
#include <data-server/graphics/volume/shear_warp_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/ndim_array.h>
#include <data-server/recording/image_container.h>

#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace ostra {

namespace {

// Slices and pairs are swept in tiles of this many each, stripes are this many columns wide: the
// source lines a tile uses stay in the caches.
constexpr int kTile = 6;
// The stripe buffers are sized by this constant and loadStripe fills up to this many columns, so
// the two must keep sharing it.
constexpr int kStripe = 32;

// The indices of an axis in traversal order.
std::vector<int> traversal(int n, bool ascending) {
    // For n = 4 the order is 0, 1, 2, 3 ascending and 3, 2, 1, 0 descending.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = ascending ? i : n - 1 - i;
    return order;
}

// Pair k (1 .. n - 1): (k - 1, k) ascending, (n - k, n - k - 1) descending.
std::vector<std::pair<int, int>> pairs(int n, bool ascending) {
    // The second member of each pair is the first member of the next, which the sweeps rely on
    // when they reuse a line or plane: n = 4 descending gives (3, 2), (2, 1), (1, 0). A single
    // index gives no pairs, and nothing is composited.
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k < n; ++k)
        out.push_back(ascending ? std::pair{k - 1, k} : std::pair{n - k, n - k - 1});
    return out;
}

// Copies up to kStripe columns of a plane, transposed: the voxels of column d + j start at j * Yp
// and follow one another in y. T must match the channel's stored sample width, since the line
// addresses are simply reinterpreted. The access is released on both paths, so the caller holds
// only the copy.
template <class T>
bool loadStripe(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack, int channel,
                int X, int Y, int Yp) {
    const TableWord* lines = access.GetPlaneLines(channel, stack, plane, false);
    if (lines == nullptr || d < 0 || d >= X) {
        access.Release();
        return false;
    }
    // The last stripe may be narrower: X = 70 and d = 64 leave 6 columns. The rest of the buffer
    // is not written and keeps old values.
    const int c = d + kStripe < X ? kStripe : X - d;
    auto* out = static_cast<T*>(buffer);
    for (int y = 0; y < Y; ++y) {
        const T* line = reinterpret_cast<const T*>(lines[y]) + d;
        for (int j = 0; j < c; ++j)
            out[static_cast<std::ptrdiff_t>(j) * Yp + y] = line[j];
    }
    access.Release();
    return true;
}

} // namespace

// What a sweep carries from tile to tile.
struct CShearWarpRenderer::Sweep {
    // Borrowed from Render, which owns the buffer.
    std::uint32_t* image = nullptr;
    int stack = 0;
    CProgressThread* progress = nullptr;
    // The first array holds the lines of a pair's first member, the second array those of its
    // second member; sweepStripes loads through the first one only.
    CPlaneLineAccessArray first, second;
    double unitsPerSpan = 0.0;
    // Spans composited since the last call of reportProgress, which turns them into units and
    // resets the count.
    std::int64_t spansSinceReport = 0;
};

CShearWarpRenderer::CShearWarpRenderer() = default;

CShearWarpRenderer::~CShearWarpRenderer() = default;

// The buffer comes from malloc, so its owner must release it with std::free, as Render's pointer
// does. The pixels are uninitialised.
std::uint32_t* CShearWarpRenderer::AllocateImage(std::size_t pixels) {
    return static_cast<std::uint32_t*>(std::malloc(pixels * sizeof(std::uint32_t)));
}

int CShearWarpRenderer::WarpImage(std::uint32_t*, int, int, double, double, const std::uint32_t*,
                                  int, int, double, double, double, double, double) {
    return 0;
}

bool CShearWarpRenderer::LoadStripe8(void* buffer, CPlaneLineAccess& access, int d, int plane,
                                     int stack, int channel) {
    return loadStripe<std::uint8_t>(buffer, access, d, plane, stack, channel, int(m_X), int(m_Y),
                                    m_paddedLines);
}

bool CShearWarpRenderer::LoadStripe16(void* buffer, CPlaneLineAccess& access, int d, int plane,
                                      int stack, int channel) {
    return loadStripe<std::uint16_t>(buffer, access, d, plane, stack, channel, int(m_X), int(m_Y),
                                     m_paddedLines);
}

// Loads the same stripe of one plane for every channel, buffers[i] receiving channel i. The first
// failure ends the loop, so after false some buffers may already hold the new plane and the whole
// set must be discarded.
bool CShearWarpRenderer::LoadStripes(void* const* buffers, CPlaneLineAccessArray& access, int stack,
                                     int plane, int d) {
    for (int i = 0; i < static_cast<int>(m_channels); ++i) {
        if (i >= access.GetCount() || buffers == nullptr || buffers[i] == nullptr)
            return false;
        CPlaneLineAccess& element = *access.GetAt(i);
        const std::int32_t type = SampleTypeOf(i);
        // 12-bit samples occupy 16-bit words. A type that is neither 8-bit nor 12-bit counts as a
        // failure.
        const bool loaded =
            type == SampleType::k8Bit    ? LoadStripe8(buffers[i], element, d, plane, stack, i)
            : type == SampleType::k12Bit ? LoadStripe16(buffers[i], element, d, plane, stack, i)
                                         : false;
        if (!loaded)
            return false;
    }
    return true;
}

// Collects the address of one line in every channel. The accesses are not released on success,
// because the addresses are still to be read; the caller releases or hands them over after
// compositing.
bool CShearWarpRenderer::FetchLines(CLinePointerArray& lines, CPlaneLineAccessArray& access,
                                    int stack, int plane, int line) {
    for (int i = 0; i < static_cast<int>(m_channels); ++i) {
        if (i >= access.GetCount())
            return false;
        const std::byte* address = access.GetAt(i)->GetLinePointer(i, stack, plane, line, false);
        if (address == nullptr || !lines.SetAt(i, address))
            return false;
    }
    return true;
}

bool CShearWarpRenderer::ReleaseLines(CPlaneLineAccessArray& access) {
    access.ReleaseAll();
    return true;
}

bool CShearWarpRenderer::HandOverLines(CPlaneLineAccessArray& first,
                                       CPlaneLineAccessArray& second) {
    // Every element of the second array needs a counterpart in the first; extra elements in the
    // first are left alone.
    if (first.GetCount() < second.GetCount())
        return false;
    for (int i = 0; i < second.GetCount(); ++i)
        first.GetAt(i)->TakeWindowFrom(*second.GetAt(i));
    return true;
}

// The two points are the first voxels of the pair's lines. Lines of m voxels yield m - 1 columns,
// as each column blends voxels j and j + 1: column 3 with m = 10 covers columns 3 to 11 and needs
// W of at least 12.
bool CShearWarpRenderer::PlaceSpanInImage(int W, int x0, int x1, int y0, int y1, int z0, int z1,
                                          int m, SpanPlacement& placement) const {
    const double start[3] = {double(x0), double(y0), double(z0)};
    const double end[3] = {double(x1), double(y1), double(z1)};
    placement = PlaceSpan(m_geometry.transform, m_geometry.inverseSliceStep, start, end);
    // The image is one pixel wider than the volume on every side: a span always lands inside it.
    // One that does not (a rounding at an edge) is left out rather than written outside.
    return placement.row >= 0 && placement.row < m_geometry.height && placement.column >= 0 &&
           placement.column + (m - 1) <= W;
}

// The reader runs under m_lock, so the image pointer in the state stays valid during the call and
// must not be kept afterwards. Render waits for the reader before it can store a new picture.
void CShearWarpRenderer::WithStoredState(
    const std::function<void(const ShearWarpState&)>& reader) const {
    const std::lock_guard lock(m_lock);
    reader(m_state);
}

// Returns false when a stop is requested. Without a progress object the sweep just goes on.
bool CShearWarpRenderer::reportProgress(Sweep& sweep) {
    if (sweep.progress == nullptr)
        return true;
    sweep.progress->Advance(static_cast<double>(sweep.spansSinceReport) * sweep.unitsPerSpan);
    sweep.spansSinceReport = 0;
    return !sweep.progress->WaitForStopRequest(0);
}

// Principal z (slices of constant z, pairs of lines y) and principal y (slices of constant y,
// pairs of planes z): spans along x, tile by tile, each line fetched once and handed over.
CShearWarpRenderer::SweepResult CShearWarpRenderer::sweepLines(Sweep& sweep) {
    const ShearWarpGeometry& g = m_geometry;
    const bool alongZ = g.principal == 2;
    const int sliceAxis = alongZ ? 2 : 1, pairAxis = alongZ ? 1 : 2;
    const int extents[3] = {int(m_X), int(m_Y), int(m_Z)};
    // The traversal follows growing depth on every axis. For a rotated view, a ray therefore meets
    // slices and pairs in list order, so working in tiles does not put a later slice before an
    // earlier one at the same pixel. Changing one direction alone would break the compositing
    // order.
    const std::vector<int> slices = traversal(extents[sliceAxis], g.ascending[sliceAxis]);
    const std::vector<std::pair<int, int>> pairList =
        pairs(extents[pairAxis], g.ascending[pairAxis]);
    CLinePointerArray firstLines(nullptr), secondLines(nullptr);
    // The line of a slice and a pair member: (plane, line).
    const auto plane = [&](int slice, int member) { return alongZ ? slice : member; };
    // With principal z the slice picks the plane and the pair member the line; with principal y it
    // is the other way round.
    const auto line = [&](int slice, int member) { return alongZ ? member : slice; };
    for (std::size_t s0 = 0; s0 < slices.size(); s0 += kTile) {
        const std::size_t s1 = std::min(slices.size(), s0 + kTile);
        for (std::size_t p0 = 0; p0 < pairList.size(); p0 += kTile) {
            const std::size_t p1 = std::min(pairList.size(), p0 + kTile);
            // A block of six pairs is finished for six slices before the next block starts: slices
            // 0 to 5 with pairs 0 to 5, then the same slices with pairs 6 to 11.
            for (std::size_t s = s0; s < s1; ++s) {
                const int slice = slices[s];
                // Only the first pair of a block fetches its first line. Later pairs inherit
                // theirs from the pair before.
                if (!FetchLines(firstLines, sweep.first, sweep.stack,
                                plane(slice, pairList[p0].first), line(slice, pairList[p0].first)))
                    return SweepResult::kFailed;
                for (std::size_t p = p0; p < p1; ++p) {
                    const auto [a, b] = pairList[p];
                    if (!FetchLines(secondLines, sweep.second, sweep.stack, plane(slice, b),
                                    line(slice, b)))
                        return SweepResult::kFailed;
                    // The two calls differ in which coordinate varies between the lines: y goes
                    // from a to b for principal z, z goes from a to b for principal y. Both
                    // composite the full X voxels from offset 0.
                    const bool composited = alongZ
                                                ? CompositeSpan(sweep.image, g.width, 0, 0, a, b,
                                                                slice, slice, firstLines.GetData(),
                                                                secondLines.GetData(), 0, int(m_X))
                                                : CompositeSpan(sweep.image, g.width, 0, 0, slice,
                                                                slice, a, b, firstLines.GetData(),
                                                                secondLines.GetData(), 0, int(m_X));
                    if (!composited)
                        return SweepResult::kFailed;
                    ++sweep.spansSinceReport;
                    // The addresses and the accesses behind them have to move together: after the
                    // swap firstLines points at line b, and the hand-over makes sweep.first the
                    // holder of that line. Doing only one would leave addresses whose access is
                    // reused by the next fetch.
                    std::swap(firstLines, secondLines);
                    if (!HandOverLines(sweep.first, sweep.second))
                        return SweepResult::kFailed;
                }
                (void)ReleaseLines(sweep.first);
            }
            // Asked once per tile, at most 36 spans apart, which keeps the cost low and a stop
            // prompt.
            if (!reportProgress(sweep))
                return SweepResult::kStopped;
        }
    }
    return SweepResult::kDone;
}

// Principal x (slices of constant x, pairs of planes z): spans along y, the planes read in
// transposed stripes of 32 columns so that each span's voxels lie side by side.
CShearWarpRenderer::SweepResult CShearWarpRenderer::sweepStripes(Sweep& sweep) {
    const ShearWarpGeometry& g = m_geometry;
    const int X = int(m_X), Y = int(m_Y), Z = int(m_Z);
    const int channels = int(m_channels);
    // Two buffers take turns as first and second plane, so each plane is loaded once per block
    // even though two successive pairs use it.
    CNDimArray buffers[2];
    std::vector<void*> channelRows[2];
    for (int k = 0; k < 2; ++k) {
        auto** top =
            static_cast<std::uint8_t**>(buffers[k].Create(2, 2, channels, m_paddedLines * kStripe));
        if (top == nullptr)
            return SweepResult::kFailed;
        // One row address per channel, in the form LoadStripes expects.
        channelRows[k].assign(top, top + channels);
    }
    const std::vector<int> xs = traversal(X, g.ascending[0]);
    const std::vector<std::pair<int, int>> pairList = pairs(Z, g.ascending[2]);
    CLinePointerArray firstLines(nullptr), secondLines(nullptr);
    for (int s = 0; s < X; s += kStripe) {
        const int end = std::min(X, s + kStripe);
        // s counts along the traversal, while d is the lowest x of the stripe. Descending with X =
        // 70, s = 0 gives d = 38 for x from 69 to 38, s = 32 gives d = 6, and s = 64 is held at d
        // = 0 for the last x from 5 to 0. So x - d stays within 0 to 31.
        const int d = g.ascending[0] ? xs[std::size_t(s)] : std::max(0, X - s - kStripe);
        for (std::size_t p0 = 0; p0 < pairList.size(); p0 += kTile) {
            const std::size_t p1 = std::min(pairList.size(), p0 + kTile);
            int front = 0; // the buffer holding the pair's first plane
            if (!LoadStripes(channelRows[front].data(), sweep.first, sweep.stack,
                             pairList[p0].first, d))
                return SweepResult::kFailed;
            for (std::size_t p = p0; p < p1; ++p) {
                const auto [a, b] = pairList[p];
                // The same access serves both planes, because each load copies its samples and
                // releases the access before returning.
                if (!LoadStripes(channelRows[1 - front].data(), sweep.first, sweep.stack, b, d))
                    return SweepResult::kFailed;
                for (int c = 0; c < channels; ++c) {
                    (void)firstLines.SetAt(
                        c, static_cast<const std::byte*>(channelRows[front][std::size_t(c)]));
                    (void)secondLines.SetAt(
                        c, static_cast<const std::byte*>(channelRows[1 - front][std::size_t(c)]));
                }
                // Slices run inside the pair here, the reverse of sweepLines, so that one pair of
                // loaded planes serves the whole stripe. Both still advance in traversal order.
                for (int i = s; i < end; ++i) {
                    const int x = xs[std::size_t(i)];
                    // The offset is counted in samples and skips whole transposed columns: with 50
                    // lines padded to 56, x - d = 3 starts at sample 168. Only the Y real voxels
                    // are composited, not the padding.
                    if (!CompositeSpan(sweep.image, g.width, x, x, 0, 0, a, b, firstLines.GetData(),
                                       secondLines.GetData(),
                                       static_cast<std::int64_t>(x - d) * m_paddedLines, Y))
                        return SweepResult::kFailed;
                    ++sweep.spansSinceReport;
                }
                // The buffer that held plane b now counts as the first plane of the next pair, and
                // the other one is free to be overwritten.
                front = 1 - front;
            }
            if (!reportProgress(sweep))
                return SweepResult::kStopped;
        }
    }
    return SweepResult::kDone;
}

// Works on a local image and stores it only at the very end, so a failed or stopped rendering
// leaves the previous picture and its state in place. The volume sizes and geometry members are
// overwritten earlier and may by then describe the new volume.
bool CShearWarpRenderer::Render(const CMatrix3D* view, int stack, CImageContainer* container,
                                CProgressThread* progress) {
    if (view == nullptr || container == nullptr)
        return false;
    const ImageDimensions dims = container->GetDimensions();
    m_X = dims.samples;
    m_Y = dims.lines;
    m_Z = dims.planes;
    m_channels = dims.channels;
    double vx = 0, vy = 0, vz = 0;
    container->GetVoxelSize(vx, vy, vz);
    // The container keeps voxel sizes at 1e-20 and above: that floor is a size never set.
    if (!(vx > 1e-20 && vy > 1e-20 && vz > 1e-20) || m_channels < 1 || stack < 0 ||
        static_cast<std::uint32_t>(stack) >= dims.stacks)
        return false;
    // The x spacing is the unit: voxel sizes 0.2, 0.2 and 1.0 give ry = 1 and rz = 5.
    const double ry = vy / vx, rz = vz / vx;
    ShearWarpGeometry geometry;
    if (!ComputeShearWarpGeometry(*view, int(m_X), int(m_Y), int(m_Z), ry, rz, geometry))
        return false;
    if (!m_sampleTypes.SetSize(int(m_channels)))
        return false;
    // All channels are checked before the image is allocated, so an unsupported type is refused
    // before any compositing.
    for (int c = 0; c < int(m_channels); ++c) {
        const std::int32_t type = dims.GetSampleType(c);
        if (type != SampleType::k8Bit && type != SampleType::k12Bit)
            return false;
        (void)m_sampleTypes.SetAt(c, type);
    }
    m_geometry = geometry;
    // Rounds the line count up to a multiple of 8: 50 becomes 56, 48 stays 48. It is the distance
    // between the columns of a transposed stripe.
    m_paddedLines = (int(m_Y) + 7) / 8 * 8;
    const int W = geometry.width, H = geometry.height;
    std::unique_ptr<std::uint32_t, decltype(&std::free)> image(
        AllocateImage(static_cast<std::size_t>(W) * static_cast<std::size_t>(H)), &std::free);
    if (!image)
        return false;

    Sweep sweep;
    sweep.image = image.get();
    sweep.stack = stack;
    sweep.progress = progress;
    if (!sweep.first.SetCount(int(m_channels)) || !sweep.second.SetCount(int(m_channels)))
        return false;
    sweep.first.AttachAll(container);
    sweep.second.AttachAll(container);
    const double units = double(m_X) * double(m_Y) * double(m_Z);
    // One span per slice and pair, so the pair axis counts one less than its extent. For principal
    // y, a volume of 100 x 200 x 11 has 200 * 10 = 2000 spans and 220000 units, 110 per span. A
    // pair axis of length 1 has no spans, hence the test before dividing.
    const double spans = geometry.principal == 0   ? double(m_X) * (m_Z - 1)
                         : geometry.principal == 1 ? double(m_Y) * (m_Z - 1)
                                                   : double(m_Z) * (m_Y - 1);
    sweep.unitsPerSpan = spans > 0 ? units / spans : 0.0;

    if (!BeginImage(image.get(), W, H))
        return false;
    const SweepResult result = geometry.principal == 0 ? sweepStripes(sweep) : sweepLines(sweep);
    // The sweeps return early on a stop or a failure and may still hold lines, so both arrays are
    // released here whatever the result.
    sweep.first.ReleaseAll();
    sweep.second.ReleaseAll();
    // A stop is reported as success, yet the partial image is dropped and EndImage is not called.
    // True therefore does not prove that a new picture was stored.
    if (result == SweepResult::kStopped)
        return true;
    if (result == SweepResult::kFailed || !EndImage(image.get(), W, H))
        return false;

    ShearWarpState state;
    state.width = W;
    state.height = H;
    // The reciprocals undo the scaling that made every step one pixel, so the warp returns to
    // screen proportions.
    state.spanScale = 1.0 / geometry.p;
    state.rowScale = 1.0 / geometry.q;
    // The volume's centre in the intermediate image; the warp puts this point at the centre of the
    // output.
    state.centreX = geometry.M.TransformX((m_X - 1) / 2.0, (m_Y - 1) / 2.0, (m_Z - 1) / 2.0);
    state.centreY = geometry.M.TransformY((m_X - 1) / 2.0, (m_Y - 1) / 2.0, (m_Z - 1) / 2.0);
    state.rotation = geometry.theta;
    state.diagonal =
        std::sqrt(double(m_X) * m_X + (m_Y * ry) * (m_Y * ry) + (m_Z * rz) * (m_Z * rz));
    state.view = *view;
    state.projection = geometry.M;
    // Without its translation the projection maps the volume's centre to the origin, which suits
    // the frame box, centred there as well.
    for (int row = 0; row < 3; ++row)
        state.projection.SetElement(row, 3, 0.0);
    // Takes the voxel ratios out again, since the box below already contains them. Leaving both in
    // would stretch the frame twice.
    state.projection.Scale(1.0, 1.0 / ry, 1.0 / rz);
    state.box.Scale(1.0, ry, rz);
    // Half extents between the outermost voxel centres: 101 samples give 50 on either side of the
    // centre.
    state.box.Scale((m_X - 1) / 2.0, (m_Y - 1) / 2.0, (m_Z - 1) / 2.0);
    // Taken only for the exchange, so readers can use the old picture throughout the sweep. The
    // move frees the old image, and m_state must change under the same lock or its image pointer
    // would dangle.
    const std::lock_guard lock(m_lock);
    m_image = std::move(image);
    state.image = m_image.get();
    m_state = state;
    return true;
}

} // namespace ostra
