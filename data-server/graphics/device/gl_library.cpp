// CGlLibrary: loading the OpenGL and GLU libraries, binding the table, and the call wrappers.
#include <data-server/graphics/device/gl_library.h>

#include <data-server/core/profile.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/screens.h>
#include <platform/gl/wgl.h>

#include <cstring>
#include <string_view>

namespace ostra {

namespace {

// The order of names in the .def file decides each name's slot. Load fills m_entries.gl from this
// array, and the wrappers index it with the matching GlEntryPoints::k_ enumerators, so the two
// orders have to agree.
constexpr const char* kGlNames[] = {
#define GL_ENTRY(name) #name,
#include <data-server/graphics/device/gl_entry_points.def>
#undef GL_ENTRY
};
constexpr const char* kGluNames[] = {
#define GLU_ENTRY(name) #name,
#include <data-server/graphics/device/gl_entry_points.def>
#undef GLU_ENTRY
};
// These names may be absent without failing Load. They are kept apart from kGluNames so the
// all-or-nothing resolve never sees them.
constexpr const char* kGluOptionalNames[] = {
#define GLU_OPTIONAL_ENTRY(name) #name,
#include <data-server/graphics/device/gl_entry_points.def>
#undef GLU_OPTIONAL_ENTRY
};
// Pins the list sizes at build time: an entry added to or dropped from the .def file stops the
// build until the counts here are changed too.
static_assert(std::size(kGlNames) == 336);
static_assert(std::size(kGluNames) == 44 && std::size(kGluOptionalNames) == 7);
// Both GLU lists share one table, required names first. With 44 and 7 names the optional ones take
// slots 44 to 50, so the total has to match the table's declared count of 51.
static_assert(std::size(kGluNames) + std::size(kGluOptionalNames) == GlEntryPoints::kGluEntryCount);

// One extension group: the entries it fills, the extension that offers them and their names.
struct ExtensionGroup {
    const char* extension;
    // Slot of the first name; the rest follow in consecutive slots, so names must be listed in the
    // order of the ExtensionEntry enumerators.
    GlEntryPoints::ExtensionEntry first;
    // An initializer_list refers to its names without owning the array, so a group must not be
    // copied somewhere that outlives the one it was built in.
    std::initializer_list<const char*> names;
};

// The lock, cull and index entries take the SGI name where the SGI extension is offered, else
// the EXT one.
struct PairedEntry {
    GlEntryPoints::ExtensionEntry entry;
    const char* sgiExtension;
    const char* sgiName;
    const char* extExtension;
    const char* extName;
};

// Both rows of the lock/unlock pair test the same extension strings, as do both cull rows, so the
// two halves of a pair come from the same extension.
constexpr PairedEntry kPairedEntries[] = {
    {GlEntryPoints::kLockArrays, "GL_SGI_compiled_vertex_array", "glLockArraysSGI",
     "GL_EXT_compiled_vertex_array", "glLockArraysEXT"},
    {GlEntryPoints::kUnlockArrays, "GL_SGI_compiled_vertex_array", "glUnlockArraysSGI",
     "GL_EXT_compiled_vertex_array", "glUnlockArraysEXT"},
    {GlEntryPoints::kCullParameterdv, "GL_SGI_cull_vertex", "glCullParameterdvSGI",
     "GL_EXT_cull_vertex", "glCullParameterdvEXT"},
    {GlEntryPoints::kCullParameterfv, "GL_SGI_cull_vertex", "glCullParameterfvSGI",
     "GL_EXT_cull_vertex", "glCullParameterfvEXT"},
    {GlEntryPoints::kIndexFunc, "GL_SGI_index_func", "glIndexFuncSGI", "GL_EXT_index_func",
     "glIndexFuncEXT"},
    {GlEntryPoints::kIndexMaterial, "GL_SGI_index_material", "glIndexMaterialSGI",
     "GL_EXT_index_material", "glIndexMaterialEXT"},
};

// Tells whether word stands in a space-separated list as a whole entry, not as part of a longer
// one.
bool listsWord(const char* list, std::string_view word) {
    // glGetString can return null, for instance with no current context, and a string_view must
    // not be built from null. An empty word would match at any position, so it is refused.
    if (list == nullptr || word.empty())
        return false;
    const std::string_view all(list);
    // A partial hit must not end the search. For "GL_EXT_texture" in "GL_EXT_texture3D
    // GL_EXT_texture", the hit at 0 ends at 14 on a '3' and is rejected; the next, at 17, follows
    // a space and ends at 31, the list's length, so it counts.
    for (std::size_t at = all.find(word); at != std::string_view::npos;
         at = all.find(word, at + 1)) {
        // The test for position 0 comes first so that all[at - 1] is never read before the start
        // of the list.
        const bool startsWord = at == 0 || all[at - 1] == ' ';
        const std::size_t end = at + word.size();
        const bool endsWord = end == all.size() || all[end] == ' ';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

CGlLibrary::~CGlLibrary() {
    Unload();
}

// Only stores the names. Libraries already open stay as they are until the next Load.
void CGlLibrary::SetLibraryFiles(std::string glFile, std::string gluFile) {
    m_glFile = std::move(glFile);
    m_gluFile = std::move(gluFile);
}

// Window-system calls come from the platform layer, not from the opened library files, so none of
// these assignments can fail.
void CGlLibrary::bindPlatformEntries() {
    namespace pgl = platform::gl;
    m_entries.wglCreateContext = pgl::CreateContext;
    m_entries.wglDeleteContext = pgl::DeleteContext;
    m_entries.wglGetCurrentContext = pgl::GetCurrentContext;
    m_entries.wglGetCurrentDC = pgl::GetCurrentDc;
    m_entries.wglGetProcAddress = pgl::GetProcAddress;
    m_entries.wglMakeCurrent = pgl::MakeCurrent;
    m_entries.wglShareLists = pgl::ShareLists;
    m_entries.wglUseFontBitmapsA = pgl::UseFontBitmaps;
    m_entries.wglUseFontOutlinesA = pgl::UseFontOutlines;
    // Copied from the table, so the two wgl font entries above have to be set first.
    m_entries.useFontBitmaps = m_entries.wglUseFontBitmapsA;
    m_entries.useFontOutlines = m_entries.wglUseFontOutlinesA;
    m_entries.swapBuffers = pgl::SwapBuffers;
    m_entries.describePixelFormat = pgl::DescribePixelFormat;
    m_entries.choosePixelFormat = pgl::ChoosePixelFormat;
    m_entries.getPixelFormat = pgl::GetPixelFormat;
    m_entries.setPixelFormat = pgl::SetPixelFormat;
}

// Either binds every required entry and returns 1, or leaves the object unloaded and returns 0.
// Extension entries are not filled here: LoadExtensions does that, since it has to query a
// context.
GlBool CGlLibrary::Load() {
    Unload();
    // No message while probing: the callers report a failed load.
    if (!m_gl.open(m_glFile).ok() || !m_glu.open(m_gluFile).ok()) {
        Unload();
        return 0;
    }
    bindPlatformEntries();
    // The span is cut to the 44 required slots, which keeps the optional tail of the GLU table out
    // of the resolve that decides success.
    if (!m_gl.resolveAll(kGlNames, m_entries.gl).ok() ||
        !m_glu.resolveAll(kGluNames, std::span(m_entries.glu, std::size(kGluNames))).ok()) {
        Unload();
        return 0;
    }
    // Optional results are stored unchecked, the first at index 44, right after the required
    // names.
    for (std::size_t i = 0; i < std::size(kGluOptionalNames); ++i)
        m_entries.glu[std::size(kGluNames) + i] = m_glu.resolve(kGluOptionalNames[i]);
    return 1;
}

// Also serves as the reset at the start of Load and on its failure paths, and always returns 0.
int CGlLibrary::Unload() {
    m_glu.close();
    m_gl.close();
    m_mesa = m_separate = 0;
    // Drops the whole table, extension entries included, because its addresses pointed into the
    // libraries just closed.
    m_entries = GlEntryPoints();
    return 0;
}

// Needs a loaded library and a current context, and should run again when a context with other
// extensions becomes current.
void CGlLibrary::LoadExtensions() {
    // Cleared before anything else, so an entry from an earlier context does not survive when the
    // new one lacks its extension, nor when the function returns early.
    std::fill(std::begin(m_entries.extensions), std::end(m_entries.extensions), nullptr);
    if (!IsLoaded() || m_entries.wglGetProcAddress == nullptr)
        return;
    // If this is null, listsWord rejects every name and all extension slots stay null.
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const ExtensionGroup groups[] = {
        {"GL_EXT_vertex_array",
         GlEntryPoints::kArrayElementEXT,
         {"glArrayElementEXT", "glColorPointerEXT", "glDrawArraysEXT", "glEdgeFlagPointerEXT",
          "glGetPointervEXT", "glIndexPointerEXT", "glNormalPointerEXT", "glTexCoordPointerEXT",
          "glVertexPointerEXT"}},
        {"GL_EXT_paletted_texture",
         GlEntryPoints::kColorSubTableEXT,
         {"glColorSubTableEXT", "glColorTableEXT", "glCopyColorTableEXT", "glGetColorTableEXT",
          "glGetColorTableParameterfvEXT", "glGetColorTableParameterivEXT"}},
        {"GL_WIN_swap_hint", GlEntryPoints::kAddSwapHintRectWIN, {"glAddSwapHintRectWIN"}},
        {"GL_NV_vertex_array_range",
         GlEntryPoints::kVertexArrayRangeNV,
         {"glVertexArrayRangeNV", "glFlushVertexArrayRangeNV", "wglFreeMemoryNV",
          "wglAllocateMemoryNV"}},
    };
    // A context's address lookup answers for names it does not offer too: only the entries of
    // the extensions it lists are taken. Where the lookup has none, the library's own export.
    const auto address = [this](const char* name) {
        void* entry = m_entries.wglGetProcAddress(name);
        return entry != nullptr ? entry : m_gl.resolve(name);
    };
    for (const ExtensionGroup& group : groups) {
        if (!listsWord(list, group.extension))
            continue;
        // Names fill slots upward from the group's first: the four of GL_NV_vertex_array_range go
        // to first through first + 3. A name inserted mid-list would shift all later ones into
        // wrong slots.
        int index = group.first;
        for (const char* name : group.names)
            m_entries.extensions[index++] = address(name);
    }
    for (const PairedEntry& paired : kPairedEntries) {
        // The SGI test comes first, so a context listing both extensions gets the SGI name. With
        // neither listed, name is null and the slot keeps the null set at the top.
        const char* name = listsWord(list, paired.sgiExtension)   ? paired.sgiName
                           : listsWord(list, paired.extExtension) ? paired.extName
                                                                  : nullptr;
        if (name != nullptr)
            m_entries.extensions[paired.entry] = address(name);
    }
}

// Asks the context on every call instead of caching, so the answer follows whichever context is
// current.
GlBool CGlLibrary::IsExtensionSupported(const char* name) const {
    if (name == nullptr)
        return 0;
    // Whole names only: "GL_EXT_texture" is not offered by a list of "GL_EXT_texture3D".
    return listsWord(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name) ? 1 : 0;
}

// Subtracts 7 bytes per screen pixel from the total. For 256 MiB and 1920 x 1080, that is
// 268,435,456 - 14,515,200 = 253,920,256 bytes.
std::uint32_t CGlLibrary::EstimateTextureMemory(std::uint64_t totalBytes,
                                                std::uint64_t screenPixels) {
    const std::uint64_t screenBytes = 7 * screenPixels;
    // The values are unsigned, so a total smaller than the screen share would wrap to a huge
    // number without this test.
    if (totalBytes <= screenBytes)
        return 0;
    const std::uint64_t left = totalBytes - screenBytes;
    // Totals above 4 GiB can exceed the 32-bit result. 8192 MiB with the same screen is capped at
    // UINT32_MAX instead of being truncated.
    return left > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(left);
}

// A size reported by the renderer wins; the profile value, 256 by default, is read only when there
// is none.
std::uint32_t CGlLibrary::EstimateTextureMemory() {
    constexpr std::int32_t kDefaultMiB = 256;
    const auto& renderer = platform::gl::Renderer();
    const std::uint64_t megabytes = renderer.videoMemoryMiB
                                        ? *renderer.videoMemoryMiB
                                        : static_cast<std::uint64_t>(GetProfileLong(
                                              "3D", "TextureMemory", kDefaultMiB, 0, INT32_MAX));
    // The shift to bytes is done in 64 bits: 4096 MiB would already overflow a 32-bit value.
    return EstimateTextureMemory(megabytes << 20, platform::gl::PrimaryScreenPixels());
}

// ---- Wrappers ----

#define GL_WRAPPER(result, name, params, args)                                                     \
    result CGlLibrary::name params const {                                                         \
        using Result = result;                                                                     \
        using Entry = Result(*) params;                                                            \
        const auto entry = m_entries.Gl<Entry>(GlEntryPoints::k_##name);                           \
        return entry != nullptr ? entry args : Result{};                                           \
    }
// Functions returning void need their own form, as there is no Result{} to hand back. An unbound
// entry makes the call do nothing.
#define GL_WRAPPER_VOID(name, params, args)                                                        \
    void CGlLibrary::name params const {                                                           \
        using Entry = void(*) params;                                                              \
        if (const auto entry = m_entries.Gl<Entry>(GlEntryPoints::k_##name))                       \
            entry args;                                                                            \
    }
#include <data-server/graphics/device/gl_wrappers.def>
#undef GL_WRAPPER
#undef GL_WRAPPER_VOID

// The platform stands in for the default framebuffer while one of its contexts is current; the
// library's own entry serves any other context.
void CGlLibrary::glDrawBuffer(GLenum mode) const {
    const auto entry = m_entries.Gl<void (*)(GLenum)>(GlEntryPoints::k_glDrawBuffer);
    // The entry is tested first, so nothing reaches the platform while the library is unloaded. A
    // true result from SelectDrawBuffer means the mode was handled, and the library's entry is
    // skipped.
    if (entry != nullptr && !platform::gl::SelectDrawBuffer(mode))
        entry(mode);
}

void CGlLibrary::glReadBuffer(GLenum mode) const {
    const auto entry = m_entries.Gl<void (*)(GLenum)>(GlEntryPoints::k_glReadBuffer);
    if (entry != nullptr && !platform::gl::SelectReadBuffer(mode))
        entry(mode);
}

void CGlLibrary::glGetIntegerv(GLenum pname, GLint* params) const {
    const auto entry = m_entries.Gl<void (*)(GLenum, GLint*)>(GlEntryPoints::k_glGetIntegerv);
    // The platform gets the first look at the query; the library's entry runs only when it
    // declines, so params is not overwritten after a platform answer.
    if (entry != nullptr && !platform::gl::QueryBufferInteger(pname, params))
        entry(pname, params);
}

void CGlLibrary::glFinish() const {
    if (const auto entry = m_entries.Gl<void (*)()>(GlEntryPoints::k_glFinish)) {
        entry();
        // Runs after the library's own finish, and only if that entry was bound and called.
        platform::gl::AfterFlush();
    }
}

// Does nothing until LoadExtensions has run under a context listing GL_EXT_paletted_texture, whose
// second name fills this slot.
void CGlLibrary::glColorTableEXT(GLenum target, GLenum internalFormat, GLsizei width, GLenum format,
                                 GLenum type, const GLvoid* table) const {
    using Entry = void (*)(GLenum, GLenum, GLsizei, GLenum, GLenum, const GLvoid*);
    if (const auto entry =
            reinterpret_cast<Entry>(m_entries.extensions[GlEntryPoints::kColorTableEXT]))
        entry(target, internalFormat, width, format, type, table);
}

void CGlLibrary::gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                                GLdouble zFar) const {
    using Entry = void (*)(GLdouble, GLdouble, GLdouble, GLdouble);
    if (const auto entry = reinterpret_cast<Entry>(m_entries.glu[GlEntryPoints::k_gluPerspective]))
        entry(fovy, aspect, zNear, zFar);
}

// This and the wrappers below return null or 0 when the table is empty, so a caller cannot tell an
// unloaded library from a call that failed.
HGLRC CGlLibrary::wglCreateContext(HDC dc) const {
    return m_entries.wglCreateContext ? m_entries.wglCreateContext(dc) : nullptr;
}
GlBool CGlLibrary::wglDeleteContext(HGLRC context) const {
    return m_entries.wglDeleteContext ? m_entries.wglDeleteContext(context) : 0;
}
HDC CGlLibrary::wglGetCurrentDC() const {
    return m_entries.wglGetCurrentDC ? m_entries.wglGetCurrentDC() : nullptr;
}
void* CGlLibrary::wglGetProcAddress(const char* name) const {
    return m_entries.wglGetProcAddress ? m_entries.wglGetProcAddress(name) : nullptr;
}
GlBool CGlLibrary::wglMakeCurrent(HDC dc, HGLRC context) const {
    return m_entries.wglMakeCurrent ? m_entries.wglMakeCurrent(dc, context) : 0;
}
GlBool CGlLibrary::SwapBuffers(HDC dc) const {
    return m_entries.swapBuffers ? m_entries.swapBuffers(dc) : 0;
}
int CGlLibrary::DescribePixelFormat(HDC dc, int index, std::uint32_t bytes,
                                    platform::gl::PixelFormatDescriptor* descriptor) const {
    return m_entries.describePixelFormat
               ? m_entries.describePixelFormat(dc, index, bytes, descriptor)
               : 0;
}
int CGlLibrary::ChoosePixelFormat(HDC dc,
                                  const platform::gl::PixelFormatDescriptor* request) const {
    return m_entries.choosePixelFormat ? m_entries.choosePixelFormat(dc, request) : 0;
}
GlBool CGlLibrary::SetPixelFormat(HDC dc, int index,
                                  const platform::gl::PixelFormatDescriptor* descriptor) const {
    return m_entries.setPixelFormat ? m_entries.setPixelFormat(dc, index, descriptor) : 0;
}

} // namespace ostra
