// The shear-warp renderer's output picture: the warp of an intermediate image at whole positions
// and against NumPy's 16.16 evaluation and SciPy's bilinear interpolation, the picture's size
// after a render, and the volume's frame with its colours, its fit and its hidden edges.
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/tests/shear_warp_test_support.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;

// Checks the output stage on small pictures whose right answer is stated in the test or computed
// by a Python script. WarpImage gets hand-made images and is compared with direct copies or with
// the script's arrays. Warp and GetOutputSize are tried before and after a real Render, since they
// need the picture it stores, while FitFrame and DrawFrame take matrices built in place. Colours
// are set with red in the low byte; pixels hold red in bits 16 to 23 and T in the top byte.
const std::filesystem::path kWarpScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/warp_reference.py";

// A W x H intermediate image of smoothed random bytes.
std::vector<std::uint32_t> SmoothImage(int W, int H, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> noise(std::size_t(W) * H * 4);
    for (int& v : noise)
        v = int(random() % 256);
    std::vector<std::uint32_t> image(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint32_t pixel = 0;
            for (int b = 0; b < 4; ++b) {
                int sum = 0, n = 0;
                // The 3 x 3 mean keeps neighbours close: two adjacent inner pixels share six of
                // their nine noise values, so a byte differs by at most 3 * 255 / 9 = 85 between
                // them. That limits what a small error in the sampling position does to an
                // interpolated byte.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= W || yy >= H)
                            continue;
                        sum += noise[(std::size_t(yy) * W + xx) * 4 + b];
                        ++n;
                    }
                pixel |= std::uint32_t(sum / n) << (8 * b);
            }
            image[std::size_t(y) * W + x] = pixel;
        }
    return image;
}

TEST(ShearWarpPicture, AnUnturnedWarpAtScaleOneShiftsAndCopiesWholePositions) {
    CShearWarpRendererGeneric r;
    r.TransferFunctions().SetBackgroundColour(0x112233);
    const int W = 9, H = 7;
    const std::vector<std::uint32_t> image = SmoothImage(W, H, 3);
    // Output centre (5, 4) on image centre (3, 2): output (x, y) samples (x - 2, y - 2).
    std::vector<std::uint32_t> out(12 * 10, 0);
    ASSERT_EQ(r.WarpImage(out.data(), 12, 10, 5, 4, image.data(), W, H, 3, 2, 1, 1, 0), 10);
    // 0x112233 has red 0x33 in its low byte and the pixel wants red in bits 16 to 23, so the three
    // bytes come out reversed, under a T of 255.
    const std::uint32_t background = 0xFF332211u;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const int sx = x - 2, sy = y - 2;
            // A bilinear sample needs a right and a lower neighbour, so the last column and row of
            // the image do not count as inside. With W = 9 and H = 7 the copied pixels are x 2 to
            // 9 and y 2 to 7 of the output.
            const bool inside = sx >= 0 && sx < W - 1 && sy >= 0 && sy < H - 1;
            EXPECT_EQ(out[std::size_t(y) * 12 + x],
                      inside ? image[std::size_t(sy) * W + sx] : background)
                << x << ", " << y << (sx == W - 1 ? ": the last column is background" : "");
        }
    // An image far to the left of the output: every row lies outside it (the inside columns
    // would begin past the row's end), all background, nothing written past the output.
    std::vector<std::uint32_t> guarded(12 * 10 + 16, 7);
    // Column x now samples x - 102, so the first inside column would be 102 in a row of 12. The 16
    // elements behind the 120 pixels keep their 7 unless a row is written too far.
    ASSERT_EQ(r.WarpImage(guarded.data(), 12, 10, 105, 4, image.data(), W, H, 3, 2, 1, 1, 0), 10);
    for (std::size_t i = 0; i < guarded.size(); ++i)
        ASSERT_EQ(guarded[i], i < 120 ? background : 7u) << i;
    // Half a pixel off: the mean of two neighbours, each byte truncated.
    ASSERT_EQ(r.WarpImage(out.data(), 12, 10, 5, 4, image.data(), W, H, 3.5, 2, 1, 1, 0), 10);
    // Output (4, 3) samples (4 - 1.5, 3 - 2) = (2.5, 1), midway between columns 2 and 3 of row 1.
    const std::uint32_t a = image[std::size_t(1) * W + 2], b = image[std::size_t(1) * W + 3];
    for (int k = 0; k < 32; k += 8)
        EXPECT_EQ(out[std::size_t(3) * 12 + 4] >> k & 0xFF,
                  ((a >> k & 0xFF) + (b >> k & 0xFF)) / 2);
}

TEST(ShearWarpPicture, ATurnedScaledWarpIsNumPysFixedPointAndNearSciPysBilinear) {
    const int W = 61, H = 47;
    const std::vector<std::uint32_t> image = SmoothImage(W, H, 8);
    CShearWarpRendererGeneric r;
    r.TransferFunctions().SetBackgroundColour(0x0000FF);
    for (const double rowScale : {1.0, 1.3}) {
        const double zoom = 1.7, theta = 30 * std::acos(-1.0) / 180;
        const int w = 131, h = 117;
        // One list feeds both WarpImage and the script, so the two cannot drift apart. The angle
        // in it is in radians.
        const std::vector<double> settings = {double(w), double(h), w * 0.5,         h * 0.5, 29.7,
                                              22.4,      zoom,      zoom * rowScale, theta};
        std::vector<std::uint32_t> out(std::size_t(w) * h);
        ASSERT_EQ(r.WarpImage(out.data(), w, h, settings[2], settings[3], image.data(), W, H,
                              settings[4], settings[5], settings[6], settings[7], theta),
                  h);
        const auto reference = platform::testing::RunPythonReference(
            kWarpScript,
            {{"image", NpyArray::Of<std::uint32_t>(image, {std::size_t(H), std::size_t(W)})},
             {"settings", NpyArray::Of<double>(settings, {settings.size()})}},
            {"inside", "fixed", "scipy"});
        ASSERT_TRUE(reference.ok) << reference.error;
        const auto inside = reference.outputs.at("inside").As<std::uint8_t>();
        const auto fixed = reference.outputs.at("fixed").As<std::uint32_t>();
        const auto spline = reference.outputs.at("scipy").As<double>();
        int insideCount = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (inside[i] == 0) {
                ASSERT_EQ(out[i], 0xFFFF0000u) << "pixel " << i << ": the background";
                continue;
            }
            ++insideCount;
            // The integer evaluation must match in every bit, which pins the rounding. The SciPy
            // values come as doubles, four a pixel, and only have to lie within 2 of each byte.
            ASSERT_EQ(out[i], fixed[i]) << "pixel " << i;
            for (int b = 0; b < 4; ++b)
                ASSERT_NEAR(double(out[i] >> (8 * b) & 0xFF), spline[4 * i + std::size_t(b)], 2.0)
                    << "pixel " << i << " byte " << b;
        }
        // Without a lower bound the loop could pass on background alone. At row scale 1 the image
        // covers about 60 * 1.7 by 46 * 1.7 pixels, some 8000 of the 15327.
        EXPECT_GT(insideCount, w * h / 3);
        EXPECT_LT(insideCount, w * h) << "the turned image leaves corners outside";
    }
}

class ShearWarpFrame : public KernelImagesTest {};

TEST_F(ShearWarpFrame, NothingIsWarpedBeforeARenderAndTheSizeFollowsTheStoredImage) {
    CShearWarpRendererGeneric r;
    std::vector<std::uint32_t> out(16, 7);
    int w = -1, h = -1;
    EXPECT_FALSE(r.GetOutputSize(w, h, 1.0));
    EXPECT_FALSE(r.Warp(out.data(), 4, 4, 1.0));
    for (const std::uint32_t p : out)
        EXPECT_EQ(p, 7u) << "nothing drawn";
    CImageContainer& image =
        Image({SampleType::k8Bit}, 1, 3, 10, 20, [](auto, auto, auto, auto, auto) { return 200; });
    image.SetVoxelSize(1e-6, 1e-6, 1e-6);
    const CMatrix3D view;
    ASSERT_TRUE(r.Render(&view, 0, &image, nullptr));
    // The stored image is 22 x 12, and four more pixels are added before scaling: 26 * 1.5 = 39
    // and 16 * 1.5 = 24.
    ASSERT_TRUE(r.GetOutputSize(w, h, 1.5));
    EXPECT_EQ(w, int((20 + 2 + 4) * 1.5)) << "the intermediate image is the volume and a border";
    EXPECT_EQ(h, int((10 + 2 + 4) * 1.5));
    EXPECT_FALSE(r.Warp(nullptr, 4, 4, 1.0));
    EXPECT_TRUE(r.Warp(out.data(), 4, 4, 1.0));
    // The frame of the rendered view: the volume's box, scaled, about the output centre.
    CMatrix3D frame = view;
    // The matrix goes in as the view and comes back as the frame. Its unit corner lands on the
    // outermost voxel centres: 20 voxels span 19 steps, so x is 2 * 19 / 2 = 19. The factor 2
    // leaves z alone, which stays (3 - 1) / 2 = 1.
    r.GetFrameMatrix(frame, 2.0);
    const Point3D corner = frame.TransformPoint(Point3D{1, 1, 1});
    EXPECT_NEAR(corner.x, 2.0 * 19 / 2, 1e-9);
    EXPECT_NEAR(corner.y, 2.0 * 9 / 2, 1e-9);
    EXPECT_NEAR(corner.z, 1.0, 1e-9);
}

TEST(ShearWarpPicture, TheFrameGrowsThePictureKeepingItsParity) {
    // A frame 117 pixels wide and 57 high needs 120 x 60.
    CMatrix3D frame;
    frame.Scale(58.5, 28.5, 1);
    struct Row {
        int width, height, grownWidth, grownHeight;
    };
    const Row rows[] = {
        {101, 51, 121, 61}, {100, 50, 120, 60}, {130, 70, 130, 70}, {1, 2, 121, 60}};
    for (const Row& row : rows) {
        int w = row.width, h = row.height;
        // Width and height are changed in place and grow by an even number: 101 becomes 121, ten
        // pixels on each side, so the centre keeps its position on the pixel grid. 130 is already
        // enough and stays.
        CShearWarpRenderer::FitFrame(w, h, frame);
        EXPECT_EQ(w, row.grownWidth) << row.width;
        EXPECT_EQ(h, row.grownHeight) << row.height;
    }
}

TEST(ShearWarpPicture, HiddenEdgesAreBlendedByTheirPixelsTAndVisibleOnesSolid) {
    CShearWarpRendererGeneric r;
    r.TransferFunctions().SetBackgroundColour(0xFFFFFF);
    // A view along the cube's diagonal (1, 1, 1) turned to +z: corner (-1, -1, -1) lies behind
    // the box. The picture's left half lets the background show fully (T 255), the right none.
    const int w = 100, h = 100;
    // A point is rotated first, then scaled, then moved to the picture's centre, the reverse of
    // the order of the calls. The axis (1, -1, 0) is perpendicular to both the diagonal and z,
    // which lie acos(1 / sqrt 3), about 54.7 degrees, apart. Projected edges are about 49 pixels
    // long, so the cube just fits.
    CMatrix3D frame;
    frame.Translate(w / 2.0, h / 2.0, 0);
    frame.Scale(30, 30, 30);
    frame.Rotate(std::acos(1 / std::sqrt(3.0)) * 180 / std::acos(-1.0), 1, -1, 0);
    const std::uint32_t shown = 0xFF326496u, covered = 0x00326496u; // (150, 100, 50), T 255 / 0
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[std::size_t(y) * w + x] = x < w / 2 ? shown : covered;
    r.DrawFrame(out.data(), w, h, 0.5, frame);
    // The hidden colour (127, 127, 127) moves each byte c by (255 (127 - c)) >> 8.
    const auto blended = [](std::uint32_t p) {
        // For a shown pixel, 150 gives 150 + (-5865 >> 8) = 127, and 100 and 50 both give 126. The
        // shift rounds down, where a division would round towards zero and give 128 for the first.
        std::uint32_t q = p & 0xFF000000u;
        for (int k = 0; k < 24; k += 8) {
            const int c = int(p >> k & 0xFF);
            q |= std::uint32_t(c + ((255 * (127 - c)) >> 8)) << k;
        }
        return q;
    };
    int black = 0, dimmed = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t before = (i % w) < std::size_t(w / 2) ? shown : covered;
        const std::uint32_t p = out[i];
        // A hidden edge over the covered half leaves the pixel as it was, so it is skipped here
        // and only the left half adds to dimmed.
        if (p == before)
            continue;
        if ((p & 0xFFFFFF) == 0) {
            ++black;
        } else {
            ASSERT_EQ(p, blended(before)) << "pixel " << i << ": only hidden edges blend";
            ASSERT_EQ(before, shown) << "pixel " << i << ": where T is 0 nothing shows through";
            ++dimmed;
        }
        ASSERT_EQ(p >> 24, before >> 24) << "no line writes T";
    }
    EXPECT_GT(black, 200) << "nine visible edges, black on white";
    EXPECT_GT(dimmed, 20) << "three hidden edges from the corner at the back";
}

} // namespace
} // namespace ostra::testing
