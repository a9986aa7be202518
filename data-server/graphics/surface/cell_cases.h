// The cases of the marching cubes and squares: what is emitted for each of the 256 cell indices
// and the 16 square indices of the box faces, the fourteen polygon kinds with their run-time
// choice on ambiguous faces, and the splitting of polygons into triangles.
//
// A cell's index has bit k set when corner k = (k & 1, (k >> 1) & 1, k >> 2) is inside; its
// edges are 0-3 along x (corners 0-1, 2-3, 4-5, 6-7), 4-7 along y (0-2, 1-3, 4-6, 5-7) and 8-11
// along z (0-4, 1-5, 2-6, 3-7). A case lists the cut edges in polygon order; c and 255 - c cut
// the same edges with the same kind, the ambiguous kinds A6, A7 and A9 pairing with their twins,
// which break a tie the other way, so that a tie always separates the inside corners. On an
// ambiguous face, of the two ways to join its four crossings the shorter joining edges win; the
// tunnel of kind C8 is closed by the quadrilateral of the smaller perimeter.
// A square's ring of eight points: 0 corner A[i], 1 edge A[i]-A[i + 1], 2 corner A[i + 1], 3 edge
// A[i + 1]-B[i + 1], 4 corner B[i + 1], 5 edge B[i + 1]-B[i], 6 corner B[i], 7 edge B[i]-A[i]; its
// index A[i] + 2 A[i + 1] + 4 B[i] + 8 B[i + 1].
#pragma once

#include <data-server/graphics/surface/iso_surface_helpers.h>
#include <data-server/graphics/surface/record_pool.h>
#include <data-server/graphics/surface/surface_records.h>

#include <cstdint>

namespace ostra {

enum class PolygonKind : std::uint8_t {
    kNone,
    kT,      // a triangle
    kQ,      // a quadrilateral
    kP5,     // a pentagon
    kP6,     // a hexagon
    kTT,     // two triangles
    kA6,     // one ambiguous face, 6 crossings
    kA6Twin, // the same, a tie joining
    kA7,     // one ambiguous face, 7 crossings
    kA7Twin,
    kB8, // two ambiguous faces
    kC8, // two ambiguous faces and a tunnel between opposite edges
    kA9, // three ambiguous faces
    kA9Twin,
    kK12, // every face ambiguous (cases 105 and 150)
};

// The names of the same kinds in the streaming extractor's terms.
namespace PolygonKinds {
inline constexpr PolygonKind kP = PolygonKind::kP5;
inline constexpr PolygonKind kD = PolygonKind::kTT;
inline constexpr PolygonKind kX = PolygonKind::kP6;
inline constexpr PolygonKind kHa = PolygonKind::kA6;
inline constexpr PolygonKind kHb = PolygonKind::kA6Twin;
inline constexpr PolygonKind kSa = PolygonKind::kA7;
inline constexpr PolygonKind kSb = PolygonKind::kA7Twin;
inline constexpr PolygonKind kE = PolygonKind::kB8;
inline constexpr PolygonKind kF = PolygonKind::kC8;
inline constexpr PolygonKind kNa = PolygonKind::kA9Twin;
inline constexpr PolygonKind kNb = PolygonKind::kA9;
inline constexpr PolygonKind kC = PolygonKind::kK12;
} // namespace PolygonKinds

// The vertices a kind uses.
int PolygonKindPoints(PolygonKind kind);

struct CellCase {
    PolygonKind kind;
    std::uint8_t points[12]; // edges of a cell, ring points of a square, in polygon order
};

const CellCase& CubeCase(int index);   // 0 ... 255
const CellCase& SquareCase(int index); // 0 ... 15

// What a case's polygons become. "Direct" are the lone T, Q and P5 of a case; "listed" every
// polygon of the other kinds, between BeginListed and EndListed with all of the case's vertices
// (in list order), so that an emitter may keep what it makes at each corner.
class IPolygonEmitter {
public:
    virtual void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) = 0;
    virtual void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) = 0;
    virtual void AddPentagonDirect(const PoolIndex* five) = 0;
    virtual void BeginListed(const PoolIndex* corners, int count) {
        (void)corners;
        (void)count;
    }
    virtual void AddTriangle(PoolIndex a, PoolIndex b, PoolIndex c) = 0;
    virtual void AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) = 0;
    // 5, 6, 9 or 12 corners.
    virtual void AddPolygon(int n, const PoolIndex* corners) = 0;
    virtual void EndListed(const PoolIndex* corners, int count) {
        (void)corners;
        (void)count;
    }

protected:
    ~IPolygonEmitter() = default;
};

// The polygons of `kind` over the vertices v (PolygonKindPoints of them), deciding ambiguous
// faces from the vertices' positions in `pool`.
void EmitPolygonKind(PolygonKind kind, const PoolIndex* v, const RecordPool<SurfaceVertex>& pool,
                     IPolygonEmitter& emitter);

// A quadrilateral (a, b, c, d) as two triangles: along a-c when |b d|^2 > |a c|^2, else along
// b-d (a tie too); squared distances compared as floats.
template <class Triangle>
void SplitQuadrilateral(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d,
                        const RecordPool<SurfaceVertex>& pool, Triangle triangle) {
    const auto bd = static_cast<float>(VectorDistanceSquared(pool[b], pool[d]));
    const auto ac = static_cast<float>(VectorDistanceSquared(pool[a], pool[c]));
    if (bd > ac) {
        triangle(a, b, c);
        triangle(a, c, d);
    } else {
        triangle(a, b, d);
        triangle(b, c, d);
    }
}

// A polygon of 3 ... 12 corners cut ear by ear at its shortest diagonal (the first of equal
// ones): n - 2 triangles.
void TriangulatePolygon(int n, const PoolIndex* corners, const RecordPool<SurfaceVertex>& pool,
                        void (*triangle)(void* context, PoolIndex, PoolIndex, PoolIndex),
                        void* context);
template <class Triangle>
void TriangulatePolygon(int n, const PoolIndex* corners, const RecordPool<SurfaceVertex>& pool,
                        Triangle triangle) {
    TriangulatePolygon(
        n, corners, pool,
        [](void* context, PoolIndex a, PoolIndex b, PoolIndex c) {
            (*static_cast<Triangle*>(context))(a, b, c);
        },
        &triangle);
}

} // namespace ostra
