// CIsoSurfaceWalk: one extraction of CIsoSurface: the channel sampled line by line (blocks of
// e x e x o voxels averaged when the steps are not 1), one row of cells and one slab of planes at
// a time, each crossing of a cell edge made into a vertex once and shared by the cells that meet
// it, and, with caps, the inside of every face of the volume box covered by cap polygons of its
// own corner vertices.
//
// Sample (i, y, z) lies at (i sx, y sy, z sz). The rows kept (slots of line (y, z)):
//   x-edge vertices and inside flags   F + 2 rows   (y + z F) mod (F + 2)
//   y-edge vertices (lines y, y + 1)   F rows       (y + z (F - 1)) mod F
//   z-edge vertices (planes z, z + 1)  2 rows       (y + z F) mod 2
//   cap corners: of the z faces' lines by the parity of y, of the lines y = 0 and y = F - 1 by
//   the parity of z, and the columns i = 0 and i = D - 1 of the x faces by the parity of z.
// So the rows of plane z stay while plane z + 1 is built, and only the vertices of the cells are
// kept, never a plane of samples. The last three lines read stay readable.
// Runs on the caller's thread; the object it extracts for is used by no other thread meanwhile.
#pragma once

#include <data-server/graphics/surface/iso_surface.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CImageContainer;
class CPlaneLineAccess;

class CIsoSurfaceWalk {
public:
    CIsoSurfaceWalk(CIsoSurface& surface, CImageContainer* container, std::int32_t stack,
                    std::int32_t channel, double threshold, CProgressThread* progress);
    ~CIsoSurfaceWalk();
    CIsoSurfaceWalk(const CIsoSurfaceWalk&) = delete;
    CIsoSurfaceWalk& operator=(const CIsoSurfaceWalk&) = delete;

    // The result of CIsoSurface::ExtractSurface.
    std::int32_t Run();

    // ---- the steps, open to the tests ----
    // Geometry, steps and buffers of the sampling; false for a channel that cannot be sampled.
    bool PrepareSampling();
    // Sampled line y of sampled plane z into the next of three line buffers; null when a line
    // cannot be read. Samples of 2-byte channels are clamped to 4095 as they are read.
    const void* ReadSampledLine(std::int32_t y, std::int32_t z);
    std::int32_t SamplesPerLine() const { return m_d; }
    std::int32_t Lines() const { return m_f; }
    std::int32_t Planes() const { return m_planes; }
    double ScaledThreshold() const { return m_threshold; }

private:
    enum class Stop { kGoOn, kStopped, kFailed };

    bool allocateRows();
    void freeRows();
    Stop firstPlane();
    Stop planePair(std::int32_t z);
    Stop stopAsked() const;

    // The row operations; false when a vertex cannot be made.
    bool makeXEdgeVertices(PoolIndex* row, const void* line, std::uint8_t* flags,
                           std::uint32_t vertexFlags, std::int32_t y, std::int32_t z);
    // Between lines y and y + 1 (axis 1) or planes z and z + 1 (axis 2): one vertex per sample
    // whose flags differ, sample 0 with the first flags, sample D - 1 with the last.
    bool makeEdgeVertices(int axis, PoolIndex* row, const void* line0, const void* line1,
                          const std::uint8_t* flags0, const std::uint8_t* flags1,
                          std::uint32_t first, std::uint32_t last, std::uint32_t vertexFlags,
                          std::int32_t y, std::int32_t z);
    bool makeCornerVertices(PoolIndex* row, const std::uint8_t* flags, std::uint32_t first,
                            std::uint32_t last, std::uint32_t vertexFlags, std::int32_t y,
                            std::int32_t z);
    // The squares of the x faces between lines y, y + 1 and planes z, z + 1.
    bool emitSideCaps(std::int32_t y, std::int32_t z);
    // The x-face corner vertices of sample (y, z): made here for an inside sample inside the
    // faces, else taken from the face rows.
    bool setSideColumns(std::int32_t y, std::int32_t z, const PoolIndex* faceRow);
    // Line samples crossing the threshold: t along the edge from a to v.
    float crossing(int a, int v) const;
    template <class Sample>
    bool edgeVertices(PoolIndex* row, const Sample* s0, const Sample* s1, const std::uint8_t* f0,
                      const std::uint8_t* f1, std::uint32_t first, std::uint32_t last,
                      std::uint32_t vertexFlags, int axis, std::int32_t y, std::int32_t z);
    template <class Sample>
    bool xEdgeVertices(PoolIndex* row, const Sample* s, std::uint8_t* flags,
                       std::uint32_t vertexFlags, std::int32_t y, std::int32_t z);
    template <class Sample>
    bool readLine(Sample* destination, std::int32_t y, std::int32_t z);
    bool readSourceLine(std::uint16_t* destination, std::int64_t line, std::int64_t plane);

    std::size_t xSlot(std::int64_t y, std::int64_t z) const {
        return static_cast<std::size_t>((y + z * m_f) % (m_f + 2));
    }
    std::size_t ySlot(std::int64_t y, std::int64_t z) const {
        return static_cast<std::size_t>((y + z * (m_f - 1)) % m_f);
    }
    std::size_t zSlot(std::int64_t y, std::int64_t z) const {
        return static_cast<std::size_t>((y + z * m_f) % 2);
    }

    CIsoSurface& m_surface;
    CImageContainer* m_container;
    std::int32_t m_stack, m_channel;
    double m_requested;
    CProgressThread* m_progress;
    std::unique_ptr<CPlaneLineAccess> m_access;

    // Sampling.
    std::int32_t m_bytes = 0; // per sample: 1 or 2
    std::int32_t m_e = 1, m_o = 1;
    std::int32_t m_nx = 0, m_ny = 0, m_nz = 0;
    std::int32_t m_d = 0, m_f = 0, m_planes = 0; // D, F, E
    float m_sx = 1, m_sy = 1, m_sz = 1;
    double m_threshold = 0;     // T, unrounded
    std::uint16_t m_inside = 0; // floor(T): a sample above it is inside
    float m_t = 0;              // T as the interpolation uses it
    const float* m_reciprocal = nullptr;
    std::vector<std::uint16_t> m_lines[3]; // the rotating line buffers (bytes or words)
    int m_nextLine = 0;
    std::vector<std::uint16_t> m_source; // the source lines of one sampled line
    std::vector<std::uint32_t> m_sums;

    // Rows.
    PoolIndex** m_xEdges = nullptr;
    std::uint8_t** m_flags = nullptr;
    PoolIndex** m_yEdges = nullptr;
    PoolIndex** m_zEdges = nullptr;
    PoolIndex** m_zFaceCorners = nullptr; // 2 rows of D
    PoolIndex** m_yMinCorners = nullptr;  // 2 rows of D
    PoolIndex** m_yMaxCorners = nullptr;  // 2 rows of D
    PoolIndex** m_sideColumns = nullptr;  // 4 rows of F: x-min even, x-min odd, x-max even, odd
    std::vector<std::uint8_t> m_cellIndices;
};

} // namespace ostra
