// The information bar's acquisition texts of one- and two-track recordings.
#include <data-server/database/image-database/acquisition_texts.h>
#include <data-server/database/image-database/tests/acquisition_fixture.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using test_support::AddTrack;
using test_support::ScratchRecording;

using Formatter = bool (*)(CSafeString&, COleRecording*);

// Only for formats expected to succeed, as a false result fails the test. The text is copied out
// before the local string goes away.
std::string Text(Formatter format, COleRecording& r) {
    CSafeString out;
    EXPECT_TRUE(format(out, &r));
    return out.GetString();
}

// The numbers are chosen so that each text shows both of its forms: a value that stays the same
// over the series, printed once, and one that changes, printed as a range.
TEST(AcquisitionTexts, OneTrackWithTwoChannelsGivesOneLinePerChannel) {
    ScratchRecording r;
    AddTrack(*r, 1)
        .PixelTime(2.5e-6)
        .Channel("Ch1", "LP 505", 96)
        .Gains(700, 700, 0.1, 0.1, 1, 1.5)
        .Channel("Ch2", "BP 560-615", 120)
        .Gains(650, 720, -0.05, 0.2, 2, 2)
        .Laser(488, 12.4)
        .Laser(633, 0)
        .Splitter("HT488/543", "Dichroic-A")
        .Splitter("NT80/20", "Plate-B");
    EXPECT_EQ(Text(FormatDetectorGainText, *r), "Ch1 : 700\nCh2 : 650 - 720");
    // Both ends of a range carry the unit, and values are given with two decimals, so 0.1 reads
    // 0.10.
    EXPECT_EQ(Text(FormatAmplifierOffsetText, *r), "Ch1 : 0.10 V\nCh2 : -0.05 V - 0.20 V");
    EXPECT_EQ(Text(FormatAmplifierGainText, *r), "Ch1 : 1.00 - 1.50\nCh2 : 2.00");
    EXPECT_EQ(Text(FormatPinholesText, *r), "Ch1 : 96 \u00b5m\nCh2 : 120 \u00b5m");
    EXPECT_EQ(Text(FormatFiltersText, *r), "Ch1 : LP 505\nCh2 : BP 560-615");
    // The power is shown as a whole percentage, 12.4 as 12.
    EXPECT_EQ(Text(FormatLaserLinesText, *r), "488 nm , 12 %") << "a line of power 0 is not shown";
    // The leading letters of the splitter's name are replaced, HT by MBS and NT by DBS; the rest
    // of the name stays.
    EXPECT_EQ(Text(FormatBeamSplittersText, *r), "MBS488/543 : Dichroic-A\nDBS80/20 : Plate-B");
    EXPECT_EQ(Text(FormatPixelTimeText, *r), "2.50 \u00b5s");
}

// Pinholes and beam splitters are the same in both tracks, while filters, gains, lasers and pixel
// times differ, so one recording covers both ways of listing.
TEST(AcquisitionTexts, TwoTracksListTheFirstOnlyWhereTheyAgree) {
    ScratchRecording r;
    AddTrack(*r, 1)
        .PixelTime(1e-6)
        .Channel("Ch1", "LP 505", 100)
        .Gains(500, 500)
        .Laser(488, 10)
        .Splitter("HT488", "M");
    AddTrack(*r, 2)
        .PixelTime(3e-6)
        .Channel("Ch1", "LP 560", 100)
        .Gains(600, 600)
        .Laser(543, 40)
        .Splitter("HT488", "M");
    // Both tracks have Ch1 at 100, so one line without a track number stands for the two.
    EXPECT_EQ(Text(FormatPinholesText, *r), "Ch1 : 100 \u00b5m");
    EXPECT_EQ(Text(FormatBeamSplittersText, *r), "MBS488 : M");
    // Where the tracks differ, channel texts put the track number after the channel name, while
    // the laser text below groups its lines under track headings.
    EXPECT_EQ(Text(FormatFiltersText, *r), "Ch1 - 1 : LP 505\nCh1 - 2 : LP 560");
    EXPECT_EQ(Text(FormatDetectorGainText, *r), "Ch1 - 1 : 500\nCh1 - 2 : 600");
    EXPECT_EQ(Text(FormatLaserLinesText, *r), "Track1\n488 nm , 10 %\nTrack2\n543 nm , 40 %");
    EXPECT_EQ(Text(FormatPixelTimeText, *r), "3.00 \u00b5s") << "the last acquiring track";
}

// Here the splitters differ in name and in number, so the lists are headed by track. "Plate" has
// neither known prefix and keeps its name.
TEST(AcquisitionTexts, DifferentBeamSplittersAreHeadedByTheirTrack) {
    ScratchRecording r;
    AddTrack(*r, 1).Channel("Ch1").Splitter("HT488", "M").Splitter("Plate", "P");
    AddTrack(*r, 2).Channel("Ch2").Splitter("HT543", "M");
    EXPECT_EQ(Text(FormatBeamSplittersText, *r),
              "Track1\nMBS488 : M\nPlate : P\nTrack2\nMBS543 : M");
}

// Each track is ruled out for a different reason: the first acquires but has a time of 0, the
// second has a time but does not acquire. This still counts as success, and the old text in `out`
// must be replaced by an empty one.
TEST(AcquisitionTexts, NoPixelTimeGivesAnEmptyText) {
    ScratchRecording r;
    AddTrack(*r, 1).PixelTime(0.0).Channel("Ch1");
    AddTrack(*r, 2).PixelTime(4e-6).Acquire(false).Channel("Ch2");
    CSafeString out("stale");
    EXPECT_TRUE(FormatPixelTimeText(out, &*r));
    EXPECT_STREQ(out.GetString(), "");
}

// Whether the output survives a failure depends on how far the format got. The pixel time and
// filter texts fail before touching it, while the pinhole text has already cleared it.
TEST(AcquisitionTexts, AMissingTrackFailsAndTheChecksBeforehandKeepTheOutput) {
    {
        SCOPED_TRACE("no track of order 1");
        ScratchRecording r;
        AddTrack(*r, 2).Channel("Ch1", "F", 50);
        AddTrack(*r, 3).Channel("Ch2", "F", 50);
        CSafeString out("kept");
        EXPECT_FALSE(FormatPixelTimeText(out, &*r));
        EXPECT_STREQ(out.GetString(), "kept");
        EXPECT_FALSE(FormatFiltersText(out, &*r));
        EXPECT_STREQ(out.GetString(), "kept");
        EXPECT_FALSE(FormatPinholesText(out, &*r));
        EXPECT_STREQ(out.GetString(), "");
    }
    {
        // Track 1 is found and its line written before the search for order 2 fails, so the caller
        // gets false together with a partial text. Track 3 does not stand in for the missing one.
        SCOPED_TRACE("no track of order 2");
        ScratchRecording r;
        AddTrack(*r, 1).Channel("Ch1", "F", 50).Gains(300, 300);
        AddTrack(*r, 3).Channel("Ch2", "F", 50);
        CSafeString out;
        EXPECT_FALSE(FormatDetectorGainText(out, &*r));
        EXPECT_STREQ(out.GetString(), "Ch1 : 300") << "the text made before the gap";
    }
    CSafeString out;
    EXPECT_FALSE(FormatDetectorGainText(out, nullptr));
}

} // namespace
} // namespace ostra
