// CSurfaceProjector: the depth at which one channel of one stack of a recording first rises above
// its threshold, seen from a view: an iso-surface found per ray by shear-warp. The volume is cut
// into slices across the axis nearest to the viewing direction (the principal axis), each slice
// is sheared onto an intermediate image of square pixels, the slices are walked front to back and
// every intermediate pixel keeps the first crossing it meets (the slice, the sample above the
// threshold and the one before it). The crossings then become an intermediate depth image with
// its edge flags, which Warp turns and scales into a frame's depth image.
//
// Coordinates: voxel indices (x, y, z); A = V diag(1, vy/vx, vz/vx) maps them to view
// coordinates in x-voxel units, a larger view z lying nearer to the viewer. The intermediate
// image's u axis follows the voxel axis k and its v axis the voxel axis m:
//
//   principal  slices     k  m   the lines of a slice pair run along
//   x          x = const  y  z   y, at two neighbouring planes z
//   y          y = const  x  z   x, at two neighbouring planes z
//   z          z = const  x  y   x, at two neighbouring lines y
//
// Depth images hold floats, larger values nearer to the viewer, kNoSurface where a ray meets no
// surface; flag images one byte a pixel (the bits below). A depth or flag image of a frame has a
// border of one pixel on every side.
//
// The steps that touch every voxel or pixel are the virtual slots, in their order; the plain code
// here is the reference that the vector classes (surface_projector_vector.h) equal bit for bit.
// It keeps its order of operations and is built without floating-point contraction.
//
// Threads: Project runs on the render worker or the render job and builds its working images
// without the lock; only the final replacement of the stored projection happens under it, so the
// painting thread may Warp the previous projection meanwhile. A failed or stopped projection
// keeps the previous one. One projector runs one projection at a time.
//
// States: nothing stored --Project completes--> projection --Project completes--> new projection;
// a projection that fails or is stopped keeps the state it found.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>

#include <platform/sync/critical_section.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ostra {

class CImageContainer;
class CPlaneLineAccess;
class CProgressThread;

// The edge flags of a depth image.
namespace surface_flags {
inline constexpr std::uint8_t kPreviousRow = 0x01;    // the neighbour above is no gradient partner
inline constexpr std::uint8_t kNextRow = 0x02;        // the neighbour below
inline constexpr std::uint8_t kPreviousColumn = 0x04; // the neighbour to the left
inline constexpr std::uint8_t kNextColumn = 0x08;     // the neighbour to the right
inline constexpr std::uint8_t kBackground = 0x10;     // no surface here
} // namespace surface_flags

class CSurfaceProjector {
public:
    // The depth of a pixel without surface: the most negative finite float (0xff7fffff).
    static constexpr float kNoSurface = -std::numeric_limits<float>::max();
    // 8-bit markers are grouped by so many slices (the principal axis x, else y or z), so that a
    // marker stays below 128.
    static constexpr int kMarkerGroupX = 96;
    static constexpr int kMarkerGroupYZ = 125;
    // The X-principal walk reads blocks of so many columns.
    static constexpr int kColumnBlock = 32;
    // Line pairs between two progress reports and stop polls.
    static constexpr int kPairsPerRun = 5;

    CSurfaceProjector();
    virtual ~CSurfaceProjector();
    CSurfaceProjector(const CSurfaceProjector&) = delete;
    CSurfaceProjector& operator=(const CSurfaceProjector&) = delete;

    // ---- the slots, in their order ----
    // The difference table (entry i = T - i) for the threshold T in data units; the process-wide
    // reciprocal table (entry i = 1 / i, entry 0 = 0, i = -4096 ... 4095) is built once, before
    // its first use, and never written again.
    virtual void InitTables(int threshold);
    // Samples the sheared slice between the line of voxels starting at (x0, y0, z0) (samples a)
    // and the neighbouring one starting at (x1, y1, z1) (samples b), `length` samples each, into
    // the one intermediate row between their projections, recording the first crossing of every
    // pixel not crossed yet: its marker, the sample above the threshold and the one before it.
    virtual void CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1,
                                const std::uint8_t* a, const std::uint8_t* b, int length,
                                std::uint8_t marker);
    virtual void CompositeLine16(int x0, int x1, int y0, int y1, int z0, int z1,
                                 const std::uint16_t* a, const std::uint16_t* b, int length,
                                 std::uint16_t marker);
    // Columns x0 ... x0 + 31 (fewer at the end of the lines) of every line of a plane, transposed
    // into buffer[k stride + y]; the access is released. False when the lines cannot be had.
    virtual bool ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0, int plane,
                              int stack, int channel);
    virtual bool ReadColumns16(std::uint16_t* buffer, CPlaneLineAccess& access, int x0, int plane,
                               int stack, int channel);
    // Every pixel with a marker and no hit slice yet gets the hit slice base + marker.
    virtual void MergeHits(int base);
    // The source depth image (Ps x Qs, with its flags) turned by theta, scaled by (f, g) and
    // placed so that the reference point (uc, vc) lands on (a, b) of the output (W2 x H2),
    // bilinear inside intact cells and extrapolated from the nearest corner across edges.
    virtual void WarpDepth(float* out, int W2, int H2, double a, double b, const float* source,
                           const std::uint8_t* flags, int Ps, int Qs, double uc, double vc,
                           double f, double g, double theta, CProgressThread* progress);
    // The depth of every crossed pixel, a (u - uc) + b (v - vc) + c (position - (n - 1) / 2): the
    // view depth of the crossing against the volume centre, with a, b, c its steps per column,
    // row and slice, and position = hit slice - 2 + fraction the place between the slice before
    // the hit (hit slice - 2 in traversal order) and the hit where the samples reach the
    // threshold. False only when `progress` asked for a stop.
    virtual bool ComputeDepth8(double a, double b, double c, int n, CProgressThread* progress);
    virtual bool ComputeDepth16(double a, double b, double c, int n, CProgressThread* progress);
    // The edge flags of a w x h depth image.
    virtual void ComputeEdgeFlags(std::uint8_t* flags, const float* depth, int w, int h);
    // n 32-bit words of `value` from p; the value.
    virtual std::uint32_t Fill(void* p, std::uint32_t value, std::size_t n);
    // The frame size of the stored projection at scale k (its corners turned into the frame,
    // plus 4). Always true.
    virtual bool GetFrameExtent(int& width, int& height, double k);

    // ---- the projection ----
    // Projects channel `channel` of stack `stack` for the view V (voxel indices to view, before
    // the voxel aspect) at `threshold`, a fraction of full scale, and stores it. False, storing
    // nothing, for a sample size other than 1 or 2 bytes, a voxel size below 1e-20, a singular
    // V or A, no memory, or a line that cannot be read. A stop asked of `progress` ends the walk
    // and returns true without storing. `progress` (optional) advances by W H D units in all; its
    // step is the caller's.
    bool Project(const CMatrix3D& view, int channel, int stack, CImageContainer* container,
                 double threshold, CProgressThread* progress);
    // The diagonal of the stored volume in x-voxel units (1 before the first projection).
    double GetDiagonal() const;
    // M := the matrix that maps the cube [-1, 1]^3 onto the stored volume's box in frame
    // coordinates at scale k (before centring), the box turned by M against the stored view.
    void GetBoxMatrix(CMatrix3D& M, double k) const;
    // The stored projection warped into a w2 x h2 depth image at scale k, its centre on the
    // image's centre; false while nothing is stored.
    bool Warp(float* depth, int w2, int h2, double k, CProgressThread* progress);

    // The stored projection as Warp reads it (tests and the vector classes' checks).
    struct StoredProjection {
        int width = 0, height = 0; // P' x Q'
        std::vector<float> depth;
        std::vector<std::uint8_t> flags;
        double xScale = 1.0, yScale = 1.0, uc = 0.0, vc = 0.0, theta = 0.0, diagonal = 1.0;
        int principal = 2;
        CMatrix3D view;
    };
    StoredProjection CopyStored() const;

    // The working state of the projection that runs; the slots read and write it.
    struct Working {
        int P = 0, Q = 0;          // intermediate image size
        int threshold = 0;         // T in data units
        int stride = 0;            // samples per transposed column: H rounded up to 8
        double shearRows[8] = {};  // rows 0 and 1 of the shear
        double sliceStep = 0.0;    // the row step of a line pair, inverted
        double uc = 0.0, vc = 0.0; // the volume centre in the intermediate image
        std::uint32_t W = 0, H = 0, D = 0;
        std::vector<std::uint8_t> hitMarkers; // 8-bit data: the slice group's marker, 0 = none
        std::vector<std::uint16_t> hitSlices; // slice number + 1 of the crossing, 0 = none
        std::vector<std::uint8_t> hit8, previous8;
        std::vector<std::uint16_t> hit16, previous16;
        std::vector<std::uint8_t> flags;
        std::vector<float> depth;
        std::vector<float> difference;     // 4096 floats, entry i = T - i
        const float* reciprocal = nullptr; // centre of the process-wide table
    };

protected:
    Working& Work() { return m_work; }
    const Working& Work() const { return m_work; }
    // The process-wide reciprocal table, addressed from -4096 to 4095.
    static const float* ReciprocalTable();

private:
    struct Walk;
    enum class WalkResult { kDone, kStopped, kFailed };
    WalkResult walkLines(Walk& walk);
    WalkResult walkColumns(Walk& walk);
    bool endRun(Walk& walk, std::int64_t pairs);
    void compositePair(Walk& walk, const double a[3], const double b[3], const void* lineA,
                       const void* lineB, int length, int marker);

    Working m_work;

    // Guarded by m_lock: the stored projection.
    mutable platform::CriticalSection m_lock;
    CMatrix3D m_view;
    CMatrix3D m_shearLinear; // the shear without translation, times diag(1, vx/vy, vx/vz)
    CMatrix3D m_box;
    int m_storedWidth = 0, m_storedHeight = 0;
    std::vector<std::uint8_t> m_storedFlags;
    std::vector<float> m_storedDepth;
    double m_xScale = 1.0, m_yScale = 1.0;
    double m_uc = 0.0, m_vc = 0.0;
    double m_theta = 0.0;
    double m_diagonal = 1.0;
    int m_principal = 2;
};

} // namespace ostra
