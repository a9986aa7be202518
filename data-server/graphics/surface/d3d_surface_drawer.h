// CD3dSurfaceDrawer: the Direct3D counterpart of CGlSurfaceDrawer over the facade's drawing
// target (every display device that shows the window). It sets on the target what the OpenGL
// drawer sets in OpenGL (viewport, clear, the same camera and light 0, the material with the
// exponent 4 x shininess), so that a view drawn through Direct3D shows the OpenGL picture, and
// cuts the mesh's groups to the target's limit of M = 65535 vertices per call:
//   strips  pieces of 65534 (even, so that the next piece keeps its winding) overlapping by two
//   fans    the first M vertices, then pieces of the centre and M - 1 rim vertices, each
//           starting at the last rim vertex of the one before, then the centre and the rest
//   triangles  pieces of 65535 vertices (21845 triangles)
// The mesh is only read. Holds no state; runs on the view's drawing thread under the owning
// extractor's lock.
#pragma once

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/surface_view_parameters.h>

#include <cstdint>

namespace ostra {

class CSurfaceLight;
class CSurfaceMaterial;

class CD3dSurfaceDrawer {
public:
    // True for an empty viewport (nothing set), false for a null target or light; else whether
    // the target took every setting.
    GlBool SetupView(const SurfaceViewParameters& view);
    GlBool SetMaterial(CDirect3dTarget* target, const CSurfaceMaterial* material);
    // The wire frame of the box through the target's projection x world matrices, between a
    // saved and a restored device state; false when the state cannot be saved.
    GlBool DrawFrame(CDirect3dTarget* target, const CSurfaceLight* light, double ex, double ey,
                     double ez, float blend);
    // Clockwise culling (the faces OpenGL culls as back faces) when `cull`, else none; then the
    // groups.
    GlBool DrawMesh(CDirect3dTarget* target, const CSurfaceMesh* mesh, GlBool cull);
    GlBool DrawGroups(CDirect3dTarget* target, const CSurfaceMesh* mesh);
    GlBool DrawStrips(CDirect3dTarget* target, const CPageArray<MeshVertex>* vertices,
                      const CPageArray<std::int32_t>* lengths);
    GlBool DrawFans(CDirect3dTarget* target, const CPageArray<MeshVertex>* vertices,
                    const CPageArray<std::int32_t>* lengths);
    GlBool DrawTriangles(CDirect3dTarget* target, const CPageArray<MeshVertex>* vertices);
};

} // namespace ostra
