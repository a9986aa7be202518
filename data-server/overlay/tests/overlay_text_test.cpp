// The text element: drawing in its own font scaled by the zoom, the rectangle it is hit in, and
// its record in both forms.
#include <data-server/overlay/overlay_text.h>

#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Checks the text element from drawing to storage. Drawing measures the text in the zoomed font,
// places it in the window and leaves behind the image rectangle that hit tests use, so Draw has to
// come before TextRect and GetDistance. The records hold the position and the text as 16-bit
// units, with different offsets and number types in the two forms. The position is set directly
// and scaled on reading.
TEST(OverlayText, DrawsAtItsPositionInItsFontScaledByTheZoom) {
    COverlayText text;
    ASSERT_TRUE(text.SetText("Cell"));
    text.SetPosition({10.7, 20});
    text.SetColor(3);
    COverlayTransform t;
    ASSERT_TRUE(t.Set({0, 0, 200, 200}, {0, 0, 100, 100}, 1, 1)); // zoom 2
    testing::RecordingPainter painter;
    ASSERT_TRUE(text.Draw(painter, &t, true));
    EXPECT_FALSE(painter.lastFont.standard);
    // The default height of 20 times the zoom of 2.
    EXPECT_EQ(painter.lastFont.logical.height, 40);
    EXPECT_EQ(painter.lastFont.logical.face, "Arial");
    // The position maps to (21.4, 40), cut to (21, 40). Four characters of 7 pixels and a height
    // of 12 give the right and bottom edges 49 and 52, and the frame lies 2 pixels further out on
    // all sides.
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"text \"Cell\" [21,40,49,52] f2048 #3",
                                                       "frame [19,38,51,54] #3"}));
    // Hit anywhere in the rectangle it was drawn in, mapped back to image pixels.
    EXPECT_EQ(text.TextRect(), (OverlayRect{10, 20, 24, 26}));
    EXPECT_DOUBLE_EQ(text.GetDistance({23.5, 25.9}), 0);
    // The right edge lies outside, and a miss gives a huge distance rather than the real one.
    EXPECT_DOUBLE_EQ(text.GetDistance({24, 25}), 1e10);
    EXPECT_FALSE(text.AddPoint(nullptr, nullptr));
}

TEST(OverlayText, RecordHoldsPositionAndUtf16Text) {
    COverlayText text;
    ASSERT_TRUE(text.SetText("\xC3\xA9t\xC3\xA9")); // "été"
    text.SetPosition({1.5, 2.5});
    // The string has five UTF-8 bytes but only three 16-bit units; with the terminator that makes
    // four.
    ASSERT_EQ(text.GetRecordSize(), 220u + 2 * 4);
    std::vector<std::byte> bytes(text.GetRecordSize());
    ASSERT_TRUE(text.WriteRecord(bytes));
    const RecordReader in(bytes);
    EXPECT_EQ(*in.Load<std::int32_t>(0), 13);
    EXPECT_EQ(*in.Load<std::int32_t>(4), 228);
    EXPECT_EQ(*in.Load<double>(204), 1.5);
    EXPECT_EQ(*in.Load<double>(212), 2.5);
    const std::uint16_t units[] = {0xE9, 't', 0xE9, 0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(*in.Load<std::uint16_t>(220 + 2 * i), units[i]);

    COverlayText back;
    ASSERT_TRUE(back.ReadRecord(bytes, 2, 3));
    EXPECT_STREQ(back.Text(), "\xC3\xA9t\xC3\xA9");
    // Each axis has its own scale: 1.5 × 2 and 2.5 × 3.
    EXPECT_EQ(back.Position(), (OverlayPoint{3, 7.5}));
    EXPECT_TRUE(back.Enabled());
}

TEST(OverlayText, OlderRecordHasIntegerPositionAndReadsDisabled) {
    std::vector<std::byte> bytes(240, std::byte{0});
    RecordWriter w(bytes);
    w.Store(0, std::int32_t(1));
    w.Store(4, std::int32_t(240));
    w.Store(196, std::int32_t(12));
    w.Store(200, std::int32_t(-4));
    // In this form the text starts at 204, right after the two integers. The zeros that follow end
    // it.
    w.Store(204, std::uint16_t('H'));
    w.Store(206, std::uint16_t('i'));
    COverlayText text;
    ASSERT_TRUE(text.ReadRecord(bytes, 0.5, 1));
    EXPECT_EQ(text.Position(), (OverlayPoint{6, -4}));
    EXPECT_STREQ(text.Text(), "Hi");
    EXPECT_FALSE(text.Enabled());
    // The writer still refers to the same bytes, so only the kind code differs from the record
    // just read.
    w.Store(0, std::int32_t(2));
    EXPECT_FALSE(text.ReadRecord(bytes, 1, 1));
}

} // namespace
} // namespace ostra
