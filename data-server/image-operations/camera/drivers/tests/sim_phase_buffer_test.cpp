// The SIM phase buffer and its combination kernel: single values of both formulas, both
// formulas against NumPy on random phases, the vector bodies equal to the plain ones on every
// target, the centred overlap of frame, image and phase sizes, and the formats it refuses.
#include <data-server/image-operations/camera/drivers/sim_phase_buffer.h>

#include <data-server/image-operations/camera/drivers/tests/tv_image.h>

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/sim_combine.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

constexpr const char* kScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/camera/drivers/tests/reference/sim_combine.py";

using testing::TvImage;

struct Frame {
    Frame(std::int32_t w, std::int32_t h, std::vector<std::uint16_t> values)
        : width(w), height(h), pixels(std::move(values)) {}
    SimFrame View() const { return {pixels.data(), width, height, width}; }
    std::int32_t width, height;
    std::vector<std::uint16_t> pixels;
};

Frame Filled(std::int32_t w, std::int32_t h, std::uint16_t value) {
    return Frame(w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w) * h, value));
}

// The image pixel after three frames of constant values.
std::uint16_t Combined(std::int32_t kind, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    SimPhaseBuffer buffer;
    buffer.SetKind(kind);
    TvImage image(4, 2);
    EXPECT_TRUE(image.ok && buffer.Make(4, 2, 3, 12));
    EXPECT_TRUE(buffer.Deliver(image.image, Filled(4, 2, a).View()));
    EXPECT_TRUE(buffer.Deliver(image.image, Filled(4, 2, b).View()));
    EXPECT_TRUE(buffer.Deliver(image.image, Filled(4, 2, c).View()));
    EXPECT_EQ(buffer.PhaseIndex(), 0);
    return image.At(1, 1);
}

TEST(SimCombine, SingleValuesOfBothFormulas) {
    struct Case {
        std::int32_t kind;
        std::uint16_t a, b, c;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {2, 4000, 100, 100, 4095}, {2, 100, 200, 300, 600}, {1, 100, 100, 100, 0},
        {1, 4095, 0, 0, 4095}, // s / 256 = 131000: the table's upper half
        {1, 16, 0, 0, 22},     // s = 512, T[2] = trunc(16 x sqrt(2))
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << ": " << c.a << ", " << c.b << ", " << c.c);
        EXPECT_EQ(Combined(c.kind, c.a, c.b, c.c), c.expected);
    }
}

TEST(SimCombine, BothFormulasEqualNumPyOnRandomPhases) {
    constexpr std::int32_t kW = 67;
    constexpr std::int32_t kH = 23;
    constexpr std::size_t kPlane = std::size_t(kW) * kH;
    std::mt19937 random(241);
    std::vector<std::uint16_t> phases(3 * kPlane);
    for (std::size_t i = 0; i < phases.size(); ++i)
        phases[i] = static_cast<std::uint16_t>(random() % 4096);
    // Some pixels spread wide enough to reach the table's upper half.
    for (std::size_t i = 0; i < kPlane; i += 7) {
        phases[i] = 4095;
        phases[kPlane + i] = static_cast<std::uint16_t>(random() % 200);
    }
    const auto reference =
        RunPythonReference(kScript, {{"phases", NpyArray::Of<std::uint16_t>(phases, {3, kH, kW})}},
                           {"intensity", "section"});
    ASSERT_TRUE(reference.ok) << reference.error;
    for (const auto& [kind, name] : {std::pair{2, "intensity"}, std::pair{1, "section"}}) {
        SCOPED_TRACE(name);
        const auto expected = reference.outputs.at(name).As<std::uint16_t>();
        SimPhaseBuffer buffer;
        buffer.SetKind(kind);
        TvImage image(kW, kH);
        ASSERT_TRUE(image.ok && buffer.Make(kW, kH, 3, 12));
        for (std::size_t p = 0; p < 3; ++p) {
            const Frame frame(
                kW, kH,
                std::vector<std::uint16_t>(phases.begin() + std::ptrdiff_t(p * kPlane),
                                           phases.begin() + std::ptrdiff_t((p + 1) * kPlane)));
            ASSERT_TRUE(buffer.Deliver(image.image, frame.View()));
        }
        std::vector<std::uint16_t> got;
        for (std::int32_t y = 0; y < kH; ++y)
            for (std::int32_t x = 0; x < kW; ++x)
                got.push_back(image.At(x, y));
        EXPECT_EQ(got, expected);
    }
}

TEST(SimCombine, VectorBodiesEqualThePlainOnesOnEveryTarget) {
    std::vector<std::uint16_t> table(kSimRootTableSize);
    BuildSimRootTable(table.data());
    std::mt19937 random(7);
    // Full 16-bit words as well as 12-bit ones: the sums wrap alike and the index stays inside.
    for (const std::uint32_t range : {4096u, 65536u}) {
        std::vector<std::uint16_t> p0(2051), p1(2051), p2(2051);
        for (std::size_t i = 0; i < p0.size(); ++i) {
            p0[i] = static_cast<std::uint16_t>(random() % range);
            p1[i] = static_cast<std::uint16_t>(random() % range);
            p2[i] = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : random() % range);
        }
        const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledSimCombineTargets());
        ASSERT_FALSE(targets.empty());
        for (const std::int64_t target : targets) {
            SCOPED_TRACE(::testing::Message() << KernelTargetName(target) << ", range " << range);
            ForceKernelTarget(target);
            for (const std::size_t samples : {std::size_t{1}, std::size_t{67}, p0.size() - 1}) {
                std::vector<std::uint16_t> vector(samples), plain(samples);
                CombineSimSectionLine(vector.data(), p0.data() + 1, p1.data() + 1, p2.data() + 1,
                                      samples, table.data());
                scalar::CombineSimSectionLine(plain.data(), p0.data() + 1, p1.data() + 1,
                                              p2.data() + 1, samples, table.data());
                EXPECT_EQ(vector, plain);
                CombineSimIntensityLine(vector.data(), p0.data(), p1.data(), p2.data(), samples);
                scalar::CombineSimIntensityLine(plain.data(), p0.data(), p1.data(), p2.data(),
                                                samples);
                EXPECT_EQ(vector, plain);
            }
        }
        ForceKernelTarget(0);
    }
    // Every index of the table's lower half once: phases (a, 0, 0) give s = 2 a^2, so take the
    // indices through the vector body by rows whose a runs over all 12-bit values.
    std::vector<std::uint16_t> a(4096), zero(4096, 0), vector(4096), plain(4096);
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<std::uint16_t>(i);
    CombineSimSectionLine(vector.data(), a.data(), zero.data(), zero.data(), 4096, table.data());
    scalar::CombineSimSectionLine(plain.data(), a.data(), zero.data(), zero.data(), 4096,
                                  table.data());
    EXPECT_EQ(vector, plain);
}

TEST(SimCombine, OnlyTheCentredOverlapIsCombinedAndTheRestIsZero) {
    // Frame 20 x 12, image 16 x 16, phases 18 x 10: the overlap is 16 x 10 in the image's middle.
    const auto frameValue = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::uint16_t>(1 + x + 32 * y);
    };
    std::vector<std::uint16_t> values;
    for (std::int32_t y = 0; y < 12; ++y)
        for (std::int32_t x = 0; x < 20; ++x)
            values.push_back(frameValue(x, y));
    const Frame frame(20, 12, values);
    SimPhaseBuffer buffer;
    buffer.SetKind(2);
    TvImage image(16, 16);
    ASSERT_TRUE(image.ok && buffer.Make(18, 10, 3, 12));
    for (int p = 0; p < 3; ++p)
        ASSERT_TRUE(buffer.Deliver(image.image, frame.View()));
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            // Centred coordinates, then each rectangle's own.
            const std::int32_t u = x - 16 / 2;
            const std::int32_t v = y - 16 / 2;
            const std::int32_t fx = u + 20 / 2, fy = v + 12 / 2;
            const std::int32_t px = u + 18 / 2, py = v + 10 / 2;
            const bool inside = px >= 0 && px < 18 && py >= 0 && py < 10 && fx >= 0 && fx < 20 &&
                                fy >= 0 && fy < 12;
            const std::uint16_t expected =
                inside ? static_cast<std::uint16_t>(std::min(3 * frameValue(fx, fy), 4095)) : 0;
            ASSERT_EQ(image.At(x, y), expected) << x << ", " << y;
        }
}

TEST(SimPhaseBufferMake, OnlyThreePhasesOfTwelveBitsForTheSimKinds) {
    struct Case {
        std::int32_t kind, phases, format;
        bool made;
    };
    const Case cases[] = {
        {1, 3, 12, true},
        {2, 3, 12, true},
        // 8-bit samples would be combined into nothing: refused, so the grab fails.
        {1, 3, 8, false},
        {2, 3, 8, false},
        {1, 2, 12, false},
        {2, 3, 16, false},
        {0, 0, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << ", " << c.phases << ", " << c.format);
        SimPhaseBuffer buffer;
        buffer.SetKind(c.kind);
        EXPECT_EQ(buffer.Make(8, 4, c.phases, c.format), c.made);
        EXPECT_EQ(buffer.PhaseCount(), c.kind == 0 ? 0 : 3);
        EXPECT_EQ(buffer.Phase(0).size(), c.made && c.kind != 0 ? 32u : 0u);
    }
    SimPhaseBuffer buffer;
    buffer.SetKind(1);
    ASSERT_TRUE(buffer.Make(4, 2, 3, 12));
    EXPECT_FALSE(buffer.Deliver(nullptr, SimFrame{})) << "no frame memory";
    EXPECT_TRUE(buffer.Deliver(nullptr, Filled(4, 2, 1).View()));
    EXPECT_TRUE(buffer.Deliver(nullptr, Filled(4, 2, 1).View()));
    EXPECT_FALSE(buffer.Deliver(nullptr, Filled(4, 2, 1).View())) << "the third needs an image";
}

} // namespace
} // namespace ostra
