// What every overlay element shares: the measurement label and its hit, the number display, the
// pixel-size rule, the knot hit rule, the distance to a segment and the common record fields in
// both forms.
#include <data-server/overlay/overlay_element.h>

#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_transform.h>
#include <data-server/overlay/tests/recording_painter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ostra {
namespace {

// The smallest element: one point, which is its only knot; it counts its text rebuilds and, as
// every measuring kind does, empties the text when it rebuilds.
class PointElement : public COverlayElement {
public:
    // Type 11 is what makes WriteRecord store kind code 14 in the record test below. The
    // using-declaration makes ReadOlderCommonFields callable from the tests.
    PointElement() : COverlayElement(OverlayFamily::kTwoPoint, 338) { SetType(11); }
    using COverlayElement::ReadOlderCommonFields;

    // A null point is refused before anything changes. A valid one also places the label, so point
    // and label start at the same position, and it finishes the element at once. A further point
    // simply replaces the first.
    bool AddPoint(const OverlayPoint* p, bool* finished) override {
        if (!p)
            return false;
        m_point = *p;
        m_label = *p;
        m_finished = true;
        if (finished)
            *finished = true;
        return true;
    }
    bool SetKnot(std::int32_t, OverlayPoint p) override {
        m_point = p;
        return true;
    }
    // The label moves in either case, the point only while the label is not grabbed. The flag must
    // therefore be settled beforehand by a GetDistance call, as the label test does.
    bool Move(double dx, double dy) override {
        m_label.x += dx;
        m_label.y += dy;
        if (!m_labelGrabbed) {
            m_point.x += dx;
            m_point.y += dy;
        }
        return true;
    }
    // The second position is not a real knot: it lies 2 pixels to the right of the point so that
    // ties and nearest-knot choices can be tested.
    std::int32_t HitPart(OverlayPoint p, double* distance) override {
        const OverlayPoint knots[] = {m_point, {m_point.x + 2, m_point.y}};
        return NearestKnot(p, knots, distance);
    }
    // The plain distance to the point goes through AdjustForLabel, which can replace it when a
    // label is shown and may mark the label as grabbed.
    double GetDistance(OverlayPoint p) override { return AdjustForLabel(p, Distance(p, m_point)); }
    bool GetBoundingRect(OverlayRect& r, bool) override {
        r = BoxAround(m_point);
        return true;
    }
    // The point is written for every index; only the return value tells that index 0 is the one
    // knot.
    bool GetKnot(std::int32_t i, OverlayPoint& p) override {
        p = m_point;
        return i == 0;
    }
    bool Draw(OverlayPainter& painter, const COverlayTransform* t, bool) override {
        return DrawLabel(painter, t);
    }
    bool UpdateMeasurement() override {
        ++rebuilds;
        m_measureText.Empty();
        return true;
    }

    OverlayPoint m_point;
    int rebuilds = 0;
};

TEST(OverlayLabel, HitOnTheLabelCountsJustInsideTheToleranceAndMovesOnlyTheLabel) {
    PointElement e;
    const OverlayPoint origin{100, 100};
    e.AddPoint(&origin, nullptr);
    ASSERT_TRUE(e.SetNumber(3));
    testing::RecordingPainter painter;
    ASSERT_TRUE(e.DrawLabel(painter, nullptr));
    // " 3 " is 3 characters of 7 pixels: the label covers (100, 100)-(121, 112).
    EXPECT_EQ(e.LabelRect(), (OverlayRect{100, 100, 121, 112}));

    // With a label shown, a point far from both shape and label gets 1e10 instead of its true
    // distance of about 566.
    EXPECT_DOUBLE_EQ(e.GetDistance({500, 500}), 1e10);
    EXPECT_FALSE(e.LabelGrabbed());
    EXPECT_DOUBLE_EQ(e.GetDistance({101, 102}), 1.0 * std::hypot(1, 2)); // the shape itself
    // This point is √250 ≈ 15.8 from the shape but inside the label. The result lies just under
    // the tolerance of 6, so it counts as a hit, yet loses to a shape that is closer, as the √5 in
    // the check above shows.
    EXPECT_DOUBLE_EQ(e.GetDistance({115, 105}), 6 - 1e-5);
    EXPECT_TRUE(e.LabelGrabbed());
    // The hit just made has grabbed the label, so only the label travels, from (100, 100) to (110,
    // 120).
    e.Move(10, 20);
    EXPECT_EQ(e.m_point, origin);
    EXPECT_EQ(e.LabelPosition(), (OverlayPoint{110, 120}));

    e.SetNumber(0);
    EXPECT_DOUBLE_EQ(e.GetDistance({500, 500}), std::hypot(400, 400)); // no label: no step
}

TEST(OverlayLabel, IsDrawnInTheLabelFontAtTheWindowPositionAndStoredInImagePixels) {
    PointElement e;
    const OverlayPoint p{10, 20};
    e.AddPoint(&p, nullptr);
    e.SetColor(0x0000FF);
    e.SetNumber(12);
    COverlayTransform t;
    ASSERT_TRUE(t.Set({0, 0, 300, 300}, {0, 0, 100, 100}, 1, 1)); // 3 window pixels per pixel
    testing::RecordingPainter painter;
    ASSERT_TRUE(e.DrawLabel(painter, &t));
    ASSERT_EQ(painter.calls.size(), 1u);
    // The label position (10, 20) times 3 gives (30, 60). The size is not scaled: 4 characters of
    // 7 pixels make 28, and the height stays 12.
    EXPECT_EQ(painter.calls[0], "text \" 12 \" [30,60,58,72] f32 #255");
    EXPECT_EQ(painter.lastFont.standardFace, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(painter.lastFont.standardSize, 30);
    // The window rectangle is divided by 3 and cut to whole pixels: 58 / 3 = 19.33 becomes 19, and
    // 72 / 3 = 24.
    EXPECT_EQ(e.LabelRect(), (OverlayRect{10, 20, 19, 24}));

    e.SetLabelFont(8, "Courier New");
    ASSERT_TRUE(e.DrawLabel(painter, &t));
    EXPECT_EQ(painter.lastFont.standardFace, "Courier New");
    EXPECT_DOUBLE_EQ(painter.lastFont.standardSize, 8);

    // Number 0 leaves no text. Drawing then succeeds without a call to the painter, so an empty
    // label is not an error.
    e.SetNumber(0);
    painter.calls.clear();
    EXPECT_TRUE(e.DrawLabel(painter, &t));
    EXPECT_TRUE(painter.calls.empty());
}

TEST(OverlayLabel, NumberTextAndMeasureFlags) {
    PointElement e;
    ASSERT_TRUE(e.SetNumber(3));
    EXPECT_STREQ(e.MeasureText(), " 3 ");
    EXPECT_TRUE(e.NumberShown());
    // Setting a measurement flag rebuilds the text, which takes the place of the number. Clearing
    // the flags below does not rebuild, so the counter stays at 1.
    EXPECT_TRUE(e.SetMeasureFlags(0x02));
    EXPECT_FALSE(e.NumberShown());
    EXPECT_EQ(e.rebuilds, 1);
    EXPECT_TRUE(e.SetMeasureFlags(0));
    EXPECT_EQ(e.rebuilds, 1);
    EXPECT_TRUE(e.SetNumber(0));
    EXPECT_FALSE(e.NumberShown());
}

TEST(OverlayLabel, PixelSizeRebuildsTheTextOnlyWhenItChanges) {
    PointElement e;
    e.SetNumber(5);
    // This equals the size a new element already has, so nothing is rebuilt and the number
    // survives.
    e.SetPixelSize(1e-6, 1e-6);
    EXPECT_EQ(e.rebuilds, 0);
    EXPECT_STREQ(e.MeasureText(), " 5 ");
    // A change rebuilds even without measurement flags, and number and measurement share the
    // text: the number is gone until it is set again.
    e.SetPixelSize(2e-6, 1e-6);
    EXPECT_EQ(e.rebuilds, 1);
    EXPECT_STREQ(e.MeasureText(), "");
}

TEST(OverlayKnots, NearestKnotWithinTheToleranceWinsTheFirstOnTies) {
    PointElement e;
    const OverlayPoint p{10, 10};
    e.AddPoint(&p, nullptr); // knots (10, 10) and (12, 10)
    double d = 0;
    // Both knots are exactly 1 pixel away and the first one wins. Results count knots from 1,
    // which leaves 0 for no hit.
    EXPECT_EQ(e.HitPart({11, 10}, &d), 1); // tie
    EXPECT_DOUBLE_EQ(d, 1);
    // Knot 2 is about 4.03 away and knot 1 about 4.72. Both are within the tolerance, so the
    // nearer one decides, not the order.
    EXPECT_EQ(e.HitPart({12.5, 14}, &d), 2);
    EXPECT_EQ(e.HitPart({10, 16}, &d), 1);  // on the tolerance
    // At 6.1 pixels from the nearer knot there is no hit, and the distance is set to 1e20 instead
    // of keeping the value of the previous call.
    EXPECT_EQ(e.HitPart({3.9, 10}, &d), 0); // beyond it in x
    EXPECT_DOUBLE_EQ(d, 1e20);
}

TEST(OverlayGeometry, DistanceToSegment) {
    const struct {
        OverlayPoint a, b, p;
        double distance;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3},                 // beside the segment
        {{0, 0}, {10, 0}, {-3, 4}, 5},                // before its start
        {{0, 0}, {10, 0}, {13, -4}, 5},               // past its end
        {{1, 1}, {1.0005, 1.0005}, {4, 5}, 5},        // a point-like segment
        {{0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0)}, // diagonal
    };
    // Beside the segment the perpendicular counts, beyond its ends the distance to the end point.
    // For the start, (−3, 4) to (0, 0) gives 5. The nearly point-like segment is treated as its
    // first end: (1, 1) to (4, 5) is 5.
    for (const auto& c : cases)
        EXPECT_NEAR(DistanceToSegment(c.a, c.b, c.p), c.distance, 1e-12);
}

TEST(OverlayGeometry, TruncationSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TruncToInt(-2.7), -2);
    EXPECT_EQ(TruncToInt(2.7), 2);
    EXPECT_EQ(TruncToInt(1e300), 2147483647);
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // as a literal.
    EXPECT_EQ(TruncToInt(-1e300), -2147483647 - 1);
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
}

// --- Common record fields ------------------------------------------------------------------

std::int32_t int32At(const std::vector<std::byte>& bytes, std::size_t offset) {
    // The loaded value is dereferenced unchecked, so the offset must leave four bytes inside the
    // buffer.
    return *RecordReader(bytes).Load<std::int32_t>(offset);
}
double doubleAt(const std::vector<std::byte>& bytes, std::size_t offset) {
    return *RecordReader(bytes).Load<double>(offset);
}

TEST(OverlayRecord, CommonFieldsLieAtTheirOffsets) {
    PointElement e;
    const OverlayPoint p{1.5, -2.25};
    e.AddPoint(&p, nullptr);
    e.SetPenWidth(3);
    e.SetMeasureFlags(0x12);
    e.SetColor(0x00112233);
    e.SetEnabled(false);
    e.SetMovable(false);
    e.SetNumber(7);
    LogFont font;
    font.height = -13;
    font.italic = 1;
    font.face = "Cour\xC3\xA9"; // "Couré"
    e.SetFont(font);

    // The buffer is 6 bytes longer than the record and filled with 0xEE, so that both a reserved
    // byte left unwritten and a write past the end show up.
    std::vector<std::byte> bytes(210, std::byte{0xEE});
    ASSERT_TRUE(e.WriteRecord(bytes));
    EXPECT_EQ(int32At(bytes, 0), 14);  // the line's kind code
    EXPECT_EQ(int32At(bytes, 4), 204); // record size
    EXPECT_EQ(int32At(bytes, 8), 3);
    EXPECT_EQ(int32At(bytes, 12), 0x12);
    EXPECT_EQ(doubleAt(bytes, 16), 1.5);
    EXPECT_EQ(doubleAt(bytes, 24), -2.25);
    EXPECT_EQ(int32At(bytes, 32), 0x00112233);
    EXPECT_EQ(int32At(bytes, 36), 1);
    EXPECT_EQ(int32At(bytes, 40), 3);
    EXPECT_EQ(int32At(bytes, 44), 6);
    EXPECT_EQ(int32At(bytes, 48), -13);
    EXPECT_EQ(int32At(bytes, 64), 400);
    EXPECT_EQ(int32At(bytes, 68), 1);    // italic
    EXPECT_EQ(int32At(bytes, 96), 0x22); // pitch and family
    // The two UTF-8 bytes of é become the single 16-bit unit 0xE9, followed by a terminating zero.
    const std::uint16_t face[] = {'C', 'o', 'u', 'r', 0xE9, 0};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(*RecordReader(bytes).Load<std::uint16_t>(100 + 2 * i), face[i]);
    // Offset 162 is the last of the 32 face units: 100 + 2·31.
    EXPECT_EQ(*RecordReader(bytes).Load<std::uint16_t>(162), 0);
    EXPECT_EQ(int32At(bytes, 164), 1); // disabled
    EXPECT_EQ(int32At(bytes, 168), 1); // fixed
    EXPECT_EQ(int32At(bytes, 172), 7);
    for (std::size_t i = 176; i < 204; ++i)
        EXPECT_EQ(bytes[i], std::byte{0}) << i;
    EXPECT_EQ(bytes[204], std::byte{0xEE}); // nothing past the record

    PointElement back;
    // The factors scale the label per axis, 1.5·2 = 3 and −2.25·0.5 = −1.125. The font height
    // follows the second, vertical factor.
    ASSERT_TRUE(back.ReadCommonFields(bytes, 2.0, 0.5));
    EXPECT_EQ(back.LabelPosition(), (OverlayPoint{3.0, -1.125}));
    EXPECT_EQ(back.Font().height, -6); // −6.5 truncated toward zero
    EXPECT_EQ(back.Font().face, "Cour\xC3\xA9");
    EXPECT_FALSE(back.Enabled());
    EXPECT_FALSE(back.Movable());
    EXPECT_EQ(back.Number(), 7);
    EXPECT_STREQ(back.MeasureText(), " 7 ");

    // One byte less than the record size is refused by writing and reading alike.
    EXPECT_FALSE(e.WriteRecord(std::span(bytes).first(203)));
    EXPECT_FALSE(back.ReadCommonFields(std::span(bytes).first(203), 1, 1));
}

TEST(OverlayRecord, OlderFormHasIntegerPositionsAndReadsDisabled) {
    std::vector<std::byte> bytes(240, std::byte{0});
    RecordWriter w(bytes);
    w.Store(0, std::int32_t(2));
    w.Store(4, std::int32_t(240));
    w.Store(16, std::int32_t(-7)); // label x
    w.Store(20, std::int32_t(9));  // label y
    w.Store(24, std::uint32_t(0xABCDEF));
    w.Store(40, std::int32_t(30)); // font height
    // A face of 33 characters, the third beyond the code page.
    for (std::size_t i = 0; i < 32; ++i)
        w.Store(92 + 2 * i, std::uint16_t(i == 2 ? 0x4E2D : 'a' + i % 26));
    w.Store(164, std::int32_t(0)); // where the current form's disabled flag would lie

    PointElement e;
    e.SetNumber(4);
    e.SetMovable(true);
    // The vertical factor 2 turns label y from 9 into 18 and the font height from 30 into 60; x
    // keeps its −7.
    ASSERT_TRUE(e.ReadOlderCommonFields(bytes, 1.0, 2.0));
    EXPECT_EQ(e.LabelPosition(), (OverlayPoint{-7, 18}));
    EXPECT_EQ(e.Color(), 0xABCDEFu);
    EXPECT_EQ(e.Font().height, 60);
    // All 32 units are filled without a terminator, and 31 of them are kept. The character outside
    // the code page becomes a question mark.
    EXPECT_EQ(e.Font().face, "ab?defghijklmnopqrstuvwxyzabcde"); // 31 characters
    // The zero at offset 164 would mean enabled in the current form, but here the element still
    // comes out disabled. Movable and number are not taken from the record and keep the values set
    // before the read.
    EXPECT_FALSE(e.Enabled());
    EXPECT_TRUE(e.Movable());
    EXPECT_EQ(e.Number(), 4);
    EXPECT_FALSE(e.ReadOlderCommonFields(std::span(bytes).first(195), 1, 1));
}

} // namespace
} // namespace ostra
