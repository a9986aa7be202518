// The arithmetic of a scan: dead samples, the forms of the scan-parameter command, the offset
// clamp and the scan-mode groups.
#include <hardware-control/scan/scan_geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mavik::scan {
namespace {

// The dead samples follow 44/512 of the subdivided line, rounded down: 100 samples at subdivision
// 8 are 800, and 44 x 800 / 512 = 68.75 gives 68. Subdivision 4 would reach only 400 + 2 x 34 =
// 468, short of 600, hence 8.
TEST(ScanGeometryTest, ALineHoldsAtLeast600ProcessorSamplesWithTheRightSubdivision) {
    struct Case {
        std::int32_t samples, subdivision, dead;
    };
    for (const Case c : {Case{600, 1, 51},
                         {512, 1, 44},
                         {300, 2, 51},
                         {256, 2, 44},
                         {100, 8, 68},
                         {5, 128, 55},
                         {4, 128, 44},
                         {3, 256, 33},
                         {2, 256, 44},
                         {1, 256, 172}}) {
        SCOPED_TRACE(c.samples);
        const DeadSamples d = ComputeDeadSamples(c.samples);
        EXPECT_EQ(d.subdivision, c.subdivision);
        EXPECT_EQ(d.dead, c.dead);
        // The minimum counts the dead samples of both ends in processor samples. 512 samples meet
        // it exactly, 512 + 2 x 44 = 600, and so does a single sample at subdivision 256, whose
        // dead part is stretched to 172 because 44/512 would give only 22.
        EXPECT_GE(c.samples * d.subdivision + 2 * d.dead, 600);
        // The line length is in image samples, so the dead part is divided back by the
        // subdivision: 100 + 136 / 8 = 117.
        EXPECT_DOUBLE_EQ(d.lineLength, c.samples + 2.0 * d.dead / d.subdivision);
    }
}

// Counted in 64 bits: the line of the largest sample count is long enough without
// subdivision.
TEST(ScanGeometryTest, TheLargestSampleCountNeedsNoSubdivision) {
    // The product 44 x (2^31 - 1) does not fit in 32 bits; the quotient is 184549375.9 and is
    // truncated, not rounded.
    const DeadSamples d = ComputeDeadSamples(2147483647);
    EXPECT_EQ(d.subdivision, 1);
    EXPECT_EQ(d.dead, 184549375); // 44 x (2^31 - 1) / 512
    EXPECT_DOUBLE_EQ(d.lineLength, 2147483647.0 + 2.0 * 184549375);
}

TEST(ScanGeometryTest, ModesFallIntoTheirGroupsAndCommandForms) {
    using G = ScanGroup;
    using V = ScanParameterVariant;
    struct Case {
        std::int32_t mode, special;
        G group;
        V variant;
    };
    // Group and command form are chosen separately and neither can be derived from the other: 3/0
    // and 3/5 are both Plane but take Area and Simple, while 5/3 stays a Plane although its
    // command is the z-stack one.
    for (const Case c : {Case{2, 0, G::Line, V::Simple},
                         {3, 0, G::Plane, V::Area},
                         {0x13, 0, G::Plane, V::Area}, // only the low four bits count
                         {5, 0, G::Plane, V::Area},
                         {3, 1, G::FocusStep, V::FocusStep},
                         {8, 2, G::OnTheFly, V::OnTheFly},
                         {3, 3, G::ZScanner, V::ZScannerPlane},
                         {3, 5, G::Plane, V::Simple},
                         {4, 0, G::FocusStack, V::Area},
                         {4, 1, G::FocusStack, V::Area},
                         {4, 3, G::FineZStack, V::ZStackByScanner},
                         {5, 3, G::Plane, V::ZStackByScanner},
                         {5, 1, G::Plane, V::Simple},
                         {8, 0, G::Plane, V::Simple},
                         {9, 0, G::Line, V::Simple},
                         {1, 0, G::Other, V::Simple}}) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.special));
        EXPECT_EQ(GroupOf(c.mode, c.special), c.group);
        EXPECT_EQ(VariantOf(c.mode, c.special), c.variant);
    }
}

// One input with a distinct value everywhere, so that each row shows which value it carries.
ScanParameterInput distinctInput() {
    ScanParameterInput in;
    in.lineAmplitude = 1200;
    in.samplesPerLine = 100;
    in.subdivision = 8;
    in.dead = 68;
    in.bandY = -7;
    in.bandX = 9;
    in.bandFrameAmplitude = 800;
    in.bandLines = 64;
    in.frameAmplitude = 1000;
    in.linesPerPlane = 100;
    in.lineAverages = 2;
    in.zSteps = 33;
    in.planes = 5;
    in.switchedPlanes = 4;
    in.frameAverages = 3;
    in.stacks = 6;
    in.bleachX = 11;
    in.bleachY = -12;
    in.bleachAmplitude = 500;
    in.bleachLines = 40;
    in.bleachCount = 7;
    return in;
}

TEST(ScanGeometryTest, TheScanParameterCommandFollowsItsGoldenTablePerForm) {
    using V = ScanParameterVariant;
    // Computed in float and only then widened to double in the table, so that the comparison
    // matches a float result exactly. The divisor is the line with both dead ends, 236 positions.
    const float perPosition = 1200.0f / (68 + 100 + 68);
    const float perLine = 1000.0f / 100;
    // Rows 1-26 for area, z-stack by scanner, simple, focus-step, on-the-fly, z-scanner plane.
    const double golden[6][26] = {
        {1200,    -7, 800, 1, 68, 68, perPosition, 800, 9,   64,  2,  1,  1,
         perLine, 0,  0,   1, 3,  0,  6,           1,   -12, 500, 11, 40, 7},
        {1200,    -7, 800, 1, 68, 68, perPosition, 800, 9,   64,  2,  1,  1,
         perLine, 33, 0,   4, 3,  0,  6,           1,   -12, 500, 11, 40, 7},
        {1200, 0, 800, 1, 68, 68, perPosition, 0, 0, 1, 2, 1, 1,
         0,    0, 0,   1, 3,  0,  6,           1, 0, 0, 0, 1, 7},
        {1200, 0, 800, 1, 68, 68, perPosition, 0, 0, 1, 2, 1, 1,
         0,    0, 0,   4, 1,  0,  6,           1, 0, 0, 0, 1, 7},
        {1200, 0, 800, 1, 68, 68, perPosition, 0, 0, 5, 2, 1, 1,
         0,    0, 0,   1, 1,  0,  1,           1, 0, 0, 0, 1, 7},
        {1200, 0,  800, 1, 68, 68, perPosition, 0, 0, 1, 2, 1, 1,
         0,    33, 0,   5, 3,  0,  6,           1, 0, 0, 0, 1, 7},
    };
    // The order must match the lines of the golden table, which are found by index alone.
    const V variants[6] = {V::Area,      V::ZStackByScanner, V::Simple,
                           V::FocusStep, V::OnTheFly,        V::ZScannerPlane};
    for (int v = 0; v < 6; ++v) {
        // Outside the two area forms the band and bleach values are blanked, yet row 26 keeps the
        // bleach count. Row 17 changes its source with the form: 4 is the switched planes, 5 the
        // planes. On-the-fly puts the 5 planes in row 10 instead and sends 1 for frame averages
        // and stacks.
        const DspScanParameters p = BuildScanParameters(variants[v], distinctInput());
        for (int row = 0; row < 26; ++row)
            EXPECT_DOUBLE_EQ(p[static_cast<std::size_t>(row)], golden[v][row])
                << "form " << v << " row " << row + 1;
    }
    ScanParameterInput readBack = distinctInput();
    readBack.readBackVector = true;
    // Index 11 is row 12 of the table, which is 1 in every form without a read back.
    EXPECT_EQ(BuildScanParameters(V::Simple, readBack)[11], 3.0) << "mode word of a read back";
}

TEST(ScanGeometryTest, AnOffsetAtTheLimitIsClampedAndReportsTheClampedOffset) {
    const double theta = 45.0 * std::numbers::pi / 180.0;
    const double extent = OffsetExtentX(theta, 2000, 2000); // |sin| 2000 + |cos| 2000
    EXPECT_NEAR(extent, 2828.43, 0.01);
    const OffsetDac far = ClampOffset(4095, 1e6, 0.5, extent, Zoom());
    // Half the extent must stay inside the DAC range at either end: trunc(1414.2) = 1414, so
    // values run from 1414 to 4095 - 1414 = 2681.
    const auto margin = static_cast<std::int32_t>(std::trunc(extent * 0.5));
    EXPECT_EQ(far.value, 4095 - margin);
    // The reported offset is worked back from the clamped value, not from the request: 0.5 x (2681
    // - 2047) = 317.
    EXPECT_DOUBLE_EQ(far.sample0, 0.5 * (4095 - margin - 2047));
    const OffsetDac low = ClampOffset(4095, -1e6, 0.5, extent, Zoom());
    EXPECT_EQ(low.value, margin);
    // Zoomed in, the frame is smaller and the same offset is reached.
    const OffsetDac zoomed = ClampOffset(4095, 100.0, 0.5, extent, Zoom::Requested(4.0));
    // An offset of 100 at 0.5 per DAC unit is 200 units from the centre 2047. It is within the
    // limits, so the request comes back unchanged.
    EXPECT_EQ(zoomed.value, 2047 + 200);
    EXPECT_DOUBLE_EQ(zoomed.sample0, 100.0);
    // An offset far beyond any field goes to the edge it points to.
    EXPECT_EQ(ClampOffset(4095, 1e300, 0.5, extent, Zoom()).value, 4095 - margin);
    // Converting a double this large to an integer is undefined in C++, so the limit has to be
    // applied while the value is still floating point.
    EXPECT_EQ(ClampOffset(4095, -1e300, 0.5, extent, Zoom()).value, margin);
}

TEST(ScanGeometryTest, AZoomBelowOneWidensTheFieldByItsInverse) {
    wire::ScanRecordingRecord r;
    r.SamplesPerLine = 512;
    r.LinesPerPlane = 512;
    r.ScanMode = 3;
    r.ZoomX = 1.0;
    r.ZoomY = 1.0;
    const ScanTiming a = ComputeScanTiming(TimingInputsOf(r, Zoom(), Zoom(), {}));
    const Zoom wide = Zoom::Requested(0.8);
    // The record keeps its zoom of 1.0 in both runs, so the wider field comes from the Zoom
    // arguments alone.
    const ScanTiming b = ComputeScanTiming(TimingInputsOf(r, wide, wide, {}));
    EXPECT_NEAR(b.fieldWidth / a.fieldWidth, 1.0 / 0.8, 0.01);
    EXPECT_EQ(a.counts.samples, 512);
    EXPECT_EQ(a.counts.lines, 512);
    EXPECT_EQ(a.counts.frameLines, 512);
}

// A client asks for one zoom and reads it back; below 1 it widens the field, no further than
// 1/√2, and the optical zoom stays 1.
TEST(ScanGeometryTest, TheZoomAClientAsksForSplitsIntoAnOpticalAndASubUnitPart) {
    struct Case {
        double asked;
        double optical;
        double subUnit;
        double readBack;
    };
    // The comparisons below are exact, so the lower limit is the eight-digit literal 0.70710678; a
    // limit computed as a square root would differ and fail. Zero-crossing requests such as -1.0
    // end at the same limit.
    for (const Case& c :
         {Case{3.0, 3.0, 1.0, 3.0}, Case{1.0, 1.0, 1.0, 1.0}, Case{0.9, 1.0, 0.9, 0.9},
          Case{0.5, 1.0, 0.70710678, 0.70710678}, Case{-1.0, 1.0, 0.70710678, 0.70710678}}) {
        SCOPED_TRACE(c.asked);
        const Zoom zoom = Zoom::Requested(c.asked);
        EXPECT_EQ(zoom.Optical(), c.optical);
        EXPECT_EQ(zoom.SubUnit(), c.subUnit);
        EXPECT_EQ(zoom.Combined(), c.readBack);
        EXPECT_EQ(zoom.IsSubUnit(), c.asked < 1.0);
        // The optical and sub-unit parts must rebuild an equal Zoom, also after clamping: 0.5 is
        // stored as 1.0 and 0.70710678.
        EXPECT_EQ(Zoom::Stored(zoom.Optical(), zoom.SubUnit()), zoom) << "kept in two numbers";
    }
    EXPECT_EQ(Zoom::Stored(-1.0, 1.0).Optical(), 1.0) << "a recording before its first record";
}

TEST(ScanGeometryTest, FrameAveragesOfZeroMeanUntilStopped) {
    wire::ScanTrackRecord t;
    t.SamplingMode = 2;
    t.SamplingNumber = 0;
    // A count of zero becomes a very large finite number, and which one depends on the second
    // argument: 1048576 for 2, 16777216 for 1.
    EXPECT_EQ(FrameAveragesOf(t, 2), 1 << 20);
    EXPECT_EQ(FrameAveragesOf(t, 1), 1 << 24);
    t.SamplingNumber = 4;
    EXPECT_EQ(FrameAveragesOf(t, 1), 4);
    // One SamplingNumber serves both kinds of averaging and SamplingMode picks which: 2 for
    // frames, 1 for lines. The other kind must answer 1, or the 4 would be applied twice.
    EXPECT_EQ(LineAveragesOf(t), 1);
    t.SamplingMode = 1;
    EXPECT_EQ(LineAveragesOf(t), 4);
    EXPECT_EQ(FrameAveragesOf(t, 1), 1);
}

} // namespace
} // namespace mavik::scan
