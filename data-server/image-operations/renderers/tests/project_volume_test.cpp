// Projected views of small stacks against NumPy's maxima, the rotation's closed form, the
// transparency blend written out, and the checks, display tables and stops of a view.
#include <data-server/image-operations/renderers/project_volume.h>
#include <data-server/image-operations/renderers/projection_steps.h>
#include <data-server/image-operations/renderers/tests/renderer_test_images.h>

#include <data-server/display/channel_display_table.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;
using platform::testing::PythonReference;
using platform::testing::RunPythonReference;

constexpr const char* kMaximaScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/renderers/tests/reference/projection_maxima.py";

class ProjectVolumeTest : public KernelImagesTest {
protected:
    // The result of `p` for a source, allocated from the geometry, all views rendered.
    CImageContainer& Project(CImageContainer& source, ProjectionParameters p,
                             const VoxelSize& voxel, CProgressThread* job = nullptr) {
        ImageDimensions r;
        EXPECT_TRUE(ComputeProjectionGeometry(r, p, source.GetDimensions(), voxel, false));
        CImageContainer& result = EmptyImage();
        EXPECT_TRUE(result.AllocateLike(r));
        KernelProgressHold hold;
        for (std::int32_t v = 0; v < p.NumberAngles; ++v)
            EXPECT_EQ(RenderProjectionView(p, job != nullptr ? *job : *hold.job, &source, &result,
                                           voxel, nullptr, 0, static_cast<std::uint32_t>(v)),
                      1);
        return result;
    }
    static ProjectionParameters View(std::int32_t axis, double angle) {
        ProjectionParameters p;
        p.TurningAxis = axis;
        p.FirstAngle = angle;
        p.NumberAngles = 1;
        p.SingleTimeIndex = 1;
        p.TimeIndex = 1;
        return p;
    }
    // Plane `plane` of channel c, row after row.
    template <class T>
    static std::vector<T> Plane(CImageContainer& image, std::uint32_t c, std::uint32_t plane) {
        const ImageDimensions d = image.GetDimensions();
        const std::vector<T> all = ChannelValues<T>(image, c);
        const std::size_t size = std::size_t(d.lines) * d.samples;
        return {all.begin() + static_cast<std::ptrdiff_t>(plane * size),
                all.begin() + static_cast<std::ptrdiff_t>((plane + 1) * size)};
    }
};

template <class T>
std::vector<T> RandomStack(std::size_t count, std::uint32_t most, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> value(0, most);
    std::vector<T> v(count);
    for (T& x : v)
        x = static_cast<T>(value(random));
    return v;
}

// Angle 0 and 90 about 'Y' and 'X', 8-bit and 12-bit, in memory and paged.
TEST_F(ProjectVolumeTest, QuarterViewsEqualNumPysMaxima) {
    constexpr std::uint32_t kPlanes = 5, kLines = 7, kSamples = 21; // two blocks of columns
    const VoxelSize cube{1e-6, 1e-6, 1e-6};
    const struct {
        std::int32_t type;
        std::uint32_t most;
        std::int32_t kind;
    } cases[] = {{k8, 255, AllocationKind::kCommitted},
                 {k12, 4095, AllocationKind::kCommitted},
                 {k12, 4095, AllocationKind::kPaged}};
    for (const auto& c : cases) {
        const std::vector<std::uint16_t> values =
            RandomStack<std::uint16_t>(kPlanes * kLines * kSamples, c.most, c.most + c.kind);
        CImageContainer& source = Image(
            {c.type}, 1, kPlanes, kLines, kSamples,
            [&](auto, auto, auto z, auto y, auto x) {
                return values[(std::size_t(z) * kLines + y) * kSamples + x];
            },
            c.kind);
        const PythonReference reference = RunPythonReference(
            kMaximaScript,
            {{"stack", NpyArray::Of<std::uint16_t>(values, {kPlanes, kLines, kSamples})}},
            {"y0", "y90", "x0", "x90"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const struct {
            std::int32_t axis;
            double angle;
            const char* name;
        } views[] = {{'Y', 0, "y0"}, {'Y', 90, "y90"}, {'X', 0, "x0"}, {'X', 90, "x90"}};
        for (const auto& v : views) {
            CImageContainer& result = Project(source, View(v.axis, v.angle), cube);
            const std::vector<std::uint16_t> expected =
                reference.outputs.at(v.name).As<std::uint16_t>();
            const std::vector<std::size_t>& shape = reference.outputs.at(v.name).shape;
            const ImageDimensions r = result.GetDimensions();
            ASSERT_EQ(r.lines, shape[0]) << v.name;
            ASSERT_EQ(r.samples, shape[1]) << v.name;
            std::vector<std::uint16_t> got;
            if (c.type == k8) {
                const std::vector<std::uint8_t> bytes = Plane<std::uint8_t>(result, 0, 0);
                got.assign(bytes.begin(), bytes.end());
            } else {
                got = Plane<std::uint16_t>(result, 0, 0);
            }
            EXPECT_EQ(got, expected) << v.name << " type " << c.type << " kind " << c.kind;
        }
    }
}

// About 'X' a stack shows what it shows about 'Y' with its lines and columns exchanged: the
// columns composited block by block equal the lines composited one by one, for every kind of
// view; the wide 12-bit stack has two blocks of columns, the second short and not a multiple of
// the sixteen columns read out at a time, and more lines than one band of targets holds.
TEST_F(ProjectVolumeTest, XAxisEqualsYAxisOfTheTransposedStack) {
    constexpr std::uint32_t kPlanes = 5;
    const struct {
        std::int32_t type;
        std::uint32_t most;
        std::int32_t kind;
        std::uint32_t lines;
        std::uint32_t samples;
    } stacks[] = {{k8, 255, AllocationKind::kCommitted, 9, 300},
                  {k12, 4095, AllocationKind::kCommitted, 9, 300},
                  {k8, 255, AllocationKind::kPaged, 9, 300},
                  {k12, 4095, AllocationKind::kCommitted, 70, 2100}};
    const struct {
        double angle;
        double n;
        std::int32_t transparent;
        std::int32_t keep;
    } views[] = {{0, 1, 0, 0},   {30, 1, 0, 0},    {63, 1.7, 0, 0},  {90, 2, 0, 0},
                 {135, 1, 1, 0}, {200, 0.6, 1, 1}, {300, 1.7, 1, 0}, {359, 1, 0, 0}};
    for (const auto& c : stacks) {
        const std::uint32_t kLines = c.lines, kSamples = c.samples;
        const std::vector<std::uint16_t> values = RandomStack<std::uint16_t>(
            kPlanes * kLines * kSamples, c.most, c.most + c.kind + kSamples);
        const auto at = [&](auto z, auto y, auto x) {
            return values[(std::size_t(z) * kLines + y) * kSamples + x];
        };
        CImageContainer& source = Image(
            {c.type}, 1, kPlanes, kLines, kSamples,
            [&](auto, auto, auto z, auto y, auto x) { return at(z, y, x); }, c.kind);
        CImageContainer& transposed = Image(
            {c.type}, 1, kPlanes, kSamples, kLines,
            [&](auto, auto, auto z, auto y, auto x) { return at(z, x, y); }, c.kind);
        for (const auto& v : views) {
            const VoxelSize voxel{1e-6, 1e-6, v.n * 1e-6};
            ProjectionParameters aboutX = View('X', v.angle);
            aboutX.Transparency.Transparent = v.transparent;
            aboutX.Transparency.KeepMaximum = v.keep;
            aboutX.Transparency.Treshold = 0.05;
            aboutX.Transparency.Ramp = 0.4;
            aboutX.Transparency.MaximumLevel = 0.9;
            aboutX.Transparency.Brightness = 1.3;
            ProjectionParameters aboutY = aboutX;
            aboutY.TurningAxis = 'Y';
            CImageContainer& x = Project(source, aboutX, voxel);
            CImageContainer& y = Project(transposed, aboutY, voxel);
            ASSERT_EQ(x.GetDimensions().lines, y.GetDimensions().lines);
            ASSERT_EQ(x.GetDimensions().samples, y.GetDimensions().samples);
            if (c.type == k8)
                EXPECT_EQ(ChannelValues<std::uint8_t>(x, 0), ChannelValues<std::uint8_t>(y, 0))
                    << "angle " << v.angle << " kind " << c.kind;
            else
                EXPECT_EQ(ChannelValues<std::uint16_t>(x, 0), ChannelValues<std::uint16_t>(y, 0))
                    << "angle " << v.angle << " kind " << c.kind;
        }
    }
}

// One bright voxel in the x-z plane (one line) lands, for every angle about 'Y' and 'X', where
// the rotation x cos a + z N sin a about the centres puts the corners of the voxel, and nowhere
// else: with N = 1 within one pixel of the result. With N = 2 the stretch after the composition
// enlarges each pixel of the accumulation line to 1 / H of the result's (H = cos B / cos r,
// tan B = N tan r, r the angle to the nearest half turn), and the slice offsets and the stretch
// start are whole accumulation pixels: there the voxel lies within two of those. It shows in
// every view, also where the accumulation line is shrunk.
TEST_F(ProjectVolumeTest, BrightVoxelFollowsTheRotation) {
    constexpr std::uint32_t kPlanes = 9, kLength = 17;
    constexpr std::uint32_t kAcross = 12, kDeep = 2; // the voxel's x (or y) and plane
    for (const double n : {1.0, 2.0}) {
        const VoxelSize voxel{1e-6, 1e-6, n * 1e-6};
        for (const std::int32_t axis : {'Y', 'X'}) {
            const bool aboutX = axis == 'X';
            // About 'Y' the voxel sits in line 0 of a 1-line stack; about 'X' in column 0.
            const auto bright = [&](auto, auto, auto z, auto y, auto x) -> std::uint32_t {
                const std::uint32_t along = aboutX ? y : x;
                const bool inLine = aboutX ? x == 0 : y == 0;
                return inLine && along == kAcross && z == kDeep ? 200 : 0;
            };
            CImageContainer& source = aboutX ? Image({k8}, 1, kPlanes, kLength, 1, bright)
                                             : Image({k8}, 1, kPlanes, 1, kLength, bright);
            ProjectionParameters p = View(axis, 0.0);
            p.DifferenceAngle = 10;
            p.NumberAngles = 36;
            CImageContainer& result = Project(source, p, voxel);
            const ImageDimensions r = result.GetDimensions();
            for (std::uint32_t view = 0; view < 36; ++view) {
                const double a = view * 10.0 * M_PI / 180.0;
                double low = 1e9, high = -1e9;
                for (const double u : {kAcross - 0.5, kAcross + 0.5})
                    for (const double z : {kDeep - 0.5, kDeep + 0.5}) {
                        const double column = (r.samples - 1) / 2.0 +
                                              (u - (kLength - 1) / 2.0) * std::cos(a) +
                                              (z - (kPlanes - 1) / 2.0) * n * std::sin(a);
                        low = std::min(low, column);
                        high = std::max(high, column);
                    }
                const double r0 = std::acos(std::min(1.0, std::fabs(std::cos(a))));
                const double h = std::fabs(std::cos(a)) < 1e-9
                                     ? 1.0 / n
                                     : std::cos(std::atan(n * std::tan(r0))) / std::cos(r0);
                const double pixel = n == 1.0 ? 1.0 : 2.0 / h;
                const std::vector<std::uint8_t> row = Plane<std::uint8_t>(result, 0, view);
                bool seen = false;
                for (std::uint32_t j = 0; j < r.samples; ++j) {
                    if (row[j] == 0)
                        continue;
                    seen = true;
                    EXPECT_TRUE(j >= low - pixel && j <= high + pixel)
                        << char(axis) << " N " << n << " angle " << view * 10 << " column " << j
                        << " expected " << low << " .. " << high;
                }
                EXPECT_TRUE(seen) << char(axis) << " N " << n << " angle " << view * 10;
            }
        }
    }
}

// Two planes, front to back: the last plane blended into nothing, then the first into that.
TEST_F(ProjectVolumeTest, TransparencyCompositesFrontToBack) {
    const std::vector<std::uint32_t> back = {200, 50, 90, 0};    // plane 0
    const std::vector<std::uint32_t> front = {50, 200, 90, 255}; // plane 1, composited first
    CImageContainer& source = Image({k8}, 1, 2, 1, 4, [&](auto, auto, auto z, auto, auto x) {
        return z == 0 ? back[x] : front[x];
    });
    const VoxelSize cube{1e-6, 1e-6, 1e-6}; // step length 1: no thickness correction
    for (const std::int32_t keep : {0, 1}) {
        ProjectionParameters p = View('Y', 0.0);
        p.Transparency.Transparent = 1;
        p.Transparency.KeepMaximum = keep;
        p.Transparency.Treshold = 0.1;
        p.Transparency.Ramp = 0.5;
        p.Transparency.MaximumLevel = 0.8;
        p.Transparency.Brightness = 1.0;
        const auto opacity = [](std::int32_t v) {
            const std::int32_t t = 12, r = 63, m = 101; // (int)(0.1, 0.5, 0.8 x 127)
            return v < t ? 0 : v < t + r ? (v - t) * m / r : m;
        };
        const auto blend = [&](std::int32_t v, std::int32_t acc) {
            if (keep != 0 && acc < v)
                return v;
            const std::int32_t a = opacity(v);
            return (acc + v * a / 128 - ((a * acc) >> 7)) & 0xFF;
        };
        CImageContainer& result = Project(source, p, cube);
        const std::vector<std::uint8_t> row = Plane<std::uint8_t>(result, 0, 0);
        for (std::size_t x = 0; x < 4; ++x) {
            const std::int32_t expected =
                blend(std::int32_t(back[x]), blend(std::int32_t(front[x]), 0));
            EXPECT_EQ(row[x], expected) << "x " << x << " keep " << keep;
        }
        if (keep != 0) {
            EXPECT_EQ(row[0], 200); // the larger sample behind is kept
        }
    }
}

TEST_F(ProjectVolumeTest, TwelveBitTransparencyStaysWithinTwelveBits) {
    CImageContainer& source = Image({k12}, 1, 6, 3, 8, [](auto, auto, auto z, auto y, auto x) {
        return (z * 997 + y * 331 + x * 1409) % 4096;
    });
    ProjectionParameters p = View('Y', 35.0);
    p.Transparency.Transparent = 1;
    p.Transparency.Treshold = 0.0;
    p.Transparency.Ramp = 0.1;
    p.Transparency.MaximumLevel = 1.0;
    p.Transparency.Brightness = 0.7;
    CImageContainer& result = Project(source, p, {1e-6, 1e-6, 1.5e-6});
    const std::vector<std::uint16_t> values = ChannelValues<std::uint16_t>(result, 0);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](auto v) { return v <= 4095; }));
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](auto v) { return v > 0; }));
}

TEST_F(ProjectVolumeTest, RefusedViewsReport28721AndWriteNothing) {
    CImageContainer& source = Image({k8}, 1, 3, 4, 5, [](auto...) { return 9; });
    CImageContainer& result = Image({k8}, 1, 2, 4, 5, [](auto...) { return 7; });
    const VoxelSize cube{1e-6, 1e-6, 1e-6};
    KernelProgressHold hold;
    ProjectionParameters bright = View('Y', 0.0);
    bright.Transparency.Transparent = 1;
    bright.Transparency.Brightness = 12;
    ProjectionParameters many = View('Y', 0.0);
    many.NumberAngles = 1001;
    ProjectionParameters series = View('Y', 0.0);
    series.NumberAngles = 3;
    ProjectionParameters lateStack = View('Y', 0.0);
    lateStack.TimeIndex = 2;
    const struct {
        const char* what;
        ProjectionParameters p;
        std::uint32_t view;
        VoxelSize voxel;
    } cases[] = {
        {"brightness 12", bright, 0, cube},
        {"1001 angles", many, 0, cube},
        {"view beyond the result's planes", series, 2, cube},
        {"view beyond the angles", View('Y', 0.0), 1, cube},
        {"time index beyond the stacks", lateStack, 0, cube},
        {"voxel of 2 m", View('Y', 0.0), 0, {2.0, 1e-6, 1e-6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            RenderProjectionView(c.p, *hold.job, &source, &result, c.voxel, nullptr, 0, c.view), -2)
            << c.what;
    EXPECT_EQ(
        RenderProjectionView(View('Y', 0.0), *hold.job, nullptr, &result, cube, nullptr, 0, 0), -2);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), std::size(cases) + 1);
    for (const std::string& t : texts)
        EXPECT_NE(t.find("Invalid parameter for projection calculation."), std::string::npos) << t;
    const std::vector<std::uint8_t> values = ChannelValues<std::uint8_t>(result, 0);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](auto v) { return v == 7; }));
    // Transparent 0 leaves the transparency fields unchecked.
    ProjectionParameters opaque = View('Y', 0.0);
    opaque.Transparency.Brightness = 12;
    EXPECT_EQ(RenderProjectionView(opaque, *hold.job, &source, &result, cube, nullptr, 0, 0), 1);
}

TEST_F(ProjectVolumeTest, InvertingDisplayTableProjectsTheInvertedStack) {
    CImageContainer& source = Image({k8}, 1, 4, 3, 6, [](auto, auto, auto z, auto y, auto x) {
        return (z * 53 + y * 17 + x * 29) % 256;
    });
    CChannelDisplayTable* display = source.GetChannelDisplayTable();
    ASSERT_NE(display, nullptr);
    std::uint8_t inverted[256];
    for (int i = 0; i < 256; ++i)
        inverted[i] = static_cast<std::uint8_t>(255 - i);
    display->SetCurveMode(CurveMode::kDirect);
    ASSERT_TRUE(display->SetDirectTable8(0, inverted));
    std::uint8_t lut[256];
    ASSERT_TRUE(display->GetOutputLut(0, lut, false));
    ASSERT_EQ(lut[0], 255);
    ASSERT_EQ(lut[255], 0);
    const VoxelSize cube{1e-6, 1e-6, 1e-6};
    ImageDimensions r;
    ASSERT_TRUE(ComputeProjectionGeometry(r, View('Y', 0.0), source.GetDimensions(), cube, false));
    CImageContainer& result = EmptyImage();
    ASSERT_TRUE(result.AllocateLike(r));
    KernelProgressHold hold;
    ASSERT_EQ(
        RenderProjectionView(View('Y', 0.0), *hold.job, &source, &result, cube, display, 0, 0), 1);
    const std::vector<std::uint8_t> row = Plane<std::uint8_t>(result, 0, 0);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 6; ++x) {
            int expected = 0;
            for (std::uint32_t z = 0; z < 4; ++z)
                expected = std::max(expected, int(lut[(z * 53 + y * 17 + x * 29) % 256]));
            EXPECT_EQ(row[y * 6 + x], expected) << y << ", " << x;
        }
}

TEST_F(ProjectVolumeTest, StopEndsTheViewAndLeavesTheRemainingRowsUnwritten) {
    CImageContainer& source = Image({k8}, 1, 3, 6, 5, [](auto...) { return 40; });
    CImageContainer& result = Image({k8}, 1, 1, 6, 5, [](auto...) { return 7; });
    StopAfterRows* job = StopAfterRows::Make(2);
    const std::int32_t done = RenderProjectionView(View('Y', 0.0), *job, &source, &result,
                                                   {1e-6, 1e-6, 1e-6}, nullptr, 0, 0);
    (void)job->Release();
    EXPECT_EQ(done, -1);
    const std::vector<std::uint8_t> plane = Plane<std::uint8_t>(result, 0, 0);
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(plane[y * 5 + x], y < 3 ? 40 : 7) << y << ", " << x;
    EXPECT_TRUE(Texts().empty());
}

// The 'Z' axis resamples its rows: 10 planes at z / x = 2.5 fill every line of the result,
// interpolated rows between the planes' rows.
TEST_F(ProjectVolumeTest, ZAxisRowsAreResampledBetweenThePlanes) {
    CImageContainer& source =
        Image({k8}, 1, 10, 4, 6, [](auto, auto, auto z, auto, auto) { return z * 20; });
    CImageContainer& result = Project(source, View('Z', 0.0), {1e-6, 1e-6, 2.5e-6});
    const ImageDimensions r = result.GetDimensions();
    ASSERT_EQ(r.lines, 23u);
    const std::vector<std::uint8_t> plane = Plane<std::uint8_t>(result, 0, 0);
    // Row by row the value rises from 0 to 180 without a step back.
    std::int32_t last = -1;
    for (std::uint32_t y = 0; y < r.lines; ++y) {
        const std::int32_t v = plane[std::size_t(y) * r.samples + r.samples / 2];
        EXPECT_GE(v, last) << y;
        last = v;
    }
    EXPECT_EQ(plane[r.samples / 2], 0);
    EXPECT_GE(last, 160);
}

} // namespace
} // namespace ostra::testing
