// CGlSurfaceDrawer: sends a CSurfaceMesh to OpenGL, and sets up the view, the light, the
// material and the bounding frame of the surface scene before. Every call goes through the
// binding (CGlLibrary); the per-vertex loops call the bound glBegin, glEnd, glNormal3f and
// glVertex3f directly when all four are bound (the same calls in the same order).
//
// The groups are drawn in mesh order, each vertex as glNormal3f then glVertex3f: strips and fans
// one glBegin/glEnd each, the progress advancing by their vertex count; the independent
// triangles in one glBegin/glEnd, the progress advancing by 1000 vertices at a time and the rest.
//
// List mode (off in every view; kept for the drawing it describes) compiles the six groups into
// display lists of a reserved block of 21 names and calls them. States: no lists (first list 0)
// --CompileLists--> compiled --ReleaseLists(binding)--> no lists; ReleaseLists without a binding
// only marks the lists stale, and the next draw deletes and compiles them in its context.
// Runs on the thread whose context is current, under the owning extractor's lock.
#pragma once

#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/surface_view_parameters.h>

#include <cstdint>

namespace ostra {

class CProgressThread;
class CSurfaceLight;
class CSurfaceMaterial;

class CGlSurfaceDrawer {
public:
    static constexpr GLsizei kListBlock = 21;
    static constexpr int kTriangleBatch = 1000;

    // Culls back faces when `cull` (a closed surface), lights and normalises, draws the groups
    // (from the lists in list mode) and finishes. False for a null binding or mesh.
    GlBool DrawMesh(const CGlLibrary* gl, const CSurfaceMesh* mesh, GlBool cull,
                    CProgressThread* progress);
    // The six groups in mesh order; false for a null binding or mesh.
    GlBool DrawGroups(const CGlLibrary* gl, const CSurfaceMesh* mesh, CProgressThread* progress);
    // False for a null binding or array, or without a strip (fan, vertex).
    GlBool DrawStrips(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                      const CPageArray<std::int32_t>* lengths, CProgressThread* progress);
    GlBool DrawFans(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                    const CPageArray<std::int32_t>* lengths, CProgressThread* progress);
    GlBool DrawTriangles(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                         CProgressThread* progress);
    GlBool CompileLists(const CGlLibrary* gl, const CSurfaceMesh* mesh);
    GlBool CallLists(const CGlLibrary* gl);
    // With a binding: deletes the lists, true. Without: marks them stale, false.
    GlBool ReleaseLists(const CGlLibrary* gl);

    // Viewport, clear, camera, light 0 (see surface_camera.h); true for an empty viewport (no
    // call), false for a null binding or light (no call).
    GlBool SetupView(const SurfaceViewParameters& view);
    // The wire frame of the box (0, 0, 0) ... (ex, ey, ez), the hidden edges blended towards
    // the background; false for a null binding or light.
    GlBool DrawFrame(const CGlLibrary* gl, const CSurfaceLight* light, double ex, double ey,
                     double ez, float blend);
    // The material of the next mesh (specular exponent 4 x shininess); false for a null
    // argument.
    GlBool SetMaterial(const CGlLibrary* gl, const CSurfaceMaterial* material);

    void SetListMode(GlBool on) { m_listMode = on != 0 ? 1 : 0; }
    GlBool GetListMode() const { return m_listMode; }
    GlBool AreListsStale() const { return m_listsStale; }
    GLuint GetFirstList() const { return m_firstList; }
    int GetListCount() const { return m_listCount; }

private:
    void deleteLists(const CGlLibrary& gl);
    // `group` of the mesh: strips, fans or triangles by its kind.
    GlBool drawGroup(const CGlLibrary& gl, const CSurfaceMesh& mesh, MeshGroup group,
                     CProgressThread* progress);

    std::int32_t m_listCount = 0;
    GLuint m_firstList = 0;
    GlBool m_listMode = 0;
    GlBool m_listsStale = 1;
};

} // namespace ostra
