// A recording stand-in for the OpenGL and GLU libraries (one file serves as both), for the
// relief's tests: every entry point the binding binds, exported by name; the ones the relief
// calls record their arguments, and the matrix, viewport, colour and line-width state is kept
// as OpenGL keeps it so that the renderer's reads of it answer. Any thread may call.
#include <data-server/graphics/relief/tests/fake_relief_gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

// Not the system's GL header: its prototypes would clash with the generated entries below.
using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLint = int;
using GLsizei = int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;
using GLclampd = double;
using GLubyte = unsigned char;
// OpenGL's own enumerant values, repeated because the system header is not included; they must
// equal those the renderer is compiled with, or its reads of the state go unanswered.
constexpr GLenum kModelView = 0x1700;
constexpr GLenum kProjection = 0x1701;
constexpr GLenum kModelViewMatrix = 0x0BA6;
constexpr GLenum kProjectionMatrix = 0x0BA7;
constexpr GLenum kViewport = 0x0BA2;
constexpr GLenum kCurrentColor = 0x0B00;
constexpr GLenum kLineWidth = 0x0B21;

// C linkage keeps the plain name that a lookup by name asks for, and default visibility keeps the
// symbol exported even where the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ostra::testing::FakeGlCall;
using Matrix = std::array<double, 16>;

Matrix Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

// a x b, both column-major.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    // Starts at zero because the loops add into it. Element c * 4 + row is column c, so a point
    // multiplied by the result goes through b first and then through a.
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

// The one state of the library, shared by the calling threads; the functions below touch it with
// `lock` held. The mutex is not recursive, so code that holds it must use the Record that takes
// the State.
struct State {
    std::mutex lock;
    std::vector<FakeGlCall> calls;
    // Numbers are given in the order of a thread's first recorded call and are not taken back by a
    // reset, so a thread keeps its number between tests of one process.
    std::map<std::thread::id, int> threads;
    GLenum mode = kModelView;
    Matrix modelView = Identity();
    Matrix projection = Identity();
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat colour[4] = {1, 1, 1, 1};
    GLfloat lineWidth = 1;

    // Any mode other than projection falls to the model-view matrix.
    Matrix& Current() { return mode == kProjection ? projection : modelView; }
};

// Built on the first call, whichever thread makes it; the language makes that construction happen
// once.
State& TheState() {
    static State state;
    return state;
}

// Called with the lock held.
void Record(State& s, const char* name, std::initializer_list<double> values) {
    FakeGlCall call;
    // Cuts a name at 23 characters plus the terminator, the size of the field that FakeGlCall::Is
    // compares.
    std::snprintf(call.name, sizeof call.name, "%s", name);
    // Numbers beyond the sixteenth are dropped, so `count` stays within the array.
    for (const double v : values)
        if (call.count < 16)
            call.values[call.count++] = v;
    const auto id = std::this_thread::get_id();
    // The size is read before the insertion: the first thread gets 0 + 1 = 1, the second 1 + 1 =
    // 2.
    auto found = s.threads.find(id);
    if (found == s.threads.end())
        found = s.threads.emplace(id, int(s.threads.size()) + 1).first;
    call.thread = found->second;
    s.calls.push_back(call);
}

// For entries that change no state. It takes the lock itself, so it must not be called by code
// already holding it.
void Record(const char* name, std::initializer_list<double> values) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, name, values);
}

// Recording and multiplying happen under one lock, so another thread's matrix call cannot come
// between them. The new matrix goes on the right, as in OpenGL: the transformation given last is
// applied to a vertex first.
void MultiplyCurrent(const char* name, const Matrix& m, std::initializer_list<double> values) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, name, values);
    s.Current() = Multiply(s.Current(), m);
}

} // namespace

FAKE_EXPORT void fakeReliefGlReset() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    s.calls.clear();
    s.mode = kModelView;
    s.modelView = s.projection = Identity();
    std::fill(std::begin(s.viewport), std::end(s.viewport), 0);
    s.lineWidth = 1;
}

// Keeps the matrices, the viewport and the other state, so a test can set up a view, forget those
// calls and look at what follows under the same view.
FAKE_EXPORT void fakeReliefGlClear() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    s.calls.clear();
}

// Copies at most `max` calls, the oldest first, but returns how many there are: with 10 recorded
// and max 4 it writes 4 and returns 10. A caller compares the two to learn whether its array was
// large enough.
FAKE_EXPORT std::size_t fakeReliefGlCopy(FakeGlCall* out, std::size_t max) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    std::copy_n(s.calls.begin(), std::min(max, s.calls.size()), out);
    return s.calls.size();
}

// The entries written out below take other names in the generated list.
#define glBegin fake_generated_glBegin
#define glEnd fake_generated_glEnd
#define glVertex3f fake_generated_glVertex3f
#define glNormal3f fake_generated_glNormal3f
#define glVertex3fv fake_generated_glVertex3fv
#define glNormal3fv fake_generated_glNormal3fv
#define glColor3f fake_generated_glColor3f
#define glColor4f fake_generated_glColor4f
#define glViewport fake_generated_glViewport
#define glClear fake_generated_glClear
#define glClearColor fake_generated_glClearColor
#define glClearDepth fake_generated_glClearDepth
#define glEnable fake_generated_glEnable
#define glDisable fake_generated_glDisable
#define glDepthFunc fake_generated_glDepthFunc
#define glShadeModel fake_generated_glShadeModel
#define glPolygonMode fake_generated_glPolygonMode
#define glLineWidth fake_generated_glLineWidth
#define glLightfv fake_generated_glLightfv
#define glMaterialfv fake_generated_glMaterialfv
#define glMatrixMode fake_generated_glMatrixMode
#define glLoadIdentity fake_generated_glLoadIdentity
#define glTranslatef fake_generated_glTranslatef
#define glRotatef fake_generated_glRotatef
#define glGetDoublev fake_generated_glGetDoublev
#define glGetIntegerv fake_generated_glGetIntegerv
#define glGetFloatv fake_generated_glGetFloatv
#define glGetString fake_generated_glGetString
#define glGetError fake_generated_glGetError
#define glRasterPos3f fake_generated_glRasterPos3f
#define glBitmap fake_generated_glBitmap
#define glPixelStorei fake_generated_glPixelStorei
#define glFinish fake_generated_glFinish
#define gluPerspective fake_generated_gluPerspective
// Each listed name becomes an empty exported function, so a lookup finds entries that are not
// written out below. The defines above work because a macro argument is expanded before it is
// substituted; using # or ## on `name` here would stop that. An entry written by hand needs both
// its define and its undef: without the first it is defined twice, without the second it is
// exported under the fake_generated_ name.
#define GL_ENTRY(name)                                                                             \
    FAKE_EXPORT void name() {}
#define GLU_ENTRY(name)                                                                            \
    FAKE_EXPORT void name() {}
// Optional entries are exported as well, so the binding sees a library that has them.
#define GLU_OPTIONAL_ENTRY(name)                                                                   \
    FAKE_EXPORT void name() {}
#include <data-server/graphics/device/gl_entry_points.def>
#undef GL_ENTRY
#undef GLU_ENTRY
#undef GLU_OPTIONAL_ENTRY
#undef glBegin
#undef glEnd
#undef glVertex3f
#undef glNormal3f
#undef glVertex3fv
#undef glNormal3fv
#undef glColor3f
#undef glColor4f
#undef glViewport
#undef glClear
#undef glClearColor
#undef glClearDepth
#undef glEnable
#undef glDisable
#undef glDepthFunc
#undef glShadeModel
#undef glPolygonMode
#undef glLineWidth
#undef glLightfv
#undef glMaterialfv
#undef glMatrixMode
#undef glLoadIdentity
#undef glTranslatef
#undef glRotatef
#undef glGetDoublev
#undef glGetIntegerv
#undef glGetFloatv
#undef glGetString
#undef glGetError
#undef glRasterPos3f
#undef glBitmap
#undef glPixelStorei
#undef glFinish
#undef gluPerspective

FAKE_EXPORT void glBegin(GLenum mode) {
    // The cast is required: an integer variable to double counts as narrowing inside braces.
    // Floats widen without one.
    Record("glBegin", {double(mode)});
}
FAKE_EXPORT void glEnd() {
    Record("glEnd", {});
}
FAKE_EXPORT void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    // The floats are kept widened, so 0.1f is recorded as the float's value and not as the double
    // 0.1; comparisons need a tolerance or a float constant.
    Record("glVertex3f", {x, y, z});
}
FAKE_EXPORT void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Record("glNormal3f", {x, y, z});
}
// The array forms are recorded as the plain ones: the tests read coordinates.
FAKE_EXPORT void glVertex3fv(const GLfloat* v) {
    Record("glVertex3f", {v[0], v[1], v[2]});
}
FAKE_EXPORT void glNormal3fv(const GLfloat* n) {
    Record("glNormal3f", {n[0], n[1], n[2]});
}
FAKE_EXPORT void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glColor3f", {r, g, b});
    s.colour[0] = r;
    s.colour[1] = g;
    s.colour[2] = b;
    // A colour of three parts has alpha 1 in OpenGL; without this line the alpha of an earlier
    // glColor4f would show in the next read of the current colour.
    s.colour[3] = 1;
}
FAKE_EXPORT void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glColor4f", {r, g, b, a});
    s.colour[0] = r;
    s.colour[1] = g;
    s.colour[2] = b;
    s.colour[3] = a;
}
// The corner may be negative and the size zero; the values are kept as given, and glGetIntegerv
// hands them back in this order.
FAKE_EXPORT void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glViewport", {double(x), double(y), double(w), double(h)});
    s.viewport[0] = x;
    s.viewport[1] = y;
    s.viewport[2] = w;
    s.viewport[3] = h;
}
FAKE_EXPORT void glClear(GLbitfield mask) {
    Record("glClear", {double(mask)});
}
FAKE_EXPORT void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Record("glClearColor", {r, g, b, a});
}
FAKE_EXPORT void glClearDepth(GLclampd depth) {
    Record("glClearDepth", {depth});
}
FAKE_EXPORT void glEnable(GLenum cap) {
    Record("glEnable", {double(cap)});
}
FAKE_EXPORT void glDisable(GLenum cap) {
    Record("glDisable", {double(cap)});
}
FAKE_EXPORT void glDepthFunc(GLenum func) {
    Record("glDepthFunc", {double(func)});
}
FAKE_EXPORT void glShadeModel(GLenum mode) {
    Record("glShadeModel", {double(mode)});
}
FAKE_EXPORT void glPolygonMode(GLenum face, GLenum mode) {
    Record("glPolygonMode", {double(face), double(mode)});
}
FAKE_EXPORT void glLineWidth(GLfloat width) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glLineWidth", {width});
    s.lineWidth = width;
}
FAKE_EXPORT void glLightfv(GLenum light, GLenum name, const GLfloat* v) {
    // Reads four floats whatever `name` is, so the caller's array must hold four, as a light's
    // colours and position do.
    Record("glLightfv", {double(light), double(name), v[0], v[1], v[2], v[3]});
}
FAKE_EXPORT void glMaterialfv(GLenum face, GLenum name, const GLfloat* v) {
    // GL_SHININESS (0x1601) has one value.
    if (name == 0x1601)
        Record("glMaterialfv", {double(face), double(name), v[0]});
    else
        Record("glMaterialfv", {double(face), double(name), v[0], v[1], v[2], v[3]});
}
FAKE_EXPORT void glMatrixMode(GLenum mode) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glMatrixMode", {double(mode)});
    // Kept without a check; State::Current decides which matrix the mode selects.
    s.mode = mode;
}
FAKE_EXPORT void glLoadIdentity() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glLoadIdentity", {});
    // Replaces the matrix of the current mode alone; the other one stays.
    s.Current() = Identity();
}
FAKE_EXPORT void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Matrix m = Identity();
    // Column-major: elements 12 to 14 are the fourth column, which moves the origin to (x, y, z).
    m[12] = x;
    m[13] = y;
    m[14] = z;
    MultiplyCurrent("glTranslatef", m, {x, y, z});
}
FAKE_EXPORT void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    // OpenGL normalises the axis, so (0, 0, 2) turns like (0, 0, 1). The axis must not be the zero
    // vector, as its length is the divisor.
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    const double ux = x / length, uy = y / length, uz = z / length;
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    Matrix m = Identity();
    // Rotation by an angle in degrees about a unit axis, one column after another. For 90 degrees
    // about z, c = 0 and s = 1 give m[1] = 1 and m[4] = -1: the x axis turns onto y,
    // counter-clockwise seen from +z.
    m[0] = t * ux * ux + c;
    m[1] = t * ux * uy + s * uz;
    m[2] = t * ux * uz - s * uy;
    m[4] = t * ux * uy - s * uz;
    m[5] = t * uy * uy + c;
    m[6] = t * uy * uz + s * ux;
    m[8] = t * ux * uz + s * uy;
    m[9] = t * uy * uz - s * ux;
    m[10] = t * uz * uz + c;
    MultiplyCurrent("glRotatef", m, {angle, x, y, z});
}
FAKE_EXPORT void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    // The cotangent of half the vertical angle; 360 both halves the angle and turns degrees into
    // radians. At 90 degrees f is 1.
    const double f = 1.0 / std::tan(fovy * std::numbers::pi / 360.0);
    Matrix m{};
    m[0] = f / aspect;
    m[5] = f;
    // Maps the near plane to depth -1 and the far plane to +1 after the division by w, which m[11]
    // sets to -z. With zNear 1 and zFar 3, m[10] = -2 and m[14] = -3: z = -1 gives -1 / 1 = -1,
    // and z = -3 gives 3 / 3 = 1.
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1;
    m[14] = 2 * zFar * zNear / (zNear - zFar);
    MultiplyCurrent("gluPerspective", m, {fovy, aspect, zNear, zFar});
}
FAKE_EXPORT void glGetDoublev(GLenum name, GLdouble* out) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glGetDoublev", {double(name)});
    // The model-view reference is a mere default here: for a name that is neither matrix nothing
    // is copied and `out` keeps its contents.
    const Matrix& m = name == kProjectionMatrix ? s.projection : s.modelView;
    if (name == kProjectionMatrix || name == kModelViewMatrix)
        std::copy(m.begin(), m.end(), out);
}
// The viewport writes four integers, any other name a single 0. The read itself is recorded too,
// so it counts among the calls a test sees.
FAKE_EXPORT void glGetIntegerv(GLenum name, GLint* out) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glGetIntegerv", {double(name)});
    if (name == kViewport)
        std::copy(std::begin(s.viewport), std::end(s.viewport), out);
    else
        *out = 0;
}
FAKE_EXPORT void glGetFloatv(GLenum name, GLfloat* out) {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    Record(s, "glGetFloatv", {double(name)});
    // Four floats for the colour, one for the line width; other names leave `out` as it was.
    if (name == kCurrentColor)
        std::copy(std::begin(s.colour), std::end(s.colour), out);
    else if (name == kLineWidth)
        *out = s.lineWidth;
}
FAKE_EXPORT const GLubyte* glGetString(GLenum) {
    // Static, so the pointer stays valid after the return as OpenGL's own strings do. The call is
    // not recorded.
    static const char text[] = "Fake";
    return reinterpret_cast<const GLubyte*>(text);
}
FAKE_EXPORT GLenum glGetError() {
    // 0 is GL_NO_ERROR, so a loop that reads errors until none is left ends at once. Not recorded
    // either.
    return 0;
}
FAKE_EXPORT void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) {
    Record("glRasterPos3f", {x, y, z});
}
// Keeps the size and the origin within the bitmap, from which a test can tell where the text lies
// around its raster position. The move and the bits are not kept.
FAKE_EXPORT void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat,
                          GLfloat, const GLubyte*) {
    Record("glBitmap", {double(width), double(height), xorig, yorig});
}
FAKE_EXPORT void glPixelStorei(GLenum name, GLint value) {
    Record("glPixelStorei", {double(name), double(value)});
}
FAKE_EXPORT void glFinish() {
    Record("glFinish", {});
}
