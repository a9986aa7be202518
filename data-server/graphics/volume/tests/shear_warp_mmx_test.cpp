// The vector variant: the generic picture bit for bit on every target the processor runs, its
// span kernels on the span rows, its stripe transposition against the base loads, and the fused
// channels whose value table is the identity.
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/shear_warp_vector.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>

#include <data-server/display/render/vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::testing {
namespace {

CMatrix3D Turned(double degrees, double x, double y, double z) {
    CMatrix3D m;
    m.SetRotation(degrees, x, y, z);
    return m;
}

std::vector<std::int64_t> ShearWarpTargets() {
    std::vector<std::int64_t> targets;
    for (const std::int64_t target : RunnableVectorTargets())
        if (shear_warp::CompiledShearWarpTargets() & target)
            targets.push_back(target);
    return targets;
}

// Both classes set up alike: colours, ramps and the background.
void Configure(CShearWarpRenderer& r, int channels) {
    r.TransferFunctions().SetBackgroundColour(0x405060);
    for (int c = 0; c < channels; ++c) {
        ASSERT_TRUE(r.TransferFunctions().SetColour(c, 1.0f - 0.3f * c, 0.4f + 0.2f * c, 0.7f));
        ASSERT_TRUE(r.TransferFunctions().SetTransparency(c, 1.5f + c, -0.2f, 0.9f));
    }
}

class MmxRender : public KernelImagesTest {};

// Every target, one to three channels of 8 and 12 bits, the principal axes z, y and x and a
// tilted view, and X from 2 to 37 so that every tail length of a step occurs (spans along y
// follow Y = X).
TEST_F(MmxRender, GivesTheGenericPictureBitForBitOnEveryTarget) {
    const std::vector<std::int64_t> targets = ShearWarpTargets();
    ASSERT_FALSE(targets.empty());
    const std::vector<std::vector<std::int32_t>> kinds = {
        {SampleType::k8Bit},
        {SampleType::k12Bit},
        {SampleType::k8Bit, SampleType::k12Bit},
        {SampleType::k8Bit, SampleType::k12Bit, SampleType::k8Bit},
        {SampleType::k12Bit, SampleType::k12Bit, SampleType::k12Bit}};
    const CMatrix3D views[] = {CMatrix3D(), Turned(60, 1, 0, 0), Turned(60, 0, 1, 0),
                               Turned(30, 0, 1, 0)};
    std::mt19937 random(9);
    for (int X = 2; X <= 37; ++X) {
        for (const auto& types : kinds) {
            const int Y = X, Z = 3;
            CImageContainer& image = Image(types, 1, Z, Y, X, [&](auto c, auto, auto, auto, auto) {
                return types[std::size_t(c)] == SampleType::k8Bit ? random() % 256
                                                                  : random() % 4600;
            });
            image.SetVoxelSize(1e-6, 1e-6, 1.3e-6);
            const int channels = int(types.size());
            for (const CMatrix3D& view : views) {
                RecordingShearWarp<CShearWarpRendererGeneric> generic;
                Configure(generic, channels);
                ASSERT_TRUE(generic.Render(&view, 0, &image, nullptr));
                const StoredPicture expected = Stored(generic);
                for (const std::int64_t target : targets) {
                    ForceVectorTarget(target);
                    ASSERT_EQ(shear_warp::DispatchedShearWarpTarget(), target);
                    RecordingShearWarp<CShearWarpRendererMmx> vector;
                    Configure(vector, channels);
                    ASSERT_TRUE(vector.Render(&view, 0, &image, nullptr));
                    ASSERT_EQ(vector.composited, generic.composited)
                        << VectorTargetName(target) << " X " << X << " channels " << channels;
                    ASSERT_EQ(Stored(vector).pixels, expected.pixels)
                        << VectorTargetName(target) << " X " << X << " channels " << channels;
                }
                ForceVectorTarget(0);
            }
        }
    }
}

// The span rows through the vector kernel, in a whole step and in the tail: a table whose entry
// of sample s composites to C = s shows each pixel's sample.
TEST(MmxSpans, TheSpanRowsSampleAsTheIntegerRoutine) {
    std::vector<std::uint32_t> table(4096);
    for (std::uint32_t s = 0; s < 4096; ++s)
        table[s] = s; // c = s, t = 0: the pixel becomes the sample
    const SpanPlacement rows[] = {PlaceProjectedSpan(5.25, 10.3, 5.75, 11.3, 1.0),
                                  PlaceProjectedSpan(5.0, 10.3, 5.0, 11.3, 1.0),
                                  PlaceProjectedSpan(5.25, 10.0, 5.75, 11.0, 1.0)};
    std::vector<std::uint8_t> f(40), g(40);
    std::vector<std::uint16_t> f16(40), g16(40);
    for (int j = 0; j < 40; j += 2) {
        f[std::size_t(j)] = 100, f[std::size_t(j + 1)] = 200;
        g[std::size_t(j)] = 50, g[std::size_t(j + 1)] = 150;
        f16[std::size_t(j)] = 1000, f16[std::size_t(j + 1)] = 5000; // 5000 taken as 4095
        g16[std::size_t(j)] = 500, g16[std::size_t(j + 1)] = 1500;
    }
    for (const std::int64_t target : ShearWarpTargets()) {
        ForceVectorTarget(target);
        for (const SpanPlacement& at : rows) {
            const shear_warp::SpanWeights w{at.w00, at.w01, at.w10, at.w11};
            for (const int n : {1, 3, 17, 38}) {
                std::vector<std::uint32_t> pixels(std::size_t(n), 0x80000000u);
                shear_warp::SingleSpanVector(pixels.data(), n, f.data(), g.data(), w, table.data());
                for (int j = 0; j < n; ++j)
                    ASSERT_EQ(pixels[std::size_t(j)],
                              shear_warp::SampleAt(f.data(), g.data(), j, w))
                        << VectorTargetName(target) << " n " << n;
                std::vector<std::uint32_t> wide(std::size_t(n), 0x80000000u);
                shear_warp::SingleSpanVector(wide.data(), n, f16.data(), g16.data(), w,
                                             table.data());
                for (int j = 0; j < n; ++j)
                    ASSERT_EQ(wide[std::size_t(j)],
                              shear_warp::SampleAt(f16.data(), g16.data(), j, w))
                        << VectorTargetName(target) << " 12-bit n " << n;
            }
        }
        std::vector<std::uint32_t> pixels(17, 0x80000000u);
        const SpanPlacement& first = rows[0];
        shear_warp::SingleSpanVector(pixels.data(), 17, f.data(), g.data(),
                                     {first.w00, first.w01, first.w10, first.w11}, table.data());
        EXPECT_EQ(pixels[0], 104u) << "the exact bilinear value is 105";
        EXPECT_EQ(pixels[16], 104u);
        // R integral: voxel j alone; on the first line: the second line weighs nothing.
        const SpanPlacement& onVoxel = rows[1];
        shear_warp::SingleSpanVector(pixels.data(), 17, f.data(), g.data(),
                                     {onVoxel.w00, onVoxel.w01, onVoxel.w10, onVoxel.w11},
                                     table.data());
        EXPECT_EQ(pixels[16], (100u * onVoxel.w00 + 50u * onVoxel.w10) >> 14);
        const SpanPlacement& onLine = rows[2];
        shear_warp::SingleSpanVector(pixels.data(), 17, f.data(), g.data(),
                                     {onLine.w00, onLine.w01, onLine.w10, onLine.w11},
                                     table.data());
        EXPECT_EQ(pixels[16], (100u * onLine.w00 + 200u * onLine.w01) >> 14);
    }
    ForceVectorTarget(0);
}

// The stripe buffers of the vector class equal the base class's element for element: lines in
// no whole block (5), one block (8) and a block and a rest (13); a stripe that ends within the
// lines, one that ends on their end and one beyond it; 8- and 12-bit samples.
TEST_F(MmxRender, StripesEqualTheBaseLoadsOnEveryTarget) {
    for (const int Y : {5, 8, 13}) {
        for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
            CImageContainer& image =
                Image({type}, 1, 2, Y, 40, [](auto, auto, auto z, auto y, auto x) {
                    return (37 * x + 11 * y + 5 * z) % 256 + (x % 3) * 256;
                });
            CShearWarpRendererGeneric base;
            CShearWarpRendererMmx vector;
            const CMatrix3D alongX = Turned(90, 0, 1, 0);
            ASSERT_TRUE(base.Render(&alongX, 0, &image, nullptr));
            for (const std::int64_t target : ShearWarpTargets()) {
                ForceVectorTarget(target);
                ASSERT_TRUE(vector.Render(&alongX, 0, &image, nullptr));
                const int Yp = (Y + 7) / 8 * 8;
                for (const int d : {0, 8, 20}) {
                    std::vector<std::uint16_t> expected(std::size_t(Yp) * 32, 0xABCD),
                        got = expected;
                    CPlaneLineAccess access(&image);
                    const bool wide = type == SampleType::k12Bit;
                    ASSERT_TRUE(wide ? base.LoadStripe16(expected.data(), access, d, 1, 0, 0)
                                     : base.LoadStripe8(expected.data(), access, d, 1, 0, 0));
                    ASSERT_TRUE(wide ? vector.LoadStripe16(got.data(), access, d, 1, 0, 0)
                                     : vector.LoadStripe8(got.data(), access, d, 1, 0, 0));
                    ASSERT_EQ(got, expected)
                        << VectorTargetName(target) << " Y " << Y << " d " << d << " type " << type;
                }
            }
            ForceVectorTarget(0);
        }
    }
}

// A channel whose 8-bit value table is the identity is fused (its samples are its intensities);
// one off by one at an entry goes through its table; both give the generic picture.
TEST_F(MmxRender, FusedChannelsSkipOnlyAnIdentityValueTable) {
    CImageContainer& image =
        Image({SampleType::k8Bit, SampleType::k8Bit, SampleType::k12Bit}, 1, 5, 9, 11,
              [](auto c, auto, auto z, auto y, auto x) {
                  return c == 2 ? 300 * x + 7 * y : (23 * x + 9 * y + 31 * z + 50 * c) % 256;
              });
    const CMatrix3D view = Turned(25, 1, 0.5, 0);
    for (const bool offByOne : {false, true}) {
        CShearWarpRendererGeneric generic;
        CShearWarpRendererMmx vector;
        for (CShearWarpRenderer* r : {static_cast<CShearWarpRenderer*>(&generic),
                                      static_cast<CShearWarpRenderer*>(&vector)}) {
            Configure(*r, 3);
            if (offByOne) {
                ASSERT_NE(r->TransferFunctions().GetValueTable(1, 256), nullptr);
                r->TransferFunctions().GetAt(1)->valueTable.GetData()[120] = 121;
            }
            ASSERT_TRUE(r->Render(&view, 0, &image, nullptr));
        }
        EXPECT_TRUE(vector.IsFused(0));
        EXPECT_EQ(vector.IsFused(1), !offByOne);
        EXPECT_FALSE(vector.IsFused(2)) << "12-bit channels always take their table";
        EXPECT_EQ(Stored(vector).pixels, Stored(generic).pixels) << offByOne;
    }
}

TEST(ShortArray, IsTheSixteenBitValueArrayWithItsDefault) {
    CShortArray a(-3);
    EXPECT_FALSE(a.SetSize(0));
    ASSERT_TRUE(a.SetAt(4, 1234));
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_EQ(a.GetAt(2), -3);
    EXPECT_EQ(a.GetAt(9), -3);
    ASSERT_TRUE(a.RemoveAt(0));
    EXPECT_EQ(a.GetAt(3), 1234);
}

} // namespace
} // namespace ostra::testing
