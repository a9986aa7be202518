// Voxels and specimen positions: round trips at several rotations with an origin and a reference
// position, and the refusals.
#include <data-server/views/voxel_position.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

// Sizes and positions are in metres. The x and y voxel sizes differ, so that mixing up the two
// axes changes the result.
SpecimenGeometry Geometry(double rotation) {
    SpecimenGeometry g;
    g.voxelX = 0.2e-6;
    g.voxelY = 0.25e-6;
    g.voxelZ = 1e-6;
    g.originX = 3e-6;
    g.originY = -2e-6;
    g.originZ = 0;
    g.referenceX = 100e-6;
    g.referenceY = 50e-6;
    g.referenceZ = 7e-6;
    g.referenceValid = true;
    g.rotationDegrees = rotation;
    g.samples = 512;
    g.lines = 256;
    g.planes = 11;
    return g;
}

TEST(SpecimenPosition, VoxelsComeBackFromTheirPositionsAtAnyRotation) {
    // At 30 degrees both image axes contribute to x and to y, which the right-angled cases do not
    // exercise.
    for (const double rotation : {0.0, 30.0, 90.0}) {
        const SpecimenGeometry g = Geometry(rotation);
        // The first voxel, the last one of the 512 x 256 x 11 image and one in between.
        for (const VoxelIndex v :
             {VoxelIndex{0, 0, 0}, VoxelIndex{511, 255, 10}, VoxelIndex{100, 200, 3}}) {
            SpecimenPoint p;
            // The middle of the voxel, so that truncation gives it back.
            ASSERT_TRUE(VoxelToSpecimen(g, v.column + 0.5, v.line + 0.5, v.plane + 0.5, p));
            VoxelIndex back;
            ASSERT_TRUE(SpecimenToVoxel(g, p, back));
            EXPECT_EQ(back.column, v.column) << rotation;
            EXPECT_EQ(back.line, v.line) << rotation;
            EXPECT_EQ(back.plane, v.plane) << rotation;
        }
    }
}

TEST(SpecimenPosition, TheImageCentreLiesAtTheReferenceShiftedByTheOrigin) {
    SpecimenPoint p;
    // The centre is (512 - 1) / 2, (256 - 1) / 2 and (11 - 1) / 2. No offset from it remains, so x
    // is 100 + 3, y is 50 - 2 and z is 7 + 0 micrometres.
    ASSERT_TRUE(VoxelToSpecimen(Geometry(0), 255.5, 127.5, 5, p));
    EXPECT_NEAR(p.x, 103e-6, 1e-12);
    EXPECT_NEAR(p.y, 52e-6, 1e-12);
    EXPECT_NEAR(p.z, 7e-6, 1e-12);
    // At 90 degrees x and y of the image swap their directions.
    ASSERT_TRUE(VoxelToSpecimen(Geometry(90), 255.5 + 10, 127.5, 5, p));
    EXPECT_NEAR(p.x, 103e-6, 1e-12);
    // Ten samples of 0.2 micrometres along the image's x appear as 2 micrometres in y, giving 54.
    EXPECT_NEAR(p.y, 52e-6 + 10 * 0.2e-6, 1e-12);
}

TEST(SpecimenPosition, AnInvalidReferenceOrAZeroVoxelSizeIsRefused) {
    SpecimenGeometry g = Geometry(0);
    g.referenceValid = false;
    SpecimenPoint p;
    // Recognisable values, so that the last check can tell whether a refused call wrote to the
    // voxel.
    VoxelIndex v{1, 2, 3};
    EXPECT_FALSE(VoxelToSpecimen(g, 0, 0, 0, p));
    EXPECT_FALSE(SpecimenToVoxel(g, p, v));
    g = Geometry(0);
    g.voxelZ = 0;
    EXPECT_FALSE(SpecimenToVoxel(g, {100e-6, 50e-6, 7e-6}, v)) << "no division by zero";
    g = Geometry(0);
    EXPECT_FALSE(SpecimenToVoxel(g, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, v));
    // 1e300 divided by 0.2e-6 is about 5e306, still a finite double, so a test for infinity alone
    // would not refuse it.
    EXPECT_FALSE(SpecimenToVoxel(g, {1e300, 0, 0}, v)) << "beyond 32 bits";
    EXPECT_EQ(v.column, 1) << "a refusal leaves the voxel alone";
}

} // namespace
} // namespace ostra
