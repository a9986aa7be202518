// The bounding frame's rule: a view along a diagonal of the box hides the one corner at the back
// in either depth sense, a view along an axis the four of the far face, and the colours follow
// the background.
#include <data-server/graphics/volume/frame_box.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

int hiddenCount(const std::array<bool, 8>& hidden) {
    int n = 0;
    for (const bool h : hidden)
        n += h ? 1 : 0;
    return n;
}

TEST(FrameBox, AViewAlongADiagonalHidesTheOneCornerAtTheBackInEitherDepthSense) {
    // (1, 1, 1) turned to +z: the corner (-1, -1, -1) lies at the back, larger z nearer.
    CMatrix3D towardsViewer;
    towardsViewer.SetRotation(std::acos(1.0 / std::sqrt(3.0)) * 180.0 / std::acos(-1.0), 1, -1, 0);
    const Point3D low{-1, -1, -1}, high{1, 1, 1};
    const std::array<bool, 8> larger = HiddenFrameCorners(
        ProjectFrameCorners(towardsViewer, low, high), FrameDepth::kLargerIsNearer);
    EXPECT_EQ(hiddenCount(larger), 1);
    EXPECT_TRUE(larger[0]);
    // The same picture with the depth the other way.
    CMatrix3D mirrored;
    mirrored.Scale(1, 1, -1);
    mirrored.Multiply(towardsViewer);
    const std::array<bool, 8> smaller =
        HiddenFrameCorners(ProjectFrameCorners(mirrored, low, high), FrameDepth::kSmallerIsNearer);
    EXPECT_EQ(smaller, larger);
    // Asked the wrong way round, the front corner is the hidden one.
    const std::array<bool, 8> wrong = HiddenFrameCorners(
        ProjectFrameCorners(towardsViewer, low, high), FrameDepth::kSmallerIsNearer);
    EXPECT_EQ(hiddenCount(wrong), 1);
    EXPECT_TRUE(wrong[7]);
}

TEST(FrameBox, AFlatPictureHidesNothingAndTheEdgesTakeTheHiddenColourByEitherCorner) {
    // Every corner on one plane: no triangle can be inverted, so none covers another.
    CMatrix3D flat;
    flat.SetElement(2, 2, 0.0);
    flat.SetElement(1, 2, 0.0);
    flat.SetElement(0, 2, 0.0);
    std::array<bool, 8> hidden = HiddenFrameCorners(
        ProjectFrameCorners(flat, Point3D{0, 0, 0}, Point3D{1, 2, 3}), FrameDepth::kLargerIsNearer);
    EXPECT_EQ(hiddenCount(hidden), 0);

    hidden = {};
    hidden[5] = true;
    const FrameColours colours = FrameColoursFor(1, 1, 1, 0.5f); // white: black, half grey
    int dimmed = 0;
    ForEachFrameEdge(hidden, colours, [&](int a, int b, const float* colour) {
        const bool touches = a == 5 || b == 5;
        EXPECT_EQ(colour[0], touches ? 0.5f : 0.0f) << a << " " << b;
        dimmed += touches ? 1 : 0;
    });
    EXPECT_EQ(dimmed, 3);
    const FrameColours dark = FrameColoursFor(0.2f, 0.4f, 0.6f, 0.25f);
    EXPECT_EQ(dark.visible[1], 1.0f);
    EXPECT_FLOAT_EQ(dark.hidden[2], 0.75f + 0.25f * 0.6f);
}

} // namespace
} // namespace ostra
