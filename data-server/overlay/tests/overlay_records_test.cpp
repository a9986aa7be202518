// The stored records of the element kinds, compared byte by byte with records built here from
// the layout, read back with scales, and read from the older form.
#include <data-server/overlay/overlay_arrow.h>
#include <data-server/overlay/overlay_circle.h>
#include <data-server/overlay/overlay_crop_rectangle.h>
#include <data-server/overlay/overlay_line.h>
#include <data-server/overlay/overlay_palette.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_rectangle.h>
#include <data-server/overlay/overlay_scale_bar.h>
#include <data-server/overlay/tests/overlay_records_fuzz.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace ostra {
namespace {

// A record of the current form as a default element writes it: pen width 0, no flags, the
// label at the first point, colour 0, finished, handle 3, tolerance 6, the default font
// (height 20, weight 400, pitch and family 0x22, "Arial"), enabled, movable, no number.
std::vector<std::byte> expectedRecord(std::int32_t kind, std::uint32_t size,
                                      const std::vector<OverlayPoint>& points) {
    // Starts from zeros and stores only the fields that differ from zero, so a byte-for-byte
    // comparison also demands zeros in all the others. There must be at least one point, and size
    // must cover 208 + 16 bytes for each of them.
    std::vector<std::byte> bytes(size, std::byte{0});
    RecordWriter w(bytes);
    w.Store(0, kind);
    w.Store(4, std::int32_t(size));
    w.Store(16, points[0].x);
    w.Store(24, points[0].y);
    w.Store(36, std::int32_t(1));
    w.Store(40, std::int32_t(3));
    w.Store(44, std::int32_t(6));
    w.Store(48, std::int32_t(20));
    w.Store(64, std::int32_t(400));
    w.Store(96, std::int32_t(0x22));
    const char face[] = "Arial";
    // The face is stored as 16-bit units from offset 100. Five are written here, and the zeros
    // after them end the name.
    for (std::size_t i = 0; i < 5; ++i)
        w.Store(100 + 2 * i, std::uint16_t(face[i]));
    w.Store(204, std::int32_t(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.Store(208 + 16 * i, points[i].x);
        w.Store(216 + 16 * i, points[i].y);
    }
    return bytes;
}

// One row of the table that the tests below run through. The factory gives a test a fresh element
// whenever it needs one, so nothing carries over from an earlier read or write.
struct TwoPointKind {
    const char* name;
    std::function<std::unique_ptr<COverlayTwoPoint>()> make;
    std::int32_t kind, olderKind;
};

// The rectangle and the crop rectangle share both codes, so a record alone does not tell them
// apart; here the type that reads is chosen by the factory.
const TwoPointKind kKinds[] = {
    {"line", [] { return std::make_unique<COverlayLine>(); }, 14, 2},
    {"scale bar", [] { return std::make_unique<COverlayScaleBar>(); }, 15, 12},
    {"open arrow", [] { return std::make_unique<COverlayArrow>(false); }, 16, 11},
    {"closed arrow", [] { return std::make_unique<COverlayArrow>(true); }, 17, 10},
    {"rectangle", [] { return std::make_unique<COverlayRectangle>(); }, 18, 3},
    {"crop rectangle", [] { return std::make_unique<COverlayCropRectangle>(); }, 18, 3},
    {"circle", [] { return std::make_unique<COverlayCircle>(); }, 24, 5},
};

TEST(OverlayRecords, TwoPointKindsWriteTheirLayoutByteForByte) {
    const std::vector<OverlayPoint> points = {{12, 34.5}, {112, 34.5}};
    for (const TwoPointKind& c : kKinds) {
        const auto e = c.make();
        ASSERT_TRUE(e->SetPoints(points.data(), 2)) << c.name;
        ASSERT_EQ(e->GetRecordSize(), 240u) << c.name;
        std::vector<std::byte> bytes(240);
        ASSERT_TRUE(e->WriteRecord(bytes)) << c.name;
        EXPECT_EQ(bytes, expectedRecord(c.kind, 240, points)) << c.name;
        // One byte short of the 240 needed must be refused.
        EXPECT_FALSE(e->WriteRecord(std::span(bytes).first(239))) << c.name;

        const auto back = c.make();
        // The scales apply per axis on reading: x becomes 112 × 2 = 224 and y becomes 34.5 × 0.5 =
        // 17.25.
        ASSERT_TRUE(back->ReadRecord(bytes, 2, 0.5)) << c.name;
        OverlayPoint p1;
        ASSERT_TRUE(back->GetKnot(1, p1));
        EXPECT_EQ(p1, (OverlayPoint{224, 17.25})) << c.name;
        EXPECT_EQ(back->PointCount(), 2) << c.name;
        EXPECT_TRUE(back->Finished()) << c.name;
    }
}

// In the older form the finished flag is at 28, the point count at 196 and the points follow from
// 200 as pairs of 32-bit integers, where the current form has doubles from 208. The negative x
// shows that they are read as signed.
TEST(OverlayRecords, OlderFormsReadWithIntegerPointsAndDisabled) {
    for (const TwoPointKind& c : kKinds) {
        // The coordinates end at 216; the remaining bytes up to the stated size of 240 stay zero.
        std::vector<std::byte> bytes(240, std::byte{0});
        RecordWriter w(bytes);
        w.Store(0, c.olderKind);
        w.Store(4, std::int32_t(240));
        w.Store(28, std::int32_t(1));
        w.Store(196, std::int32_t(2));
        const std::int32_t coordinates[] = {5, 6, -7, 8};
        for (std::size_t i = 0; i < 4; ++i)
            w.Store(200 + 4 * i, coordinates[i]);
        const auto e = c.make();
        ASSERT_TRUE(e->ReadRecord(bytes, 1, 1)) << c.name;
        OverlayPoint p1;
        e->GetKnot(1, p1);
        EXPECT_EQ(p1, (OverlayPoint{-7, 8})) << c.name;
        EXPECT_FALSE(e->Enabled()) << c.name;
    }
}

// Changes one thing at a time in a record that is otherwise good. The same bytes are read
// successfully at the end, which shows that the refusals came from the changed kind, count or
// length and that they leave the element able to read.
TEST(OverlayRecords, RecordsOfOtherKindsOrWithoutPointsAreRefused) {
    COverlayLine line;
    std::vector<std::byte> bytes = expectedRecord(18, 240, {{1, 1}, {2, 2}});
    EXPECT_FALSE(line.ReadRecord(bytes, 1, 1)); // a rectangle's
    bytes = expectedRecord(14, 240, {{1, 1}, {2, 2}});
    RecordWriter(bytes).Store(204, std::int32_t(0));
    EXPECT_FALSE(line.ReadRecord(bytes, 1, 1));
    // Three points need 208 + 3 × 16 = 256 bytes, and the record has 240.
    RecordWriter(bytes).Store(204, std::int32_t(3)); // more points than the bytes hold
    EXPECT_FALSE(line.ReadRecord(bytes, 1, 1));
    RecordWriter(bytes).Store(204, std::int32_t(2));
    // The count is right again, but the second point ends at 240 and the bytes stop at 230.
    EXPECT_FALSE(line.ReadRecord(std::span(bytes).first(230), 1, 1));
    EXPECT_TRUE(line.ReadRecord(bytes, 1, 1));
}

// The palette record is the two-point record of 240 bytes followed by three tables of 256 bytes,
// red first, which makes 1008.
TEST(OverlayRecords, PaletteAppendsItsTables) {
    COverlayPalette palette;
    const std::vector<OverlayPoint> points = {{0, 0}, {20, 100}};
    ASSERT_TRUE(palette.SetPoints(points.data(), 2));
    ASSERT_EQ(palette.GetRecordSize(), 1008u);
    std::vector<std::byte> bytes(1008);
    ASSERT_TRUE(palette.WriteRecord(bytes));
    std::vector<std::byte> expected = expectedRecord(25, 1008, points);
    // The index wraps at 256, so all three tables hold 0 to 255.
    for (std::size_t i = 0; i < 768; ++i)
        expected[240 + i] = std::byte(i % 256); // identity tables without colours
    EXPECT_EQ(bytes, expected);

    bytes[240 + 7] = std::byte{99}; // red 7
    COverlayPalette back;
    ASSERT_TRUE(back.ReadRecord(bytes, 1, 1));
    // Only the red table was changed, so green and blue keep the identity value 7.
    EXPECT_EQ(back.ColorOfIndex(7), OverlayRgb(99, 7, 7));
    EXPECT_FALSE(back.ReadRecord(std::span(bytes).first(1007), 1, 1));
    // The length is still right here, so it is the kind code of a rectangle that makes the palette
    // refuse the record.
    RecordWriter(bytes).Store(0, std::int32_t(18));
    EXPECT_FALSE(back.ReadRecord(bytes, 1, 1));
}

TEST(OverlayRecords, ShownLabelGivesTheWholeRangeAsBounds) {
    const std::vector<OverlayPoint> points = {{12, 34}, {50, 60}};
    for (const TwoPointKind& c : kKinds) {
        const auto e = c.make();
        ASSERT_TRUE(e->SetPoints(points.data(), 2));
        // The number is what brings up the label. The points span only (12, 34) to (50, 60), so
        // the bounds expected below do not come from them.
        e->SetNumber(1);
        OverlayRect bounds;
        ASSERT_TRUE(e->GetBoundingRect(bounds, true));
        EXPECT_EQ(bounds, (OverlayRect{-100000, -100000, 100000, 100000})) << c.name;
    }
}

// Every kind's record, with fields overwritten at their offsets, goes to the type that reads its
// kind code, at several scales; whatever reads
// must write the same record again and answer for its shape and region (the fuzz entry checks).
TEST(OverlayRecords, CorruptedRecordsAreRefusedOrReadConsistently) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first entry changes nothing and covers the intact record. The others put a count of -1,
    // a huge one or 1 at 204, a coordinate that is not a number or lies far outside the 32-bit
    // range at 208 or 216, a negative tolerance at 44, an unterminated face at 100, or cut the
    // record in half while its size field keeps the old value.
    const std::vector<std::function<void(std::vector<std::byte>&)>> corruptions = {
        [](std::vector<std::byte>&) {},
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(204, std::int32_t(-1)); },
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(204, std::int32_t(0x7FFFFFFF)); },
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(204, std::int32_t(1)); },
        [nan](std::vector<std::byte>& b) { RecordWriter(b).Store(216, nan); },
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(208, 1e300); },
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(208, -3e9); },
        [](std::vector<std::byte>& b) { RecordWriter(b).Store(44, std::int32_t(-5)); },
        [](std::vector<std::byte>& b) {
            for (std::size_t i = 100; i < 164; ++i)
                b[i] = std::byte{0xD8}; // face of lone surrogates, no terminator
        },
        [](std::vector<std::byte>& b) { b.resize(b.size() / 2); },
    };
    const std::vector<OverlayPoint> points = {{3, 4}, {40, 4}, {40, 30}, {3, 30}, {20, 17}};
    // Codes 1 to 12 are older ones, though the record is laid out in the current form. A two-point
    // reader of the older form therefore looks for its count at 196, where these bytes hold zero.
    for (std::int32_t kind = 1; kind <= 27; ++kind) {
        // Two points give the 240 bytes of a two-point record, and five give 208 + 80 = 288, the
        // size of an ellipse record.
        for (std::int32_t n : {2, 5}) {
            std::vector<std::byte> record = expectedRecord(kind, 208 + 16 * std::uint32_t(n),
                                                           {points.begin(), points.begin() + n});
            for (const auto& corrupt : corruptions) {
                // A fresh copy is corrupted in each round, so the corruptions do not add up.
                std::vector<std::byte> bytes = record;
                corrupt(bytes);
                // The fuzz entry adds 2 to the type byte. Codes 1 to 27 give types 2 to 18, so the
                // byte lies between 0 and 16 and its modulo by 17 leaves it unchanged.
                const auto type = std::uint8_t(InternalTypeOfRecordKind(kind) - 2);
                // These bytes select the scale pairs 1 and 1, 2 and 2, and 0 and 0.
                for (const std::uint8_t scales : {0, 7, 35}) {
                    std::vector<std::uint8_t> input = {type, scales};
                    for (const std::byte b : bytes)
                        input.push_back(std::uint8_t(b));
                    // Nothing is returned to assert on: a failed check aborts the whole test
                    // process.
                    fuzzing::ReadOverlayRecordInput(input.data(), input.size());
                }
            }
        }
    }
}

} // namespace
} // namespace ostra
