// The OpenGL binding over fake libraries: a complete one binds every mandatory entry and calls
// through, one lacking a function is rejected whole, the tessellator is optional, an empty
// binding's wrappers do nothing, extensions match whole names, and the texture memory estimate.
#include <data-server/graphics/device/gl_library.h>

#include <data-server/core/profile.h>

#include <platform/gl/pixel_format.h>
#include <platform/gl/screens.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ostra {
namespace {

// Only joins the path and does not look for the file, so the name of a library that does not exist
// gives a usable path for the failing loads as well.
std::string fake(const char* name) {
    return std::string(KYR_TEST_FAKES_DIR) + "/" + name + ".so";
}

// A second handle on a fake library that the binding under test has loaded too. The tests rely on
// both handles reaching one loaded instance: what the binding's wrappers call shows up in calls(),
// and the list set here is the one the binding reads. The function pointers come from the library
// member, so they are good only while this object holds it open.
struct FakeCalls {
    platform::SharedLibrary library;
    const char* (*calls)() = nullptr;
    void (*setExtensions)(const char*) = nullptr;
    void (*reset)() = nullptr;
    explicit FakeCalls(const std::string& path) {
        // An EXPECT and not an ASSERT, because a constructor cannot contain the return that a
        // fatal assertion makes.
        EXPECT_TRUE(library.open(path).ok());
        calls = reinterpret_cast<const char* (*)()>(library.resolve("fakeGlCalls"));
        setExtensions =
            reinterpret_cast<void (*)(const char*)>(library.resolve("fakeGlSetExtensions"));
        reset = reinterpret_cast<void (*)()>(library.resolve("fakeGlReset"));
        // The record starts here. The exact comparison with calls() needs it free of whatever ran
        // earlier, the binding's own Load included.
        reset();
    }
};

// Goes through every gl and glu slot and samples five of the window-system entries. The two flags
// must be back at 0 as well, so a binding that was cleared halfway fails.
bool isEmpty(const CGlLibrary& library) {
    const GlEntryPoints& e = library.Entries();
    for (void* entry : e.gl)
        if (entry != nullptr)
            return false;
    for (void* entry : e.glu)
        if (entry != nullptr)
            return false;
    return !library.IsLoaded() && e.wglCreateContext == nullptr && e.wglMakeCurrent == nullptr &&
           e.swapBuffers == nullptr && e.describePixelFormat == nullptr &&
           e.useFontBitmaps == nullptr && library.IsMesa() == 0 && library.IsSeparateOpenGl() == 0;
}

TEST(GlLibrary, ACompleteImplementationBindsEveryMandatoryEntryAndCallsThrough) {
    CGlLibrary library;
    // The first file supplies the gl entries and the second the glu ones; this fake serves as
    // both.
    library.SetLibraryFiles(fake("fake_gl"), fake("fake_gl"));
    ASSERT_EQ(library.Load(), 1);
    const GlEntryPoints& e = library.Entries();
    for (void* entry : e.gl)
        EXPECT_NE(entry, nullptr);
    for (void* entry : e.glu)
        EXPECT_NE(entry, nullptr);
    for (void* entry : e.extensions)
        EXPECT_EQ(entry, nullptr); // bound only with a context current
    EXPECT_TRUE(e.wglCreateContext && e.wglDeleteContext && e.wglGetCurrentContext &&
                e.wglGetCurrentDC && e.wglGetProcAddress && e.wglMakeCurrent && e.wglShareLists);
    EXPECT_TRUE(e.swapBuffers && e.describePixelFormat && e.choosePixelFormat && e.getPixelFormat &&
                e.setPixelFormat);
    EXPECT_EQ(e.useFontBitmaps, e.wglUseFontBitmapsA);
    EXPECT_EQ(e.useFontOutlines, e.wglUseFontOutlinesA);
    // Needed beside the two equalities above, which would also hold if both sides were null.
    EXPECT_NE(e.useFontBitmaps, nullptr);
    EXPECT_EQ(e.reservedFontEntries[0], nullptr);
    EXPECT_EQ(library.IsMesa(), 0);
    EXPECT_EQ(library.IsSeparateOpenGl(), 0);

    // Made after Load and before the first wrapper call, so the record holds just the calls that
    // follow.
    FakeCalls fakeCalls(fake("fake_gl"));
    library.glClearColor(1, 0, 0, 1);
    library.glClear(GL_COLOR_BUFFER_BIT);
    library.gluPerspective(45, 1, 1, 10);
    // The fake's answer differs on purpose from the GL_NO_ERROR of an empty binding, so this value
    // can only have come through the library.
    EXPECT_EQ(library.glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    GLint value = 0;
    library.glGetIntegerv(GL_DRAW_BUFFER, &value); // no platform context: the library answers
    EXPECT_EQ(value, 7);
    // Compares order and number as well as names: a wrapper that made an additional GL call of its
    // own would add a word here and fail. Each name is followed by a space, the last one too.
    EXPECT_STREQ(fakeCalls.calls(),
                 "glClearColor glClear gluPerspective glGetError glGetIntegerv ");

    library.Unload();
    EXPECT_TRUE(isEmpty(library));
}

TEST(GlLibrary, AnImplementationLackingOneOpenGlFunctionIsRejectedWholeAndDropsTheOldBinding) {
    CGlLibrary library;
    library.SetLibraryFiles(fake("fake_gl"), fake("fake_gl"));
    // A good load first, so that the emptiness checked after the failure shows the old binding was
    // dropped and not merely that nothing was ever bound.
    ASSERT_EQ(library.Load(), 1);
    library.SetLibraryFiles(fake("fake_gl_without_prioritize"), fake("fake_gl"));
    EXPECT_EQ(library.Load(), 0);
    EXPECT_TRUE(isEmpty(library));
    library.SetLibraryFiles(fake("no_such_library"), fake("fake_gl"));
    EXPECT_EQ(library.Load(), 0);
    EXPECT_TRUE(isEmpty(library));
    // Here the gl file is complete and the failure lies in the glu file, so gl entries that were
    // already found must be given up too.
    library.SetLibraryFiles(fake("fake_gl"), fake("no_such_library"));
    EXPECT_EQ(library.Load(), 0);
    EXPECT_TRUE(isEmpty(library));
}

TEST(GlLibrary, AnImplementationWithoutTheTessellatorLoadsWithThoseEntriesNull) {
    CGlLibrary library;
    library.SetLibraryFiles(fake("fake_gl"), fake("fake_glu_without_tessellator"));
    ASSERT_EQ(library.Load(), 1);
    const GlEntryPoints& e = library.Entries();
    // An ordinary glu entry of the same library is bound, so the nulls below are not the result of
    // a glu file that was skipped altogether.
    EXPECT_NE(e.glu[GlEntryPoints::k_gluEndPolygon], nullptr);
    // The loop counts on the tessellator's enumerators standing next to each other. An entry added
    // between these two is expected to be null here as well.
    for (int i = GlEntryPoints::k_gluTessBeginPolygon; i <= GlEntryPoints::k_gluGetTessProperty;
         ++i)
        EXPECT_EQ(e.glu[i], nullptr) << i;
}

TEST(GlLibrary, EveryWrapperOfAnEmptyBindingReturnsZeroAndDoesNothing) {
    // Load is not called, so each wrapper meets a null entry. The object is const because the
    // wrappers can be called on a const library.
    const CGlLibrary library;
    // The output arguments start with values such as 5 and 9 so that even a zero written by a
    // wrapper would show at the end.
    GLint integer = 5;
    GLfloat floats[4] = {};
    GLdouble doubles[16] = {};
    GLuint names[2] = {9, 9};
    std::uint8_t pixels[4] = {1, 2, 3, 4};
    platform::gl::PixelFormatDescriptor descriptor;
    library.glBegin(GL_TRIANGLES);
    library.glBindTexture(GL_TEXTURE_2D, 1);
    library.glBitmap(1, 1, 0, 0, 0, 0, pixels);
    library.glBlendFunc(GL_ONE, GL_ZERO);
    library.glCallList(1);
    library.glClear(GL_COLOR_BUFFER_BIT);
    library.glClearColor(0, 0, 0, 0);
    library.glClearDepth(1);
    library.glColor3f(0, 0, 0);
    library.glColor4f(0, 0, 0, 0);
    library.glDeleteLists(1, 1);
    library.glDeleteTextures(2, names);
    library.glDepthFunc(GL_LESS);
    library.glDisable(GL_DEPTH_TEST);
    library.glDrawBuffer(GL_BACK);
    library.glEnable(GL_DEPTH_TEST);
    library.glEnd();
    library.glEndList();
    library.glFinish();
    EXPECT_EQ(library.glGenLists(1), 0u);
    library.glGenTextures(2, names);
    library.glGetDoublev(GL_MODELVIEW_MATRIX, doubles);
    // An empty binding reports no error, so a caller that loops until GL_NO_ERROR comes to an end.
    EXPECT_EQ(library.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    library.glGetFloatv(GL_LINE_WIDTH, floats);
    library.glGetIntegerv(GL_DRAW_BUFFER, &integer);
    EXPECT_EQ(library.glGetString(GL_EXTENSIONS), nullptr);
    library.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, floats);
    library.glLightModeliv(GL_LIGHT_MODEL_TWO_SIDE, &integer);
    library.glLightfv(GL_LIGHT0, GL_POSITION, floats);
    library.glLineWidth(1);
    library.glLoadIdentity();
    library.glLoadMatrixd(doubles);
    library.glMaterialfv(GL_FRONT, GL_AMBIENT, floats);
    library.glMatrixMode(GL_PROJECTION);
    library.glNewList(1, GL_COMPILE);
    library.glNormal3f(0, 0, 1);
    library.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    library.glPixelTransferf(GL_RED_SCALE, 1);
    library.glPixelTransferi(GL_MAP_COLOR, 0);
    library.glPolygonMode(GL_FRONT, GL_FILL);
    library.glPopAttrib();
    library.glPushAttrib(GL_ALL_ATTRIB_BITS);
    library.glRasterPos3f(0, 0, 0);
    library.glReadBuffer(GL_BACK);
    // With a real entry this call would overwrite the four bytes; the check on pixels[0] below is
    // there for it.
    library.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    library.glRotatef(1, 0, 0, 1);
    library.glShadeModel(GL_SMOOTH);
    library.glTexCoord2f(0, 0);
    library.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    library.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    library.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    library.glTranslatef(0, 0, 0);
    library.glVertex3f(0, 0, 0);
    library.glViewport(0, 0, 1, 1);
    library.glColorTableEXT(GL_TEXTURE_2D, GL_RGBA, 256, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    library.gluPerspective(45, 1, 1, 10);
    EXPECT_EQ(library.wglCreateContext(nullptr), nullptr);
    EXPECT_EQ(library.wglDeleteContext(nullptr), 0);
    EXPECT_EQ(library.wglGetCurrentDC(), nullptr);
    EXPECT_EQ(library.wglGetProcAddress("glClear"), nullptr);
    EXPECT_EQ(library.wglMakeCurrent(nullptr, nullptr), 0);
    EXPECT_EQ(library.SwapBuffers(nullptr), 0);
    EXPECT_EQ(library.DescribePixelFormat(nullptr, 1, sizeof descriptor, &descriptor), 0);
    EXPECT_EQ(library.ChoosePixelFormat(nullptr, &descriptor), 0);
    EXPECT_EQ(library.SetPixelFormat(nullptr, 1, &descriptor), 0);
    EXPECT_EQ(library.IsExtensionSupported("GL_EXT_bgra"), 0);
    // Nothing was written.
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(names[0], 9u);
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(floats[0], 0.0f);
}

TEST(GlLibrary, ExtensionsAreOfferedByWholeNamesOnly) {
    CGlLibrary library;
    library.SetLibraryFiles(fake("fake_gl"), fake("fake_gl"));
    ASSERT_EQ(library.Load(), 1);
    FakeCalls fakeCalls(fake("fake_gl"));
    struct Row {
        const char* list;
        const char* name;
        GlBool offered;
    };
    // The third to fifth rows defeat a plain substring search: the name is the start of a longer
    // one (GL_EXT_paletted_texture2, GL_EXT_texture3D) or the tail of one (XGL_EXT_bgra).
    const Row rows[] = {
        {"GL_EXT_bgra GL_EXT_paletted_texture GL_EXT_abgr", "GL_EXT_paletted_texture", 1},
        {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture", 1},
        {"GL_EXT_paletted_texture2", "GL_EXT_paletted_texture", 0},
        {"GL_EXT_texture3D GL_EXT_bgra", "GL_EXT_texture", 0},
        {"XGL_EXT_bgra", "GL_EXT_bgra", 0},
        {"", "GL_EXT_bgra", 0},
        {"GL_EXT_bgra", "", 0},
    };
    for (const Row& row : rows) {
        // The list changes between rows without a new Load, so the answer must come from the
        // current list and not from one kept from an earlier query.
        fakeCalls.setExtensions(row.list);
        EXPECT_EQ(library.IsExtensionSupported(row.name), row.offered)
            << row.list << " / " << row.name;
    }
    EXPECT_EQ(library.IsExtensionSupported(nullptr), 0);
}

TEST(GlLibrary, TextureMemoryIsTheTotalLessSevenBytesAScreenPixel) {
    // 1280 * 1024 is 1,310,720 pixels, and seven bytes for each make 9,175,040.
    constexpr std::uint64_t screen = 1280 * 1024;
    // 8 MiB is 8,388,608, less than the screen's share. The result stops at 0 where an unsigned
    // subtraction would wrap to a huge number.
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(8ull << 20, screen), 0u);
    // 16,777,216 - 9,175,040 = 7,602,176.
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(16ull << 20, screen), 7602176u);
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(7 * screen, screen), 0u);
    // 64 GiB does not fit the 32-bit result, which stays at its largest value and does not wrap.
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(64ull << 30, 0), UINT32_MAX);
}

TEST(GlLibrary, WithoutTheRenderersAnswerTheTextureMemoryComesFromTheSettings) {
    std::string folder = (std::filesystem::temp_directory_path() / "glmem-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on folder holds the name of the
    // directory really made.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // A store over a fresh directory keeps the user's own settings out of the result and the value
    // written below out of them.
    SetProfileStore(std::make_shared<platform::RegistryStore>(std::filesystem::path(folder)));
    // The expected values are computed from the actual screen, so the test does not depend on its
    // size.
    const std::uint64_t pixels = platform::gl::PrimaryScreenPixels();
    // The offscreen platform gives no renderer answer: 256 MiB unless the settings say.
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(),
              CGlLibrary::EstimateTextureMemory(256ull << 20, pixels));
    // The setting counts in MiB: 64 stands for 64 << 20, or 67,108,864 bytes. The next call must
    // see it, so the estimate is not kept from the first one.
    ASSERT_TRUE(WriteProfileLong("3D", "TextureMemory", 64));
    EXPECT_EQ(CGlLibrary::EstimateTextureMemory(),
              CGlLibrary::EstimateTextureMemory(64ull << 20, pixels));
    // The store is taken out before its directory is deleted, and later tests do not inherit it.
    SetProfileStore(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
