// The shear-warp render: what one sample composites to, stripes and sweeps, failures and stops that
// keep the previous picture, the intermediate image against NumPy's integer recurrence and its
// colours against a floating-point compositor, and a render beside a reader of the stored state.
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;

// Renders small volumes filled by a formula and checks them at two points: `composited`, which the
// recording subclass keeps from before the end conversion, and the finished pixels that Stored
// copies out. Most tests are typed and run for both renderer classes, so both have to meet the
// same numbers. The usual path is a volume from Image or Uniform, transfer functions set on a
// fresh renderer, then Render with a view, a stack index and a progress or null. Expected values
// come from hand calculation, from a second render, or from a Python script given the renderer's
// own tables.
const std::filesystem::path kShearWarpScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/shear_warp_reference.py";

CMatrix3D Rotation(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

// In a typed test the fixture is a dependent base class, so its members are reached through this->
// and its alias through TestFixture::; the bare names would not compile. Recording adds to the
// renderer the lists of spans and stripes, the composited image and the failAllocation switch.
template <class Renderer>
class ShearWarpRender : public KernelImagesTest {
protected:
    using Recording = RecordingShearWarp<Renderer>;

    // A one-channel volume of one value, in cubic voxels.
    CImageContainer& Uniform(std::int32_t type, int X, int Y, int Z, std::uint32_t value) {
        // Image takes its extents slowest first, the stack count and then Z, Y, X, which reverses
        // this helper's own parameters. The callback gets its indices in that order too, after the
        // channel.
        CImageContainer& image =
            Image({type}, 1, Z, Y, X, [value](auto, auto, auto, auto, auto) { return value; });
        image.SetVoxelSize(1e-6, 1e-6, 1e-6);
        return image;
    }
};

using RendererTypes = ::testing::Types<CShearWarpRendererGeneric, CShearWarpRendererMmx>;
TYPED_TEST_SUITE(ShearWarpRender, RendererTypes);

TYPED_TEST(ShearWarpRender, OneOpaqueSampleCompositesAndConvertsAsTheTablesSay) {
    CImageContainer& image = this->Uniform(SampleType::k8Bit, 5, 4, 1, 255);
    typename TestFixture::Recording r;
    ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 8.0f, 0.0f, 1.0f));
    r.TransferFunctions().SetBackgroundColour(0x0000FF); // red
    const CMatrix3D view;
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    ASSERT_EQ(r.composited.size(), 7u * 6u);
    // Row 1, column 1 of a 7-wide image is the first covered pixel, inside a border of one. A
    // fresh pixel is 0x80000000, that is c = 0 and t = 32768, so t = 128 means a 256th is left. c
    // carries seven extra bits: 32512 / 128 = 254, the 0xFE of the stored pixel.
    EXPECT_EQ(r.composited[7 + 1], 32512u | 128u << 16) << "c = 32512, t = 128 on a fresh pixel";
    EXPECT_EQ(r.composited[0], 0x80000000u) << "not covered";
    const StoredPicture picture = Stored(r);
    ASSERT_EQ(picture.pixels.size(), 7u * 6u);
    EXPECT_EQ(picture.pixels[7 + 1], 0x00FEFEFEu) << "colour entry 254, nothing shows through";
    EXPECT_EQ(picture.pixels[0], 0xFFFF0000u) << "the red background with T = 255";

    // A maximum of 0: no opacity anywhere, the background everywhere.
    ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 8.0f, 0.0f, 0.0f));
    // The same renderer is used again, so the untouched value also shows that a render starts from
    // fresh pixels and not from the last image.
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    EXPECT_EQ(r.composited[7 + 1], 0x80000000u);
    for (const std::uint32_t pixel : Stored(r).pixels)
        ASSERT_EQ(pixel, 0xFFFF0000u);
}

TYPED_TEST(ShearWarpRender, SweepsComposeEveryPairOnceAndStripesStartWhereTheyShould) {
    // A sweep visits each plane along the principal axis and, in it, each pair of adjacent lines,
    // so spans is planes times (lines - 1). With Z = 1 a sweep along x or y finds no pair, yet
    // Render succeeds and stores the background.
    struct Row {
        CMatrix3D view;
        int X, Y, Z;
        std::size_t spans;
    };
    const Row rows[] = {
        {CMatrix3D(), 6, 5, 4, 4u * 4},           // principal z: Z (Y - 1)
        {Rotation(90, 1, 0, 0), 6, 5, 4, 5u * 3}, // principal y: Y (Z - 1)
        {Rotation(90, 0, 1, 0), 6, 5, 4, 6u * 3}, // principal x: X (Z - 1)
        {Rotation(90, 0, 1, 0), 6, 5, 1, 0},      // no plane pairs
        {Rotation(90, 1, 0, 0), 6, 5, 1, 0},
    };
    for (const Row& row : rows) {
        CImageContainer& image = this->Uniform(SampleType::k8Bit, row.X, row.Y, row.Z, 90);
        typename TestFixture::Recording r;
        r.TransferFunctions().SetBackgroundColour(0x102030);
        ASSERT_TRUE(r.Render(&row.view, 0, &image, nullptr));
        EXPECT_EQ(r.spans.size(), row.spans);
        if (row.spans == 0) {
            for (const std::uint32_t pixel : Stored(r).pixels)
                ASSERT_EQ(pixel, 0xFF302010u) << "the background";
        }
    }

    // 40 columns along x, swept descending: x 39 .. 8 from origin 8, then 7 .. 0 from origin 0.
    CImageContainer& wide =
        this->Image({SampleType::k8Bit}, 1, 3, 8, 40,
                    [](auto, auto, auto z, auto y, auto x) { return (x * 7 + y * 3 + z) % 256; });
    typename TestFixture::Recording r;
    const CMatrix3D alongX = Rotation(90, 0, 1, 0);
    ASSERT_TRUE(r.Render(&alongX, 0, &wide, nullptr));
    ASSERT_FALSE(r.stripes.empty());
    EXPECT_EQ(r.stripes.front(), 8);
    EXPECT_EQ(r.stripes.back(), 0);
    // Z = 3 gives two plane pairs for each of the 40 columns. Spans 0 to 31 are the first pair of
    // the 32-column stripe, 32 to 63 its second pair, and 64 starts the stripe of the 8 columns
    // left. An offset is (x0 - origin) * Yp, so it falls to 0 as the sweep reaches the stripe's
    // origin.
    ASSERT_EQ(r.spans.size(), 40u * 2);
    EXPECT_EQ(r.spans.front().x0, 39);
    EXPECT_EQ(r.spans.front().offset, (39 - 8) * 8) << "Yp = 8 samples a column";
    EXPECT_EQ(r.spans[31].x0, 8);
    EXPECT_EQ(r.spans[31].offset, 0);
    EXPECT_EQ(r.spans[2 * 32].x0, 7) << "the second stripe after both plane pairs of the first";
    EXPECT_EQ(r.spans[2 * 32].offset, 7 * 8);
}

TYPED_TEST(ShearWarpRender, AFailedOrStoppedRenderKeepsThePreviousPicture) {
    CImageContainer& image = this->Uniform(SampleType::k8Bit, 12, 10, 8, 200);
    typename TestFixture::Recording r;
    ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 2.0f, -0.2f, 1.0f));
    const CMatrix3D view = Rotation(20, 0, 1, 0);
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    const StoredPicture before = Stored(r);
    const auto expectKept = [&](const char* what) {
        const StoredPicture now = Stored(r);
        EXPECT_EQ(now.state.image, before.state.image) << what;
        EXPECT_EQ(now.pixels, before.pixels) << what;
        EXPECT_EQ(now.state.width, before.state.width) << what;
        EXPECT_EQ(now.state.view, before.state.view) << what;
    };
    // The failing calls use a view that differs from the stored one, so a picture stored by
    // mistake would show up in the comparison.
    const CMatrix3D other = Rotation(60, 1, 0, 0);
    CMatrix3D singular;
    singular.Scale(1.0, 1.0, 0.0);
    EXPECT_FALSE(r.Render(&singular, 0, &image, nullptr));
    expectKept("a singular view");
    EXPECT_FALSE(r.Render(nullptr, 0, &image, nullptr));
    EXPECT_FALSE(r.Render(&other, 0, nullptr, nullptr));
    EXPECT_FALSE(r.Render(&other, 1, &image, nullptr)) << "no second stack";
    expectKept("missing arguments");
    // The switch is turned off straight after the call; left on, the later cases would fail for
    // lack of memory and no longer test their own reason.
    r.failAllocation = true;
    EXPECT_FALSE(r.Render(&other, 0, &image, nullptr));
    r.failAllocation = false;
    expectKept("no memory for the image");
    // A stop is no failure: Render returns true, so the result alone does not tell a stopped
    // render from a finished one. A poll count equal to stopAt shows that nothing polls again
    // after the stop. Make hands the test a reference, which it gives back with Release.
    for (const int stopAt : {1, 2}) {
        StoppingProgress* stop = StoppingProgress::Make(stopAt);
        EXPECT_TRUE(r.Render(&other, 0, &image, stop));
        EXPECT_EQ(stop->Polls(), stopAt);
        (void)stop->Release();
        expectKept("a stop");
    }
    image.SetVoxelSize(1e-6, 1e-6, 0.0);
    EXPECT_FALSE(r.Render(&other, 0, &image, nullptr));
    expectKept("a voxel size z of 0");
    CImageContainer& floats = this->Image({SampleType::kFloat}, 1, 3, 3, 3,
                                          [](auto, auto, auto, auto, auto) { return 1; });
    EXPECT_FALSE(r.Render(&other, 0, &floats, nullptr));
    expectKept("a channel neither 8- nor 12-bit");
    // A refused Render has already taken over the new container, so GetSamplesX gives the 3
    // columns of the float volume while the stored picture still shows the 12-column one. Sizes
    // read this way must not be applied to the stored picture.
    EXPECT_EQ(r.GetSamplesX(), 3u) << "the latest call's container";

    // The whole render advances a progress of step 1 / (X Y Z) to 1.
    StoppingProgress* progress = StoppingProgress::Make(0);
    // The render has to advance 960 steps in all, as many as there are voxels, to end at 1.
    // Make(0) gives a progress that does not stop it.
    progress->SetStep(1.0 / (12 * 10 * 8));
    image.SetVoxelSize(1e-6, 1e-6, 1e-6);
    ASSERT_TRUE(r.Render(&other, 0, &image, progress));
    EXPECT_NEAR(progress->GetProgress(), 1.0, 1e-9);
    (void)progress->Release();
}

TYPED_TEST(ShearWarpRender, ChannelsMixByIntensityEachWithItsOwnSampleWidth) {
    // Channel 1 is 0 everywhere: whatever its colour, the picture is channel 0's.
    CImageContainer& two = this->Image(
        {SampleType::k8Bit, SampleType::k8Bit}, 1, 6, 7, 9,
        [](auto c, auto, auto z, auto y, auto x) { return c == 1 ? 0 : 40 + 20 * z + 5 * y + x; });
    const CMatrix3D view = Rotation(25, 1, 1, 0);
    std::vector<std::uint32_t> pictures[2];
    // Channel 1 gets different colours and ramps in the two runs; at intensity 0 it must weigh
    // nothing in colour or opacity. Channel 0 reaches at most 40 + 100 + 30 + 8 = 178, so it fits
    // into 8 bits.
    for (int k = 0; k < 2; ++k) {
        TypeParam r;
        ASSERT_TRUE(r.TransferFunctions().SetColour(0, 0.2f, 0.9f, 0.4f));
        ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 1.5f, -0.1f, 0.9f));
        ASSERT_TRUE(r.TransferFunctions().SetColour(1, k ? 1.0f : 0.0f, 0.5f, k ? 0.0f : 1.0f));
        ASSERT_TRUE(r.TransferFunctions().SetTransparency(1, k ? 4.0f : 0.5f, 0.0f, 1.0f));
        ASSERT_TRUE(r.Render(&view, 0, &two, nullptr));
        pictures[k] = Stored(r).pixels;
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    // A third channel of 0 changes nothing either: three channels mix as two do.
    CImageContainer& three =
        this->Image({SampleType::k8Bit, SampleType::k12Bit, SampleType::k8Bit}, 1, 6, 7, 9,
                    [](auto c, auto, auto z, auto y, auto x) {
                        return c == 2 ? 0 : c == 0 ? 40 + 20 * z + 5 * y + x : 300 * x + 50 * z;
                    });
    std::vector<std::uint32_t> mixes[2];
    // Run 0 renders three channels, run 1 a volume holding only the first two. Channel 2's
    // settings are made in both runs, so the presence of the third channel is the one difference.
    for (int k = 0; k < 2; ++k) {
        TypeParam r;
        for (int c = 0; c < 3; ++c) {
            ASSERT_TRUE(r.TransferFunctions().SetColour(c, 0.3f * c, 1.0f - 0.3f * c, 0.5f));
            ASSERT_TRUE(r.TransferFunctions().SetTransparency(c, 1.5f, -0.1f, 0.9f));
        }
        if (k == 0) {
            ASSERT_TRUE(r.Render(&view, 0, &three, nullptr));
        } else {
            // The same first two channels alone.
            CImageContainer& pair =
                this->Image({SampleType::k8Bit, SampleType::k12Bit}, 1, 6, 7, 9,
                            [](auto c, auto, auto z, auto y, auto x) {
                                return c == 0 ? 40 + 20 * z + 5 * y + x : 300 * x + 50 * z;
                            });
            ASSERT_TRUE(r.Render(&view, 0, &pair, nullptr));
        }
        mixes[k] = Stored(r).pixels;
    }
    EXPECT_EQ(mixes[0], mixes[1]);

    // Many slices of low opacity (a = 12 of 256) settle within 128 / a of the mixed colour 198:
    // moved by the floor of each step, the colour would stop at 177.
    CImageContainer& faint = this->Image({SampleType::k8Bit, SampleType::k8Bit}, 1, 100, 4, 4,
                                         [](auto, auto, auto, auto, auto) { return 200; });
    TypeParam low;
    for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(low.TransferFunctions().SetTransparency(c, 0.066f, 0.0f, 1.0f));
    const CMatrix3D alongZ;
    ASSERT_TRUE(low.Render(&alongZ, 0, &faint, nullptr));
    // Pixel (1, 1) of a picture 4 + 2 = 6 wide. The limit below is 198 - 128 / 12, about 187.3,
    // rounded down, which still lies well above the 177 of floor steps.
    const std::uint32_t settled = Stored(low).pixels[6 + 1];
    for (int b = 0; b < 3; ++b)
        EXPECT_GE((settled >> (8 * b)) & 0xFF, 187u) << std::hex << settled;

    // An 8-bit channel of 0 beside a 12-bit channel of 4095 (and one of 5000, read as 4095):
    // the 12-bit channel's colour, read at its own width and through its 4096-entry table.
    for (const std::uint32_t high : {4095u, 5000u}) {
        CImageContainer& mixed =
            this->Image({SampleType::k8Bit, SampleType::k12Bit}, 1, 4, 5, 6,
                        [high](auto c, auto, auto, auto, auto) { return c == 0 ? 0u : high; });
        TypeParam r;
        ASSERT_TRUE(r.TransferFunctions().SetColour(1, 1.0f, 0.0f, 0.0f));
        ASSERT_TRUE(r.TransferFunctions().SetTransparency(1, 8.0f, 0.0f, 1.0f));
        ASSERT_TRUE(r.Render(&view, 0, &mixed, nullptr));
        const StoredPicture picture = Stored(r);
        const std::uint32_t centre = picture.pixels[std::size_t(
            picture.state.height / 2 * picture.state.width + picture.state.width / 2)];
        EXPECT_GE((centre >> 16) & 0xFF, 250u) << std::hex << centre;
        // Channel 0 contributes nothing at intensity 0, so green and blue must be exactly 0, while
        // red may lose a few units to rounding.
        EXPECT_EQ(centre & 0xFFFF, 0u) << std::hex << centre;
        EXPECT_EQ(centre >> 24, 0u) << "opaque";
    }
}

// One 8-bit channel seen along z: the intermediate image is NumPy's integer recurrence over z
// ascending, bit for bit.
TYPED_TEST(ShearWarpRender, TheIntermediateImageIsTheIntegerRecurrenceAlongZ) {
    constexpr int X = 9, Y = 7, Z = 5;
    std::mt19937 random(17);
    std::vector<std::uint8_t> volume(X * Y * Z);
    for (auto& v : volume)
        v = std::uint8_t(random());
    CImageContainer& image =
        this->Image({SampleType::k8Bit}, 1, Z, Y, X, [&](auto, auto, auto z, auto y, auto x) {
            // x runs fastest, which is the row-major layout of a NumPy array of shape (Z, Y, X),
            // so the same vector goes to the script unchanged.
            return volume[std::size_t((z * Y + y) * X + x)];
        });
    image.SetVoxelSize(2e-7, 2e-7, 2e-7);
    typename TestFixture::Recording r;
    ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 1.2f, -0.3f, 0.8f));
    const CMatrix3D view;
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    // The script gets the renderer's own tables, so the comparison covers the compositing and not
    // how the tables are built. The pointers lead to plain arrays without a length; 256 is the
    // entry count asked for.
    const std::uint32_t* colours = r.TransferFunctions().GetColourTable(0, 256);
    const std::uint8_t* values = r.TransferFunctions().GetValueTable(0, 256);
    const auto reference = platform::testing::RunPythonReference(
        kShearWarpScript,
        {{"mode", NpyArray::Of<std::int32_t>(std::vector<std::int32_t>{0}, {1})},
         {"channel0", NpyArray::Of<std::uint8_t>(volume, {Z, Y, X})},
         {"colours", NpyArray::Of<std::uint32_t>(std::vector<std::uint32_t>(colours, colours + 256),
                                                 {1, 256})},
         {"values0",
          NpyArray::Of<std::uint8_t>(std::vector<std::uint8_t>(values, values + 256), {256})}},
        {"exact"});
    ASSERT_TRUE(reference.ok) << reference.error;
    EXPECT_EQ(r.composited, reference.outputs.at("exact").As<std::uint32_t>());
}

// Colours after the end conversion beside a floating-point compositor in NumPy (its own
// factorisation, bilinear samples at each pixel's sheared position, the same tables): within 2 on
// 99 % of the pixels, for views whose principal axis is z, y and x, on an 8-bit sphere shell and a
// two-channel 12-bit volume of non-cubic voxels.
TYPED_TEST(ShearWarpRender, ColoursAgreeWithAFloatingPointCompositor) {
    constexpr int X = 30, Y = 26, Z = 22;
    std::vector<std::uint8_t> shell(X * Y * Z);
    std::vector<std::uint16_t> wave(X * Y * Z), ramp(X * Y * Z);
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x) {
                const std::size_t i = std::size_t((z * Y + y) * X + x);
                // The shell is centred on the volume, (30 - 1) / 2 = 14.5 and so on, with radius
                // 8. Its value drops by 60 for each voxel of distance from that radius: 135 at 10
                // voxels from the centre, and 0 once a voxel is 255 / 60 = 4.25 off the radius.
                const double r = std::hypot(x - 14.5, y - 12.5, z - 10.5);
                shell[i] = std::uint8_t(std::max(0.0, 255 - 60 * std::fabs(r - 8)));
                wave[i] =
                    std::uint16_t(2048 + 2000 * std::sin(x * 0.4) * std::cos(y * 0.3 + z * 0.2));
                // The far corner would reach 150 * 21 + 40 * 29 = 4310, hence the limit at 4095,
                // the largest 12-bit sample.
                ramp[i] = std::uint16_t(std::min(4095, 150 * z + 40 * x));
            }
    struct Volume {
        std::vector<std::int32_t> types;
        double vz;
    };
    const Volume volumes[] = {{{SampleType::k8Bit}, 1e-6},
                              {{SampleType::k12Bit, SampleType::k12Bit}, 1.5e-6}};
    const CMatrix3D views[] = {Rotation(30, 0, 1, 0), Rotation(60, 1, 0, 0), Rotation(60, 0, 1, 0)};
    for (const Volume& volume : volumes) {
        const bool one = volume.types.size() == 1;
        CImageContainer& image = this->Image(
            volume.types, 1, Z, Y, X, [&](auto c, auto, auto z, auto y, auto x) -> double {
                const std::size_t i = std::size_t((z * Y + y) * X + x);
                return one ? shell[i] : c == 0 ? wave[i] : ramp[i];
            });
        image.SetVoxelSize(1e-6, 1e-6, volume.vz);
        TypeParam r;
        r.TransferFunctions().SetBackgroundColour(0x203040);
        // The shell at ramp parameters of its own, the two channels at the render parameters'
        // defaults (ascent 2, offset -0.25, maximum 1).
        ASSERT_TRUE(one ? r.TransferFunctions().SetTransparency(0, 1.0f, -0.1f, 0.6f)
                        : r.TransferFunctions().SetTransparency(0, 2.0f, -0.25f, 1.0f));
        ASSERT_TRUE(r.TransferFunctions().SetColour(0, 1.0f, 0.8f, 0.3f));
        ASSERT_TRUE(r.TransferFunctions().SetTransparency(1, 2.0f, -0.25f, 1.0f));
        ASSERT_TRUE(r.TransferFunctions().SetColour(1, 0.1f, 0.6f, 1.0f));
        // These inputs serve all views of a volume; the loop below replaces only the view entry.
        // The voxel shape is passed as the ratio of depth to width, 1 or 1.5, not as absolute
        // sizes.
        std::map<std::string, NpyArray> inputs = {
            {"mode", NpyArray::Of<std::int32_t>(std::vector<std::int32_t>{1}, {1})},
            {"aspect", NpyArray::Of<double>(std::vector<double>{1.0, volume.vz / 1e-6}, {2})},
            {"background", NpyArray::Of<std::int64_t>(std::vector<std::int64_t>{0x203040}, {1})}};
        std::vector<std::uint32_t> colours;
        for (std::size_t c = 0; c < volume.types.size(); ++c) {
            // A value table has one entry for each possible sample, 256 or 4096, and gives an
            // 8-bit intensity. The colour table is indexed by that intensity, so it has 256
            // entries for both sample widths. The channels' colour tables are joined end to end to
            // form the rows of a channels x 256 array.
            const std::uint32_t* table = r.TransferFunctions().GetColourTable(int(c), 256);
            colours.insert(colours.end(), table, table + 256);
            const int n = one ? 256 : 4096;
            const std::uint8_t* v = r.TransferFunctions().GetValueTable(int(c), n);
            inputs["values" + std::to_string(c)] =
                NpyArray::Of<std::uint8_t>(std::vector<std::uint8_t>(v, v + n), {std::size_t(n)});
        }
        inputs["colours"] = NpyArray::Of<std::uint32_t>(colours, {volume.types.size(), 256});
        if (one) {
            inputs["channel0"] = NpyArray::Of<std::uint8_t>(shell, {Z, Y, X});
        } else {
            inputs["channel0"] = NpyArray::Of<std::uint16_t>(wave, {Z, Y, X});
            inputs["channel1"] = NpyArray::Of<std::uint16_t>(ramp, {Z, Y, X});
        }
        for (const CMatrix3D& view : views) {
            ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
            const StoredPicture picture = Stored(r);
            std::vector<double> rows(16);
            for (int i = 0; i < 16; ++i)
                rows[std::size_t(i)] = view.GetElement(i / 4, i % 4);
            inputs["view"] = NpyArray::Of<double>(rows, {4, 4});
            const auto reference = platform::testing::RunPythonReference(kShearWarpScript, inputs,
                                                                         {"colour", "geometry"});
            ASSERT_TRUE(reference.ok) << reference.error;
            const std::vector<double> geometry = reference.outputs.at("geometry").As<double>();
            // Equal sizes are required first, since the colours are compared index by index and
            // another width would pair up unrelated pixels.
            ASSERT_EQ(int(geometry[0]), picture.state.width);
            ASSERT_EQ(int(geometry[1]), picture.state.height);
            const std::vector<std::uint8_t> expected =
                reference.outputs.at("colour").As<std::uint8_t>();
            ASSERT_EQ(expected.size(), picture.pixels.size() * 3);
            // The reference holds three colour bytes a pixel and no T, so T is not checked here.
            // One percent of the pixels may be off by more than 2.
            const Agreement agreement = CompareColours(picture.pixels, expected, 2);
            EXPECT_GE(double(agreement.close), 0.99 * double(picture.pixels.size()))
                << volume.types.size() << " channels, worst " << agreement.worst;
        }
    }
}

// A render on a worker while this thread reads the stored picture under the lock, for the
// thread sanitizer: every picture read is whole (all its pixels from one render).
TYPED_TEST(ShearWarpRender, ARenderOnAWorkerNeverShowsHalfAPicture) {
    CImageContainer& image = this->Uniform(SampleType::k8Bit, 24, 20, 16, 180);
    TypeParam r;
    ASSERT_TRUE(r.TransferFunctions().SetTransparency(0, 2.0f, -0.2f, 1.0f));
    const CMatrix3D view = Rotation(35, 0, 1, 1);
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    // The worker repeats the same render, so every complete picture equals this one, and a read
    // that differs has caught a picture in the making.
    const std::vector<std::uint32_t> expected = Stored(r).pixels;
    // Written by the worker and read by this thread; a plain bool would itself be a data race, and
    // the loop might never see it change.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i)
            (void)r.Render(&view, 0, &image, nullptr);
        done = true;
    });
    int reads = 0;
    while (!done.load()) {
        ASSERT_EQ(Stored(r).pixels, expected);
        ++reads;
    }
    worker.join();
    EXPECT_GT(reads, 0);
}

TEST_F(KernelImagesTest, CopiedLineAccessesShareNoWindowWithTheirSource) {
    CImageContainer& image = Image(
        {SampleType::k8Bit}, 1, 2, 64, 64,
        [](auto, auto, auto z, auto y, auto x) { return (z * 64 + y + x) % 256; },
        AllocationKind::kPaged);
    CPlaneLineAccessArray source;
    ASSERT_TRUE(source.SetCount(1));
    source.AttachAll(&image);
    const std::byte* line = source.GetAt(0)->GetLinePointer(0, 0, 1, 3, false);
    ASSERT_NE(line, nullptr);
    {
        CPlaneLineAccessArray copy;
        ASSERT_TRUE(copy.CopyFrom(source));
        EXPECT_EQ(copy.GetAt(0)->GetContainer(), &image);
        ASSERT_NE(copy.GetAt(0)->GetLinePointer(0, 0, 0, 40, false), nullptr);
        copy.ReleaseAll();
    }
    // The source's window is its own: still mapped after the copy let its own go.
    EXPECT_EQ(std::to_integer<int>(line[5]), (64 + 3 + 5) % 256);
    source.ReleaseAll();
}

} // namespace
} // namespace ostra::testing
