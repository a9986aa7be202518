// The display-format record: defaults, which setters notify and with what, and what a copy keeps.
#include <data-server/display/display_format.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Overrides the virtual hook so that each notification's flag is stored in call order. A test can
// then tell "no notification" (empty list) from "notified without a change" (a false entry).
class RecordingFormat : public CDisplayFormat {
public:
    void OnFormatChanged(bool changed) override { notes.push_back(changed); }
    std::vector<bool> notes;
};

TEST(DisplayFormat, NewRecordHasTheDocumentedDefaults) {
    RecordingFormat f;
    EXPECT_EQ(f.GetPlaneMode(), 0);
    EXPECT_EQ(f.GetDisplayKind(), 0);
    EXPECT_FALSE(f.IsMono());
    // The mask looks at bits 12 to 15 alone, so the lower bits of the word may hold something else
    // by default.
    EXPECT_EQ(f.m_formatWord & 0xF000, 0);
    EXPECT_EQ(f.m_reverseX, 0);
    EXPECT_EQ(f.m_reverseY, 1);
    EXPECT_EQ(f.m_reverseZ, 1);
    EXPECT_EQ(f.m_reverseT, 0);
    EXPECT_EQ(f.m_aspectX, 1.0);
    EXPECT_EQ(f.m_aspectT, 1.0);
    EXPECT_EQ(f.m_pairMaskColor, 0xFFFFFFu);
    EXPECT_EQ(f.m_firstColor, 0x0000FFu);
    EXPECT_EQ(f.m_secondColor, 0x00FF00u);
    EXPECT_EQ(f.m_histogramMarker253, 0xFF0000u);
    EXPECT_EQ(f.m_histogramMarker254, 0x0000FFu);
    EXPECT_EQ(f.m_histogramMarker255, 0x00FF00u);
    EXPECT_EQ(f.m_statisticsMarker255, 0x0000FFu);
    EXPECT_EQ(f.m_statisticsMarker254, 0xFF0000u);
    EXPECT_EQ(f.m_regionMarkerColor, 0x0000FFu);
    EXPECT_EQ(f.m_upperThreshold, 0x7FFFFFFF);
    // A negative index is answered with 0, the same value as channel 0 of a new record, so a
    // caller can't tell the two apart by the result.
    EXPECT_EQ(f.GetChannelValue(-1), 0);
    EXPECT_EQ(f.GetChannelValue(0), 0);
    // Channel 5 has no entry yet. The getter answers with the default upper limit and needs no
    // array behind it.
    EXPECT_EQ(f.GetChannelUpperThreshold(5), 0x7FFFFFFF);
    EXPECT_TRUE(f.notes.empty());
}

TEST(DisplayFormat, CutAnglesIgnoreChangesWithinTheTolerance) {
    RecordingFormat f;
    // 0.005 lies within the tolerance around the stored 0.0, so the call neither stores the angle
    // nor notifies. 0.02 lies outside it and does both.
    f.SetCutTiltAngle(0.005);
    EXPECT_EQ(f.GetCutTiltAngle(), 0.0);
    EXPECT_TRUE(f.notes.empty());
    f.SetCutTiltAngle(0.02);
    EXPECT_EQ(f.GetCutTiltAngle(), 0.02);
    f.SetCutRotationAngle(-0.5);
    EXPECT_EQ(f.GetCutRotationAngle(), -0.5);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(f.notes, (std::vector<bool>{true, true}));
}

// Each set sends one notification, and its flag is true when the exponent crosses between negative
// and non-negative. Zero counts as non-negative: -1 to 0 reports true, while 1 to 3 reports false.
TEST(DisplayFormat, ZoomNotifiesOnlyASignChange) {
    struct Case {
        std::int32_t from, to;
        bool changed;
    };
    for (const Case c :
         {Case{1, 3, false}, Case{1, -1, true}, Case{-1, 0, true}, Case{-2, -5, false}}) {
        RecordingFormat f;
        f.SetZoomExponent(c.from);
        // Drops whatever setting the start value recorded, so the list holds the notification of
        // the second call alone.
        f.notes.clear();
        f.SetZoomExponent(c.to);
        EXPECT_EQ(f.notes, std::vector<bool>{c.changed}) << c.from << " -> " << c.to;
        EXPECT_EQ(f.GetZoomExponent(), c.to);
    }
}

// Setting index 0 on a new record stores nothing new yet still notifies, with false. This differs
// from the cut angles, which stay silent in that case.
TEST(DisplayFormat, IndexSettersNotifyEvenWithoutAChange) {
    RecordingFormat f;
    f.SetTimeIndex(0);
    f.SetTimeIndex(4);
    f.SetCutCentrePlane(2);
    EXPECT_EQ(f.notes, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(f.GetTimeIndex(), 4);
}

// Mono is the bit 0x0800: 0x1043 becomes 0x1843 and goes back to 0x1043 through
// SetColorDisplay(true). The repeated SetMono(true) adds no entry, so three calls leave two
// notifications.
TEST(DisplayFormat, MonoNotifiesOnlyWhenTheBitChangesAndKeepsTheOtherBits) {
    RecordingFormat f;
    f.m_formatWord = 0x1043;
    f.SetMono(true);
    f.SetMono(true);
    EXPECT_EQ(f.m_formatWord, 0x1843);
    f.SetColorDisplay(true);
    EXPECT_EQ(f.m_formatWord, 0x1043);
    EXPECT_EQ(f.notes, (std::vector<bool>{true, true}));
}

// Of 0x2851 the mono bit 0x0800 survives, and the cut plane sets 0x000C, which gives 0x080C. The
// order of the two notifications, false then true, is part of the expectation.
TEST(DisplayFormat, CutPlaneKeepsOnlyTheMonoBit) {
    RecordingFormat f;
    f.m_formatWord = 0x2851;
    f.SetCutPlane(0.0, 30.0);
    EXPECT_EQ(f.m_formatWord, 0x080C);
    EXPECT_EQ(f.GetCutRotationAngle(), 30.0);
    EXPECT_EQ(f.notes, (std::vector<bool>{false, true}));
}

// Setting channel 3 first makes room for four channels in both arrays. The skipped channels 0 to 2
// get 0 as lower and 0x7FFFFFFF as upper limit.
TEST(DisplayFormat, ThresholdArraysGrowTogetherWithTheirDefaults) {
    RecordingFormat f;
    ASSERT_TRUE(f.SetChannelLowerThreshold(3, 40));
    ASSERT_EQ(f.GetChannelThresholdCount(), 4);
    for (std::int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(f.GetChannelLowerThreshold(c), c == 3 ? 40 : 0);
        EXPECT_EQ(f.GetChannelUpperThreshold(c), 0x7FFFFFFF);
    }
    EXPECT_FALSE(f.SetChannelUpperThreshold(-1, 1));
    EXPECT_FALSE(f.SetChannelValue(-1, 1));
}

TEST(DisplayFormat, CopyKeepsTheTargetsOwnAnalysisSettings) {
    RecordingFormat source;
    source.SetChannelValue(1, 0x00FF00);
    source.m_reverseT = 1;
    source.m_reverseX = 1;
    source.m_statisticsMarker255 = 0x111111;
    source.m_regionMarkerColor = 0x222222;
    source.m_regionMarkersShown = 1;
    source.SetChannelLowerThreshold(0, 9);
    source.m_formatWord = 0x0841;
    source.SetTimeIndex(7);
    source.m_firstColor = 0x333333;

    RecordingFormat target;
    // Gives the target two threshold entries of its own. The source's lower limit 9 for channel 0
    // must not replace them, so the target still reads 0 there after the copy.
    target.SetChannelUpperThreshold(1, 99);
    ASSERT_TRUE(target.CopyFrom(&source));
    EXPECT_EQ(target.GetChannelValueCount(), 2);
    EXPECT_EQ(target.GetChannelValue(1), 0x00FF00);
    EXPECT_EQ(target.m_reverseX, 1);
    EXPECT_EQ(target.m_formatWord, 0x0841);
    EXPECT_EQ(target.GetTimeIndex(), 7);
    EXPECT_EQ(target.m_firstColor, 0x333333u);
    EXPECT_EQ(target.m_reverseT, 0);
    EXPECT_EQ(target.m_statisticsMarker255, 0x0000FFu);
    EXPECT_EQ(target.m_regionMarkerColor, 0x0000FFu);
    EXPECT_EQ(target.m_regionMarkersShown, 0);
    EXPECT_EQ(target.GetChannelThresholdCount(), 2);
    EXPECT_EQ(target.GetChannelUpperThreshold(1), 99);
    EXPECT_EQ(target.GetChannelLowerThreshold(0), 0);
    // Neither the copy nor the threshold setter notifies, even though the format word and the time
    // index of the target changed.
    EXPECT_TRUE(target.notes.empty());

    // Copying from a record without channel values shrinks the target's list from two entries to
    // none, so old values don't linger. A null source is refused with false.
    RecordingFormat empty;
    EXPECT_TRUE(target.CopyFrom(&empty));
    EXPECT_EQ(target.GetChannelValueCount(), 0);
    EXPECT_FALSE(target.CopyFrom(nullptr));
}

} // namespace
} // namespace ostra
