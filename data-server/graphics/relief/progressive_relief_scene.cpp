// One pass of the OpenGL relief: the lights, material and camera, the surface as one triangle
// strip a band with its walls down to the base plane, the light's symbol and the three axes.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>

#include <data-server/core/worker_thread.h>

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

using namespace relief_internal;

namespace {

// Renders the relief in one pass. RenderPass has SetUpScene clear the buffers and set material,
// light and camera, then walks the grid rows from front to back and draws a triangle strip between
// neighbouring rows. BuildRowMesh fills two row buffers that take turns, so a row shared by two
// bands is computed once. After a band the pass may be abandoned; it then leaves before the light
// symbol, the axes and the buffer swap. The strips depend on the winding, because back faces are
// culled, and on the identity model-view matrix, because the camera sits on the projection matrix.
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;
// GL_SHININESS takes 0 ... 128.
constexpr float kMostShininess = 128.0f;

// The entries the vertex loops call directly: no check per vertex.
struct VertexCalls {
    void (*begin)(GLenum) = nullptr;
    void (*end)() = nullptr;
    void (*normal)(GLfloat, GLfloat, GLfloat) = nullptr;
    void (*vertex)(GLfloat, GLfloat, GLfloat) = nullptr;
    // The surface's vertices and normals straight from the row arrays.
    void (*normalv)(const GLfloat*) = nullptr;
    void (*vertexv)(const GLfloat*) = nullptr;

    // Looks the six entries up by index; decltype gives each lookup the signature of the member it
    // fills.
    explicit VertexCalls(const CGlLibrary& gl) {
        const GlEntryPoints& e = gl.Entries();
        begin = e.Gl<decltype(begin)>(GlEntryPoints::k_glBegin);
        end = e.Gl<decltype(end)>(GlEntryPoints::k_glEnd);
        normal = e.Gl<decltype(normal)>(GlEntryPoints::k_glNormal3f);
        vertex = e.Gl<decltype(vertex)>(GlEntryPoints::k_glVertex3f);
        normalv = e.Gl<decltype(normalv)>(GlEntryPoints::k_glNormal3fv);
        vertexv = e.Gl<decltype(vertexv)>(GlEntryPoints::k_glVertex3fv);
    }
    // One test per pass stands in for a test per vertex, so it must come before the first call
    // through these pointers.
    bool Bound() const { return begin && end && normal && vertex && normalv && vertexv; }
};

// A colour word 0x00BBGGRR times a strength, alpha 1.
std::array<GLfloat, 4> Scaled(std::uint32_t colour, double strength) {
    // Red is in the lowest byte. The word 0x000080FF at strength 0.5 gives red 0.5, green 128 x
    // 0.5 / 255 = 0.25 and blue 0. A strength above 1 can give components above 1.
    const auto channel = [&](int shift) {
        return static_cast<GLfloat>(double((colour >> shift) & 0xFF) * strength / 255.0);
    };
    return {channel(0), channel(8), channel(16), 1.0f};
}

} // namespace

// Fills the whole plane width whatever the column step, so both arrays need 3 x width floats and
// are indexed by the plane's column. The neighbours are one sample away even in a coarse pass,
// which therefore keeps the shading detail of the full data at its vertices.
void CPseudo3dProgressiveRenderer::BuildRowMesh(const Job& job, double zs, std::int32_t y,
                                                std::vector<float>& vertices,
                                                std::vector<float>& normals) {
    const std::uint8_t* row = job.plane + std::size_t(y) * std::size_t(job.stride);
    const std::uint8_t* above = y > 0 ? row - job.stride : nullptr;
    const std::uint8_t* below = y + 1 < job.height ? row + job.stride : nullptr;
    const auto z = static_cast<float>(zs);
    for (std::int32_t x = 0; x < job.width; ++x) {
        const int left = x > 0 ? row[x - 1] : 0;
        const int right = x + 1 < job.width ? row[x + 1] : 0;
        const int up = above ? above[x] : 0;
        const int down = below ? below[x] : 0;
        float* v = &vertices[std::size_t(x) * 3];
        float* n = &normals[std::size_t(x) * 3];
        v[0] = static_cast<float>(x);
        v[1] = static_cast<float>(y);
        v[2] = static_cast<float>(row[x]) * z;
        // The normal of a height field is (-dz/dx, -dz/dy, 1); doubling it removes the halves of
        // the central differences. With left 10, right 30 and z 0.5 the x part is -10 against 2
        // upwards, so a slope rising to the right leans to the left.
        n[0] = z * static_cast<float>(left - right);
        n[1] = z * static_cast<float>(up - down);
        n[2] = 2.0f;
    }
}

// Sets the complete state again for each pass, because the symbol and the axes of an earlier pass
// leave lighting switched off.
void CPseudo3dProgressiveRenderer::SetUpScene(const Pass& pass) {
    const CGlLibrary& gl = GetLibrary();
    const Job& job = *pass.job;
    const CRenderProperties& p = pass.properties;
    using V = CRenderProperties;
    const QRect& t = job.target;
    gl.glViewport(t.x(), t.y(), t.width(), t.height());
    gl.glClearDepth(1.0);
    gl.glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a line drawn later exactly on the edge of a wall can still show.
    gl.glDepthFunc(GL_LEQUAL);
    // Faces that wind clockwise on the screen are dropped. The material is set for front faces
    // alone, so the vertex order of the strips decides what is visible.
    gl.glEnable(GL_CULL_FACE);
    const auto material = [&](GLenum name, V::Colour colour, V::Value value) {
        const std::array<GLfloat, 4> c = Scaled(p.GetColour(colour), p.GetValue(value));
        gl.glMaterialfv(GL_FRONT, name, c.data());
    };
    material(GL_AMBIENT, V::kMaterialAmbientColour, V::kMaterialAmbient);
    material(GL_DIFFUSE, V::kMaterialDiffuseColour, V::kMaterialDiffuse);
    material(GL_SPECULAR, V::kMaterialSpecularColour, V::kMaterialSpecular);
    material(GL_EMISSION, V::kMaterialEmissionColour, V::kMaterialEmission);
    // The property counts in units of 4: 10 gives 40, and 32 or more gives the limit. OpenGL
    // rejects a value outside the range and would keep the old one.
    const GLfloat shininess = std::clamp(
        static_cast<GLfloat>(4.0 * p.GetValue(V::kMaterialShininess)), 0.0f, kMostShininess);
    gl.glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    // The normals from BuildRowMesh are not of unit length (their z part is 2), and lighting needs
    // unit normals.
    gl.glEnable(GL_NORMALIZE);
    // The light's position goes through the model-view matrix, which stays the identity.
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    const double azimuth = p.GetValue(V::kLightAzimuth);
    const double elevation = p.GetValue(V::kLightElongation);
    const double distance = p.GetValue(V::kLightDistance);
    // Spherical coordinates around the centre, angles in radians. Azimuth 0, elevation 0 and
    // distance 2 put the light at x = c0 + 2f, y = c0, z = 0. The last component 1 makes it a
    // light at a point, not a direction.
    const std::array<GLfloat, 4> position{
        static_cast<GLfloat>(pass.c0 + pass.f * std::cos(azimuth) * std::cos(elevation) * distance),
        static_cast<GLfloat>(pass.c0 + pass.f * std::sin(azimuth) * std::cos(elevation) * distance),
        static_cast<GLfloat>(pass.f * std::sin(elevation) * distance), 1.0f};
    gl.glLightfv(GL_LIGHT0, GL_POSITION, position.data());
    gl.glEnable(GL_LIGHT0);
    gl.glShadeModel(GL_SMOOTH);
    gl.glEnable(GL_LIGHTING);
    const auto light = [&](GLenum name, V::Colour colour, V::Value value) {
        const std::array<GLfloat, 4> c = Scaled(p.GetColour(colour), p.GetValue(value));
        gl.glLightfv(GL_LIGHT0, name, c.data());
    };
    light(GL_AMBIENT, V::kLightAmbientColour, V::kLightAmbient);
    light(GL_DIFFUSE, V::kLightDiffuseColour, V::kLightDiffuse);
    light(GL_SPECULAR, V::kLightSpecularColour, V::kLightSpecular);

    // The camera, wholly on the projection matrix.
    const bool anyAxis = std::any_of(job.axes.begin(), job.axes.end(),
                                     [](const CDiagramAxis* axis) { return axis != nullptr; });
    // A projection angle of 0 would put the camera at infinity.
    const double angle = std::max(p.GetValue(V::kProjectionAngle), 1e-3);
    // Moves the camera back as the angle narrows, so the angle changes the strength of the
    // perspective but not the size of the relief. The factor is 1 at 45 degrees and about 0.41 at
    // 90 degrees.
    double d =
        p.GetValue(V::kProjectionDistance) * std::tan(std::numbers::pi / 8) / std::tan(angle / 2);
    // Standing 15 percent further away leaves room around the relief for ticks and labels.
    if (anyAxis)
        d *= 1.15;
    const double aspect = double(t.width()) / t.height();
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    // The near and far planes grow with the scene and the camera distance, so the depth range fits
    // small and large data alike. The angle is in radians up to here; gluPerspective takes
    // degrees.
    gl.gluPerspective(angle * kDegrees, aspect, 0.1 * pass.f * d, 30.0 * pass.f * d);
    // The perspective angle is the vertical one. Dividing the distance by the aspect keeps the
    // same width in view: a target twice as wide as high halves the distance.
    gl.glTranslatef(0.0f, 0.0f, static_cast<GLfloat>(-2.2 * pass.f * d / aspect));
    // A point meets these calls in reverse order: centred first, then turned about z, tilted about
    // x and pushed away from the camera. Tilt 90 looks straight down on the plane, tilt 0 from the
    // side with z upwards.
    gl.glRotatef(static_cast<GLfloat>(job.tilt - 90.0), 1.0f, 0.0f, 0.0f);
    gl.glRotatef(static_cast<GLfloat>(-job.rotation), 0.0f, 0.0f, 1.0f);
    const QRect& r = job.data;
    // Brings the middle of the data rectangle onto the axis of rotation, in whole samples: left 10
    // and width 5 give 12.
    gl.glTranslatef(static_cast<GLfloat>(-((r.left() + r.left() + r.width()) / 2)),
                    static_cast<GLfloat>(-((r.top() + r.top() + r.height()) / 2)), 0.0f);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // OpenGL rejects a width of 0 or less, so such a value leaves the current width in place.
    if (job.lineWidth > 0)
        gl.glLineWidth(static_cast<GLfloat>(job.lineWidth));
}

// A false result comes before the swap, so the caller can draw again with larger steps into the
// same back buffer. The steps must be at least 1 and the data rectangle must lie inside the plane.
bool CPseudo3dProgressiveRenderer::RenderPass(Pass& pass, std::int32_t columnStep,
                                              std::int32_t rowStep) {
    const CGlLibrary& gl = GetLibrary();
    const Job& job = *pass.job;
    StartTimingSample(1);
    SetUpScene(pass);
    StopTimingSample(1);
    const VertexCalls calls(gl);
    if (!calls.Bound())
        return true;
    StartTimingSample(2);
    // The distance from first to last is a multiple of the step, so the loops below land exactly
    // on the last column and row and the walls meet the surface there.
    const ReliefGridLine columns = ReliefGridOf(job.data.left(), pass.w, columnStep);
    const ReliefGridLine rows = ReliefGridOf(job.data.top(), pass.h, rowStep);
    const std::int32_t J = columns.first, M = columns.last;
    const auto fJ = static_cast<float>(J), fM = static_cast<float>(M);
    // The buffer that holds the mesh of row o; the other one receives the next row.
    int current = 0;
    const auto surface = [&](int buffer, std::int32_t x) {
        // The normal goes first, because a vertex takes the normal that is current when it is
        // issued.
        calls.normalv(&pass.normals[buffer][std::size_t(x) * 3]);
        calls.vertexv(&pass.vertices[buffer][std::size_t(x) * 3]);
    };

    // The front wall.
    std::int32_t o = rows.first;
    BuildRowMesh(job, pass.zs, o, pass.vertices[current], pass.normals[current]);
    calls.begin(GL_TRIANGLE_STRIP);
    // Surface point, then base point: this order winds the wall to face -y. The surface point
    // keeps its own normal, so the shading blends down to the wall's normal at the base.
    for (std::int32_t x = J; x <= M; x += columnStep) {
        surface(current, x);
        calls.normal(0.0f, -1.0f, 0.0f);
        calls.vertex(static_cast<float>(x), static_cast<float>(o), 0.0f);
    }
    calls.end();

    // The bands, each with its piece of the left and the right wall.
    bool aborted = false;
    // Ends with o on the last row. With a single grid row no band is drawn and the two walls stand
    // back to back.
    for (; o + rowStep <= rows.last; o += rowStep) {
        const std::int32_t q = o + rowStep;
        const int next = 1 - current;
        BuildRowMesh(job, pass.zs, q, pass.vertices[next], pass.normals[next]);
        const auto fq = static_cast<float>(q), fo = static_cast<float>(o);
        // One strip runs up the left wall, across the band and down the right wall. The far row
        // goes before the near one throughout, which makes the left wall face -x, the surface face
        // up and the right wall face +x.
        calls.begin(GL_TRIANGLE_STRIP);
        calls.normal(-1.0f, 0.0f, 0.0f);
        calls.vertex(fJ, fq, 0.0f);
        calls.vertex(fJ, fo, 0.0f);
        for (std::int32_t x = J; x <= M; x += columnStep) {
            surface(next, x);
            surface(current, x);
        }
        calls.normal(1.0f, 0.0f, 0.0f);
        calls.vertex(fM, fq, 0.0f);
        calls.vertex(fM, fo, 0.0f);
        calls.end();
        current = next;
        // Asked between strips, never inside a glBegin/glEnd pair. The row noted is the one at
        // which the band just drawn began; the size of the coarse step is worked out from it.
        if (ShouldAbort(pass, o, rows.last)) {
            pass.stoppedAt = o;
            aborted = true;
            break;
        }
    }
    StopTimingSample(2);
    // No swap here: the partial picture stays in the back buffer, and the clear of a following
    // pass wipes it.
    if (aborted) {
        gl.glFinish();
        return false;
    }
    // The back wall, at the last row.
    calls.begin(GL_TRIANGLE_STRIP);
    // The base point goes first here, the reverse of the front wall, so that this wall winds to
    // face +y. The current buffer holds the last row's mesh by now.
    for (std::int32_t x = J; x <= M; x += columnStep) {
        calls.normal(0.0f, 1.0f, 0.0f);
        calls.vertex(static_cast<float>(x), static_cast<float>(o), 0.0f);
        surface(current, x);
    }
    calls.end();
    StartTimingSample(3);
    if (job.showLight)
        DrawLightSymbol(pass);
    DrawAxes(pass);
    StopTimingSample(3);
    gl.glFinish();
    (void)SwapBuffers();
    return true;
}

void CPseudo3dProgressiveRenderer::DrawLightSymbol(const Pass& pass) {
    const CGlLibrary& gl = GetLibrary();
    using V = CRenderProperties;
    const double azimuth = pass.properties.GetValue(V::kLightAzimuth);
    const double elevation = pass.properties.GetValue(V::kLightElongation);
    const double distance = pass.properties.GetValue(V::kLightDistance);
    const double cx = pass.w / 2.0, cy = pass.h / 2.0;
    const double radius = 1.6 * pass.c0;
    const auto point = [&](double a, double e, double length) {
        gl.glVertex3f(static_cast<GLfloat>(cx + length * std::cos(a) * std::cos(e)),
                      static_cast<GLfloat>(cy + length * std::sin(a) * std::cos(e)),
                      static_cast<GLfloat>(length * std::sin(e)));
    };
    // With lighting on, the colours set by glColor3f would have no effect.
    gl.glDisable(GL_LIGHTING);
    gl.glColor3f(0.0f, 0.0f, 0.0f);
    gl.glBegin(GL_LINES);
    // The circle in 72 segments, the radius towards the light, the arc up to its elevation.
    constexpr int kCircleSegments = 72;
    for (int i = 0; i < kCircleSegments; ++i) {
        point(i * 5.0 * kRadians, 0.0, radius);
        point((i + 1) * 5.0 * kRadians, 0.0, radius);
    }
    // GL_LINES takes points in pairs, so each segment below issues both of its ends, even where
    // they repeat the point before.
    point(azimuth, 0.0, 0.0);
    point(azimuth, 0.0, radius);
    // The step takes the sign of the elevation, and the final piece is cut to end on it: 12
    // degrees gives 0 to 5, 5 to 10 and 10 to 12. Elevation 0 draws no arc.
    const double arcStep = 5.0 * kRadians * (elevation < 0 ? -1.0 : 1.0);
    for (double e = 0.0; std::fabs(e) < std::fabs(elevation);) {
        const double next = std::fabs(e + arcStep) < std::fabs(elevation) ? e + arcStep : elevation;
        point(azimuth, e, radius);
        point(azimuth, next, radius);
        e = next;
    }
    // Since 0.625 x 1.6 = 1, this is the distance times c0, and it equals the circle's radius at
    // distance 1.6. A nearer light still gets a line out to the circle; a further one gets a line
    // out to its sphere.
    const double reach = 0.625 * distance * radius;
    point(azimuth, elevation, 0.0);
    point(azimuth, elevation, distance > 1.6 ? reach : radius);
    gl.glEnd();

    // The light itself: a sphere of 18 bands of 10 degrees, 37 points each.
    const double sx = cx + reach * std::cos(azimuth) * std::cos(elevation);
    const double sy = cy + reach * std::sin(azimuth) * std::cos(elevation);
    const double sz = reach * std::sin(elevation);
    const double r = 0.15 * pass.c0;
    gl.glColor3f(0.8f, 0.8f, 0.0f);
    // The bands run from pole to pole, and point 37 at 360 degrees repeats the first one to close
    // the ring.
    constexpr int kBands = 18, kPoints = 37;
    for (int band = 0; band < kBands; ++band) {
        const double lat0 = (band * 10.0 - 90.0) * kRadians;
        const double lat1 = lat0 + 10.0 * kRadians;
        gl.glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < kPoints; ++i) {
            const double lon = i * 10.0 * kRadians;
            // The upper edge goes first, which winds the quads to face outwards; the other order
            // would have them culled.
            for (const double lat : {lat1, lat0})
                gl.glVertex3f(static_cast<GLfloat>(sx + r * std::cos(lat) * std::cos(lon)),
                              static_cast<GLfloat>(sy + r * std::cos(lat) * std::sin(lon)),
                              static_cast<GLfloat>(sz + r * std::sin(lat)));
        }
        gl.glEnd();
    }
}

void CPseudo3dProgressiveRenderer::DrawAxes(const Pass& pass) {
    const CGlLibrary& gl = GetLibrary();
    const Job& job = *pass.job;
    gl.glDisable(GL_LIGHTING);
    gl.glColor3f(0.0f, 0.0f, 0.0f);
    // Shared by the three axes in turn, so the labels of a later axis give way to those already
    // placed.
    QRegion labels;
    // Brings the rotation into 0 up to but not including 360: -90 becomes 270, 450 becomes 90.
    const double q = std::fmod(std::fmod(job.rotation, 360.0) + 360.0, 360.0);
    const auto s = static_cast<float>(0.05 * std::max(pass.w, pass.h));
    const auto last = [](std::int32_t n) { return static_cast<float>(n - 1); };
    const float xEnd = last(pass.w), yEnd = last(pass.h);
    const auto fraction = [&](int axis, double length) {
        return length > 0 ? job.markers.position[std::size_t(axis)] / length : 0.0;
    };
    // An axis needs two samples, otherwise its start and end would coincide.
    if (CDiagramAxis* x = job.axes[0]; x && pass.w - 1 >= 1) {
        // Picks the edge nearer to the viewer, y = 0 while the turn is within 90 degrees of 0. The
        // ticks point away from the surface.
        const bool front = q < 90.0 || q >= 270.0;
        const float y = front ? 0.0f : yEnd;
        const float start[3] = {0.0f, y, 0.0f}, end[3] = {xEnd, y, 0.0f};
        const float tick[3] = {0.0f, front ? -s : s, 0.0f};
        (void)DrawAxisGl(*x, start, end, tick, fraction(0, xEnd), job.markers.enabled[0] != 0,
                         labels);
    }
    if (CDiagramAxis* y = job.axes[1]; y && pass.h - 1 >= 1) {
        // The nearer edge again: from 180 degrees on it is x = 0, before that the last column.
        const bool left = q >= 180.0;
        const float x = left ? 0.0f : xEnd;
        const float start[3] = {x, 0.0f, 0.0f}, end[3] = {x, yEnd, 0.0f};
        const float tick[3] = {left ? -s : s, 0.0f, 0.0f};
        (void)DrawAxisGl(*y, start, end, tick, fraction(1, yEnd), job.markers.enabled[1] != 0,
                         labels);
    }
    if (CDiagramAxis* z = job.axes[2]) {
        // The corner for each eighth of a turn.
        const std::array<std::array<float, 2>, 8> corners{{{0.0f, 0.0f},
                                                           {xEnd, yEnd},
                                                           {xEnd, 0.0f},
                                                           {0.0f, yEnd},
                                                           {xEnd, yEnd},
                                                           {0.0f, 0.0f},
                                                           {0.0f, yEnd},
                                                           {xEnd, 0.0f}}};
        // The table picks the outermost corner on the left or the right of the screen, so the axis
        // stands clear of the surface. At 60 degrees the index is 1, the corner (xEnd, yEnd) on
        // the right.
        const auto& c = corners[std::min<std::size_t>(std::size_t(q / 45.0), 7)];
        const float start[3] = {c[0], c[1], 0.0f};
        // Uses the surface's own height scale, so a level on the axis is at the height of a sample
        // with that value.
        const float end[3] = {c[0], c[1], static_cast<float>(256.0 * pass.zs)};
        // Makes the tick horizontal on the screen and outward from the corner: -1 points left in
        // the first half of a quarter turn, +1 right in the second. At 0 degrees the tick is (-s,
        // 0), at 60 degrees (0.5s, 0.87s).
        const double sign = std::fmod(q, 90.0) < 45.0 ? -1.0 : 1.0;
        const float tick[3] = {static_cast<float>(sign * s * std::cos(q * kRadians)),
                               static_cast<float>(sign * s * std::sin(q * kRadians)), 0.0f};
        (void)DrawAxisGl(*z, start, end, tick, fraction(2, 256.0), job.markers.enabled[2] != 0,
                         labels);
    }
}

} // namespace ostra
