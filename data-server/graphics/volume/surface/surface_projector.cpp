// The projection of a surface projector: the shear-warp factorisation of the view, the walk of
// the slices front to back, the depth coefficients and the stored projection.
#include <data-server/graphics/volume/surface/surface_projector.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <utility>

namespace ostra {

namespace {

// The most pixels an intermediate image may have.
constexpr std::int64_t kMostIntermediatePixels = std::int64_t(1) << 28;

template <class T>
bool allocate(std::vector<T>& v, std::size_t n) {
    try {
        v.assign(n, T());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class T>
void freeVector(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

// The threshold as a fraction of full scale, limited to 0 ... 1, in data units.
int thresholdInDataUnits(double fraction, int fullScale) {
    const double f = fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
    return static_cast<int>(f * fullScale);
}

} // namespace

// What the walk carries from run to run.
struct CSurfaceProjector::Walk {
    CImageContainer* container = nullptr;
    int channel = 0;
    int stack = 0;
    bool wide = false; // 2-byte samples
    CProgressThread* progress = nullptr;
    int principal = 2;
    bool ascending[3] = {true, true, true}; // per axis: walked from index 0 up
    double unitsPerPair = 0.0;
    int groupSize = 1;
    int group = 0; // 8-bit data: the marker group of the slices walked last
    CPlaneLineAccess first, second;

    // The marker of traversal count t; 8-bit markers fold the group before when t starts a new
    // one.
    int markerOf(CSurfaceProjector& projector, int t) {
        if (wide)
            return t + 1;
        if (t / groupSize != group) {
            projector.MergeHits(group * groupSize);
            group = t / groupSize;
        }
        return t % groupSize + 1;
    }
};

CSurfaceProjector::CSurfaceProjector() = default;

CSurfaceProjector::~CSurfaceProjector() = default;

void CSurfaceProjector::compositePair(Walk& walk, const double a[3], const double b[3],
                                      const void* lineA, const void* lineB, int length,
                                      int marker) {
    const int x0 = int(a[0]), y0 = int(a[1]), z0 = int(a[2]);
    const int x1 = int(b[0]), y1 = int(b[1]), z1 = int(b[2]);
    if (walk.wide)
        CompositeLine16(x0, x1, y0, y1, z0, z1, static_cast<const std::uint16_t*>(lineA),
                        static_cast<const std::uint16_t*>(lineB), length,
                        static_cast<std::uint16_t>(marker));
    else
        CompositeLine8(x0, x1, y0, y1, z0, z1, static_cast<const std::uint8_t*>(lineA),
                       static_cast<const std::uint8_t*>(lineB), length,
                       static_cast<std::uint8_t>(marker));
}

bool CSurfaceProjector::endRun(Walk& walk, std::int64_t pairs) {
    if (walk.progress == nullptr)
        return true;
    walk.progress->Advance(static_cast<double>(pairs) * walk.unitsPerPair);
    return !walk.progress->WaitForStopRequest(0);
}

// Principal z (slices of constant z, pairs of lines y) and principal y (slices of constant y,
// pairs of planes z): lines along x, each fetched once and handed over to the other access.
CSurfaceProjector::WalkResult CSurfaceProjector::walkLines(Walk& walk) {
    const bool alongZ = walk.principal == 2;
    const int W = int(m_work.W), H = int(m_work.H), D = int(m_work.D);
    const int slices = alongZ ? D : H;
    const int lines = alongZ ? H : D;
    const int sliceAxis = alongZ ? 2 : 1, lineAxis = alongZ ? 1 : 2;
    // Voxel (0, y, z) of slice s and line l.
    const auto start = [&](int s, int l, double out[3]) {
        out[0] = 0;
        out[1] = alongZ ? l : s;
        out[2] = alongZ ? s : l;
    };
    const auto fetch = [&](CPlaneLineAccess& access, int s, int l) {
        return access.GetLinePointer(walk.channel, walk.stack, alongZ ? s : l, alongZ ? l : s,
                                     false);
    };
    for (int t = 0; t < slices; ++t) {
        const int slice = walk.ascending[sliceAxis] ? t : slices - 1 - t;
        const int marker = walk.markerOf(*this, t);
        const auto lineAt = [&](int i) { return walk.ascending[lineAxis] ? i : lines - 1 - i; };
        for (int i0 = 0; i0 + 1 < lines; i0 += kPairsPerRun) {
            const int i1 = std::min(lines - 1, i0 + kPairsPerRun);
            const std::byte* a = fetch(walk.first, slice, lineAt(i0));
            if (a == nullptr)
                return WalkResult::kFailed;
            for (int i = i0; i < i1; ++i) {
                const std::byte* b = fetch(walk.second, slice, lineAt(i + 1));
                if (b == nullptr)
                    return WalkResult::kFailed;
                double pa[3], pb[3];
                start(slice, lineAt(i), pa);
                start(slice, lineAt(i + 1), pb);
                compositePair(walk, pa, pb, a, b, W, marker);
                walk.first.TakeWindowFrom(walk.second);
                a = b;
            }
            if (!endRun(walk, i1 - i0))
                return WalkResult::kStopped;
        }
    }
    return WalkResult::kDone;
}

// Principal x (slices of constant x, pairs of planes z): lines along y, read in blocks of 32
// transposed columns so that every plane line is touched once per block.
CSurfaceProjector::WalkResult CSurfaceProjector::walkColumns(Walk& walk) {
    const int W = int(m_work.W), H = int(m_work.H), D = int(m_work.D);
    const std::size_t stride = std::size_t(m_work.stride);
    const std::size_t elementSize = walk.wide ? 2 : 1;
    std::vector<std::byte> buffers[2];
    for (auto& buffer : buffers)
        if (!allocate(buffer, std::size_t(kColumnBlock) * stride * elementSize))
            return WalkResult::kFailed;
    const auto read = [&](std::vector<std::byte>& buffer, int x0, int plane) {
        return walk.wide ? ReadColumns16(reinterpret_cast<std::uint16_t*>(buffer.data()),
                                         walk.first, x0, plane, walk.stack, walk.channel)
                         : ReadColumns8(reinterpret_cast<std::uint8_t*>(buffer.data()), walk.first,
                                        x0, plane, walk.stack, walk.channel);
    };
    const auto planeAt = [&](int i) { return walk.ascending[2] ? i : D - 1 - i; };
    for (int block = 0; block * kColumnBlock < W; ++block) {
        const int count = std::min(kColumnBlock, W - block * kColumnBlock);
        const int x0 =
            walk.ascending[0] ? block * kColumnBlock : std::max(0, W - (block + 1) * kColumnBlock);
        (void)walk.markerOf(*this, block * kColumnBlock); // a group starts only with a block
        // The buffer of a pair's second plane holds the next pair's first, runs included.
        int front = 0;
        if (D > 1 && !read(buffers[front], x0, planeAt(0)))
            return WalkResult::kFailed;
        for (int i0 = 0; i0 + 1 < D; i0 += kPairsPerRun) {
            const int i1 = std::min(D - 1, i0 + kPairsPerRun);
            for (int i = i0; i < i1; ++i) {
                if (!read(buffers[1 - front], x0, planeAt(i + 1)))
                    return WalkResult::kFailed;
                for (int j = 0; j < count; ++j) {
                    const int t = block * kColumnBlock + j;
                    const int x = walk.ascending[0] ? x0 + j : x0 + count - 1 - j;
                    const std::size_t offset = std::size_t(x - x0) * stride * elementSize;
                    const double pa[3] = {double(x), 0.0, double(planeAt(i))};
                    const double pb[3] = {double(x), 0.0, double(planeAt(i + 1))};
                    compositePair(walk, pa, pb, buffers[front].data() + offset,
                                  buffers[1 - front].data() + offset, H, walk.markerOf(*this, t));
                }
                front = 1 - front;
            }
            if (!endRun(walk, std::int64_t(i1 - i0) * count))
                return WalkResult::kStopped;
        }
    }
    return WalkResult::kDone;
}

bool CSurfaceProjector::Project(const CMatrix3D& view, int channel, int stack,
                                CImageContainer* container, double threshold,
                                CProgressThread* progress) {
    StartTimingSample(1);
    m_work = Working();
    // Whatever way Project ends, the working images go.
    struct Cleanup {
        CSurfaceProjector& self;
        ~Cleanup() {
            self.m_work = Working();
            StopTimingSample(6);
        }
    } cleanup{*this};

    if (container == nullptr)
        return false;
    const ImageDimensions dims = container->GetDimensions();
    if (channel < 0 || std::uint32_t(channel) >= dims.channels || stack < 0 ||
        std::uint32_t(stack) >= dims.stacks)
        return false;
    const std::int32_t bytes = dims.GetBytesPerSample(channel);
    if (bytes != 1 && bytes != 2)
        return false;
    double vx = 0, vy = 0, vz = 0;
    container->GetVoxelSize(vx, vy, vz);
    // The container keeps voxel sizes at 1e-20 and above: that floor is a size below it.
    if (!(vx > 1e-20 && vy > 1e-20 && vz > 1e-20))
        return false;
    Working& w = m_work;
    w.threshold = thresholdInDataUnits(threshold, bytes == 1 ? 255 : 4095);
    w.W = dims.samples;
    w.H = dims.lines;
    w.D = dims.planes;
    const double W = w.W, H = w.H, D = w.D;
    const double ry = vy / vx, rz = vz / vx;
    const double diagonal = std::sqrt(H * H * ry * ry + D * D * rz * rz + W * W);

    CMatrix3D s = view;
    if (!s.Invert())
        return false;
    CMatrix3D A = view;
    A.Scale(1.0, ry, rz);
    CMatrix3D B = A;
    if (!B.Invert())
        return false;

    // The principal axis: ties go to z, and between x and y to y.
    const double bx = std::fabs(B.GetElement(0, 2)), by = std::fabs(B.GetElement(1, 2)),
                 bz = std::fabs(B.GetElement(2, 2));
    const int principal = bx > bz && bx > by ? 0 : by > bz ? 1 : 2;
    const int k = principal == 0 ? 1 : 0;
    const int m = principal == 2 ? 1 : 2;

    const double theta = std::atan2(A.GetElement(1, k), A.GetElement(0, k));
    CMatrix3D shear;
    shear.SetRotationRadians(-theta, 0.0, 0.0, 1.0);
    shear.Multiply(A);
    const double sx = 1.0 / shear.GetElement(0, k);
    const double sy = 1.0 / std::fabs(shear.GetElement(1, m));
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return false;
    CMatrix3D scale;
    scale.Scale(sx, sy, 1.0);
    shear.PreMultiply(scale);

    // The box corners, widened by one pixel on every side, start at (0, 0).
    double minU = 1e300, maxU = -1e300, minV = 1e300, maxV = -1e300;
    for (int corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) != 0 ? W - 1 : 0.0;
        const double y = (corner & 2) != 0 ? H - 1 : 0.0;
        const double z = (corner & 4) != 0 ? D - 1 : 0.0;
        const double u = surface_kernels::SnapToPixel(shear.TransformX(x, y, z));
        const double v = surface_kernels::SnapToPixel(shear.TransformY(x, y, z));
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    const double u0 = std::floor(minU - 1.0), v0 = std::floor(minV - 1.0);
    shear.Translate(-u0, -v0, 0.0);
    const double Pd = std::trunc(std::ceil(maxU + 1.0) - u0) + 1.0;
    const double Qd = std::trunc(std::ceil(maxV + 1.0) - v0) + 1.0;
    if (!(Pd >= 1.0 && Qd >= 1.0 && Pd * Qd <= double(kMostIntermediatePixels)))
        return false;
    w.P = int(Pd);
    w.Q = int(Qd);
    for (int c = 0; c < 4; ++c) {
        w.shearRows[c] = shear.GetElement(0, c);
        w.shearRows[4 + c] = shear.GetElement(1, c);
    }
    const bool wide = bytes == 2;
    const int slices = principal == 0 ? int(w.W) : principal == 1 ? int(w.H) : int(w.D);
    if (wide && slices >= 0xFFFF)
        return false; // the 16-bit hit slice would wrap

    const std::size_t pixels = std::size_t(w.P) * std::size_t(w.Q);
    if (!allocate(w.flags, pixels) || !allocate(w.hitSlices, pixels) || !allocate(w.depth, pixels))
        return false;
    if (wide ? !allocate(w.hit16, pixels) || !allocate(w.previous16, pixels)
             : !allocate(w.hit8, pixels) || !allocate(w.previous8, pixels) ||
                   !allocate(w.hitMarkers, pixels))
        return false;
    w.stride = int((w.H + 7) & ~7u);
    StopTimingSample(1);
    StartTimingSample(2);
    const double rowStep = shear.GetElement(1, m);
    w.sliceStep = shear.GetElement(2, m) > 0 ? -1.0 / rowStep : 1.0 / rowStep;

    Walk walk;
    walk.container = container;
    walk.channel = channel;
    walk.stack = stack;
    walk.wide = wide;
    walk.progress = progress;
    walk.principal = principal;
    for (int axis = 0; axis < 3; ++axis)
        walk.ascending[axis] = !(shear.GetElement(2, axis) > 0);
    walk.groupSize = principal == 0 ? kMarkerGroupX : kMarkerGroupYZ;
    walk.first.SetContainer(container);
    walk.second.SetContainer(container);
    const int linesPerSlice = principal == 2 ? int(w.H) : int(w.D);
    const double pairs = double(linesPerSlice - 1) * slices;
    walk.unitsPerPair = pairs > 0 ? W * H * D / pairs : 0.0;
    const WalkResult walked = principal == 0 ? walkColumns(walk) : walkLines(walk);
    walk.first.Release();
    walk.second.Release();
    if (walked == WalkResult::kStopped)
        return true;
    if (walked == WalkResult::kFailed)
        return false;
    if (!wide)
        MergeHits(walk.group * walk.groupSize);
    StopTimingSample(2);
    StartTimingSample(3);

    if (!allocate(w.difference, 4096))
        return false;
    InitTables(w.threshold);

    // The steps of the view depth per column, row and slice (in traversal order): with u and v
    // of the shear solved for the voxel axes k and m at a fixed principal coordinate, the depth
    // row of the shear gives a = S(2, k) and b = E / S(1, m), and a ray moves 1 / B(p, 2) in
    // depth per unit of the principal axis p, backwards as the slices are walked front to back.
    const auto S = [&](int r, int c) { return shear.GetElement(r, c); };
    double a = 0, b = 0, c = 0;
    if (principal == 0) {
        a = S(2, 1);
        b = (S(2, 2) - S(2, 1) * S(0, 2)) / S(1, 2);
        c = -1.0 / std::fabs(s.GetElement(0, 2));
    } else if (principal == 1) {
        a = S(2, 0);
        b = (S(2, 2) - S(2, 0) * S(0, 2)) / S(1, 2);
        c = -ry / std::fabs(s.GetElement(1, 2));
    } else {
        a = S(2, 0);
        b = (S(2, 1) - S(2, 0) * S(0, 1)) / S(1, 1);
        c = -rz / std::fabs(s.GetElement(2, 2));
    }
    w.uc = shear.TransformX((W - 1) / 2, (H - 1) / 2, (D - 1) / 2);
    w.vc = shear.TransformY((W - 1) / 2, (H - 1) / 2, (D - 1) / 2);
    if (!(wide ? ComputeDepth16(a, b, c, slices, nullptr)
               : ComputeDepth8(a, b, c, slices, nullptr)))
        return false;
    StopTimingSample(3);
    StartTimingSample(4);
    ComputeEdgeFlags(w.flags.data(), w.depth.data(), w.P, w.Q);
    StopTimingSample(4);
    StartTimingSample(5);

    CMatrix3D linear = shear;
    for (int r = 0; r < 3; ++r)
        linear.SetElement(r, 3, 0.0);
    linear.Scale(1.0, 1.0 / ry, 1.0 / rz);
    CMatrix3D box;
    box.Scale(1.0, ry, rz);
    box.Scale((W - 1) / 2, (H - 1) / 2, (D - 1) / 2);
    {
        const std::lock_guard lock(m_lock);
        m_view = view;
        m_shearLinear = linear;
        m_box = box;
        m_storedWidth = w.P;
        m_storedHeight = w.Q;
        m_storedFlags = std::move(w.flags);
        m_storedDepth = std::move(w.depth);
        m_uc = w.uc;
        m_vc = w.vc;
        m_theta = theta;
        m_diagonal = diagonal;
        m_xScale = 1.0 / sx;
        m_yScale = 1.0 / sy;
        m_principal = principal;
    }
    StopTimingSample(5);
    StartTimingSample(6);
    return true;
}

double CSurfaceProjector::GetDiagonal() const {
    const std::lock_guard lock(m_lock);
    return m_diagonal;
}

bool CSurfaceProjector::GetFrameExtent(int& width, int& height, double k) {
    CMatrix3D R;
    int P = 0, Q = 0;
    {
        const std::lock_guard lock(m_lock);
        R.SetRotationRadians(m_theta, 0.0, 0.0, 1.0);
        R.Scale(m_xScale, m_yScale, 1.0);
        P = m_storedWidth;
        Q = m_storedHeight;
    }
    const double corners[4][2] = {{0, 0}, {double(P), 0}, {double(P), double(Q)}, {0, double(Q)}};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& corner : corners) {
        const double x = R.TransformX(corner[0], corner[1], 0.0);
        const double y = R.TransformY(corner[0], corner[1], 0.0);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A scale that is not a number, or one that makes the frame absurdly large, gives no frame.
    const auto side = [k](double extent) {
        const double pixels = (extent + 4) * k;
        return pixels >= 0 && pixels < 1e9 ? static_cast<int>(pixels) : 0;
    };
    width = side(maxX - minX);
    height = side(maxY - minY);
    return true;
}

void CSurfaceProjector::GetBoxMatrix(CMatrix3D& M, double k) const {
    CMatrix3D result;
    const std::lock_guard lock(m_lock);
    result.SetRotationRadians(m_theta, 0.0, 0.0, 1.0);
    result.Scale(k * m_xScale, k * m_yScale, 1.0);
    result.Multiply(m_shearLinear);
    CMatrix3D inverse = m_view;
    (void)inverse.Invert(); // a stored view was inverted when it was projected
    result.Multiply(inverse);
    result.Multiply(M);
    result.Multiply(m_box);
    M = result;
}

bool CSurfaceProjector::Warp(float* depth, int w2, int h2, double k, CProgressThread* progress) {
    const std::lock_guard lock(m_lock);
    if (depth == nullptr || m_storedDepth.empty() || m_storedFlags.empty())
        return false;
    WarpDepth(depth, w2, h2, w2 / 2.0, h2 / 2.0, m_storedDepth.data(), m_storedFlags.data(),
              m_storedWidth, m_storedHeight, m_uc, m_vc, k * m_xScale, k * m_yScale, m_theta,
              progress);
    return true;
}

CSurfaceProjector::StoredProjection CSurfaceProjector::CopyStored() const {
    StoredProjection out;
    const std::lock_guard lock(m_lock);
    out.width = m_storedWidth;
    out.height = m_storedHeight;
    out.depth = m_storedDepth;
    out.flags = m_storedFlags;
    out.xScale = m_xScale;
    out.yScale = m_yScale;
    out.uc = m_uc;
    out.vc = m_vc;
    out.theta = m_theta;
    out.diagonal = m_diagonal;
    out.principal = m_principal;
    out.view = m_view;
    return out;
}

} // namespace ostra
