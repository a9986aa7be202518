// The voxel surface engine: the shading table and the shading of depth images (the vector kernel
// against the plain one on every target), channels merged by depth, the cached frame, the
// outline, painting and writing into a result, Prepare's progress and failures, and the shading
// of a ball against its analytic normals.
#include <data-server/graphics/volume/surface/voxel_surface_renderer.h>

#include <data-server/graphics/volume/surface/surface_projector.h>
#include <data-server/graphics/volume/surface/surface_shading.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>

#include <data-server/display/render/vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace ostra::testing {
namespace {

constexpr float kNone = CSurfaceProjector::kNoSurface;

TEST(VoxelSurfaceShading, TheTableRunsFromTheAmbientToTheFullReflectionAndIsClamped) {
    RenderChannelEntry e;
    const float la[3] = {0.5f, 1.0f, 0.2f}, ma[3] = {0.4f, 0.3f, 1.0f};
    const float ld[3] = {1.0f, 0.5f, 1.0f}, ms[3] = {0.5f, 0.2f, 1.0f};
    for (int c = 0; c < 3; ++c) {
        e.lightAmbient[c] = la[c];
        e.materialAmbient[c] = ma[c];
        e.lightDirectional[c] = ld[c];
        e.materialSpecular[c] = ms[c];
    }
    e.shininess = 2.0f;
    const std::uint32_t* table = e.BuildShadingTable();
    ASSERT_NE(table, nullptr);
    // Entry 2048: La Ma + Ld Ms, blue 0.2 + 1 clamped at 1.
    const auto byte = [](float v) { return std::uint32_t(std::min(v, 1.0f) * 255.0f); };
    EXPECT_EQ(table[2048], byte(0.2f + 0.5f) << 16 | byte(0.3f + 0.1f) << 8 | 255u);
    EXPECT_EQ(table[0], byte(0.2f) << 16 | byte(0.3f) << 8 | byte(0.2f)) << "the ambient alone";
    EXPECT_EQ(table[1024] >> 16, byte(0.2f + 0.25f * 0.5f)) << "t^2 at t = 0.5";
    e.shininess = 0.0f;
    table = e.BuildShadingTable();
    for (int i = 0; i <= 2048; ++i)
        ASSERT_EQ(table[i], table[2048]) << "shininess 0: every orientation alike, " << i;
}

// A depth image (w + 2) x (h + 2) with its flags, the z-buffer at no surface and a table whose
// entry i is i.
struct ShadingScene {
    int w, h;
    std::vector<float> depth, zBuffer;
    std::vector<std::uint8_t> flags;
    std::vector<std::uint32_t> table, frame;
    ShadingScene(int width, int height)
        : w(width), h(height), depth(std::size_t(w + 2) * (h + 2), kNone),
          zBuffer(depth.size(), kNone), flags(depth.size(), 0x10), table(2049),
          frame(std::size_t(w) * h, 0xDEAD) {
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = std::uint32_t(i);
    }
    std::size_t At(int x, int y) const { return std::size_t(y + 1) * (w + 2) + x + 1; }
    void Shade(bool fast, ColourWord background, float scale = 1.0f) {
        (fast ? CVoxelSurfaceRenderer::ShadeDepthImageFast
              : CVoxelSurfaceRenderer::ShadeDepthImage)(depth.data(), zBuffer.data(), flags.data(),
                                                        w, h, background, table.data(), scale,
                                                        frame.data());
    }
};

TEST(VoxelSurfaceShading, SlopesPickTheirIndexAndTheNearerSurfaceWins) {
    for (const bool fast : {false, true}) {
        ShadingScene s(5, 3);
        // A flat pixel, a lone one, a slope of 1 each way, a background pixel.
        s.depth[s.At(0, 1)] = s.depth[s.At(1, 1)] = s.depth[s.At(2, 1)] = 3.0f;
        s.depth[s.At(1, 0)] = s.depth[s.At(1, 2)] = 3.0f;
        s.flags[s.At(1, 1)] = 0;
        s.depth[s.At(4, 0)] = 7.0f;
        s.flags[s.At(4, 0)] = 0x0f;
        s.depth[s.At(3, 2)] = 2.0f;
        s.flags[s.At(3, 2)] = 0x0f ^ 0x04 ^ 0x01; // links to the left and the row before
        s.depth[s.At(2, 2)] = 1.0f;
        s.depth[s.At(3, 1)] = 1.0f;
        s.Shade(fast, 0x112233);
        EXPECT_EQ(s.frame[std::size_t(1) * 5 + 1], 2048u) << "flat, facing the viewer";
        EXPECT_EQ(s.frame[std::size_t(0) * 5 + 4], 1507u) << "lone: 2048 / sqrt(1.845)";
        EXPECT_EQ(s.frame[std::size_t(2) * 5 + 3], std::uint32_t(2048 / std::sqrt(3.0f)))
            << "one-sided slopes of 1 and 1";
        EXPECT_EQ(s.frame[std::size_t(0) * 5 + 0], 0x332211u) << "no surface: the background";
        EXPECT_EQ(s.zBuffer[s.At(1, 1)], 3.0f);
        // A second channel nearer at (1, 1), farther at (4, 0), without surface elsewhere.
        ShadingScene t = s;
        std::fill(t.depth.begin(), t.depth.end(), kNone);
        std::fill(t.flags.begin(), t.flags.end(), std::uint8_t(0x10));
        t.depth[t.At(1, 1)] = 5.0f;
        t.flags[t.At(1, 1)] = 0x0f;
        t.depth[t.At(4, 0)] = 6.0f;
        t.flags[t.At(4, 0)] = 0;
        t.Shade(fast, 0x445566);
        EXPECT_EQ(t.frame[std::size_t(1) * 5 + 1], 1507u) << "the nearer second channel";
        EXPECT_EQ(t.frame[std::size_t(0) * 5 + 4], 1507u) << "the first channel stays in front";
        EXPECT_EQ(t.frame[std::size_t(0) * 5 + 0], 0x665544u)
            << "the background shows again only where no channel has a surface";
        EXPECT_EQ(t.frame[std::size_t(1) * 5 + 0], 0x332211u)
            << "where the second channel has no surface the first one's pixel stays";
    }
}

TEST(VoxelSurfaceShading, TheVectorKernelEqualsThePlainOneOnEveryTarget) {
    // Random depths on a few levels (so that slopes give q = 1, 1.5, 2, 3 among others), random
    // flags, random z-buffer, widths around the vector lengths.
    for (const std::int64_t target : RunnableVectorTargets())
        for (const int w : {1, 7, 16, 33, 67}) {
            std::mt19937 random{static_cast<unsigned>(w)};
            ShadingScene plain(w, 9);
            for (std::size_t i = 0; i < plain.depth.size(); ++i) {
                plain.depth[i] = random() % 9 == 0 ? kNone : float(random() % 5) * 0.5f;
                plain.zBuffer[i] = random() % 3 == 0 ? kNone : float(random() % 5) * 0.5f;
                plain.flags[i] = std::uint8_t(random() % 32);
            }
            ShadingScene fast = plain;
            for (const float scale : {1.0f, std::sqrt(2.0f), 1.7f}) {
                plain.Shade(false, 0xABCDEF, scale);
                ForceVectorTarget(target);
                fast.Shade(true, 0xABCDEF, scale);
                ForceVectorTarget(0);
                ASSERT_EQ(fast.frame, plain.frame) << VectorTargetName(target) << " width " << w;
                ASSERT_EQ(fast.zBuffer, plain.zBuffer) << VectorTargetName(target);
            }
        }
}

class VoxelSurfaceEngine : public KernelImagesTest {
protected:
    // Per channel a slab of 200 in the planes z <= `front` of a 20 x 16 x 12 volume (-1: none).
    CImageContainer& Slabs(const std::vector<int>& fronts) {
        CImageContainer& image = Image(
            std::vector<std::int32_t>(fronts.size(), k8), 1, 12, 16, 20,
            [fronts](auto c, auto, auto z, auto, auto) { return int(z) <= fronts[c] ? 200 : 0; });
        image.SetVoxelSize(1e-6, 1e-6, 1e-6);
        return image;
    }
    // Channel c flat in the colour `colours[c]` (ambient light and material only).
    static void Flat(CVoxelSurfaceRenderer& r, int c, float red, float green, float blue) {
        ASSERT_TRUE(r.SetLightAmbientColor(c, 1, 1, 1));
        ASSERT_TRUE(r.SetMaterialAmbientColor(c, red, green, blue));
        ASSERT_TRUE(r.SetMaterialSpecularColor(c, 0, 0, 0));
        ASSERT_TRUE(r.SetChannelThreshold(c, 0.5));
    }
    static std::uint32_t Centre(const CVoxelSurfaceRenderer& r) {
        return r
            .FrameBits()[std::size_t(r.FrameHeight() / 2) * r.FrameWidth() + r.FrameWidth() / 2];
    }
    static std::vector<std::uint8_t> Line(CImageContainer& image, int channel, int y) {
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::uint8_t> line(d.samples);
        EXPECT_TRUE(image.ReadLine(channel, 0, 0, y, d.samples, k8, line.data()));
        return line;
    }
};

TEST_F(VoxelSurfaceEngine, ChannelsMergeByDepthTheLaterWinningATie) {
    struct Row {
        std::vector<int> fronts; // z of each channel's surface, 99: none
        std::uint32_t centre;
    };
    // The view looks down z from its high end: a larger front lies nearer.
    const Row rows[] = {
        {{4, 4}, 0x00FF00u},  // one depth: the later channel
        {{4, -1}, 0xFF0000u}, // channel 1 without surface
        {{4, 6}, 0x00FF00u},  // channel 1 nearer
        {{6, 4}, 0xFF0000u},  // channel 0 nearer
        {{-1, -1}, 0x102030u},
    };
    for (const Row& row : rows) {
        CVoxelSurfaceRenderer r;
        ASSERT_TRUE(r.SetBackgroundColor(0x302010));
        Flat(r, 0, 1, 0, 0);
        Flat(r, 1, 0, 1, 0);
        ASSERT_TRUE(r.Prepare(0, &Slabs(row.fronts), CMatrix3D(), nullptr));
        EXPECT_EQ(r.ProjectedChannels(), 2);
        ASSERT_TRUE(r.ComposeFrame(QRect(0, 0, 64, 64), 1.0, CMatrix3D()));
        EXPECT_EQ(Centre(r), row.centre) << row.fronts[0] << ", " << row.fronts[1];
    }
}

TEST_F(VoxelSurfaceEngine, TheFrameIsCachedUntilTheViewIsReleasedOrTheZoomChanges) {
    CVoxelSurfaceRenderer r;
    Flat(r, 0, 1, 1, 1);
    ASSERT_TRUE(r.SetBackgroundColor(0x000000));
    ASSERT_TRUE(r.Prepare(0, &Slabs({-1}), CMatrix3D(), nullptr));
    const QRect rect(0, 0, 60, 50);
    ASSERT_TRUE(r.ComposeFrame(rect, 1.0, CMatrix3D()));
    EXPECT_EQ(Centre(r), 0u);
    ASSERT_TRUE(r.SetBackgroundColor(0x0000FF));
    ASSERT_TRUE(r.ComposeFrame(rect, 1.000001, CMatrix3D()));
    EXPECT_EQ(Centre(r), 0u) << "the cached frame";
    ASSERT_TRUE(r.ComposeFrame(rect, 1.01, CMatrix3D()));
    EXPECT_EQ(Centre(r), 0xFF0000u) << "a zoom change";
    ASSERT_TRUE(r.SetBackgroundColor(0x00FF00));
    ASSERT_TRUE(r.ComposeFrame(rect, 1.01, CMatrix3D()));
    EXPECT_EQ(Centre(r), 0xFF0000u);
    r.ReleaseView();
    ASSERT_TRUE(r.ComposeFrame(rect, 1.01, CMatrix3D()));
    EXPECT_EQ(Centre(r), 0x00FF00u) << "after ReleaseView";
}

TEST_F(VoxelSurfaceEngine, ASmallTargetClipsTheFrameAndTheOutlineShowsItsHiddenEnds) {
    CVoxelSurfaceRenderer r;
    Flat(r, 0, 1, 0, 0);
    ASSERT_TRUE(r.SetBackgroundColor(0xFFFFFF));
    ASSERT_TRUE(r.Prepare(0, &Slabs({4}), CMatrix3D(), nullptr));
    // At zoom 3 the frame would be about 3 x 28 pixels wide: clipped to the 41 x 30 target.
    ASSERT_TRUE(r.ComposeFrame(QRect(0, 0, 41, 30), 3.0, CMatrix3D()));
    EXPECT_EQ(r.FrameWidth(), 41);
    EXPECT_EQ(r.FrameHeight(), 30);
    EXPECT_EQ(Centre(r), 0xFF0000u) << "the volume's centre on the frame's";

    // The outline of a box seen along its diagonal: black where both ends show, grey (127) where
    // the corner at the back is an end, drawn only where it lies in front of the surface.
    CMatrix3D diagonal;
    diagonal.SetRotation(std::acos(1 / std::sqrt(3.0)) * 180 / std::acos(-1.0), 1, -1, 0);
    CVoxelSurfaceRenderer o;
    Flat(o, 0, 1, 0, 0);
    ASSERT_TRUE(o.SetBackgroundColor(0xFFFFFF));
    o.SetDrawFrame(1);
    ASSERT_TRUE(o.Prepare(0, &Slabs({-1}), diagonal, nullptr));
    ASSERT_TRUE(o.ComposeFrame(QRect(0, 0, 81, 80), 1.0, diagonal));
    EXPECT_EQ(o.FrameWidth() % 2, 1) << "an odd width stays odd";
    int black = 0, grey = 0, other = 0;
    for (const std::uint32_t p : o.FrameBits()) {
        if (p == 0)
            ++black;
        else if (p == 0x7F7F7F)
            ++grey;
        else if (p != 0xFFFFFF)
            ++other;
    }
    EXPECT_GT(black, 60);
    EXPECT_GT(grey, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(VoxelSurfaceEngine, PaintingAndWritingFrameTheirPictureInTheBackground) {
    CVoxelSurfaceRenderer r;
    ASSERT_TRUE(r.SetBackgroundColor(0x203040));
    QImage target(30, 20, QImage::Format_RGB32);
    target.fill(Qt::red);
    {
        QPainter painter(&target);
        EXPECT_EQ(r.Paint(painter, QRect(), 1.0, CMatrix3D()), 1);
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0)) << "an empty rectangle draws nothing";
    {
        QPainter painter(&target);
        EXPECT_EQ(r.Paint(painter, target.rect(), 1.0, CMatrix3D()), 0);
    }
    EXPECT_EQ(target.pixel(15, 10), qRgb(0x40, 0x30, 0x20)) << "before Prepare: the background";

    // The upper half of the volume (y >= 8) red, the lower green: the picture stands upright.
    CImageContainer& volume =
        Image({k8, k8}, 1, 12, 16, 20, [](auto c, auto, auto z, auto y, auto) {
            return z >= 4 && (c == 0 ? y >= 8 : y < 8) ? 200 : 0;
        });
    volume.SetVoxelSize(1e-6, 1e-6, 1e-6);
    Flat(r, 0, 1, 0, 0);
    Flat(r, 1, 0, 1, 0);
    ASSERT_TRUE(r.Prepare(0, &volume, CMatrix3D(), nullptr));
    CImageContainer& result =
        Image({k8, k8, k8}, 1, 1, 90, 120, [](auto, auto, auto, auto, auto) { return 9; });
    ASSERT_TRUE(r.Render(&result, 0, 0, 0.5, CMatrix3D()));
    const int w = r.FrameWidth(), h = r.FrameHeight();
    const int left = (120 - w) / 2, top = (90 - h) / 2;
    const std::uint8_t background[3] = {0x40, 0x30, 0x20};
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 90; ++y) {
            const std::vector<std::uint8_t> line = Line(result, c, y);
            for (int x = 0; x < 120; ++x)
                if (x < left || x >= left + w || y < top || y >= top + h) {
                    ASSERT_EQ(line[std::size_t(x)], background[c]) << c << ": " << x << ", " << y;
                }
        }
    const int middle = left + w / 2;
    EXPECT_EQ(Line(result, 0, top + h / 2 - 3)[std::size_t(middle)], 255) << "red at the top";
    EXPECT_EQ(Line(result, 1, top + h / 2 - 3)[std::size_t(middle)], 0);
    EXPECT_EQ(Line(result, 1, top + h / 2 + 3)[std::size_t(middle)], 255) << "green below";
    EXPECT_EQ(r.Bitmap().pixel(w / 2, h / 2 - 3) & 0xFFFFFF, 0xFF0000u);
    // A result whose lines cannot be had (no stack 1) is a failure.
    EXPECT_FALSE(r.Render(&result, 1, 0, 0.5, CMatrix3D()));
    EXPECT_FALSE(r.Render(nullptr, 0, 0, 0.5, CMatrix3D()));
}

TEST_F(VoxelSurfaceEngine, ZoomsThatAreNotANumberOrAbsurdShowTheBackground) {
    CVoxelSurfaceRenderer r;
    ASSERT_TRUE(r.SetBackgroundColor(0x203040));
    ASSERT_TRUE(r.Prepare(0, &Slabs({4}), CMatrix3D(), nullptr));
    for (const double zoom : {std::nan(""), HUGE_VAL, -1.0, 0.0, 1e300}) {
        QImage target(30, 20, QImage::Format_RGB32);
        QPainter painter(&target);
        EXPECT_EQ(r.Paint(painter, target.rect(), zoom, CMatrix3D()), 0) << zoom;
        painter.end();
        EXPECT_EQ(target.pixel(15, 10), qRgb(0x40, 0x30, 0x20)) << zoom;
    }
    EXPECT_TRUE(r.ComposeFrame(QRect(0, 0, 30, 20), 1.0, CMatrix3D())) << "a sound zoom again";
}

TEST_F(VoxelSurfaceEngine, PrepareStepsByEveryVoxelOfEveryChannelAndKeepsCountsOnFailure) {
    CVoxelSurfaceRenderer r;
    StoppingProgress* progress = StoppingProgress::Make(0);
    CImageContainer& two = Slabs({4, 5});
    ASSERT_TRUE(r.Prepare(0, &two, CMatrix3D(), progress));
    EXPECT_NEAR(progress->GetProgress(), 1.0, 1e-6) << "1 / (20 x 16 x 12 x 2) per voxel";
    EXPECT_EQ(r.ProjectedChannels(), 2);
    // A float channel cannot be projected: false, the count kept.
    CImageContainer& mixed =
        Image({k8, k8, kF}, 1, 12, 16, 20, [](auto, auto, auto, auto, auto) { return 1; });
    mixed.SetVoxelSize(1e-6, 1e-6, 1e-6);
    EXPECT_FALSE(r.Prepare(0, &mixed, CMatrix3D(), nullptr));
    EXPECT_EQ(r.ProjectedChannels(), 2);
    // A stop: true, the projections kept.
    StoppingProgress* stopping = StoppingProgress::Make(1);
    EXPECT_TRUE(r.Prepare(0, &two, CMatrix3D(), stopping));
    EXPECT_TRUE(r.ComposeFrame(QRect(0, 0, 40, 40), 1.0, CMatrix3D()));
    (void)stopping->Release();
    (void)progress->Release();
    EXPECT_FALSE(r.Prepare(0, nullptr, CMatrix3D(), nullptr));
}

TEST_F(VoxelSurfaceEngine, APaintWhileAChannelIsProjectedAgainShowsTheOldOrTheNewSurface) {
    CImageContainer& near = Slabs({8});
    CImageContainer& far = Slabs({3});
    CMatrix3D view;
    view.SetRotation(35, 1, 1, 0);
    CVoxelSurfaceRenderer r;
    ASSERT_TRUE(r.SetChannelThreshold(0, 0.5));
    ASSERT_TRUE(r.SetMaterialSpecularColor(0, 1, 0.5f, 0.2f));
    const auto painted = [&] {
        QImage target(70, 60, QImage::Format_RGB32);
        QPainter painter(&target);
        EXPECT_EQ(r.Paint(painter, target.rect(), 1.0, view), 1);
        return target;
    };
    ASSERT_TRUE(r.Prepare(0, &near, view, nullptr));
    const QImage nearPicture = painted();
    ASSERT_TRUE(r.Prepare(0, &far, view, nullptr));
    const QImage farPicture = painted();
    ASSERT_NE(nearPicture, farPicture);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(r.Prepare(0, i % 2 == 0 ? &near : &far, view, nullptr));
        done.store(true);
    });
    int paints = 0, torn = 0;
    while (!done.load()) {
        const QImage p = painted();
        ++paints;
        torn += p == nearPicture || p == farPicture ? 0 : 1;
    }
    worker.join();
    EXPECT_EQ(torn, 0) << "of " << paints << " paints";
    EXPECT_EQ(painted(), farPicture) << "the last projection, shown by the next paint";
}

TEST_F(VoxelSurfaceEngine, ABallIsShadedByItsAnalyticNormal) {
    // Intensity 127.5 + 12 (40 - r): the threshold 0.5 (127) crosses at a radius of 40.04.
    constexpr int kSide = 128;
    CImageContainer& ball =
        Image({k8}, 1, kSide, kSide, kSide, [](auto, auto, auto z, auto y, auto x) {
            const double r = std::hypot(x - 63.5, y - 63.5, z - 63.5);
            return std::clamp(127.5 + 12.0 * (40.0 - r), 0.0, 255.0);
        });
    ball.SetVoxelSize(1e-6, 1e-6, 1e-6);
    CVoxelSurfaceRenderer r;
    ASSERT_TRUE(r.SetLightAmbientColor(0, 0, 0, 0));
    ASSERT_TRUE(r.SetLightDirectionalColor(0, 1, 1, 1));
    ASSERT_TRUE(r.SetMaterialSpecularColor(0, 1, 1, 1));
    ASSERT_TRUE(r.SetMaterialShininess(0, 1));
    ASSERT_TRUE(r.SetChannelThreshold(0, 0.5));
    ASSERT_TRUE(r.Prepare(0, &ball, CMatrix3D(), nullptr));
    // Zoom so that the scale is 1: frame pixel x lies at voxel 63.5 + x - w / 2.
    const double diagonal = r.GetProjector(0)->GetDiagonal();
    ASSERT_TRUE(r.ComposeFrame(QRect(0, 0, 200, 200), diagonal / 200, CMatrix3D()));
    const int w = r.FrameWidth(), h = r.FrameHeight();
    int checked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            const double radius = 40.04;
            const double nz2 = 1 - (dx * dx + dy * dy) / (radius * radius);
            if (nz2 < 0.25)
                continue;
            const double want = 2048 * std::sqrt(nz2);
            // Entry i of white light and material is trunc(255 i / 2048) in each byte: the
            // middle of the entries giving the byte.
            const std::uint32_t p = r.FrameBits()[std::size_t(y) * w + x];
            const double index = (double(p & 0xFF) + 0.5) * 2048 / 255;
            ASSERT_NEAR(index, want, 0.03 * want) << x << ", " << y;
            ++checked;
        }
    EXPECT_GT(checked, 3000);
}

} // namespace
} // namespace ostra::testing
