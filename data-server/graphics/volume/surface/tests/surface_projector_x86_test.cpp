// The vector projectors against the plain one: the same stored depth and flag images, and the
// same warped depth, for 8- and 12-bit volumes (12-bit samples beyond 4095 among them) seen along
// each principal axis, on every target the processor runs, the forced scalar one included.
#include <data-server/graphics/volume/surface/surface_projector_x86.h>

#include <data-server/graphics/volume/surface/projector_vector.h>
#include <data-server/graphics/volume/surface/tests/surface_test_support.h>

#include <data-server/display/render/vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace ostra::testing {
namespace {

class VectorProjectors : public KernelImagesTest {};

// Gives the floats as raw words, so that a comparison is exact: as floats, 0.0 equals -0.0 and a
// NaN differs from itself.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits(values.size());
    // An empty vector's data() may be null, which memcpy doesn't accept even for zero bytes.
    if (!values.empty())
        std::memcpy(bits.data(), values.data(), values.size() * sizeof(float));
    return bits;
}

// The plain projector sets the expected result once for each view and channel. Each target then
// has to reproduce it in both vector classes, through Project as well as Warp. Rounding must match
// too, so a change in the order of float operations on one side alone can break this test.
TEST_F(VectorProjectors, StoreAndWarpThePlainProjectorsImagesBitForBit) {
    // None of the sides is a multiple of 4, so loops that take 4 or more samples at a time have a
    // remainder along each axis.
    constexpr int W = 45, H = 38, D = 29;
    const std::vector<std::uint16_t> field = SmoothField(W, H, D, 255, 11);
    const std::vector<std::uint16_t> wideField = SmoothField(W, H, D, 4400, 12);
    // Channel 0 holds the 8-bit field and channel 1 the 12-bit one, so both sample types are seen
    // in the same geometry.
    CImageContainer& volume =
        Image({k8, k12}, 1, D, H, W, [&](auto c, auto, auto z, auto y, auto x) {
            const std::size_t i = (std::size_t(z) * H + y) * W + x;
            return c == 0 ? field[i] : wideField[i];
        });
    volume.SetVoxelSize(1e-6, 1.2e-6, 1.7e-6);
    struct View {
        const char* principal;
        double degrees, x, y;
    };
    // The last view looks along x from the side opposite to the third, since sin(-110) = -0.94
    // against sin 70 = 0.94, so the slices are met in the reverse order.
    const View views[] = {{"z", 25, 0, 1}, {"y", 70, 1, 0}, {"x", 70, 0, 1}, {"x", -110, 0.3, 1}};
    std::vector<std::int64_t> targets;
    // A target counts if the processor runs it and the projector's kernels were compiled for it.
    // The second set is a bit mask.
    for (const std::int64_t target : RunnableVectorTargets())
        if ((projector_vector::CompiledTargets() & target) != 0)
            targets.push_back(target);
    // With an empty list the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(targets.empty());
    for (const View& view : views) {
        CMatrix3D V;
        V.SetRotation(view.degrees, view.x, view.y, 0);
        for (int channel = 0; channel < 2; ++channel) {
            CSurfaceProjector plain;
            ASSERT_TRUE(plain.Project(V, channel, 0, &volume, 0.45, nullptr));
            const CSurfaceProjector::StoredProjection expected = plain.CopyStored();
            // The letter gives the axis number: 'x' - 'x' = 0, 'y' gives 1 and 'z' gives 2.
            EXPECT_EQ(expected.principal, view.principal[0] - 'x') << view.principal;
            std::vector<float> expectedWarp(97 * 83);
            ASSERT_TRUE(plain.Warp(expectedWarp.data(), 97, 83, 1.3, nullptr));
            for (const std::int64_t target : targets) {
                SCOPED_TRACE(std::string(VectorTargetName(target)) + " along " + view.principal +
                             (channel == 0 ? ", 8-bit" : ", 12-bit"));
                ForceVectorTarget(target);
                // Confirms that the forced target is the one in use. Otherwise the comparison
                // could pass on another target's kernels.
                ASSERT_EQ(projector_vector::DispatchedTarget(), target);
                const std::unique_ptr<CSurfaceProjector> projectors[2] = {
                    std::make_unique<CSurfaceProjectorX86>(),
                    std::make_unique<CSurfaceProjectorMmx>()};
                for (const auto& p : projectors) {
                    ASSERT_TRUE(p->Project(V, channel, 0, &volume, 0.45, nullptr));
                    const CSurfaceProjector::StoredProjection got = p->CopyStored();
                    EXPECT_EQ(got.principal, expected.principal);
                    ASSERT_EQ(Bits(got.depth), Bits(expected.depth));
                    ASSERT_EQ(got.flags, expected.flags);
                    std::vector<float> warp(97 * 83);
                    ASSERT_TRUE(p->Warp(warp.data(), 97, 83, 1.3, nullptr));
                    ASSERT_EQ(Bits(warp), Bits(expectedWarp));
                }
                // Ends the forcing before the next target is set.
                ForceVectorTarget(0);
            }
            int surface = 0;
            for (const float d : expected.depth)
                surface += d != CSurfaceProjector::kNoSurface ? 1 : 0;
            // Guards the comparison itself: more than a tenth of the pixels need a surface and at
            // least one must have none, so both outcomes are compared.
            EXPECT_GT(surface, int(expected.depth.size()) / 10) << "a surface was found";
            EXPECT_LT(surface, int(expected.depth.size())) << "and rays without one";
        }
    }
}

// The lengths lie below, at and above multiples of 8, so whole vectors, remainders and the empty
// case all occur.
TEST(VectorProjectorKernels, FillAndMergeEqualThePlainOnesAtEveryLength) {
    for (const std::int64_t target : RunnableVectorTargets()) {
        if ((projector_vector::CompiledTargets() & target) == 0)
            continue;
        ForceVectorTarget(target);
        for (const int n : {0, 1, 7, 8, 9, 31, 64, 67}) {
            // One word more than Fill is told about, holding 5, shows a write past the end.
            std::vector<std::uint32_t> words(std::size_t(n) + 1, 5);
            CSurfaceProjectorX86 p;
            EXPECT_EQ(p.Fill(words.data(), 0xff7fffffu, std::size_t(n)), 0xff7fffffu);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(words[std::size_t(i)], 0xff7fffffu) << VectorTargetName(target);
            EXPECT_EQ(words[std::size_t(n)], 5u) << "n words, no more";

            ProjectorProbe<CSurfaceProjector> plain;
            ProjectorProbe<CSurfaceProjectorX86> vector;
            // Length 0 has no working image of its own, so it falls back to one pixel. The image
            // is a single row, which makes n the length that MergeHits works on.
            plain.SetUpWorking(std::max(n, 1), 1, 100, false);
            vector.SetUpWorking(std::max(n, 1), 1, 100, false);
            std::mt19937 random{static_cast<unsigned>(n)};
            // About a third of the slices and half of the markers can be nonzero, drawn
            // independently, so pixels with both, with one and with neither occur side by side.
            // Seeding with n makes a failure repeatable.
            for (std::size_t i = 0; i < plain.Work().hitSlices.size(); ++i) {
                plain.Work().hitSlices[i] = random() % 3 == 0 ? std::uint16_t(random() % 200) : 0;
                plain.Work().hitMarkers[i] = random() % 2 == 0 ? std::uint8_t(random() % 120) : 0;
            }
            // MergeHits changes the working state in place, so both probes need the same input
            // before either runs.
            vector.Work().hitSlices = plain.Work().hitSlices;
            vector.Work().hitMarkers = plain.Work().hitMarkers;
            plain.MergeHits(375);
            vector.MergeHits(375);
            ASSERT_EQ(vector.Work().hitSlices, plain.Work().hitSlices) << VectorTargetName(target);
            ASSERT_EQ(vector.Work().hitMarkers, plain.Work().hitMarkers);
        }
        ForceVectorTarget(0);
    }
}

// Sizes start at 3 x 3, where a single pixel has all its neighbours, and go on to widths that
// leave different remainders.
TEST(VectorProjectorKernels, EdgeFlagsEqualThePlainOnesOnSpikesStepsAndHoles) {
    for (const std::int64_t target : RunnableVectorTargets()) {
        if ((projector_vector::CompiledTargets() & target) == 0)
            continue;
        for (const int w : {3, 4, 5, 17, 33, 70})
            for (const int h : {3, 4, 6, 23}) {
                // The heights are below 100, so each size has a seed of its own.
                std::mt19937 random{static_cast<unsigned>(w * 100 + h)};
                std::vector<float> depth(std::size_t(w) * h);
                for (float& d : depth) {
                    const unsigned kind = random() % 10;
                    // One pixel in ten is a hole, three in ten are whole numbers from -20 to 19,
                    // and the rest are quarters from -5 to 4.75, which mixes gentle slopes with
                    // sharp steps. The cast to int comes before the subtraction because an
                    // unsigned value below 20 would wrap around.
                    d = kind == 0 ? CSurfaceProjector::kNoSurface
                                  : float(int(random() % 40) - 20) * (kind < 4 ? 1.0f : 0.25f);
                }
                // Both outputs start from the same nonzero filler, so a byte that one version
                // writes and the other leaves alone shows up as a difference, unless the value
                // written is 0xAA.
                std::vector<std::uint8_t> expected(depth.size(), 0xAA), got = expected;
                CSurfaceProjector plain;
                plain.ComputeEdgeFlags(expected.data(), depth.data(), w, h);
                ForceVectorTarget(target);
                CSurfaceProjectorX86 vector;
                vector.ComputeEdgeFlags(got.data(), depth.data(), w, h);
                ForceVectorTarget(0);
                ASSERT_EQ(got, expected) << VectorTargetName(target) << " " << w << " x " << h;
            }
    }
}

} // namespace
} // namespace ostra::testing
