// Render extents and the mapping between render points and image indices and positions.
#include <data-server/display/render/render_point_mapping.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/tests/render_messages.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

namespace ostra {
namespace {

using testing::kInvalidPaint;
// Checks the size of the rendered picture and the conversions between its points and image indices
// or positions. Extents come from GetRenderExtent; the four mapping functions are called directly
// or through small helpers that demand success and return the result by value. The images are
// allocated but never filled, because only their dimensions and voxel size matter here. Refused
// extents report the paint message, refused mappings the translation message, and both are read
// from the fake host.
constexpr const char* kInvalidTranslation =
    "Invalid parameter on translation between image and screen coordinates.";
// A binary fraction, so that multiples of it divide back exactly.
const double kVoxel = std::ldexp(1.0, -20);

struct MappingFormat : CDisplayFormat {
    // The exponent counts doublings: -1 halves the picture, 1 doubles it. Being explicit keeps a
    // bare number from turning into a format unnoticed.
    explicit MappingFormat(std::int32_t word = 0, std::int32_t exponent = 0) {
        m_formatWord = word;
        SetZoomExponent(exponent);
    }
    void OnFormatChanged(bool) override {}
};

// One channel of `stacks` stacks of `planes` planes of lines x samples, cubic voxels.
struct MappingImage {
    // Lengths are given samples first, the reverse of the order that Allocate takes, so that a
    // plain image needs only two numbers.
    MappingImage(std::int32_t samples, std::int32_t lines, std::int32_t planes = 1,
                 std::int32_t stacks = 1) {
        const std::int32_t type = SampleType::k8Bit;
        EXPECT_TRUE(container->Allocate(1, stacks, planes, lines, samples, std::span(&type, 1),
                                        AllocationKind::kCommitted, nullptr));
        // Cubic voxels keep the display scales at 1 unless a test sets an aspect.
        container->SetVoxelSize(kVoxel, kVoxel, kVoxel);
    }
    ~MappingImage() { container->Release(); }
    // The destructor releases a raw pointer, so a copy would release the same container twice.
    MappingImage(const MappingImage&) = delete;
    MappingImage& operator=(const MappingImage&) = delete;
    CImageContainer* container = new CImageContainer;
};

struct Size {
    std::int32_t width;
    std::int32_t height;
    // Lets one EXPECT_EQ compare width and height together.
    bool operator==(const Size&) const = default;
};

Size ExtentOf(const MappingFormat& format, MappingImage& image, RenderExtentType type) {
    // Starting from -1 shows that left and top are really written as 0.
    ClipRect r{-1, -1, -1, -1};
    EXPECT_TRUE(GetRenderExtent(r, format, image.container, type, 1.0, false));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    return {r.right, r.bottom};
}

TEST(RenderExtent, FollowsZoomExponentFitHalfSizeAndKind) {
    MappingImage square(512, 512);
    MappingImage wide(300, 200);
    struct Case {
        const char* what;
        // A reference, since MappingImage cannot be copied; the images above must outlive the
        // table.
        MappingImage& image;
        std::int32_t word;
        std::int32_t exponent;
        bool fit;
        RenderExtentType type;
        Size expected;
    };
    using enum RenderExtentType;
    // Exponent -1 turns 512 into 256 and fit cancels the exponent. The scatter diagram is 256 x
    // 256 whatever the image size, here 512. A section is square with the larger length as its
    // side, so 300 x 200 gives 300 x 300. Unzoomed extents ignore the exponent altogether.
    const Case cases[] = {
        {"xy, exponent -1", square, 0x00, -1, false, kZoomed, {256, 256}},
        {"xy, exponent 1", square, 0x00, 1, false, kZoomed, {1024, 1024}},
        {"xy, exponent -1, fit", square, 0x00, -1, true, kZoomed, {512, 512}},
        {"xy, exponent 1, fit", square, 0x00, 1, true, kZoomed, {512, 512}},
        {"rendered at half size", square, 0x00, -1, false, kRendered, {256, 256}},
        {"rendered at half size, fit", square, 0x00, -1, true, kRendered, {512, 512}},
        {"unzoomed never halves", square, 0x00, -1, false, kUnzoomed, {512, 512}},
        {"scatter diagram", square, 0x90, 0, false, kZoomed, {256, 256}},
        {"scatter diagram, exponent 1", square, 0x90, 1, false, kZoomed, {512, 512}},
        {"scatter diagram unzoomed", square, 0x90, 1, false, kUnzoomed, {256, 256}},
        {"section of 300 x 200", wide, 0x0C, 0, false, kZoomed, {300, 300}},
        {"section, exponent -1", wide, 0x0C, -1, false, kZoomed, {150, 150}},
        {"x-z of a single plane", wide, 0x01, 0, false, kZoomed, {300, 1}},
    };
    for (const Case& c : cases) {
        MappingFormat format(c.word, c.exponent);
        format.SetFitFlag(c.fit ? 1 : 0);
        EXPECT_EQ(ExtentOf(format, c.image, c.type), c.expected) << c.what;
    }
}

TEST(RenderExtent, StretchedAxisTakesTheStretchedLengthAndHalfSizeHalvesTheOther) {
    // A scale of 1.5 over 512 samples: 1 + ((0x8000 + 511 x 98304) >> 16) = 768.
    MappingImage image(512, 512);
    // 0x1000 stretches the horizontal axis and 0x2000 the vertical one.
    MappingFormat horizontal(0x1000, -1);
    horizontal.m_aspectX = 1.5;
    // Rendering halves only the axis that is not stretched: the width stays 768 and the height
    // becomes 512 / 2 = 256.
    EXPECT_EQ(ExtentOf(horizontal, image, RenderExtentType::kRendered), (Size{768, 256}));
    EXPECT_EQ(ExtentOf(horizontal, image, RenderExtentType::kUnzoomed), (Size{768, 512}));
    // The zoomed extent applies the factor 0.5 to both axes, so the stretched 768 becomes 384 as
    // well.
    EXPECT_EQ(ExtentOf(horizontal, image, RenderExtentType::kZoomed), (Size{384, 256}));
    MappingFormat vertical(0x2000, -1);
    vertical.m_aspectY = 1.5;
    EXPECT_EQ(ExtentOf(vertical, image, RenderExtentType::kRendered), (Size{256, 768}));
}

TEST(RenderExtent, RefusesKindsAndModesItCannotRender) {
    ostra::testing::RegisteredFakeHost app;
    MappingImage image(8, 8);
    // The first three words carry kinds that are refused; 0x0D and 0x0F carry kind 0 with plane
    // modes beyond the section's 12.
    for (const std::int32_t word : {0x70, 0xF0, 0x110, 0x0D, 0x0F}) {
        const MappingFormat format(word);
        // Four different values, so that a write on the failing path would show.
        ClipRect r{1, 2, 3, 4};
        const std::size_t before = app.host.boxes().size();
        EXPECT_FALSE(
            GetRenderExtent(r, format, image.container, RenderExtentType::kZoomed, 1.0, false))
            << std::hex << word;
        // Stops the test before back() could be called on an empty list.
        ASSERT_EQ(app.host.boxes().size(), before + 1) << std::hex << word;
        EXPECT_EQ(app.host.boxes().back().text, kInvalidPaint);
        EXPECT_EQ(r.right, 3) << "untouched";
        EXPECT_FALSE(
            GetRenderExtent(r, format, image.container, RenderExtentType::kZoomed, 1.0, true));
        EXPECT_EQ(app.host.boxes().size(), before + 1) << "probing shows nothing";
    }
    ClipRect r;
    EXPECT_FALSE(
        GetRenderExtent(r, MappingFormat(), nullptr, RenderExtentType::kZoomed, 1.0, false));
    EXPECT_EQ(app.host.boxes().back().text, kInvalidPaint);
}

// The order is sample, line, plane, stack, innermost first, as in the argument lists of the
// mapping functions.
struct Indices {
    std::int32_t sample = 0;
    std::int32_t line = 0;
    std::int32_t plane = 0;
    std::int32_t stack = 0;
    bool operator==(const Indices&) const = default;
};

// The mapping writes only the axes on display, so the start value supplies the others. It is taken
// by value, and the caller's copy stays as it was.
Indices ToIndices(RenderPoint point, const MappingFormat& format, MappingImage& image,
                  Indices start = {}) {
    EXPECT_TRUE(RenderPointToIndices(&start.sample, &start.line, &start.plane, &start.stack, &point,
                                     format, image.container, 1.0, false));
    return start;
}

RenderPoint ToPoint(Indices i, const MappingFormat& format, MappingImage& image) {
    // No mapped point in these tests is -7, so a coordinate left unwritten would fail the
    // comparison.
    RenderPoint p{-7, -7};
    EXPECT_TRUE(IndicesToRenderPoint(&p, i.sample, i.line, i.plane, i.stack, format,
                                     image.container, 1.0, false));
    return p;
}

RenderPoint PositionPoint(double x, double y, const MappingFormat& format, MappingImage& image) {
    RenderPoint p{-7, -7};
    // z and t are fixed at 0; the helper serves the x-y plane only.
    EXPECT_TRUE(PositionToRenderPoint(&p, x, y, 0.0, 0.0, format, image.container, 1.0, false));
    return p;
}

TEST(RenderPointMapping, HalfSizeRenderColumnShowsTwiceTheImageColumn) {
    MappingImage image(64, 32, 3, 2);
    const MappingFormat format(0x00, -1);
    EXPECT_EQ(ToIndices({10, 7}, format, image, {0, 0, 2, 1}), (Indices{20, 14, 2, 1}));
    EXPECT_EQ(ToIndices({1000, -5}, format, image), (Indices{63, 0, 0, 0})) << "clamped";
    const RenderPoint p = ToPoint({20, 14, 0, 0}, format, image);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 7);
}

TEST(RenderPointMapping, VerticalFlagDecidesWhereTheLastLineIs) {
    MappingImage image(16, 12);
    MappingFormat format;
    format.m_reverseY = 1;
    EXPECT_EQ(ToPoint({0, 11, 0, 0}, format, image).y, 11);
    format.m_reverseY = 0;
    EXPECT_EQ(ToPoint({0, 11, 0, 0}, format, image).y, 0);
    EXPECT_EQ(ToIndices({0, 0}, format, image).line, 11);
}

TEST(RenderPointMapping, IndicesSurviveTheWayToARenderPointAndBack) {
    MappingImage image(24, 20, 3, 2);
    struct Case {
        const char* what;
        std::int32_t word;
        double aspectX;
        double aspectY;
    };
    // No scale is below 1, so each sample has at least one pixel of its own; samples sharing a
    // pixel could not be told apart on the way back. The factor 1.3 has no exact binary form and
    // so tries the rounding of both directions.
    const Case cases[] = {
        {"unstretched", 0x00, 1.0, 1.0},      {"horizontal 1.5", 0x1000, 1.5, 1.0},
        {"horizontal 3.0", 0x1000, 3.0, 1.0}, {"vertical 1.5", 0x2000, 1.0, 1.5},
        {"vertical 3.0", 0x2000, 1.0, 3.0},   {"x-t plane", 0x02, 1.0, 1.0},
        {"horizontal 1.3", 0x1000, 1.3, 1.0}, {"vertical 1.3", 0x2000, 1.0, 1.3},
    };
    for (const Case& c : cases) {
        MappingFormat format(c.word);
        format.m_aspectX = c.aspectX;
        format.m_aspectY = c.aspectY;
        for (std::int32_t s = 0; s < 24; ++s)
            for (std::int32_t l = 0; l < 20; ++l) {
                // Plane 2 and stack 1 are the last ones of the image.
                const Indices i{s, l, 2, 1};
                // Passing i as the start keeps the axes that are not shown. In the x-t plane the
                // line returns that way, while the stack really goes through the mapping.
                const Indices back = ToIndices(ToPoint(i, format, image), format, image, i);
                ASSERT_EQ(back, i) << c.what << " at " << s << ", " << l;
            }
    }
}

TEST(RenderPointMapping, PositionsClampToTheImageAndMirrorWithTheXFlag) {
    MappingImage image(40, 30);
    MappingFormat format;
    // A position may reach the far edge of the image, so 1000 voxels clamp to 40, one past the
    // last column index 39.
    EXPECT_EQ(PositionPoint(1000 * kVoxel, 5 * kVoxel, format, image).x, 40)
        << "clamped to n x voxel size";
    EXPECT_EQ(PositionPoint(-3 * kVoxel, 5 * kVoxel, format, image).x, 0);
    EXPECT_EQ(PositionPoint(7 * kVoxel, 5 * kVoxel, format, image).y, 5);
    format.m_reverseX = 1;
    // Mirrored columns follow 39 - x: position 0 lands on 39 and position 39 on 0.
    EXPECT_EQ(PositionPoint(0.0, 0.0, format, image).x, 39);
    EXPECT_EQ(PositionPoint(39 * kVoxel, 0.0, format, image).x, 0);
    // Both stretch bits at once is no known mode. The call still succeeds, which PositionPoint
    // checks, and replaces the preset -7 with 0.
    format.m_formatWord = 0x3000;
    const RenderPoint none = PositionPoint(7 * kVoxel, 5 * kVoxel, format, image);
    EXPECT_EQ(none.x, 0) << "unknown stretch mode";
    EXPECT_EQ(none.y, 0);
}

TEST(RenderPointMapping, RenderPointToPositionChangesOnlyTheDisplayedAxes) {
    MappingImage image(40, 30, 5, 4);
    const RenderPoint point{3, 2};
    struct Case {
        const char* what;
        std::int32_t word;
        std::int32_t exponent;
        std::int32_t reverseX;
        double x;
        double y;
    };
    // Point (3, 2) is 3 and 2 voxels at full size and 6 and 4 at half size. Mirrored x gives 39 -
    // 3 = 36 voxels.
    const Case cases[] = {
        {"xy", 0x00, 0, 0, 3 * kVoxel, 2 * kVoxel},
        {"xy, half size doubles", 0x00, -1, 0, 6 * kVoxel, 4 * kVoxel},
        {"xy, x mirrored", 0x00, 0, 1, 36 * kVoxel, 2 * kVoxel},
    };
    for (const Case& c : cases) {
        MappingFormat format(c.word, c.exponent);
        format.m_reverseX = c.reverseX;
        double x = -1;
        double y = -1;
        // z and t are not shown in these planes, so the values must come back exactly as set;
        // hence EXPECT_EQ rather than a tolerant compare.
        double z = 0.25;
        double t = 0.75;
        ASSERT_TRUE(
            RenderPointToPosition(&x, &y, &z, &t, &point, format, image.container, 1.0, false))
            << c.what;
        EXPECT_DOUBLE_EQ(x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(y, c.y) << c.what;
        EXPECT_EQ(z, 0.25) << c.what;
        EXPECT_EQ(t, 0.75) << c.what;
    }
    // x-t: the vertical stack axis runs in stack units and mirrors with its flag clear.
    MappingFormat xt(0x02);
    double x = -1;
    double t = -1;
    // Outputs that the caller does not need may be null, here y and z.
    ASSERT_TRUE(
        RenderPointToPosition(&x, nullptr, nullptr, &t, &point, xt, image.container, 1.0, false));
    EXPECT_DOUBLE_EQ(x, 3 * kVoxel);
    // The last of the four stacks has index 3, and row 2 counts back from it to 1. No voxel size
    // enters.
    EXPECT_DOUBLE_EQ(t, 3.0 - 2.0);
}

TEST(RenderPointMapping, SectionPointsAndRefusals) {
    ostra::testing::RegisteredFakeHost app;
    MappingImage image(16, 16, 16);
    MappingFormat section(0x0C);
    // The cut goes through the middle of the 16 x 16 x 16 cube, so render point (8, 8) meets the
    // image.
    section.SetCutCentreColumn(8);
    section.SetCutCentreLine(8);
    section.SetCutCentrePlane(8);
    // The helper already demands success; beyond that only a plane index that is not negative is
    // required.
    const Indices inside = ToIndices({8, 8}, section, image, {0, 0, 0, 0});
    EXPECT_GE(inside.plane, 0);
    Indices outside{1, 2, 3, 0};
    const RenderPoint far{-1000, -1000};
    // Missing the section is an ordinary outcome: the call returns false, leaves the indices alone
    // and shows no box.
    EXPECT_FALSE(RenderPointToIndices(&outside.sample, &outside.line, &outside.plane,
                                      &outside.stack, &far, section, image.container, 1.0, false));
    EXPECT_EQ(outside, (Indices{1, 2, 3, 0})) << "outputs unchanged";
    // This check has to come before the calls below, which add boxes to the same host.
    EXPECT_TRUE(app.host.boxes().empty()) << "a point off the section is no error";

    RenderPoint p;
    double x = 0;
    // Of the four mapping functions only RenderPointToIndices accepts a section; the other three
    // refuse it as an invalid parameter.
    EXPECT_FALSE(IndicesToRenderPoint(&p, 0, 0, 0, 0, section, image.container, 1.0, false));
    EXPECT_FALSE(RenderPointToPosition(&x, nullptr, nullptr, nullptr, &p, section, image.container,
                                       1.0, false));
    EXPECT_FALSE(PositionToRenderPoint(&p, 0, 0, 0, 0, section, image.container, 1.0, false));
    // A null point is an error even though every output pointer may be left out.
    EXPECT_FALSE(RenderPointToIndices(nullptr, nullptr, nullptr, nullptr, nullptr, MappingFormat(),
                                      image.container, 1.0, false));
    EXPECT_FALSE(PositionToRenderPoint(&p, 0, 0, 0, 0, MappingFormat(), nullptr, 1.0, false));
    // Three section refusals, one null point and one null container make five boxes; the miss at
    // (-1000, -1000) adds none.
    ASSERT_EQ(app.host.boxes().size(), 5u);
    for (const auto& box : app.host.boxes())
        EXPECT_EQ(box.text, kInvalidTranslation);
}

} // namespace
} // namespace ostra
