// The texture volume engine's settings, and its OpenGL renderer on the recording stand-in for the
// OpenGL library: the slice stack and its order, the texel types and palettes, resident and
// streamed textures, the texture size limit, and what a failure, a stop or a foreign thread does
// to the textures.
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/surface/tests/recorded_gl_call.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/base/shared_library.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace ostra::testing {
namespace {

// Runs the engine against a library that records every OpenGL call with its arguments as numbers.
// RecordingTextureGl opens that library for its controls and points the binding at the same path,
// so what the renderer calls can be read back. A test configures the engine, renders, and then
// counts or inspects calls; Reset separates one drawing from the next. The tests of subsampling,
// slice choice and memory estimate need no recorder, as they call plain functions.
constexpr double kSharedPalette = 0x81FB;
// A double like the recorded arguments it is compared with; integers of this size are exact in a
// double.
constexpr double kColourIndex8 = 0x80E5;
// A shared palette needs both palette extensions: one allows index texels, the other lets textures
// use a common table.
constexpr const char* kBothPaletteExtensions =
    "GL_EXT_bgra GL_EXT_paletted_texture GL_EXT_shared_texture_palette";

// Owns copies of the name and arguments, so a list taken before a Reset stays valid after it.
struct Call {
    std::string name;
    std::vector<double> args;
};

// The binding bound to the recording stand-in, its controls and what it recorded.
class RecordingTextureGl {
public:
    // Sets every control before loading, since the library's state may outlive one fixture, and
    // the extension list has to be in place when the binding reads it.
    RecordingTextureGl() {
        const std::string path = std::string(KYR_TEST_FAKES_DIR) + "/fake_texture_gl.so";
        EXPECT_TRUE(m_library.open(path).ok());
        control<void (*)(const char*)>("textureGlSetExtensions")("GL_EXT_bgra");
        control<void (*)(int)>("textureGlSetMaxTextureSize")(2048);
        control<void (*)(int)>("textureGlFailUpload")(0);
        gl.SetLibraryFiles(path, path);
        EXPECT_EQ(gl.Load(), 1);
        // Drops whatever loading recorded, so that an empty record means the renderer made no
        // call.
        Reset();
    }
    // The binding reads the list when told to, so it has to load the extensions again after a
    // change.
    void SetExtensions(const char* list) {
        control<void (*)(const char*)>("textureGlSetExtensions")(list);
        gl.LoadExtensions();
    }
    void SetMaxTextureSize(int size) { control<void (*)(int)>("textureGlSetMaxTextureSize")(size); }
    // Zero lets every upload succeed.
    void FailUpload(int upload) { control<void (*)(int)>("textureGlFailUpload")(upload); }
    void Reset() { control<RecordedGlResetFunction>("recordedGlReset")(); }
    // An empty name returns every call in order; otherwise only calls of that name, still in
    // order.
    std::vector<Call> Calls(const std::string& name = {}) {
        int n = 0;
        const RecordedGlCall* c = control<RecordedGlCallsFunction>("recordedGlCalls")(&n);
        std::vector<Call> calls;
        for (int i = 0; i < n; ++i)
            if (name.empty() || name == c[i].name)
                calls.push_back(
                    {c[i].name, std::vector<double>(c[i].args, c[i].args + c[i].count)});
        return calls;
    }
    int Count(const std::string& name) { return static_cast<int>(Calls(name).size()); }

    CGlLibrary gl;

private:
    // Turns a resolved address into a function pointer of type F. The type is taken on trust from
    // the call, so it has to match the library's function exactly.
    template <class F>
    F control(const char* name) {
        return reinterpret_cast<F>(m_library.resolve(name));
    }
    platform::SharedLibrary m_library;
};

// A progress object that asks to stop after `checks` questions.
class StopAfter : public CProgressThread {
public:
    // The destructor is private, so an object can live only on the heap and is given up through
    // Release.
    static StopAfter* Make(int checks) { return new StopAfter(checks); }
    // Compares before counting down: with 2, the questions see 2, 1 and 0, so the third is the
    // first answered with a stop, and so is every later one.
    bool WaitForStopRequest(std::int64_t) override { return m_left-- <= 0; }

private:
    explicit StopAfter(int checks) : m_left(checks) {}
    ~StopAfter() override = default;
    int m_left;
};

class OpenGlTextureRenderer : public KernelImagesTest {
protected:
    // A volume of `channels` 8-bit channels, 1 µm voxels, values rising with x.
    CImageContainer& Volume(int channels, std::uint32_t planes, std::uint32_t lines,
                            std::uint32_t samples) {
        CImageContainer& v =
            Image(std::vector<std::int32_t>(std::size_t(channels), k8), 1, planes, lines, samples,
                  [](auto c, auto, auto, auto, auto x) { return (x * 16 + c) & 255; });
        v.SetVoxelSize(1e-6, 1e-6, 1e-6);
        return v;
    }
    // The engine with opaque-enough channels, resident textures unless told otherwise.
    void Configure(int channels, std::int64_t memory = 1 << 30) {
        // Creates the renderers; OpenGl() is dereferenced below.
        ASSERT_TRUE(engine.EnsureRenderers());
        for (int c = 0; c < channels; ++c) {
            ASSERT_TRUE(engine.SetTransparency(c, 1.0f, 0.0f, 1.0f));
            ASSERT_TRUE(engine.SetColour(c, 1.0f, 0.5f, 0.25f));
        }
        // Gives a fixed estimate in place of -1, which would have the renderer ask for the memory
        // at the next drawing. The default of 1 GiB holds every small volume here.
        engine.OpenGl()->SetTextureMemoryEstimate(memory);
    }
    // Applies no settings of its own, so Configure has to come before it.
    bool Render(CImageContainer& v, const CMatrix3D& view = CMatrix3D(),
                CProgressThread* progress = nullptr, QRect rect = QRect(0, 0, 64, 48)) {
        return engine.RenderOpenGl(&fake.gl, rect, view, &v, 0, progress);
    }
    // The z (third) coordinate of the first vertex of each drawn quad, in drawing order.
    std::vector<double> QuadDepths(int coordinate) {
        std::vector<double> depths;
        bool first = false;
        for (const Call& c : fake.Calls()) {
            if (c.name == "glBegin")
                first = c.args[0] == GL_QUADS;
            else if (c.name == "glVertex3f" && first) {
                depths.push_back(c.args[std::size_t(coordinate)]);
                first = false;
            }
        }
        return depths;
    }

    // Declared before the engine and so destroyed after it: the binding outlives the renderer that
    // drew through it.
    RecordingTextureGl fake;
    CTextureVolumeRenderer engine;
};

TEST(TextureVolumeEngine, TheSpeedLevelChoosesTheSubsamplingFromTheVolumesSize) {
    struct Row {
        std::uint32_t samples, lines, planes;
        int level;
        int x, y, z;
    };
    // The 1024 x 1024 x 120 volume appears at levels 1, 5 and 10 and gives steps 1, 2 and 1, so
    // the step does not simply grow with the level. The row with 4, 4, 3 shows that z can differ
    // from x and y.
    const Row rows[] = {
        {512, 512, 50, 5, 1, 1, 1},     {1024, 1024, 120, 5, 2, 2, 2},
        {512, 512, 100, 9, 4, 4, 3},    {1024, 1024, 120, 1, 1, 1, 1},
        {1024, 1024, 120, 10, 1, 1, 1}, {4096, 4096, 600, 2, 3, 3, 3},
    };
    for (const Row& r : rows) {
        const TextureSubsampling s =
            TextureSubsamplingForSpeed(r.samples, r.lines, r.planes, r.level);
        EXPECT_EQ(s.x, r.x) << r.samples << " level " << r.level;
        EXPECT_EQ(s.y, r.y) << r.samples << " level " << r.level;
        EXPECT_EQ(s.z, r.z) << r.samples << " level " << r.level;
    }
    CTextureVolumeRenderer engine;
    // Without a container there is no size to choose the steps from.
    EXPECT_FALSE(engine.SetSpeed(nullptr, 5));
}

TEST_F(OpenGlTextureRenderer, SettersReachBothRenderersTheDirect3dOneAfterTheOpenGlOne) {
    // The size and level of the table's row that gives 2, 2, 2.
    CImageContainer& v = Volume(1, 120, 1024, 1024);
    // Nothing has created the renderers yet, so the setter must do so itself before the next lines
    // dereference them.
    ASSERT_TRUE(engine.SetSpeed(&v, 5));
    EXPECT_EQ(engine.OpenGl()->GetSubsampleX(), 2);
    EXPECT_EQ(engine.Direct3d()->GetSubsampleZ(), 2);
    ASSERT_TRUE(engine.SetColour(0, 0.2f, 0.4f, 0.6f));
    // Start at zero so that the 0.4 read below can come only from the setter.
    float r = 0, g = 0, b = 0;
    ASSERT_TRUE(engine.Direct3d()->TransferFunctions().GetColour(0, r, g, b));
    EXPECT_FLOAT_EQ(g, 0.4f);
    // A channel the OpenGL renderer refuses never reaches the Direct3D one.
    EXPECT_FALSE(engine.SetColour(-1, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(engine.SetBackgroundColour(0x00FF8040));
    EXPECT_EQ(engine.Direct3d()->GetBackgroundColour(), 0x00FF8040u);
    // Each value is read back from a different renderer: the angle from the Direct3D one, the
    // distance from the OpenGL one.
    ASSERT_TRUE(engine.SetCameraAngle(0.5f) && engine.SetCameraDistance(2.0f));
    EXPECT_FLOAT_EQ(engine.Direct3d()->projectionAngle, 0.5f);
    EXPECT_FLOAT_EQ(engine.OpenGl()->projectionDistance, 2.0f);
}

// A view whose inverse has `toViewer` as its third column: the direction from the volume towards
// the viewer (exact in binary for the ties).
CMatrix3D ViewToward(double x, double y, double z) {
    // Builds the inverse view column by column and inverts it. The other two columns are unit
    // vectors chosen to keep the matrix regular: its determinant is z, or y when z is 0. A
    // direction with z = 0 therefore needs a y other than 0.
    CMatrix3D m;
    const double columns[3][3] = {
        {z != 0 ? 1.0 : 0.0, 0.0, z != 0 ? 0.0 : 1.0},
        {z != 0 ? 0.0 : 1.0, z != 0 ? 1.0 : 0.0, 0.0},
        {x, y, z},
    };
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.SetElement(r, c, columns[c][r]);
    EXPECT_TRUE(m.Invert());
    return m;
}

TEST(TextureSliceStack, TheStackFacingTheViewerIsDrawnFromItsFarthestSlice) {
    struct Row {
        const char* what;
        double x, y, z;
        int axis;
        bool reverse;
    };
    // The largest component by magnitude picks the axis, and its sign the order: (-1, 0.5, 0.25)
    // gives x, reversed. On a tie z wins over x and y over x, so x needs the strictly larger
    // share; 1.0625 is 17/16, exact in binary, and just enough.
    const Row rows[] = {
        {"viewer on +z", 0, 0, 1, 2, false},
        {"viewer on -z", 0, 0, -1, 2, true},
        {"exactly between x and z: z", 1, 0, 1, 2, false},
        {"between -x and -z: z, reversed", -1, 0, -1, 2, true},
        {"a little more x: x", 1.0625, 0, 1, 0, false},
        {"viewer on -x", -1, 0.5, 0.25, 0, true},
        {"exactly between x and y: y", 1, 1, 0, 1, false},
        {"between x and -y: y, reversed", 1, -1, 0, 1, true},
    };
    for (const Row& row : rows) {
        SliceStackChoice choice;
        ASSERT_TRUE(ChooseSliceStack(ViewToward(row.x, row.y, row.z), 1.0, 1.0, choice))
            << row.what;
        EXPECT_EQ(choice.axis, row.axis) << row.what;
        EXPECT_EQ(choice.reverse, row.reverse) << row.what;
    }
    // The voxels' scale counts: z planes four times as far apart make a view between x and z
    // of the scaled volume one along x in voxels.
    SliceStackChoice choice;
    // Measured in voxels, the direction (1, 0, 1) becomes (1, 0, 0.25), which breaks the tie in
    // favour of x.
    ASSERT_TRUE(ChooseSliceStack(ViewToward(1, 0, 1), 1.0, 4.0, choice));
    EXPECT_EQ(choice.axis, 0);
    CMatrix3D flat;
    // A scale of 0 along z has no inverse, so there is no direction to the viewer and the choice
    // fails.
    flat.Scale(1, 1, 0);
    EXPECT_FALSE(ChooseSliceStack(flat, 1.0, 1.0, choice));
}

TEST_F(OpenGlTextureRenderer, TheZStackIsDrawnBackToFrontFromEitherSide) {
    CImageContainer& v = Volume(1, 6, 8, 8);
    Configure(1);
    // The planes' depths as the vertices carry them (floats).
    std::vector<double> planes;
    // Goes through float because glVertex3f takes floats; the plain double products would not
    // compare equal.
    for (int z = 0; z < 6; ++z)
        planes.push_back(double(float(z * 1e-6)));
    ASSERT_TRUE(Render(v));
    // With the identity view the viewer is on +z, so plane 0 is the farthest and comes first.
    EXPECT_EQ(QuadDepths(2), planes);
    // Keeps the first drawing out of the depths and out of the glFinish count below, which is for
    // one drawing.
    fake.Reset();
    CMatrix3D behind;
    behind.Rotate(180, 0, 1, 0);
    ASSERT_TRUE(Render(v, behind));
    EXPECT_EQ(QuadDepths(2), std::vector<double>(planes.rbegin(), planes.rend()));
    EXPECT_EQ(fake.Count("glFinish"), 1);
}

TEST_F(OpenGlTextureRenderer, OneChannelWithoutPaletteExtensionsUploadsRgbaAndAgainAfterAColour) {
    CImageContainer& v = Volume(1, 4, 8, 8);
    Configure(1);
    ASSERT_TRUE(Render(v));
    const std::vector<Call> uploads = fake.Calls("glTexImage2D");
    // One upload per plane: only the stack that is drawn gets its texels, not the two others.
    ASSERT_EQ(uploads.size(), 4u);
    // In glTexImage2D, argument 2 is the internal format and argument 6 the format of the texels
    // handed over.
    EXPECT_EQ(uploads[0].args[2], 4);       // internal format: four components
    EXPECT_EQ(uploads[0].args[6], GL_RGBA); // format
    EXPECT_EQ(fake.Count("glColorTableEXT"), 0);
    fake.Reset();
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(fake.Count("glTexImage2D"), 0) << "resident: nothing uploaded again";
    ASSERT_TRUE(engine.SetColour(0, 0.0f, 1.0f, 0.0f));
    // Comes after the colour change, so the count below covers the drawing alone.
    fake.Reset();
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(fake.Count("glTexImage2D"), 4) << "the colour is in the texels";
}

TEST_F(OpenGlTextureRenderer, OneChannelWithBothExtensionsSharesOnePaletteAcrossColourChanges) {
    // Has to come before the first drawing, which picks the texel type by the extensions.
    fake.SetExtensions(kBothPaletteExtensions);
    CImageContainer& v = Volume(1, 4, 8, 8);
    Configure(1);
    ASSERT_TRUE(Render(v));
    const std::vector<Call> uploads = fake.Calls("glTexImage2D");
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[0].args[2], kColourIndex8);
    EXPECT_EQ(uploads[0].args[6], GL_COLOR_INDEX);
    const std::vector<Call> palettes = fake.Calls("glColorTableEXT");
    // In glColorTableEXT, argument 0 is the target and argument 2 the number of entries: 256, one
    // for each value of a one-byte index.
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0].args[0], kSharedPalette);
    EXPECT_EQ(palettes[0].args[2], 256);
    EXPECT_EQ(engine.OpenGl()->GetTexelType(), kTexelColourIndex);
    ASSERT_TRUE(engine.SetColour(0, 0.0f, 1.0f, 0.0f));
    fake.Reset();
    ASSERT_TRUE(Render(v));
    // The texels are indices and do not depend on the colour, so a new colour costs one palette
    // and no texture.
    EXPECT_EQ(fake.Count("glTexImage2D"), 0);
    EXPECT_EQ(fake.Count("glColorTableEXT"), 1);
}

TEST_F(OpenGlTextureRenderer, PalettedTexturesWithoutASharedPaletteCarryTheirOwn) {
    fake.SetExtensions("GL_EXT_paletted_texture");
    CImageContainer& v = Volume(1, 3, 8, 8);
    Configure(1);
    ASSERT_TRUE(Render(v));
    const std::vector<Call> palettes = fake.Calls("glColorTableEXT");
    // One table per plane, each sent to GL_TEXTURE_2D and so to the texture bound at that moment.
    // A single table would serve only one of the three.
    ASSERT_EQ(palettes.size(), 3u);
    EXPECT_EQ(palettes[0].args[0], GL_TEXTURE_2D);
}

TEST_F(OpenGlTextureRenderer, TwoChannelsAreMixedIntoRgbaTexelsEvenWithPalettes) {
    fake.SetExtensions(kBothPaletteExtensions);
    CImageContainer& v = Volume(2, 3, 8, 8);
    Configure(2);
    ASSERT_TRUE(Render(v));
    const std::vector<Call> uploads = fake.Calls("glTexImage2D");
    ASSERT_EQ(uploads.size(), 3u);
    // A one-byte index can stand for one channel's value only; two channels have to be mixed into
    // colours before the upload.
    EXPECT_EQ(uploads[0].args[2], 4);
    EXPECT_EQ(fake.Count("glColorTableEXT"), 0);
}

TEST_F(OpenGlTextureRenderer, TheTextureSizeIsAPowerOfTwoNotAbove512) {
    ASSERT_TRUE(engine.EnsureRenderers());
    const struct {
        int reported, size;
    } rows[] = {{16384, 512}, {300, 256}, {0 /* left alone */, 64}, {1, 1}, {512, 512}};
    // One renderer answers differently for each row, so the limit is asked at every call and not
    // remembered. 300 goes down to 256, the largest power of two not above it.
    for (const auto& row : rows) {
        fake.SetMaxTextureSize(row.reported);
        EXPECT_EQ(engine.OpenGl()->GetMaxTextureSize(&fake.gl), row.size) << row.reported;
    }
}

TEST_F(OpenGlTextureRenderer, ResidentNamesAreMadeOnceStreamedBricksGoThroughTextureZero) {
    CImageContainer& v = Volume(1, 5, 8, 8);
    Configure(1);
    ASSERT_TRUE(Render(v));
    EXPECT_TRUE(engine.OpenGl()->IsResident());
    // All names come from one call and cover the three stacks, though only the z stack's five
    // bricks are uploaded now.
    ASSERT_EQ(fake.Count("glGenTextures"), 1);
    // 5 planes; 8 lines and 8 columns of two tiles of planes each (4 and 2, sharing one).
    EXPECT_EQ(fake.Calls("glGenTextures")[0].args[0], 5 + 16 + 16) << "a name for every brick";
    fake.Reset();
    ASSERT_TRUE(Render(v));
    EXPECT_EQ(fake.Count("glGenTextures"), 0);
    EXPECT_EQ(fake.Count("glTexImage2D"), 0);

    // A second engine starts without names, so the resident textures above cannot serve its
    // bricks.
    CTextureVolumeRenderer streaming;
    ASSERT_TRUE(streaming.EnsureRenderers());
    ASSERT_TRUE(streaming.SetTransparency(0, 1.0f, 0.0f, 1.0f));
    // The three stacks need 5 x 8 x 8 voxels x 12 bytes = 3840 bytes as RGBA.
    streaming.OpenGl()->SetTextureMemoryEstimate(100); // less than the stacks need
    // The second frame shows that nothing was kept from the first: all five bricks are uploaded
    // again.
    for (int frame = 0; frame < 2; ++frame) {
        fake.Reset();
        ASSERT_TRUE(
            streaming.RenderOpenGl(&fake.gl, QRect(0, 0, 8, 8), CMatrix3D(), &v, 0, nullptr));
        EXPECT_FALSE(streaming.OpenGl()->IsResident());
        EXPECT_EQ(fake.Count("glGenTextures"), 0);
        EXPECT_EQ(fake.Count("glTexImage2D"), 5) << "frame " << frame;
        int intoZero = 0;
        // Argument 1 of glBindTexture is the name; five bindings of name 0 are one for each brick
        // drawn.
        for (const Call& c : fake.Calls("glBindTexture"))
            intoZero += c.args[1] == 0 ? 1 : 0;
        EXPECT_EQ(intoZero, 5) << "frame " << frame;
    }
}

TEST_F(OpenGlTextureRenderer, TexturesAreDeletedOnlyOnTheThreadThatMadeThem) {
    CImageContainer& v = Volume(1, 3, 8, 8);
    Configure(1);
    ASSERT_TRUE(Render(v));
    fake.Reset();
    // A thread that does not own the names must leave them alone: they belong to the context of
    // the thread that made them.
    std::thread other([&] { engine.ReleaseOpenGl(&fake.gl); });
    // Joined before the counts are read, so the other thread's release has finished.
    other.join();
    EXPECT_EQ(fake.Count("glDeleteTextures"), 0);
    EXPECT_GT(engine.OpenGl()->GetTextureNameCount(), 0);
    engine.ReleaseOpenGl(&fake.gl);
    ASSERT_EQ(fake.Count("glDeleteTextures"), 1);
    // 3 planes, plus 8 lines and 8 columns in two tiles of planes each: every name goes in the one
    // call, drawn or not.
    EXPECT_EQ(fake.Calls("glDeleteTextures")[0].args[0], 3 + 16 + 16);
    EXPECT_EQ(engine.OpenGl()->GetTextureNameCount(), 0);
    EXPECT_EQ(engine.OpenGl()->Bricks().GetCount(), 0);
}

TEST_F(OpenGlTextureRenderer, AnUploadErrorFailsAndReleasesAStopFailsAndKeeps) {
    CImageContainer& v = Volume(1, 4, 8, 8);
    Configure(1);
    // The second upload fails, when one texture already holds its texels; the whole set of names
    // has to go, not only the failing one.
    fake.FailUpload(2);
    EXPECT_FALSE(Render(v));
    EXPECT_EQ(fake.Count("glDeleteTextures"), 1);
    EXPECT_EQ(engine.OpenGl()->GetTextureNameCount(), 0);
    fake.FailUpload(0);

    KernelProgressHold hold;
    // Bricks one and two are answered with "go on", the third with a stop. Its quad is in the
    // record all the same, so the question follows the drawing of a brick.
    StopAfter* stop = StopAfter::Make(2);
    // Clears the deletion recorded by the failed upload, which would spoil the count of zero
    // below.
    fake.Reset();
    EXPECT_FALSE(Render(v, CMatrix3D(), stop));
    (void)stop->Release();
    EXPECT_EQ(QuadDepths(2).size(), 3u) << "the third brick's question stopped it";
    EXPECT_EQ(fake.Count("glDeleteTextures"), 0);
    EXPECT_GT(engine.OpenGl()->GetTextureNameCount(), 0);
    fake.Reset();
    ASSERT_TRUE(Render(v));
    // Three of the four planes were uploaded before the stop and are still resident.
    EXPECT_EQ(fake.Count("glTexImage2D"), 1) << "only the brick never uploaded";
}

TEST_F(OpenGlTextureRenderer, AnEmptyRectangleDrawsNothingAndSucceeds) {
    CImageContainer& v = Volume(1, 3, 8, 8);
    Configure(1);
    EXPECT_TRUE(Render(v, CMatrix3D(), nullptr, QRect()));
    // Not even a clear or a viewport call is made, so the target stays as it was.
    EXPECT_TRUE(fake.Calls().empty());
    // A missing container fails, whereas an empty rectangle succeeds.
    EXPECT_FALSE(
        engine.RenderOpenGl(&fake.gl, QRect(0, 0, 8, 8), CMatrix3D(), nullptr, 0, nullptr));
    // Without the binding nothing would be drawn though every call went well.
    CGlLibrary unloaded;
    EXPECT_FALSE(engine.RenderOpenGl(&unloaded, QRect(0, 0, 8, 8), CMatrix3D(), &v, 0, nullptr));
}

TEST(TextureResidency, TheEstimateIsFormedIn64Bits) {
    const int one[3] = {1, 1, 1};
    // 1024 x 1024 x 200 RGBA voxels need 2.4 GiB for the three stacks: more than 1 GiB, although
    // the product in 32 bits wraps to a negative number below any budget.
    const std::uint64_t bytes = TextureStackBytes(1024, 1024, 200, one, kTexelRgba);
    // 12 is 4 bytes per RGBA texel times three stacks: 2,516,582,400 bytes in all.
    EXPECT_EQ(bytes, 1024ull * 1024 * 200 * 12);
    // Proves that the sizes really pass the 32-bit range: the same bits read as a signed number
    // give -1,778,384,896, which would pass for less than any estimate.
    EXPECT_LT(static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes)), 0);
    EXPECT_FALSE(COpenGlTextureBrickRenderer::FitsTextureMemory(bytes, std::int64_t(1) << 30));
    const int half[3] = {2, 2, 2};
    EXPECT_EQ(TextureStackBytes(1024, 1024, 200, half, kTexelRgba), 512ull * 512 * 100 * 12);
    // The division rounds down after each axis, not once at the end: 9 / 2 = 4, 4 x 3 / 2 = 6, 6 x
    // 5 / 2 = 15 voxels, times 3 stacks of one-byte indices = 45. Dividing 135 by 8 would give 16
    // voxels.
    EXPECT_EQ(TextureStackBytes(9, 3, 5, half, kTexelColourIndex), ((9 / 2 * 3) / 2 * 5) / 2 * 3u);
    // 1000 voxels x 2 bytes x 3 stacks.
    EXPECT_EQ(TextureStackBytes(10, 10, 10, one, kTexelLuminanceAlpha), 6000u);
    // Halving each axis brings the same volume down to 314,572,800 bytes, well inside 1 GiB.
    EXPECT_TRUE(COpenGlTextureBrickRenderer::FitsTextureMemory(512ull * 512 * 100 * 12,
                                                               std::int64_t(1) << 30));
    // An estimate of 0 holds nothing, so even one byte has to be streamed.
    EXPECT_FALSE(COpenGlTextureBrickRenderer::FitsTextureMemory(1, 0));
}

} // namespace
} // namespace ostra::testing
