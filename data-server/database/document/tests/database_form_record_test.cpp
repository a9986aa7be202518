// The form's rules for one record: which preview sliders it offers and where they start, and
// how the per-track fields place their items.
#include <data-server/database/document/database_form_record.h>

#include <data-server/database/image-database/recording_information.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(DatabaseFormRecord, ThePreviewSlidersFollowTheRecordingsLinesPlanesAndTimePoints) {
    struct Case {
        std::int32_t lines, planes, stacks;
        bool planeSlider;
        std::int32_t planeCount, planeIndex;
        bool timeSlider;
        std::int32_t timeCount, timeIndex;
    };
    const Case cases[] = {
        {512, 1, 1, false, 1, 0, false, 1, 0},
        {512, 5, 1, true, 5, 2, false, 1, 0},  // positions 1-5, the third preselected
        {512, 4, 6, true, 4, 1, true, 6, 2},   // the middle rounds down
        {1, 5, 20, false, 0, 0, true, 20, 9},  // a line scan with planes: time only
        {1, 1, 20, false, 0, 0, false, 0, 0},  // a line scan of one plane: neither
        {-1, -1, -1, false, 0, 0, false, 0, 0} // nothing known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.lines << " lines, " << c.planes << " planes, " << c.stacks << " stacks");
        CRecordingInformation information;
        information.m_height = c.lines;
        information.m_planes = c.planes;
        information.m_stacks = c.stacks;
        const FormPreviewRange range = PreviewRangeOf(information);
        EXPECT_EQ(range.planes.Shown(), c.planeSlider);
        EXPECT_EQ(range.planes.count, c.planeCount);
        EXPECT_EQ(range.planes.index, c.planeIndex);
        EXPECT_EQ(range.times.Shown(), c.timeSlider);
        EXPECT_EQ(range.times.count, c.timeCount);
        EXPECT_EQ(range.times.index, c.timeIndex);
    }
    FormSlider five{5, 2};
    EXPECT_EQ(five.Maximum(), 4);
    EXPECT_EQ(five.IndexText(), "3");
    five.index = 9;
    five.Clamp();
    EXPECT_EQ(five.index, 4);
}

class TrackFields : public ::testing::Test {
protected:
    // 6 pixels per character, 10 per line.
    static TextExtent Measure(std::string_view text) { return {std::int32_t(text.size()) * 6, 10}; }
    static void Fill(std::unique_ptr<CTextTable>& table,
                     std::initializer_list<std::initializer_list<const char*>> tracks) {
        table = std::make_unique<CTextTable>();
        std::int32_t column = 0;
        for (const auto& items : tracks) {
            std::int32_t row = 0;
            for (const char* item : items)
                ASSERT_TRUE(table->SetCell(row++, column, item));
            ++column;
        }
    }
    std::vector<PlacedText> Layout(TrackListKind kind, std::int32_t width = 400) {
        return LayoutTrackList(m_information, kind, width, &Measure);
    }

    CRecordingInformation m_information;
};

TEST_F(TrackFields, OneTrackListsItsItemsFromTheCornerWithoutALabel) {
    Fill(m_information.m_beamSplitterTable, {{"HFT 1", "NFT 2"}});
    const auto placed = Layout(TrackListKind::BeamSplitters);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "HFT 1");
    EXPECT_EQ(placed[0].x, 0);
    EXPECT_EQ(placed[1].y, 10);
}

TEST_F(TrackFields, TwoTracksStandInLabelledColumnsSpacedByTheirWidestItem) {
    Fill(m_information.m_beamSplitterTable, {{"HFT 1", "NFT 22"}, {"Plate"}});
    const auto splitters = Layout(TrackListKind::BeamSplitters);
    ASSERT_EQ(splitters.size(), 5u);
    // "T1 :" is 24 wide; its items begin 10 to its right; the widest item ends at 34 + 36.
    EXPECT_EQ(splitters[0].text, "T1 :");
    EXPECT_EQ(splitters[1].x, 34);
    EXPECT_EQ(splitters[2].text, "NFT 22");
    EXPECT_EQ(splitters[2].y, 10);
    EXPECT_EQ(splitters[3].text, "T2 :");
    EXPECT_EQ(splitters[3].x, 34 + 36 + 10);

    Fill(m_information.m_laserTable, {{"488 nm"}, {"633 nm"}});
    const auto lines = Layout(TrackListKind::Wavelengths);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "T1:");
    EXPECT_EQ(lines[1].x, 18); // right at the label
    EXPECT_EQ(lines[2].x, 18 + 36 + 8);

    Fill(m_information.m_filterTable, {{"BP 505-530"}, {"LP 650"}});
    const auto filters = Layout(TrackListKind::Filters);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].text, "LP 650");
    EXPECT_EQ(filters[1].x, 60 + 10);
}

// A narrow field shows the second track below the first rather than not at all, and a track
// list taller than the field is laid out whole, to be scrolled.
TEST_F(TrackFields, ATrackThatDoesNotFitBesideTheOthersGoesBelowThemAndNothingIsLeftOut) {
    Fill(m_information.m_pinholeTable, {{"1.00 AU", "2.00 AU", "3.00 AU"}, {"4.00 AU"}});
    const auto wide = Layout(TrackListKind::Pinholes, 400);
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(wide[3].y, 0); // beside the first track
    EXPECT_EQ(TrackListHeight(wide), 30);
    const auto narrow = Layout(TrackListKind::Pinholes, 60);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(narrow[3].x, 0);
    EXPECT_EQ(narrow[3].y, 30); // below the longest track of the band above
    EXPECT_EQ(TrackListHeight(narrow), 40);

    Fill(m_information.m_beamSplitterTable,
         {{"MBS : HFT 488", "DBS1 : NFT 545"}, {"MBS : HFT 488/543", "DBS1 : NFT 545"}});
    const auto splitters = Layout(TrackListKind::BeamSplitters, 120);
    ASSERT_EQ(splitters.size(), 6u);
    EXPECT_EQ(splitters[3].text, "T2 :");
    EXPECT_EQ(splitters[3].x, 0);
    EXPECT_EQ(splitters[3].y, 20);
    EXPECT_EQ(splitters[4].text, "MBS : HFT 488/543");
    EXPECT_TRUE(Layout(TrackListKind::Filters).empty()); // no table
}

} // namespace
} // namespace ostra
