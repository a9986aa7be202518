// The popup text of a time image's event strips: the events near the nearest one to the mouse
// (less than 5 pixels) along the time axis, the side of the popup, the cells of single time
// points and their display kinds, and the lines' format.
#include <data-server/analysis/event_annotation_text.h>

#include <data-server/display/time_stamps_and_events.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Two strips beside two tiles; time point t of tile i lies at 100 + t pixels along its axis and
// 1000 pixels further in the second tile.
class ImageAnnotationText : public ::testing::Test {
protected:
    ImageAnnotationInput Input(std::int32_t mode, IntPoint mouse) {
        ImageAnnotationInput in;
        in.cells = m_cells;
        in.images = m_images;
        in.mouse = mouse;
        in.planeMode = mode;
        in.events = m_events;
        in.pointOfTime = [](std::int32_t t, const ClipRect& image) -> std::optional<IntPoint> {
            const std::int32_t shift = image.left >= 1000 ? 1000 : 0;
            return IntPoint{100 + t + shift, 100 + t + shift};
        };
        return in;
    }
    std::vector<ClipRect> m_cells{{0, 0, 2000, 2000}, {2000, 0, 4000, 2000}};
    std::vector<ClipRect> m_images{{0, 0, 900, 900}, {1000, 0, 1900, 900}};
    std::vector<MarkerEvent> m_events{
        {EventType::kMarker, 1.5, 0, "stimulus"},
        {EventType::kBleachStart, 2.25, 3, "Bleach Start"},
        {EventType::kMarker, 3.0, 20, "wash"},
    };
};

TEST_F(ImageAnnotationText, TheNearestEventAndThoseWithinFivePixelsOfItShare) {
    const struct {
        std::int32_t mouse;
        const char* text; // null: none
    } rows[] = {
        {101, "     1.500 s : stimulus\n     2.250 s : Bleach Start"},
        {106, "     1.500 s : stimulus\n     2.250 s : Bleach Start"}, // nearest at 103
        {108, nullptr},                                                // 5 pixels from 103
        {118, "     3.000 s : wash"},
        {95, nullptr},
    };
    for (const std::int32_t mode : {2, 5, 8, 9, 10, 11}) {
        const bool down = mode < 9;
        for (const auto& row : rows) {
            const IntPoint mouse = down ? IntPoint{7, row.mouse} : IntPoint{row.mouse, 7};
            const ImageAnnotation found = FindImageAnnotation(Input(mode, mouse));
            EXPECT_TRUE(found.converted);
            EXPECT_EQ(found.placeLeft, down) << mode << ": left where time runs down";
            if (row.text) {
                EXPECT_EQ(found.text, row.text) << mode << " at " << row.mouse;
            } else {
                EXPECT_FALSE(found.text) << mode << " at " << row.mouse;
            }
        }
    }
}

TEST_F(ImageAnnotationText, TheCellUnderTheMouseGivesTheTileItsEventsAreIn) {
    EXPECT_EQ(FindImageAnnotation(Input(2, {2500, 1101})).text,
              "     1.500 s : stimulus\n     2.250 s : Bleach Start");
    EXPECT_FALSE(FindImageAnnotation(Input(2, {2500, 101})).text) << "the other tile's place";
    EXPECT_FALSE(FindImageAnnotation(Input(2, {4000, 101})).text) << "in no cell";
}

TEST_F(ImageAnnotationText, AConversionThatFailsEndsWithoutText) {
    ImageAnnotationInput in = Input(2, {7, 101});
    in.pointOfTime = [](std::int32_t, const ClipRect&) -> std::optional<IntPoint> {
        return std::nullopt;
    };
    const ImageAnnotation found = FindImageAnnotation(in);
    EXPECT_FALSE(found.converted);
    EXPECT_FALSE(found.text);
}

TEST_F(ImageAnnotationText, SingleTimePointsShowTheEventsOfTheirTimePoint) {
    // Cell 1 stands for time point 1 where each cell is one; else the painter's time point 3.
    m_events.push_back({EventType::kTrigger, 0.75, 1, "TTL in"});
    const struct {
        std::int32_t kind;
        const char* text;
        bool left;
    } rows[] = {
        {0x00, "     2.250 s : Bleach Start", true}, {0x10, "     0.750 s : TTL in", true},
        {0x20, "     2.250 s : Bleach Start", true}, {0x30, "     0.750 s : TTL in", false},
        {0x40, "     2.250 s : Bleach Start", true},
    };
    for (const auto& row : rows) {
        ImageAnnotationInput in = Input(0, {2500, 5});
        in.displayKind = row.kind;
        in.shownTime = 3;
        const ImageAnnotation found = FindImageAnnotation(in);
        EXPECT_EQ(found.text, row.text) << row.kind;
        EXPECT_EQ(found.placeLeft, row.left) << row.kind;
    }
    ImageAnnotationInput none = Input(0, {5, 5});
    none.shownTime = 7;
    EXPECT_FALSE(FindImageAnnotation(none).text) << "no event at that time point";
    EXPECT_FALSE(FindImageAnnotation(Input(12, {5, 5})).text) << "the cut plane";
}

TEST(EventAnnotationLine, HasTheTimeInTenPlacesWithThreeDecimalsAndIsCutAt1024) {
    EXPECT_EQ(EventAnnotationLine({EventType::kMarker, 12.3456, 0, "Marker 1"}),
              "    12.346 s : Marker 1");
    EXPECT_EQ(EventAnnotationLine({EventType::kMarker, -0.5, 0, ""}), "    -0.500 s : ");
    const std::string line =
        EventAnnotationLine({EventType::kMarker, 1, 0, std::string(2000, 'x')});
    EXPECT_EQ(line.size(), 1024u);
}

} // namespace
} // namespace ostra
