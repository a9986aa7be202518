// CIsoSurfaceWalk: the sampling, the row operations, the first plane and the plane pairs of an
// extraction, and CIsoSurface::ExtractSurface over them.
#include <data-server/graphics/surface/iso_surface_walk.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/surface/iso_surface_helpers.h>
#include <data-server/graphics/surface/surface_kernels.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {

// The flags of the vertices the rows make (hexadecimal, as the box faces and kinds give them).
namespace Flags {
// Turns an image stack into surface geometry by moving through pairs of neighbouring planes while
// keeping just the rows that later cells still need. Run prepares the sampling and the rows, has
// firstPlane fill those of plane 0, then calls planePair for rising z, each pair relying on the
// rows left by the one before. Within a pair, a line is read, its inside flags and edge vertices
// are made, and cells are emitted from the vertex indices in the rows, so neighbours share
// vertices. When Closed is set, caps over the box faces are emitted along the way from the same
// rows.
constexpr std::uint32_t kFirstFace = 0x010; // x-min, added to a row's flags at sample 0
constexpr std::uint32_t kLastFace = 0x020;  // x-max, at sample D - 1
// A corner row's ends lie on one more face: its kind goes down by one.
constexpr std::uint32_t kFirstCorner = 0x00F;
// Adding this sets the x-max bit and takes one off the kind in a single step, as 0x01F is 0x020 -
// 1. For example 0x042 becomes 0x061 here and 0x051 with kFirstCorner. The interior value must
// have a kind of at least 1, or the subtraction would borrow from the face bits.
constexpr std::uint32_t kLastCorner = 0x01F;
} // namespace Flags

// The threshold of 16-bit data is scaled by the same 4095 in PrepareSampling, so samples and
// threshold share one range.
constexpr std::uint16_t kLargest12Bit = 4095;

} // namespace

// Reads nothing from the container yet: sizes, threshold and buffers are set by PrepareSampling,
// which has to succeed before any line is read.
CIsoSurfaceWalk::CIsoSurfaceWalk(CIsoSurface& surface, CImageContainer* container,
                                 std::int32_t stack, std::int32_t channel, double threshold,
                                 CProgressThread* progress)
    : m_surface(surface), m_container(container), m_stack(stack), m_channel(channel),
      m_requested(threshold), m_progress(progress),
      m_access(std::make_unique<CPlaneLineAccess>(container)), m_reciprocal(surface.Reciprocals()) {
}

CIsoSurfaceWalk::~CIsoSurfaceWalk() {
    // Run has normally freed the rows already and set them to null, in which case this frees
    // nothing.
    freeRows();
}

// ---- sampling ----

bool CIsoSurfaceWalk::PrepareSampling() {
    if (m_container == nullptr)
        return false;
    const ImageDimensions dims = m_container->GetDimensions();
    // The sign is tested before the cast, since a negative number turned unsigned would become a
    // huge one.
    if (m_channel < 0 || static_cast<std::uint32_t>(m_channel) >= dims.channels || m_stack < 0 ||
        static_cast<std::uint32_t>(m_stack) >= dims.stacks)
        return false;
    m_bytes = dims.GetBytesPerSample(m_channel);
    if (m_bytes != 1 && m_bytes != 2)
        return false;
    m_e = std::max(m_surface.SampleStepXY, 1);
    m_o = std::max(m_surface.SampleStepZ, 1);
    m_nx = static_cast<std::int32_t>(dims.samples);
    m_ny = static_cast<std::int32_t>(dims.lines);
    m_nz = static_cast<std::int32_t>(dims.planes);
    // Whole blocks only: 101 samples at a step of 2 give 50, and the last sample is never used. A
    // step larger than the volume gives 0, which Run turns away later; the buffers below are
    // therefore sized for at least one entry.
    m_d = m_nx / m_e;
    m_f = m_ny / m_e;
    m_planes = m_nz / m_o;
    // Spacing of the sampled grid, not of the voxels: a voxel size of 0.5 with a step of 2 gives
    // 1.0. Vertex positions are grid indices multiplied by these.
    m_sx = static_cast<float>(m_container->GetVoxelSizeX() * m_e);
    m_sy = static_cast<float>(m_container->GetVoxelSizeY() * m_e);
    m_sz = static_cast<float>(m_container->GetVoxelSizeZ() * m_o);
    m_surface.SetVolumeGeometry(m_d, m_f, m_planes, m_sx, m_sy, m_sz);
    // Thresholds outside 0 ... 1 act as the nearest end.
    const double fraction = m_requested > 0.0 ? std::min(m_requested, 1.0) : 0.0;
    m_threshold = fraction * (m_bytes == 1 ? 255.0 : 4095.0);
    // Samples are whole numbers, so the cut loses nothing when classifying: 0.5 on 8-bit data
    // gives 127.5, and a sample above 127.5 is just one above 127. The fraction stays in m_t,
    // which places the crossings.
    m_inside = static_cast<std::uint16_t>(m_threshold); // truncated
    m_t = static_cast<float>(m_threshold);
    for (std::vector<std::uint16_t>& line : m_lines)
        line.assign(static_cast<std::size_t>(std::max(m_d, 1)), 0);
    // Room for the e * o full-width source lines that make up one sampled line.
    m_source.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_e) *
                        static_cast<std::size_t>(m_o),
                    0);
    m_sums.assign(static_cast<std::size_t>(std::max(m_d, 1)), 0);
    return true;
}

// Widens or copies one full line of m_nx samples, so that averaging works on 16-bit values
// whatever the stored size. The destination must hold m_nx entries.
bool CIsoSurfaceWalk::readSourceLine(std::uint16_t* destination, std::int64_t line,
                                     std::int64_t plane) {
    const std::byte* bytes = m_access->GetLinePointer(m_channel, m_stack, plane, line, false);
    if (bytes == nullptr)
        return false;
    if (m_bytes == 1) {
        for (std::int32_t i = 0; i < m_nx; ++i)
            destination[i] = static_cast<std::uint8_t>(bytes[i]);
    } else {
        // Copied as bytes, so the source pointer need not be aligned for 16-bit access.
        std::memcpy(destination, bytes, static_cast<std::size_t>(m_nx) * 2);
        // 12-bit data in 16-bit words: anything above (imported 16-bit data) counts as 4095, so
        // that every difference of two samples stays inside the reciprocal table.
        for (std::int32_t i = 0; i < m_nx; ++i)
            destination[i] = std::min(destination[i], kLargest12Bit);
    }
    return true;
}

// Makes sampled line (y, z) of m_d entries, either copied as it is or as block means. Coordinates
// count sampled lines and planes, not source ones. Sample has to match m_bytes, because the direct
// path copies raw bytes.
template <class Sample>
bool CIsoSurfaceWalk::readLine(Sample* out, std::int32_t y, std::int32_t z) {
    const std::int32_t lines = m_e * m_o;
    if (lines == 1) {
        // Straight from the container into the line buffer.
        const std::byte* bytes = m_access->GetLinePointer(m_channel, m_stack, z, y, false);
        if (bytes == nullptr)
            return false;
        std::memcpy(out, bytes, static_cast<std::size_t>(m_d) * sizeof(Sample));
        // This path bypasses readSourceLine, so the limit has to be applied here as well; 8-bit
        // samples cannot exceed it.
        if constexpr (sizeof(Sample) == 2)
            for (std::int32_t i = 0; i < m_d; ++i)
                out[i] = std::min(out[i], kLargest12Bit);
        return true;
    }
    for (std::int32_t k = 0; k < m_o; ++k)
        for (std::int32_t j = 0; j < m_e; ++j)
            if (!readSourceLine(m_source.data() + static_cast<std::size_t>(k * m_e + j) *
                                                      static_cast<std::size_t>(m_nx),
                                static_cast<std::int64_t>(m_e) * y + j,
                                static_cast<std::int64_t>(m_o) * z + k))
                return false;
    const std::uint16_t* p = m_source.data();
    if (m_e == 2 && m_o == 1) {
        // The common 2 x 2 block.
        const std::uint16_t* q = p + m_nx;
        // The sum is cut, not rounded: 1, 2, 3 and 5 add up to 11 and give 2.
        for (std::int32_t i = 0; i < m_d; ++i)
            out[i] = static_cast<Sample>((p[2 * i] + p[2 * i + 1] + q[2 * i] + q[2 * i + 1]) >> 2);
    } else {
        // The mean of e x e x o samples in 16.16 fixed point.
        const std::uint32_t reciprocal = 65536u / static_cast<std::uint32_t>(m_e * m_e * m_o);
        // The sums are kept between calls and must start from zero for each line.
        std::fill(m_sums.begin(), m_sums.end(), 0u);
        for (std::int32_t l = 0; l < lines; ++l) {
            const std::uint16_t* line = p + static_cast<std::size_t>(l) * m_nx;
            for (std::int32_t i = 0; i < m_d; ++i)
                for (std::int32_t m = 0; m < m_e; ++m)
                    m_sums[static_cast<std::size_t>(i)] += line[m_e * i + m];
        }
        for (std::int32_t i = 0; i < m_d; ++i)
            out[i] = static_cast<Sample>((m_sums[static_cast<std::size_t>(i)] * reciprocal) >> 16);
    }
    return true;
}

// Hands out three buffers in turn, so a returned line stays valid through the next two calls and
// is overwritten by the third. Callers must order their reads accordingly. Null means that a
// source line could not be had.
const void* CIsoSurfaceWalk::ReadSampledLine(std::int32_t y, std::int32_t z) {
    std::vector<std::uint16_t>& buffer = m_lines[m_nextLine];
    m_nextLine = (m_nextLine + 1) % 3;
    const bool read = m_bytes == 1 ? readLine(reinterpret_cast<std::uint8_t*>(buffer.data()), y, z)
                                   : readLine(buffer.data(), y, z);
    return read ? buffer.data() : nullptr;
}

// ---- rows ----

bool CIsoSurfaceWalk::allocateRows() {
    const std::int32_t d = m_d, f = m_f;
    // Rows are shared by two planes. When cell row y is made, x edges and flags are needed for
    // lines y ... f - 1 of plane z and 0 ... y + 1 of plane z + 1, which is f + 2 rows. By the
    // same count the y edges need f, and the z edges just lines y and y + 1.
    m_xEdges = AllocPointerRows(f + 2, d);
    m_flags = AllocByteRows(f + 2, d);
    m_yEdges = AllocPointerRows(f, d);
    m_zEdges = AllocPointerRows(2, d);
    m_cellIndices.assign(static_cast<std::size_t>(d), 0);
    bool ok =
        m_xEdges != nullptr && m_flags != nullptr && m_yEdges != nullptr && m_zEdges != nullptr;
    // Cap rows alternate between two planes or lines by parity. The side columns hold the x-min
    // face in rows 0 and 1 and the x-max face in rows 2 and 3, indexed by line. Without caps all
    // of these stay null.
    if (m_surface.Closed != 0) {
        m_zFaceCorners = AllocPointerRows(2, d);
        m_yMinCorners = AllocPointerRows(2, d);
        m_yMaxCorners = AllocPointerRows(2, d);
        m_sideColumns = AllocPointerRows(4, f);
        ok = ok && m_zFaceCorners != nullptr && m_yMinCorners != nullptr &&
             m_yMaxCorners != nullptr && m_sideColumns != nullptr;
    }
    // Rows that did get allocated are left for freeRows, which Run calls on failure too.
    if (!ok)
        return false;
    // No row names a vertex before one is made there.
    const auto clear = [](PoolIndex** rows, std::int32_t n, std::int32_t length) {
        if (rows != nullptr)
            for (std::int32_t r = 0; r < n; ++r)
                std::fill(rows[r], rows[r] + length, kNoRecord);
    };
    clear(m_xEdges, f + 2, d);
    clear(m_yEdges, f, d);
    clear(m_zEdges, 2, d);
    clear(m_zFaceCorners, 2, d);
    clear(m_yMinCorners, 2, d);
    clear(m_yMaxCorners, 2, d);
    clear(m_sideColumns, 4, f);
    for (std::int32_t r = 0; r < f + 2; ++r)
        std::fill(m_flags[r], m_flags[r] + d, std::uint8_t{0});
    return true;
}

void CIsoSurfaceWalk::freeRows() {
    for (void* rows : {static_cast<void*>(m_xEdges), static_cast<void*>(m_flags),
                       static_cast<void*>(m_yEdges), static_cast<void*>(m_zEdges),
                       static_cast<void*>(m_zFaceCorners), static_cast<void*>(m_yMinCorners),
                       static_cast<void*>(m_yMaxCorners), static_cast<void*>(m_sideColumns)})
        FreeRows(rows);
    // Nulling the pointers lets freeRows run again from the destructor without freeing a block
    // twice.
    m_xEdges = m_yEdges = m_zEdges = m_zFaceCorners = m_yMinCorners = m_yMaxCorners =
        m_sideColumns = nullptr;
    m_flags = nullptr;
}

// How far along the edge from sample a to sample v the threshold lies, as a fraction. With a
// threshold of 100, samples 80 and 120 give 20 * 1/40 = 0.5, and in the other order -20 * -1/40 =
// 0.5. Equal samples meet the table's 0 entry and give 0.
float CIsoSurfaceWalk::crossing(int a, int v) const {
    return (m_t - static_cast<float>(a)) * m_reciprocal[v - a];
}

// Fills the line's inside flags first and then makes a vertex wherever two neighbours differ.
// Entry i belongs to the edge from sample i to i + 1. Entries without a crossing keep what an
// earlier plane left there, so readers must go by the flags and not by the entry.
template <class Sample>
bool CIsoSurfaceWalk::xEdgeVertices(PoolIndex* row, const Sample* s, std::uint8_t* flags,
                                    std::uint32_t vertexFlags, std::int32_t y, std::int32_t z) {
    if constexpr (sizeof(Sample) == 1)
        InsideFlags8(s, flags, static_cast<std::size_t>(m_d), static_cast<std::uint8_t>(m_inside));
    else
        InsideFlags16(s, flags, static_cast<std::size_t>(m_d), m_inside);
    const float py = static_cast<float>(y) * m_sy, pz = static_cast<float>(z) * m_sz;
    // The last sample starts no edge, so the row's last entry is never written here.
    for (std::int32_t i = 0; i + 1 < m_d; ++i) {
        if (flags[i] == flags[i + 1])
            continue;
        const float t = crossing(s[i], s[i + 1]);
        row[i] = m_surface.NewVertex(m_sx * (static_cast<float>(i) + t), py, pz, vertexFlags);
        if (row[i] == kNoRecord)
            return false;
    }
    return true;
}

bool CIsoSurfaceWalk::makeXEdgeVertices(PoolIndex* row, const void* line, std::uint8_t* flags,
                                        std::uint32_t vertexFlags, std::int32_t y, std::int32_t z) {
    return m_bytes == 1 ? xEdgeVertices(row, static_cast<const std::uint8_t*>(line), flags,
                                        vertexFlags, y, z)
                        : xEdgeVertices(row, static_cast<const std::uint16_t*>(line), flags,
                                        vertexFlags, y, z);
}

// Joins two parallel lines sample by sample: along y for axis 1, otherwise along z. Both flag rows
// must be filled already, and y and z name the lower end of the edge, from which the crossing is
// measured.
template <class Sample>
bool CIsoSurfaceWalk::edgeVertices(PoolIndex* row, const Sample* s0, const Sample* s1,
                                   const std::uint8_t* f0, const std::uint8_t* f1,
                                   std::uint32_t first, std::uint32_t last,
                                   std::uint32_t vertexFlags, int axis, std::int32_t y,
                                   std::int32_t z) {
    const float py = static_cast<float>(y) * m_sy, pz = static_cast<float>(z) * m_sz;
    for (std::int32_t i = 0; i < m_d; ++i) {
        if (f0[i] == f1[i])
            continue;
        const float t = crossing(s0[i], s1[i]);
        const float px = static_cast<float>(i) * m_sx;
        // Run turns away widths below 2, so the first and the last sample are never the same one.
        const std::uint32_t flags = i == 0 ? first : i + 1 == m_d ? last : vertexFlags;
        row[i] = axis == 1 ? m_surface.NewVertex(px, py + m_sy * t, pz, flags)
                           : m_surface.NewVertex(px, py, pz + m_sz * t, flags);
        if (row[i] == kNoRecord)
            return false;
    }
    return true;
}

bool CIsoSurfaceWalk::makeEdgeVertices(int axis, PoolIndex* row, const void* line0,
                                       const void* line1, const std::uint8_t* flags0,
                                       const std::uint8_t* flags1, std::uint32_t first,
                                       std::uint32_t last, std::uint32_t vertexFlags,
                                       std::int32_t y, std::int32_t z) {
    if (m_bytes == 1)
        return edgeVertices(row, static_cast<const std::uint8_t*>(line0),
                            static_cast<const std::uint8_t*>(line1), flags0, flags1, first, last,
                            vertexFlags, axis, y, z);
    return edgeVertices(row, static_cast<const std::uint16_t*>(line0),
                        static_cast<const std::uint16_t*>(line1), flags0, flags1, first, last,
                        vertexFlags, axis, y, z);
}

// Makes a vertex at the sample itself, not at a crossing, for each sample flagged inside; caps
// need these as polygon corners. Entries of the other samples keep their old content.
bool CIsoSurfaceWalk::makeCornerVertices(PoolIndex* row, const std::uint8_t* flags,
                                         std::uint32_t first, std::uint32_t last,
                                         std::uint32_t vertexFlags, std::int32_t y,
                                         std::int32_t z) {
    const float py = static_cast<float>(y) * m_sy, pz = static_cast<float>(z) * m_sz;
    for (std::int32_t i = 0; i < m_d; ++i) {
        if (flags[i] == 0)
            continue;
        const std::uint32_t f = i == 0 ? first : i + 1 == m_d ? last : vertexFlags;
        row[i] = m_surface.MakeCornerVertex(static_cast<float>(i) * m_sx, py, pz, f);
        if (row[i] == kNoRecord)
            return false;
    }
    return true;
}

// Records the corners at both x ends of line (y, z) for the side caps. If the line also lies on a
// y or z face, its corners exist already and are taken over, so that the faces share them along
// the box edge. That path cannot fail, which is why callers passing a row ignore the result.
bool CIsoSurfaceWalk::setSideColumns(std::int32_t y, std::int32_t z, const PoolIndex* faceRow) {
    PoolIndex* xMin = m_sideColumns[z & 1];
    PoolIndex* xMax = m_sideColumns[2 + (z & 1)];
    if (faceRow != nullptr) {
        xMin[y] = faceRow[0];
        xMax[y] = faceRow[m_d - 1];
        return true;
    }
    const std::uint8_t* flags = m_flags[xSlot(y, z)];
    const float py = static_cast<float>(y) * m_sy, pz = static_cast<float>(z) * m_sz;
    // Inside the face no other row has made this corner, so it is made here with the flags of one
    // face alone.
    if (flags[0] != 0) {
        xMin[y] = m_surface.MakeCornerVertex(0.0f, py, pz, 0x012);
        if (xMin[y] == kNoRecord)
            return false;
    }
    if (flags[m_d - 1] != 0) {
        xMax[y] = m_surface.MakeCornerVertex(static_cast<float>(m_d - 1) * m_sx, py, pz, 0x022);
        if (xMax[y] == kNoRecord)
            return false;
    }
    return true;
}

// Emits one square on each x face, between lines y, y + 1 and planes z, z + 1. The side columns, y
// edges and z edges of all four corners must be in place.
bool CIsoSurfaceWalk::emitSideCaps(std::int32_t y, std::int32_t z) {
    const std::int32_t z1 = z + 1;
    const PoolIndex* yEdge0 = m_yEdges[ySlot(y, z)];
    const PoolIndex* yEdge1 = m_yEdges[ySlot(y, z1)];
    for (const int side : {0, 1}) {
        const std::int32_t i = side == 0 ? 0 : m_d - 1;
        // Corners A[i], A[i + 1], B[i], B[i + 1] are the samples (a, z), (b, z), (a, z + 1),
        // (b, z + 1) of lines a and b: a = y + 1, b = y on the x-min face, the other way round
        // on the x-max face, so that opposite faces turn the other way.
        const std::int32_t la = side == 0 ? y + 1 : y, lb = side == 0 ? y : y + 1;
        const PoolIndex* c0 = m_sideColumns[2 * side + (z & 1)];
        const PoolIndex* c1 = m_sideColumns[2 * side + (z1 & 1)];
        // The eight points go round the square, corners and edge crossings alternating: A[i], A[i
        // + 1], B[i + 1], B[i], each followed by the edge to the next. For y = 3 on the x-min
        // face, la is 4 and lb is 3.
        const PoolIndex p[8] = {c0[la], yEdge0[i], c0[lb], m_zEdges[zSlot(lb, z)][i],
                                c1[lb], yEdge1[i], c1[la], m_zEdges[zSlot(la, z)][i]};
        const std::uint8_t a = m_flags[xSlot(la, z)][i], a1 = m_flags[xSlot(lb, z)][i];
        const std::uint8_t b = m_flags[xSlot(la, z1)][i], b1 = m_flags[xSlot(lb, z1)][i];
        const PoolIndex* points[8] = {&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]};
        // The row version takes m_d samples; here 2 samples make a single square. Its arguments
        // are rows, hence the addresses of single values.
        if (!m_surface.EmitCapCells(points, &a, &a1, &b, &b1, 2))
            return false;
    }
    return true;
}

// ---- the walk ----

CIsoSurfaceWalk::Stop CIsoSurfaceWalk::stopAsked() const {
    // Asks with a wait of 0, so the walk does not pause here; without a progress thread it cannot
    // be stopped.
    return m_progress != nullptr && m_progress->WaitForStopRequest(0) ? Stop::kStopped
                                                                      : Stop::kGoOn;
}

// Fills the x-edge, flag and y-edge rows of plane 0, which the first planePair reads as its lower
// plane. No cells arise yet, only the z-min cap if the surface is closed.
CIsoSurfaceWalk::Stop CIsoSurfaceWalk::firstPlane() {
    const bool caps = m_surface.Closed != 0;
    const void* previous = nullptr;
    for (std::int32_t y = 0; y < m_f; ++y) {
        const bool lastLine = y + 1 == m_f;
        const void* line = ReadSampledLine(y, 0);
        if (line == nullptr)
            return Stop::kFailed;
        const std::size_t slot = xSlot(y, 0);
        const std::uint32_t xFlags = y == 0 ? 0x141 : lastLine ? 0x181 : 0x101;
        if (!makeXEdgeVertices(m_xEdges[slot], line, m_flags[slot], xFlags, y, 0))
            return Stop::kFailed;
        if (y >= 1 && !makeEdgeVertices(1, m_yEdges[ySlot(y - 1, 0)], previous, line,
                                        m_flags[xSlot(y - 1, 0)], m_flags[slot], 0x111, 0x121,
                                        0x101, y - 1, 0))
            return Stop::kFailed;
        if (caps) {
            // The z-min face: its lines' corner vertices, shared with the y faces at its ends.
            PoolIndex* corners = m_zFaceCorners[y & 1];
            const std::uint32_t interior = y == 0 ? 0x141 : lastLine ? 0x181 : 0x102;
            const std::uint32_t first = y == 0 ? 0x150 : lastLine ? 0x190 : 0x111;
            const std::uint32_t last = y == 0 ? 0x160 : lastLine ? 0x1A0 : 0x121;
            if (!makeCornerVertices(corners, m_flags[slot], first, last, interior, y, 0))
                return Stop::kFailed;
            // The corner rows alternate by line and would be overwritten two lines later, so the
            // two lines that also border a y face are copied out. Index 0 is the parity of plane
            // 0.
            if (y == 0)
                std::copy(corners, corners + m_d, m_yMinCorners[0]);
            if (lastLine)
                std::copy(corners, corners + m_d, m_yMaxCorners[0]);
            (void)setSideColumns(y, 0, corners);
            if (y >= 1) {
                // Squares between lines y - 1 and y: A = line y, B = line y - 1.
                const PoolIndex* a = corners;
                const PoolIndex* b = m_zFaceCorners[(y - 1) & 1];
                const PoolIndex* yEdge = m_yEdges[ySlot(y - 1, 0)];
                const PoolIndex* points[8] = {a,         m_xEdges[slot], a + 1,
                                              yEdge + 1, b + 1,          m_xEdges[xSlot(y - 1, 0)],
                                              b,         yEdge};
                const std::uint8_t* fa = m_flags[slot];
                const std::uint8_t* fb = m_flags[xSlot(y - 1, 0)];
                if (!m_surface.EmitCapCells(points, fa, fa + 1, fb, fb + 1, m_d))
                    return Stop::kFailed;
            }
        }
        previous = line;
        if (stopAsked() == Stop::kStopped)
            return Stop::kStopped;
    }
    return Stop::kGoOn;
}

// Makes plane z + 1 and the z edges leading to it, then emits the cells between the two planes.
// The rows of plane z must still be as firstPlane or the previous pair left them; they are
// overwritten step by step as they fall out of use.
CIsoSurfaceWalk::Stop CIsoSurfaceWalk::planePair(std::int32_t z) {
    const bool caps = m_surface.Closed != 0;
    const std::int32_t z1 = z + 1;
    const bool lastPlane = z1 + 1 == m_planes;
    // Line 0: the y-min face.
    const void* below = ReadSampledLine(0, z);
    const void* above = ReadSampledLine(0, z1);
    if (below == nullptr || above == nullptr)
        return Stop::kFailed;
    // The order matters: the x-edge step also fills the flags of the upper line, which the z-edge
    // step then compares with those of the lower one.
    if (!makeXEdgeVertices(m_xEdges[xSlot(0, z1)], above, m_flags[xSlot(0, z1)],
                           lastPlane ? 0x241 : 0x041, 0, z1) ||
        !makeEdgeVertices(2, m_zEdges[zSlot(0, z)], below, above, m_flags[xSlot(0, z)],
                          m_flags[xSlot(0, z1)], 0x051, 0x061, 0x041, 0, z))
        return Stop::kFailed;
    if (caps) {
        // Written under the parity of z + 1, so the corners of plane z stay available as the other
        // side of the squares.
        PoolIndex* corners = m_yMinCorners[z1 & 1];
        const std::uint32_t interior = lastPlane ? 0x241 : 0x042;
        if (!makeCornerVertices(corners, m_flags[xSlot(0, z1)], interior + Flags::kFirstCorner,
                                interior + Flags::kLastCorner, interior, 0, z1))
            return Stop::kFailed;
        // Squares between planes z and z + 1: A = line 0 of plane z, B = of plane z + 1.
        const PoolIndex* a = m_yMinCorners[z & 1];
        const PoolIndex* zEdge = m_zEdges[zSlot(0, z)];
        const PoolIndex* points[8] = {a,           m_xEdges[xSlot(0, z)],  a + 1,   zEdge + 1,
                                      corners + 1, m_xEdges[xSlot(0, z1)], corners, zEdge};
        const std::uint8_t* fa = m_flags[xSlot(0, z)];
        const std::uint8_t* fb = m_flags[xSlot(0, z1)];
        if (!m_surface.EmitCapCells(points, fa, fa + 1, fb, fb + 1, m_d))
            return Stop::kFailed;
        (void)setSideColumns(0, z1, corners);
    }
    const void* lineZ1 = above; // line (y, z + 1)
    // Spreads the work of all planes over one pair fewer: with 100 samples and 5 planes each line
    // advances by 125, and the 4 pairs together give 500 = 100 * 5.
    const double step = m_planes >= 2 ? static_cast<double>(m_d) * m_planes / (m_planes - 1) : 1.0;
    for (std::int32_t y = 0; y + 1 < m_f; ++y) {
        const std::int32_t y1 = y + 1;
        const bool lastLine = y1 + 1 == m_f;
        // With three buffers, the two reads of a step leave just the last line before them intact,
        // and that is lineZ1. In the first step they take buffers 2 and 0 while lineZ1 is in 1; in
        // the next they take 1 and 2 while it is in 0. A third read in this loop would overwrite
        // it.
        const void* lineY1Z = ReadSampledLine(y1, z);
        const void* lineY1Z1 = ReadSampledLine(y1, z1);
        if (lineY1Z == nullptr || lineY1Z1 == nullptr)
            return Stop::kFailed;
        const std::uint32_t xFlags = 0x001 | (lastLine ? 0x080 : 0) | (lastPlane ? 0x200 : 0);
        const std::uint32_t yFlags = lastPlane ? 0x201 : 0x001;
        const std::uint32_t zFlags = lastLine ? 0x081 : 0x001;
        // Evaluated left to right: the first call fills the flags of line (y + 1, z + 1), on which
        // both others depend.
        if (!makeXEdgeVertices(m_xEdges[xSlot(y1, z1)], lineY1Z1, m_flags[xSlot(y1, z1)], xFlags,
                               y1, z1) ||
            !makeEdgeVertices(1, m_yEdges[ySlot(y, z1)], lineZ1, lineY1Z1, m_flags[xSlot(y, z1)],
                              m_flags[xSlot(y1, z1)], yFlags + Flags::kFirstFace,
                              yFlags + Flags::kLastFace, yFlags, y, z1) ||
            !makeEdgeVertices(2, m_zEdges[zSlot(y1, z)], lineY1Z, lineY1Z1, m_flags[xSlot(y1, z)],
                              m_flags[xSlot(y1, z1)], zFlags + Flags::kFirstFace,
                              zFlags + Flags::kLastFace, zFlags, y1, z))
            return Stop::kFailed;
        // The four flag rows come in the same order as the first four edge rows below: (y, z), (y
        // + 1, z), (y, z + 1), (y + 1, z + 1).
        CellIndices(m_flags[xSlot(y, z)], m_flags[xSlot(y1, z)], m_flags[xSlot(y, z1)],
                    m_flags[xSlot(y1, z1)], m_cellIndices.data(), static_cast<std::size_t>(m_d));
        const PoolIndex* y0 = m_yEdges[ySlot(y, z)];
        const PoolIndex* y1Row = m_yEdges[ySlot(y, z1)];
        const PoolIndex* z0 = m_zEdges[zSlot(y, z)];
        const PoolIndex* z1Row = m_zEdges[zSlot(y1, z)];
        // Four x edges, then four y edges, then four z edges. A row shifted by one gives the edge
        // at the far side of the cell: cell 4 reads y0[4] and y0[5].
        const PoolIndex* edges[12] = {m_xEdges[xSlot(y, z)],
                                      m_xEdges[xSlot(y1, z)],
                                      m_xEdges[xSlot(y, z1)],
                                      m_xEdges[xSlot(y1, z1)],
                                      y0,
                                      y0 + 1,
                                      y1Row,
                                      y1Row + 1,
                                      z0,
                                      z0 + 1,
                                      z1Row,
                                      z1Row + 1};
        if (!m_surface.EmitCellRow(edges, m_cellIndices.data(), m_d))
            return Stop::kFailed;
        if (caps) {
            const PoolIndex* faceRow =
                nullptr; // the corners of line (y + 1, z + 1) on a y or z face
            if (lastPlane) {
                // The z-max face: A = line y, B = line y + 1 of the last plane.
                PoolIndex* corners = m_zFaceCorners[y1 & 1];
                const std::uint32_t interior = lastLine ? 0x281 : 0x202;
                if (!makeCornerVertices(corners, m_flags[xSlot(y1, z1)],
                                        interior + Flags::kFirstCorner,
                                        interior + Flags::kLastCorner, interior, y1, z1))
                    return Stop::kFailed;
                // This line lies on the y-max face as well, so the block below finds its corners
                // here and does not make them a second time.
                if (lastLine)
                    std::copy(corners, corners + m_d, m_yMaxCorners[z1 & 1]);
                const PoolIndex* a = y == 0 ? m_yMinCorners[z1 & 1] : m_zFaceCorners[y & 1];
                const PoolIndex* yEdge = m_yEdges[ySlot(y, z1)];
                // A and B are swapped against the z-min cap in firstPlane, where A is the higher
                // line, so that the two faces turn opposite ways.
                const PoolIndex* points[8] = {
                    a,           m_xEdges[xSlot(y, z1)],  a + 1,   yEdge + 1,
                    corners + 1, m_xEdges[xSlot(y1, z1)], corners, yEdge};
                const std::uint8_t* fa = m_flags[xSlot(y, z1)];
                const std::uint8_t* fb = m_flags[xSlot(y1, z1)];
                if (!m_surface.EmitCapCells(points, fa, fa + 1, fb, fb + 1, m_d))
                    return Stop::kFailed;
                faceRow = corners;
            }
            if (lastLine) {
                // The y-max face: A = line F - 1 of plane z + 1, B = of plane z.
                PoolIndex* corners = m_yMaxCorners[z1 & 1];
                if (!lastPlane && !makeCornerVertices(corners, m_flags[xSlot(y1, z1)], 0x091, 0x0A1,
                                                      0x082, y1, z1))
                    return Stop::kFailed;
                // The other parity still holds the corners of plane z, from firstPlane or from the
                // previous pair.
                const PoolIndex* b = m_yMaxCorners[z & 1];
                const PoolIndex* zEdge = m_zEdges[zSlot(y1, z)];
                const PoolIndex* points[8] = {
                    corners, m_xEdges[xSlot(y1, z1)], corners + 1, zEdge + 1,
                    b + 1,   m_xEdges[xSlot(y1, z)],  b,           zEdge};
                const std::uint8_t* fa = m_flags[xSlot(y1, z1)];
                const std::uint8_t* fb = m_flags[xSlot(y1, z)];
                if (!m_surface.EmitCapCells(points, fa, fa + 1, fb, fb + 1, m_d))
                    return Stop::kFailed;
                faceRow = corners;
            }
            // The columns come first, because the side caps read the corner at line y + 1 of plane
            // z + 1.
            if (!setSideColumns(y1, z1, faceRow) || !emitSideCaps(y, z))
                return Stop::kFailed;
        }
        // The upper line just read is the lower y end of the next step's y edges.
        lineZ1 = lineY1Z1;
        if (stopAsked() == Stop::kStopped)
            return Stop::kStopped;
        if (m_progress != nullptr)
            m_progress->Advance(step);
    }
    return Stop::kGoOn;
}

// Returns 0 for a failure and 1 otherwise, which includes a run that was stopped and a volume too
// small to hold a cell.
std::int32_t CIsoSurfaceWalk::Run() {
    if (!PrepareSampling())
        return 0;
    // A cell needs two samples in every direction. This is tested on the sampled grid, so a coarse
    // step can make a volume flat.
    if (m_d < 2 || m_f < 2 || m_planes < 2)
        return 1; // an empty or flat volume: nothing to extract
    if (!m_surface.BeginExtraction()) {
        m_surface.ResetExtraction();
        return 0;
    }
    std::int32_t result = 0;
    if (allocateRows()) {
        Stop stop = firstPlane();
        if (stop == Stop::kGoOn) {
            // The first plane is closed as slab -1, since its vertices exist before any pair; the
            // pairs follow as slabs 0 ... planes - 2.
            if (!m_surface.FinishSlab(-1, m_progress))
                stop = Stop::kFailed;
            else
                stop = stopAsked();
        }
        for (std::int32_t z = 0; stop == Stop::kGoOn && z + 1 < m_planes; ++z) {
            stop = planePair(z);
            // A stop is looked for only after the slab has been finished, and a failed slab ends
            // the walk as a failure whether or not a stop was asked for.
            if (stop == Stop::kGoOn)
                stop = m_surface.FinishSlab(z, m_progress) ? stopAsked() : Stop::kFailed;
        }
        // Finishing is left out after a stop or a failure, so it runs only once every slab is
        // complete.
        if (stop == Stop::kGoOn)
            result = m_surface.FinishExtraction(m_progress) ? 1 : 0;
        else
            result = stop == Stop::kStopped ? 1 : 0;
    }
    // Reached by success, stop and failure alike. The extraction state is reset last, after
    // FinishExtraction has had its use of it.
    freeRows();
    m_access->Release();
    m_surface.ResetExtraction();
    return result;
}

std::int32_t CIsoSurface::ExtractSurface(CImageContainer* container, std::int32_t stack,
                                         std::int32_t channel, double threshold,
                                         CProgressThread* progress) {
    // The walk lives for this call alone, so its rows and buffers do not outlast the extraction.
    CIsoSurfaceWalk walk(*this, container, stack, channel, threshold, progress);
    return walk.Run();
}

} // namespace ostra
