// CGlSurfaceDrawer: the mesh groups, display lists, view, frame and material through OpenGL.
#include <data-server/graphics/surface/gl_surface_drawer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/surface/surface_camera.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/volume/frame_box.h>

#include <algorithm>

namespace ostra {

namespace {

// The per-vertex calls straight to the bound entry points.
struct DirectCalls {
    // Pointers fetched once per draw, so that a vertex costs two plain calls. They may be null in
    // a fresh object; withVertexCalls tests all four before it uses them.
    void (*begin)(GLenum);
    void (*end)();
    void (*normal)(GLfloat, GLfloat, GLfloat);
    void (*vertex)(GLfloat, GLfloat, GLfloat);
    void Begin(GLenum mode) const { begin(mode); }
    void End() const { end(); }
    void Send(const MeshVertex& v) const {
        // The normal goes first because glVertex3f takes the current normal with it; swapped, a
        // vertex would be lit with the normal of the one before.
        normal(v.nx, v.ny, v.nz);
        vertex(v.x, v.y, v.z);
    }
};

// The same through the binding's call-through operations.
struct BindingCalls {
    // Held by reference, so the object must not outlive the library; withVertexCalls makes one
    // just for the length of a draw.
    const CGlLibrary& gl;
    void Begin(GLenum mode) const { gl.glBegin(mode); }
    void End() const { gl.glEnd(); }
    void Send(const MeshVertex& v) const {
        gl.glNormal3f(v.nx, v.ny, v.nz);
        gl.glVertex3f(v.x, v.y, v.z);
    }
};

// `draw`(calls) with the direct calls when all four entries are bound.
template <class Draw>
GlBool withVertexCalls(const CGlLibrary& gl, Draw draw) {
    // The callable is instantiated for both call types and so has to accept either, as the generic
    // lambdas below do. A single unbound entry sends all four calls through the binding instead of
    // mixing the two ways.
    const GlEntryPoints& e = gl.Entries();
    const DirectCalls direct{
        e.Gl<void (*)(GLenum)>(GlEntryPoints::k_glBegin), e.Gl<void (*)()>(GlEntryPoints::k_glEnd),
        e.Gl<void (*)(GLfloat, GLfloat, GLfloat)>(GlEntryPoints::k_glNormal3f),
        e.Gl<void (*)(GLfloat, GLfloat, GLfloat)>(GlEntryPoints::k_glVertex3f)};
    if (direct.begin != nullptr && direct.end != nullptr && direct.normal != nullptr &&
        direct.vertex != nullptr)
        return draw(direct);
    return draw(BindingCalls{gl});
}

// A null progress makes this a no-op, which compiling display lists relies on. The test for a
// positive count also keeps the unsigned cast from turning a negative number into a huge step.
void step(CProgressThread* progress, std::int64_t count) {
    if (progress != nullptr && count > 0)
        progress->StepBy(static_cast<std::uint32_t>(count));
}

// One glBegin/glEnd per entry of the lengths, as long as the vertices last.
template <class Calls>
GlBool sendRuns(const Calls& calls, GLenum mode, const CPageArray<MeshVertex>& vertices,
                const CPageArray<std::int32_t>& lengths, CProgressThread* progress) {
    const MeshVertex* v = vertices.Data();
    std::int64_t at = 0;
    for (std::int32_t i = 0; i < lengths.GetCount(); ++i) {
        const std::int32_t n = lengths[i];
        // Tested before Begin, so the early return leaves no glBegin open. With lengths 4 and 5
        // over 8 vertices the first run is sent, then 4 + 5 exceeds 8 and the result is 0 although
        // something was drawn.
        if (n < 0 || at + n > vertices.GetCount())
            return 0; // lengths that do not match the vertices: nothing beyond is read
        calls.Begin(mode);
        for (std::int32_t k = 0; k < n; ++k)
            calls.Send(v[at + k]);
        calls.End();
        at += n;
        step(progress, n);
    }
    return 1;
}

// The reference to an array of four lets no shorter array compile: OpenGL reads four floats for
// the light and material colours this fills.
void setRgba(float (&rgba)[4], float r, float g, float b) {
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = 1.0f;
}

} // namespace

GlBool CGlSurfaceDrawer::DrawStrips(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                                    const CPageArray<std::int32_t>* lengths,
                                    CProgressThread* progress) {
    // No runs at all also gives 0, so a caller cannot tell an empty group from a missing pointer
    // or from lengths that do not fit.
    if (gl == nullptr || vertices == nullptr || lengths == nullptr || lengths->GetCount() == 0)
        return 0;
    return withVertexCalls(*gl, [&](const auto& calls) {
        return sendRuns(calls, GL_TRIANGLE_STRIP, *vertices, *lengths, progress);
    });
}

GlBool CGlSurfaceDrawer::DrawFans(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                                  const CPageArray<std::int32_t>* lengths,
                                  CProgressThread* progress) {
    if (gl == nullptr || vertices == nullptr || lengths == nullptr || lengths->GetCount() == 0)
        return 0;
    return withVertexCalls(*gl, [&](const auto& calls) {
        return sendRuns(calls, GL_TRIANGLE_FAN, *vertices, *lengths, progress);
    });
}

GlBool CGlSurfaceDrawer::DrawTriangles(const CGlLibrary* gl, const CPageArray<MeshVertex>* vertices,
                                       CProgressThread* progress) {
    if (gl == nullptr || vertices == nullptr || vertices->GetCount() == 0)
        return 0;
    return withVertexCalls(*gl, [&](const auto& calls) {
        const MeshVertex* v = vertices->Data();
        const std::int32_t count = vertices->GetCount();
        calls.Begin(GL_TRIANGLES);
        // Batches serve the progress steps alone. The glBegin stays open across them, so a
        // triangle may straddle two batches, and no OpenGL call that is illegal between glBegin
        // and glEnd may be added to this loop.
        for (std::int32_t first = 0; first < count; first += kTriangleBatch) {
            const std::int32_t last = std::min(count, first + kTriangleBatch);
            for (std::int32_t i = first; i < last; ++i)
                calls.Send(v[i]);
            step(progress, last - first);
        }
        calls.End();
        return GlBool{1};
    });
}

GlBool CGlSurfaceDrawer::drawGroup(const CGlLibrary& gl, const CSurfaceMesh& mesh, MeshGroup group,
                                   CProgressThread* progress) {
    switch (group) {
    case MeshGroup::kSurfaceStrips:
    case MeshGroup::kCapStrips:
        return DrawStrips(&gl, &mesh.Vertices(group), mesh.Lengths(group), progress);
    case MeshGroup::kSurfaceFans:
    case MeshGroup::kCapFans:
        return DrawFans(&gl, &mesh.Vertices(group), mesh.Lengths(group), progress);
    case MeshGroup::kSurfaceTriangles:
    case MeshGroup::kCapTriangles:
        return DrawTriangles(&gl, &mesh.Vertices(group), progress);
    }
    // Reached just for a value outside the enumerators above, such as a bad cast from an integer.
    return 0;
}

GlBool CGlSurfaceDrawer::DrawGroups(const CGlLibrary* gl, const CSurfaceMesh* mesh,
                                    CProgressThread* progress) {
    if (gl == nullptr || mesh == nullptr)
        return 0;
    // Counts through the enumeration, so the groups have to be numbered from 0 without gaps. Empty
    // groups return 0 here as a matter of course, hence the ignored result.
    for (int g = 0; g < kMeshGroupCount; ++g)
        (void)drawGroup(*gl, *mesh, static_cast<MeshGroup>(g), progress);
    return 1;
}

GlBool CGlSurfaceDrawer::DrawMesh(const CGlLibrary* gl, const CSurfaceMesh* mesh, GlBool cull,
                                  CProgressThread* progress) {
    if (gl == nullptr)
        return 0;
    // Culling and lighting are set outside the display lists, so the cull choice can change from
    // one call to the next without compiling again.
    if (cull != 0)
        gl->glEnable(GL_CULL_FACE);
    else
        gl->glDisable(GL_CULL_FACE);
    gl->glEnable(GL_LIGHTING);
    gl->glEnable(GL_NORMALIZE);
    if (m_listMode != 0) {
        // Lists marked stale while no binding was at hand are deleted now that there is one, which
        // makes the next test compile them afresh.
        if (m_listsStale != 0) {
            deleteLists(*gl);
            m_listsStale = 0;
        }
        // Compiled lists keep the vertices as they were at that moment: a changed mesh shows only
        // once the lists are released or compiled again. If no list names can be had, m_firstList
        // stays 0 and the groups are drawn directly below.
        if (m_firstList == 0)
            (void)CompileLists(gl, mesh);
        if (m_firstList != 0 && CallLists(gl) != 0) {
            gl->glFinish();
            return 1;
        }
    }
    const GlBool drawn = DrawGroups(gl, mesh, progress);
    gl->glFinish();
    return drawn;
}

void CGlSurfaceDrawer::deleteLists(const CGlLibrary& gl) {
    // Frees the whole block of names that glGenLists reserved, however many were filled. Zeroing
    // both fields makes a second call harmless and tells the other methods that no lists exist.
    if (m_firstList != 0)
        gl.glDeleteLists(m_firstList, kListBlock);
    m_firstList = 0;
    m_listCount = 0;
}

GlBool CGlSurfaceDrawer::CompileLists(const CGlLibrary* gl, const CSurfaceMesh* mesh) {
    if (gl == nullptr || mesh == nullptr)
        return 0;
    // The old lists go first, so when glGenLists then fails the object is left without lists, not
    // with outdated ones.
    deleteLists(*gl);
    const GLuint first = gl->glGenLists(kListBlock);
    if (first == 0)
        return 0;
    m_firstList = first;
    for (int g = 0; g < kMeshGroupCount; ++g) {
        // m_listCount doubles as the offset of the list being filled: with a first name of 10,
        // group 0 goes into list 10 and group 1 into 11. An empty group still takes its list,
        // which then draws nothing. The reserved block must therefore hold at least one name per
        // group.
        gl->glNewList(m_firstList + static_cast<GLuint>(m_listCount), GL_COMPILE);
        (void)drawGroup(*gl, *mesh, static_cast<MeshGroup>(g), nullptr);
        gl->glEndList();
        ++m_listCount;
    }
    return 1;
}

GlBool CGlSurfaceDrawer::CallLists(const CGlLibrary* gl) {
    if (gl == nullptr)
        return 0;
    // Matters to direct callers, since DrawMesh has dealt with stale lists before it comes here.
    // The 0 tells the caller that nothing was drawn.
    if (m_listsStale != 0) {
        deleteLists(*gl);
        m_listsStale = 0;
        return 0;
    }
    if (m_firstList == 0)
        return 0;
    for (std::int32_t i = 0; i < m_listCount; ++i)
        gl->glCallList(m_firstList + static_cast<GLuint>(i));
    return 1;
}

GlBool CGlSurfaceDrawer::ReleaseLists(const CGlLibrary* gl) {
    // Deleting lists needs OpenGL, so without a binding the wish is only noted; the next DrawMesh
    // in list mode or CallLists carries it out.
    if (gl == nullptr) {
        m_listsStale = 1;
        return 0;
    }
    deleteLists(*gl);
    return 1;
}

GlBool CGlSurfaceDrawer::SetupView(const SurfaceViewParameters& view) {
    if (view.viewport.IsEmpty())
        return 1;
    const CGlLibrary* gl = view.binding;
    if (gl == nullptr || view.light == nullptr)
        return 0;
    const CSurfaceLight& light = *view.light;
    const SurfaceCamera camera = PlaceSurfaceCamera(view);
    // OpenGL transforms a light position by the model-view matrix current at the glLightfv call,
    // so the camera's matrix is loaded only after the light is set.
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glViewport(view.viewport.left, view.viewport.top, view.viewport.Width(),
                   view.viewport.Height());
    float r, g, b;
    light.GetBackgroundColor(r, g, b);
    // The clear values have to be set before glClear uses them. A depth of 1 is the farthest, and
    // with GL_LEQUAL what is drawn later wins at equal depth.
    gl->glClearDepth(1.0);
    gl->glClearColor(r, g, b, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glEnable(GL_NORMALIZE);
    gl->glEnable(GL_LIGHT0);
    gl->glShadeModel(GL_SMOOTH);
    gl->glEnable(GL_LIGHTING);
    // Given while the model-view is the identity: the light keeps its place by the viewer.
    float position[4];
    SurfaceLightPosition(light, view.Diagonal(), position);
    float rgba[4];
    gl->glLightfv(GL_LIGHT0, GL_POSITION, position);
    light.GetAmbient(r, g, b);
    setRgba(rgba, r, g, b);
    gl->glLightfv(GL_LIGHT0, GL_AMBIENT, rgba);
    setRgba(rgba, 0, 0, 0);
    gl->glLightfv(GL_LIGHT0, GL_DIFFUSE, rgba);
    light.GetDirectional(r, g, b);
    setRgba(rgba, r, g, b);
    gl->glLightfv(GL_LIGHT0, GL_SPECULAR, rgba);
    gl->glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies onto the current matrix, so without this reset the projections of
    // successive views would pile up.
    gl->glLoadIdentity();
    gl->gluPerspective(camera.fieldOfView, camera.aspect, camera.nearPlane, camera.farPlane);
    // Back to the model-view stack before the camera is loaded; otherwise glLoadMatrixd would
    // overwrite the projection just made.
    gl->glMatrixMode(GL_MODELVIEW);
    GLdouble columns[16];
    camera.modelView.ToColumns(columns);
    gl->glLoadMatrixd(columns);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return 1;
}

GlBool CGlSurfaceDrawer::DrawFrame(const CGlLibrary* gl, const CSurfaceLight* light, double ex,
                                   double ey, double ez, float blend) {
    if (gl == nullptr || light == nullptr)
        return 0;
    // Saves the enable flags, which cover the depth test and lighting switched below. The null
    // checks come earlier, so push and pop stay paired.
    gl->glPushAttrib(GL_ENABLE_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_LIGHTING);
    GLdouble projection[16] = {}, modelView[16] = {};
    // The matrices are read back from OpenGL, so SetupView has to have run in the same context;
    // the hidden corners are worked out for whatever view is current.
    gl->glGetDoublev(GL_PROJECTION_MATRIX, projection);
    gl->glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    CMatrix3D t, view;
    t.SetFromColumns(projection);
    view.SetFromColumns(modelView);
    // Projection times model-view, in that order, takes a box corner to clip space, where the
    // depths of the corners can be compared.
    t.Multiply(view);
    const Point3D low{0, 0, 0}, high{ex, ey, ez};
    const std::array<bool, 8> hidden =
        HiddenFrameCorners(ProjectFrameCorners(t, low, high), FrameDepth::kSmallerIsNearer);
    float r, g, b;
    light->GetBackgroundColor(r, g, b);
    const FrameColours colours = FrameColoursFor(r, g, b, blend);
    gl->glBegin(GL_LINES);
    ForEachFrameEdge(hidden, colours, [&](int a, int c, const float* colour) {
        const Point3D pa = FrameCorner(a, low, high), pc = FrameCorner(c, low, high);
        // Set once per edge: both end points take the current colour, so the line has a single
        // colour along its length.
        gl->glColor3f(colour[0], colour[1], colour[2]);
        gl->glVertex3f(static_cast<float>(pa.x), static_cast<float>(pa.y),
                       static_cast<float>(pa.z));
        gl->glVertex3f(static_cast<float>(pc.x), static_cast<float>(pc.y),
                       static_cast<float>(pc.z));
    });
    gl->glEnd();
    gl->glPopAttrib();
    return 1;
}

GlBool CGlSurfaceDrawer::SetMaterial(const CGlLibrary* gl, const CSurfaceMaterial* material) {
    if (gl == nullptr || material == nullptr)
        return 0;
    // With one-sided lighting a back face shown without culling is lit by the same normal as its
    // front.
    const GLint twoSide = 0, localViewer = 1;
    gl->glLightModeliv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    gl->glLightModeliv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    float rgba[4];
    setRgba(rgba, 0, 0, 0);
    // OpenGL starts with a small global ambient light; setting it to black leaves the ambient
    // colour of light 0 as the ambient source.
    gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba);
    float r, g, b;
    material->GetAmbient(r, g, b);
    setRgba(rgba, r, g, b);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, rgba);
    setRgba(rgba, 0, 0, 0);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
    material->GetSpecular(r, g, b);
    setRgba(rgba, r, g, b);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rgba);
    setRgba(rgba, 0, 0, 0);
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rgba);
    // OpenGL accepts exponents from 0 to 128, so the shininess has to lie between 0 and 32 for
    // this to take effect.
    const float exponent = 4.0f * material->GetShininess();
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &exponent);
    return 1;
}

} // namespace ostra
