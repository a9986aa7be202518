// A stand-in for the OpenGL and GLU libraries (one file serves as both), for the binding's
// tests: every entry point the binding binds, exported by name. The few the tests call record
// their calls and answer; glGetString gives the extension list the test set. Built in variants
// without glPrioritizeTextures (FAKE_GL_WITHOUT_PRIORITIZE) and without the GLU 1.2 tessellator
// (FAKE_GLU_WITHOUT_TESSELLATOR).
#include <string>

// Not the system's GL header: its prototypes would clash with the generated entries below.
using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLint = int;
using GLclampf = float;
using GLdouble = double;
using GLubyte = unsigned char;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_INVALID_ENUM = 0x0500;

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string g_calls;
std::string g_extensions = "GL_EXT_bgra";

void record(const char* name) {
    g_calls += name;
    g_calls += ' ';
}
} // namespace

// The recorded calls, the extension list, and a fresh start.
FAKE_EXPORT const char* fakeGlCalls() {
    return g_calls.c_str();
}
FAKE_EXPORT void fakeGlSetExtensions(const char* list) {
    g_extensions = list;
}
FAKE_EXPORT void fakeGlReset() {
    g_calls.clear();
}

// The entries written out below, and the left-out ones, take other names in the generated list.
#define glClear fake_generated_glClear
#define glClearColor fake_generated_glClearColor
#define glGetString fake_generated_glGetString
#define glGetError fake_generated_glGetError
#define glGetIntegerv fake_generated_glGetIntegerv
#define gluPerspective fake_generated_gluPerspective
#ifdef FAKE_GL_WITHOUT_PRIORITIZE
#define glPrioritizeTextures fake_left_out_glPrioritizeTextures
#endif
#ifdef FAKE_GLU_WITHOUT_TESSELLATOR
#define GLU_OPTIONAL_ENTRY(name)                                                                   \
    FAKE_EXPORT void fake_left_out_##name() {}
#else
#define GLU_OPTIONAL_ENTRY(name)                                                                   \
    FAKE_EXPORT void name() {}
#endif
#define GL_ENTRY(name)                                                                             \
    FAKE_EXPORT void name() {}
#define GLU_ENTRY(name)                                                                            \
    FAKE_EXPORT void name() {}
#include <data-server/graphics/device/gl_entry_points.def>
#undef GL_ENTRY
#undef GLU_ENTRY
#undef GLU_OPTIONAL_ENTRY
#undef glClear
#undef glClearColor
#undef glGetString
#undef glGetError
#undef glGetIntegerv
#undef gluPerspective

FAKE_EXPORT void glClear(GLbitfield) {
    record("glClear");
}
FAKE_EXPORT void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {
    record("glClearColor");
}
FAKE_EXPORT const GLubyte* glGetString(GLenum name) {
    record("glGetString");
    static const char vendor[] = "Fake";
    return reinterpret_cast<const GLubyte*>(name == GL_EXTENSIONS ? g_extensions.c_str() : vendor);
}
FAKE_EXPORT GLenum glGetError() {
    record("glGetError");
    return GL_INVALID_ENUM;
}
FAKE_EXPORT void glGetIntegerv(GLenum, GLint* value) {
    record("glGetIntegerv");
    *value = 7;
}
FAKE_EXPORT void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {
    record("gluPerspective");
}
