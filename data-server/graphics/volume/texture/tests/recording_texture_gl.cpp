// A stand-in for the OpenGL and GLU libraries (one file serves as both) for the texture volume
// renderer's tests: every entry point the binding binds, exported by name, and the paletted
// texture extension's glColorTableEXT. The calls the renderer's drawing, texture and state code
// makes are kept with their arguments (recorded_gl_call.h); glGenTextures hands out fresh names,
// glGetString the extension list the test set, glGetIntegerv the texture size limit the test set
// (or leaves the value alone), glGetError an error once after the upload the test named.
#include <data-server/graphics/surface/tests/recorded_gl_call.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Not the system's GL header: its prototypes would clash with the generated entries below.
using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLdouble = double;
using GLubyte = unsigned char;
using GLvoid = void;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_MAX_TEXTURE_SIZE = 0x0D33;
constexpr GLenum GL_OUT_OF_MEMORY = 0x0505;

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ostra::testing::RecordedGlCall;

std::vector<RecordedGlCall> g_calls;
std::string g_extensions;
GLint g_maxTextureSize = 2048; // 0: the query leaves its value alone
GLuint g_nextName = 1;
int g_uploads = 0;
int g_failingUpload = 0; // 1-based; 0 none
bool g_errorPending = false;
bool g_recording = true;

void record(const char* name, std::initializer_list<double> args) {
    if (!g_recording)
        return;
    RecordedGlCall call{};
    std::strncpy(call.name, name, sizeof call.name - 1);
    for (const double a : args)
        if (call.count < 16)
            call.args[call.count++] = a;
    g_calls.push_back(call);
}

} // namespace

FAKE_EXPORT const RecordedGlCall* recordedGlCalls(int* count) {
    *count = static_cast<int>(g_calls.size());
    return g_calls.data();
}
FAKE_EXPORT void recordedGlReset() {
    g_calls.clear();
}
FAKE_EXPORT void textureGlSetExtensions(const char* list) {
    g_extensions = list;
}
FAKE_EXPORT void textureGlSetMaxTextureSize(int size) {
    g_maxTextureSize = size;
}
// The upload, counted from now on from 1, after which glGetError reports an error (0: none).
FAKE_EXPORT void textureGlFailUpload(int upload) {
    g_uploads = 0;
    g_failingUpload = upload;
    g_errorPending = false;
}
FAKE_EXPORT void recordedGlSetRecording(int on) {
    g_recording = on != 0;
}

// The recorded entries take other names in the generated list.
#define glBegin generated_glBegin
#define glEnd generated_glEnd
#define glVertex3f generated_glVertex3f
#define glTexCoord2f generated_glTexCoord2f
#define glColor3f generated_glColor3f
#define glEnable generated_glEnable
#define glDisable generated_glDisable
#define glBlendFunc generated_glBlendFunc
#define glBindTexture generated_glBindTexture
#define glGenTextures generated_glGenTextures
#define glDeleteTextures generated_glDeleteTextures
#define glTexImage2D generated_glTexImage2D
#define glGetString generated_glGetString
#define glGetIntegerv generated_glGetIntegerv
#define glGetError generated_glGetError
#define glFinish generated_glFinish
#define glClearColor generated_glClearColor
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
#undef glVertex3f
#undef glTexCoord2f
#undef glColor3f
#undef glEnable
#undef glDisable
#undef glBlendFunc
#undef glBindTexture
#undef glGenTextures
#undef glDeleteTextures
#undef glTexImage2D
#undef glGetString
#undef glGetIntegerv
#undef glGetError
#undef glFinish
#undef glClearColor

FAKE_EXPORT void glBegin(GLenum mode) {
    record("glBegin", {double(mode)});
}
FAKE_EXPORT void glEnd() {
    record("glEnd", {});
}
FAKE_EXPORT void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    record("glVertex3f", {x, y, z});
}
FAKE_EXPORT void glTexCoord2f(GLfloat s, GLfloat t) {
    record("glTexCoord2f", {s, t});
}
FAKE_EXPORT void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    record("glColor3f", {r, g, b});
}
FAKE_EXPORT void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    record("glClearColor", {r, g, b, a});
}
FAKE_EXPORT void glEnable(GLenum cap) {
    record("glEnable", {double(cap)});
}
FAKE_EXPORT void glDisable(GLenum cap) {
    record("glDisable", {double(cap)});
}
FAKE_EXPORT void glBlendFunc(GLenum source, GLenum destination) {
    record("glBlendFunc", {double(source), double(destination)});
}
FAKE_EXPORT void glBindTexture(GLenum target, GLuint name) {
    record("glBindTexture", {double(target), double(name)});
}
FAKE_EXPORT void glGenTextures(GLsizei n, GLuint* names) {
    record("glGenTextures", {double(n)});
    for (GLsizei i = 0; i < n; ++i)
        names[i] = g_nextName++;
}
FAKE_EXPORT void glDeleteTextures(GLsizei n, const GLuint* names) {
    record("glDeleteTextures", {double(n), n > 0 ? double(names[0]) : 0.0});
}
FAKE_EXPORT void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width,
                              GLsizei height, GLint border, GLenum format, GLenum type,
                              const GLvoid* pixels) {
    record("glTexImage2D",
           {double(target), double(level), double(internal), double(width), double(height),
            double(border), double(format), double(type),
            pixels != nullptr ? double(static_cast<const GLubyte*>(pixels)[0]) : -1.0,
            pixels != nullptr ? double(static_cast<const GLubyte*>(pixels)[3]) : -1.0});
    if (++g_uploads == g_failingUpload)
        g_errorPending = true;
}
FAKE_EXPORT void glColorTableEXT(GLenum target, GLenum internal, GLsizei width, GLenum format,
                                 GLenum type, const GLvoid*) {
    record("glColorTableEXT",
           {double(target), double(internal), double(width), double(format), double(type)});
}
FAKE_EXPORT const GLubyte* glGetString(GLenum name) {
    static const char vendor[] = "Fake";
    return reinterpret_cast<const GLubyte*>(name == GL_EXTENSIONS ? g_extensions.c_str() : vendor);
}
FAKE_EXPORT void glGetIntegerv(GLenum pname, GLint* value) {
    if (pname == GL_MAX_TEXTURE_SIZE && g_maxTextureSize != 0)
        *value = g_maxTextureSize;
}
FAKE_EXPORT GLenum glGetError() {
    if (!g_errorPending)
        return 0;
    g_errorPending = false;
    return GL_OUT_OF_MEMORY;
}
FAKE_EXPORT void glFinish() {
    record("glFinish", {});
}
