// A stand-in for the OpenGL and GLU libraries (one file serves as both) for the surface drawers'
// tests: every entry point the binding binds, exported by name; those the drawers call record
// their calls with their arguments (recorded_gl_call.h), glGenLists and glGetDoublev answer what
// the test set.
#include <data-server/graphics/surface/tests/recorded_gl_call.h>

#include <cstring>
#include <initializer_list>
#include <vector>

// Not the system's GL header: its prototypes would clash with the generated entries below.
using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;
using GLclampd = double;
// Spelled out because the system header is not included; the values must equal the standard ones,
// since callers pass those.
constexpr GLenum GL_MODELVIEW_MATRIX = 0x0BA6;
constexpr GLenum GL_PROJECTION_MATRIX = 0x0BA7;
constexpr GLenum GL_SHININESS = 0x1601;

// C linkage keeps the names unmangled, so a lookup by plain name finds them; default visibility
// exports them even when the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ostra::testing::RecordedGlCall;

// Grows with every recorded call until recordedGlReset.
std::vector<RecordedGlCall> g_calls;
GLuint g_firstList = 1;
// Both matrices start as the identity and change only through recordedGlSetMatrix; glLoadMatrixd,
// glLoadIdentity and gluPerspective are recorded without touching them.
double g_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
double g_modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
double (*g_probe)() = nullptr;

// Appends one call: first args, then the values of more, cut off without notice once 16 are kept.
void record(const char* name, std::initializer_list<double> args, const double* more = nullptr,
            int moreCount = 0) {
    // Zeroed, so count starts at 0 and the name stays terminated: strncpy writes at most 23 of its
    // 24 bytes.
    RecordedGlCall call{};
    std::strncpy(call.name, name, sizeof call.name - 1);
    for (const double a : args)
        if (call.count < 16)
            call.args[call.count++] = a;
    for (int i = 0; i < moreCount && call.count < 16; ++i)
        call.args[call.count++] = more[i];
    // Read before the call is appended, so the progress is that at the moment the call came in.
    call.progress = g_probe != nullptr ? g_probe() : 0.0;
    g_calls.push_back(call);
}

// Widens an array of floats, ints or doubles for record. n may be at most 16, the size of the
// local copy.
template <class T>
void recordArray(const char* name, std::initializer_list<double> args, const T* values, int n) {
    double copied[16];
    for (int i = 0; i < n; ++i)
        copied[i] = static_cast<double>(values[i]);
    record(name, args, copied, n);
}

// Light and material parameters: four values, one for the exponent.
int valuesOf(GLenum pname) {
    // The exponent is passed as a pointer to a single float, so reading four there would run past
    // the caller's value.
    return pname == GL_SHININESS ? 1 : 4;
}

} // namespace

FAKE_EXPORT const RecordedGlCall* recordedGlCalls(int* count) {
    *count = static_cast<int>(g_calls.size());
    // Valid until the next recorded call or reset, either of which may invalidate the vector's
    // storage.
    return g_calls.data();
}
FAKE_EXPORT void recordedGlReset() {
    g_calls.clear();
}
FAKE_EXPORT void recordedGlSetLists(unsigned first) {
    g_firstList = first;
}
FAKE_EXPORT void recordedGlSetMatrix(unsigned which, const double* columns) {
    // Any value other than GL_PROJECTION_MATRIX sets the model-view matrix. The 16 doubles are
    // copied, so the caller's array need not outlive the call.
    std::memcpy(which == GL_PROJECTION_MATRIX ? g_projection : g_modelView, columns,
                sizeof(double) * 16);
}
FAKE_EXPORT void recordedGlSetProbe(double (*probe)()) {
    g_probe = probe;
}

// The recorded entries take other names in the generated list.
#define glBegin generated_glBegin
// An entry recorded below needs its rename here and its #undef after the list. Without the rename
// the empty stub would clash with the recording definition; without the #undef that definition
// would be renamed too and clash with the stub.
#define glEnd generated_glEnd
#define glNormal3f generated_glNormal3f
#define glVertex3f generated_glVertex3f
#define glColor3f generated_glColor3f
#define glEnable generated_glEnable
#define glDisable generated_glDisable
#define glPushAttrib generated_glPushAttrib
#define glPopAttrib generated_glPopAttrib
#define glGetDoublev generated_glGetDoublev
#define glMatrixMode generated_glMatrixMode
#define glLoadIdentity generated_glLoadIdentity
#define glLoadMatrixd generated_glLoadMatrixd
#define glViewport generated_glViewport
#define glClearDepth generated_glClearDepth
#define glClearColor generated_glClearColor
#define glClear generated_glClear
#define glDepthFunc generated_glDepthFunc
#define glShadeModel generated_glShadeModel
#define glLightfv generated_glLightfv
#define glLightModeliv generated_glLightModeliv
#define glLightModelfv generated_glLightModelfv
#define glMaterialfv generated_glMaterialfv
#define glPolygonMode generated_glPolygonMode
#define glFinish generated_glFinish
#define glGenLists generated_glGenLists
#define glNewList generated_glNewList
#define glEndList generated_glEndList
#define glCallList generated_glCallList
#define glDeleteLists generated_glDeleteLists
#define gluPerspective generated_gluPerspective
// The argument is macro-expanded before it is substituted, so GL_ENTRY(glBegin) defines
// generated_glBegin, while a name without a rename is exported as it stands, with an empty body.
#define GL_ENTRY(name)                                                                             \
    FAKE_EXPORT void name() {}
#define GLU_ENTRY(name)                                                                            \
    FAKE_EXPORT void name() {}
#define GLU_OPTIONAL_ENTRY(name)                                                                   \
    FAKE_EXPORT void name() {}
#include <data-server/graphics/device/gl_entry_points.def>
#undef GL_ENTRY
#undef GLU_ENTRY
#undef GLU_OPTIONAL_ENTRY
#undef glBegin
#undef glEnd
#undef glNormal3f
#undef glVertex3f
#undef glColor3f
#undef glEnable
#undef glDisable
#undef glPushAttrib
#undef glPopAttrib
#undef glGetDoublev
#undef glMatrixMode
#undef glLoadIdentity
#undef glLoadMatrixd
#undef glViewport
#undef glClearDepth
#undef glClearColor
#undef glClear
#undef glDepthFunc
#undef glShadeModel
#undef glLightfv
#undef glLightModeliv
#undef glLightModelfv
#undef glMaterialfv
#undef glPolygonMode
#undef glFinish
#undef glGenLists
#undef glNewList
#undef glEndList
#undef glCallList
#undef glDeleteLists
#undef gluPerspective

FAKE_EXPORT void glBegin(GLenum mode) {
    // The cast is needed because an integer variable in a braced list of doubles is a narrowing
    // conversion; a double holds every 32-bit value exactly.
    record("glBegin", {double(mode)});
}
FAKE_EXPORT void glEnd() {
    record("glEnd", {});
}
FAKE_EXPORT void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    // Floats widen exactly, so 0.1f is kept as the double nearest to it in float, not as 0.1;
    // expected values should start as floats as well.
    record("glNormal3f", {x, y, z});
}
FAKE_EXPORT void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record("glVertex3f", {x, y, z});
}
FAKE_EXPORT void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    record("glColor3f", {r, g, b});
}
FAKE_EXPORT void glEnable(GLenum cap) {
    record("glEnable", {double(cap)});
}
FAKE_EXPORT void glDisable(GLenum cap) {
    record("glDisable", {double(cap)});
}
FAKE_EXPORT void glPushAttrib(GLbitfield mask) {
    record("glPushAttrib", {double(mask)});
}
FAKE_EXPORT void glPopAttrib() {
    record("glPopAttrib", {});
}
FAKE_EXPORT void glGetDoublev(GLenum pname, GLdouble* params) {
    // The query itself is recorded too. For a name other than the two matrices, params is left
    // unwritten.
    record("glGetDoublev", {double(pname)});
    if (pname == GL_PROJECTION_MATRIX || pname == GL_MODELVIEW_MATRIX)
        std::memcpy(params, pname == GL_PROJECTION_MATRIX ? g_projection : g_modelView,
                    sizeof(double) * 16);
}
FAKE_EXPORT void glMatrixMode(GLenum mode) {
    record("glMatrixMode", {double(mode)});
}
FAKE_EXPORT void glLoadIdentity() {
    record("glLoadIdentity", {});
}
FAKE_EXPORT void glLoadMatrixd(const GLdouble* m) {
    // Sixteen values fill the record's argument array completely, leaving no room for a leading
    // argument.
    recordArray("glLoadMatrixd", {}, m, 16);
}
FAKE_EXPORT void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    record("glViewport", {double(x), double(y), double(w), double(h)});
}
FAKE_EXPORT void glClearDepth(GLclampd depth) {
    record("glClearDepth", {depth});
}
FAKE_EXPORT void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    record("glClearColor", {r, g, b, a});
}
FAKE_EXPORT void glClear(GLbitfield mask) {
    record("glClear", {double(mask)});
}
FAKE_EXPORT void glDepthFunc(GLenum func) {
    record("glDepthFunc", {double(func)});
}
FAKE_EXPORT void glShadeModel(GLenum mode) {
    record("glShadeModel", {double(mode)});
}
FAKE_EXPORT void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    // Reads four floats whatever pname is, giving six arguments: light, pname, then the values at
    // 2 to 5.
    recordArray("glLightfv", {double(light), double(pname)}, params, 4);
}
FAKE_EXPORT void glLightModeliv(GLenum pname, const GLint* params) {
    // Reads one int, so the record has two arguments.
    recordArray("glLightModeliv", {double(pname)}, params, 1);
}
FAKE_EXPORT void glLightModelfv(GLenum pname, const GLfloat* params) {
    // params must point to four floats; they follow pname as arguments 1 to 4.
    recordArray("glLightModelfv", {double(pname)}, params, 4);
}
FAKE_EXPORT void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
    // Six arguments for a colour, three for GL_SHININESS.
    recordArray("glMaterialfv", {double(face), double(pname)}, params, valuesOf(pname));
}
FAKE_EXPORT void glPolygonMode(GLenum face, GLenum mode) {
    record("glPolygonMode", {double(face), double(mode)});
}
FAKE_EXPORT void glFinish() {
    record("glFinish", {});
}
FAKE_EXPORT GLuint glGenLists(GLsizei range) {
    record("glGenLists", {double(range)});
    // The same number on each call, whatever the range: after recordedGlSetLists(5), two calls
    // both return 5. Setting 0 plays OpenGL's failure to allocate lists.
    return g_firstList;
}
FAKE_EXPORT void glNewList(GLuint list, GLenum mode) {
    // Opens no list: calls up to glEndList are recorded as they arrive, like those outside one.
    record("glNewList", {double(list), double(mode)});
}
FAKE_EXPORT void glEndList() {
    record("glEndList", {});
}
FAKE_EXPORT void glCallList(GLuint list) {
    // Replays nothing, so the record shows this single call and not the contents of the list.
    record("glCallList", {double(list)});
}
FAKE_EXPORT void glDeleteLists(GLuint list, GLsizei range) {
    // No list is tracked, so a deletion changes nothing that glGenLists answers later.
    record("glDeleteLists", {double(list), double(range)});
}
FAKE_EXPORT void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    // Keeps the four parameters as given; no matrix is computed from them.
    record("gluPerspective", {fovy, aspect, zNear, zFar});
}
