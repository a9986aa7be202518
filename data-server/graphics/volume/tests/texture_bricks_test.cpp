// The tiles of an axis, the bricks of the three stacks, and which setting changes make the
// textures invalid.
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <gtest/gtest.h>

namespace ostra::testing {
namespace {

// Checks how a volume is cut into textured rectangles and when the resulting textures must be made
// again. Sizes turns the tile sizes of one axis into a vector, so that a whole tiling is compared
// at once. The brick test then builds the z, y and x stacks from an allocated but unfilled image
// and compares order, corners and origins. The validity test needs no image, since it only watches
// the renderer's flag across setting changes.
std::vector<int> Sizes(int extent, int limit) {
    CIntArray sizes;
    EXPECT_TRUE(TextureTileSizes(extent, limit, sizes)) << extent << " " << limit;
    std::vector<int> out;
    for (int i = 0; i < sizes.GetCount(); ++i)
        out.push_back(sizes.GetAt(i));
    return out;
}

TEST(TextureTiles, HalveUntilATileFitsAndShareOneVoxelWithTheNext) {
    // Each tile after the first starts on the last voxel of the one before. The 256 tile leaves
    // 300 - 255 = 45 voxels, 32 leaves 45 - 31 = 14, then 8 leaves 7, 4 leaves 4, and the last 4
    // ends on the final voxel.
    EXPECT_EQ(Sizes(300, 256), (std::vector<int>{256, 32, 8, 4, 4}));
    EXPECT_EQ(Sizes(5, 256), (std::vector<int>{4, 2}));
    EXPECT_EQ(Sizes(1, 256), (std::vector<int>{1}));
    EXPECT_EQ(Sizes(256, 256), (std::vector<int>{256}));
    EXPECT_EQ(Sizes(257, 256), (std::vector<int>{256, 2}));
    EXPECT_EQ(Sizes(0, 256), (std::vector<int>{}));
    // Tiles of one voxel would never get past the first: refused, not tiled for ever.
    CIntArray sizes;
    EXPECT_FALSE(TextureTileSizes(3, 1, sizes));
    EXPECT_FALSE(TextureTileSizes(3, 0, sizes));
    EXPECT_EQ(sizes.GetCount(), 0);
}

class TextureBricks : public KernelImagesTest {};

TEST_F(TextureBricks, TheThreeStacksCoverTheVolumeInTheirOrder) {
    CImageContainer& image = EmptyImage();
    const std::int32_t types[] = {k8};
    ASSERT_TRUE(image.Allocate(1, 1, 64, 256, 256, types, AllocationKind::kCommitted, nullptr));
    CTextureBrickRenderer r;
    EXPECT_FALSE(r.BuildBricks(&image)) << "no texture size yet";
    r.SetMaxTextureSize(256);
    EXPECT_FALSE(r.BuildBricks(nullptr));
    ASSERT_TRUE(r.BuildBricks(&image));
    CTextureBrickArray& bricks = r.Bricks();
    ASSERT_EQ(bricks.GetCount(), 64 + 256 + 256);
    for (int i = 0; i < bricks.GetCount(); ++i) {
        const TextureBrick& b = *bricks.GetAt(i);
        // The z stack holds indices 0 to 63, the y stack 64 to 319 and the x stack 320 to 575, one
        // brick per plane because 256 fits the limit.
        const int axis = i < 64 ? 2 : i < 64 + 256 ? 1 : 0;
        ASSERT_EQ(b.axis, axis) << i;
        ASSERT_EQ(b.width, 256) << i;
        ASSERT_EQ(b.height, axis == 2 ? 256 : 64) << i;
        ASSERT_EQ(b.textureName, 0);
    }
    EXPECT_EQ(r.GetTexelTotal(2), 64 * 256 * 256);
    EXPECT_EQ(r.GetTexelTotal(1), 256 * 256 * 64);
    EXPECT_EQ(r.GetTexelTotal(0), 256 * 256 * 64);

    // Plane 5 of the z stack, line 7 of the y stack, column 9 of the x stack.
    struct Corner {
        float x, y, z, s, t;
    };
    const auto expectCorners = [](const TextureBrick& b, const Corner(&c)[4]) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(b.x[k], c[k].x) << k;
            EXPECT_EQ(b.y[k], c[k].y) << k;
            EXPECT_EQ(b.z[k], c[k].z) << k;
            EXPECT_EQ(b.s[k], c[k].s) << k;
            EXPECT_EQ(b.t[k], c[k].t) << k;
        }
    };
    const TextureBrick& z = *bricks.GetAt(5);
    // Positions are voxel indices, so the far corner is 255 and not 256, while s and t run from 0
    // to 1.
    expectCorners(z, {{0, 0, 5, 0, 0}, {0, 255, 5, 0, 1}, {255, 255, 5, 1, 1}, {255, 0, 5, 1, 0}});
    EXPECT_EQ(z.zOrigin, 5);
    EXPECT_EQ(z.zSize, 1);
    EXPECT_EQ(z.xSize, 256);
    const TextureBrick& y = *bricks.GetAt(64 + 7);
    expectCorners(y, {{0, 7, 0, 0, 0}, {0, 7, 63, 0, 1}, {255, 7, 63, 1, 1}, {255, 7, 0, 1, 0}});
    EXPECT_EQ(y.yOrigin, 7);
    EXPECT_EQ(y.ySize, 1);
    EXPECT_EQ(y.zSize, 64);
    const TextureBrick& x = *bricks.GetAt(64 + 256 + 9);
    expectCorners(x, {{9, 0, 0, 0, 0}, {9, 0, 63, 0, 1}, {9, 255, 63, 1, 1}, {9, 255, 0, 1, 0}});
    EXPECT_EQ(x.xSize, 1);
    EXPECT_EQ(x.ySize, 256);

    // Subsampled by 2 in x with a limit of 64: 128 columns in tiles 64 and 64 sharing one voxel
    // plus a last small tile.
    ASSERT_TRUE(r.SetSubsampleX(2));
    r.SetMaxTextureSize(64);
    ASSERT_TRUE(r.BuildBricks(&image));
    // Tiles along x come first within a plane. The second starts on column 63, the last of the
    // first tile, and its far corner is 63 + 63 = 126, counted in subsampled columns.
    const TextureBrick& second = *bricks.GetAt(1);
    EXPECT_EQ(second.xOrigin, 63);
    EXPECT_EQ(second.x[2], 126.0f);
    r.SetMaxTextureSize(0);
    EXPECT_FALSE(r.BuildBricks(&image));
}

TEST(TextureValidity, OnlyChangesThatChangeTheTexelsDropTheTextures) {
    CTextureBrickRenderer r;
    // Raises the flag before each change, so a result tells of that change alone. The settings
    // themselves carry over from one check to the next.
    const auto validAfter = [&](auto change) {
        r.SetTexturesValid(true);
        change();
        return r.AreTexturesValid();
    };
    EXPECT_TRUE(validAfter([&] { r.SetSubsampleY(1); }));
    EXPECT_TRUE(validAfter([&] { r.SetSubsampleY(0); })) << "0 counts as 1";
    EXPECT_FALSE(validAfter([&] { r.SetSubsampleY(2); }));
    EXPECT_TRUE(validAfter([&] { r.SetSubsampleY(2); }));
    r.SetTexelType(kTexelRgba);
    ASSERT_TRUE(r.SetTransparency(0, 0.5f, -0.5f, 1.0f));
    // A step of 0.005 keeps the textures, while the offset's step of 0.02 on the next check drops
    // them.
    EXPECT_TRUE(validAfter([&] { r.SetTransparency(0, 0.505f, -0.5f, 1.0f); }));
    EXPECT_FALSE(validAfter([&] { r.SetTransparency(0, 0.505f, -0.52f, 1.0f); }));
    EXPECT_TRUE(validAfter([&] { r.SetColour(0, 1.0f, 0.995f, 1.0f); }));
    EXPECT_FALSE(validAfter([&] { r.SetColour(0, 1.0f, 0.995f, 0.9f); }));
    EXPECT_FALSE(validAfter([&] { r.SetColour(-1, 1.0f, 1.0f, 1.0f); })) << "no such channel";
    // For these two texel types even large changes of colour or transparency leave the flag up.
    for (const int type : {kTexelColourIndex, kTexelLuminance}) {
        r.SetTexelType(type);
        EXPECT_TRUE(validAfter([&] { r.SetTransparency(0, 3.0f, 0.0f, 0.2f); }));
        EXPECT_TRUE(validAfter([&] { r.SetColour(1, 0.0f, 0.0f, 0.0f); }));
    }
}

} // namespace
} // namespace ostra::testing
