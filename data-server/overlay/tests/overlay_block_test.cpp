// The overlay block: its header and records byte for byte, reading back every element kind,
// older records, scaling, and hostile blocks overwritten at computed offsets.
#include <data-server/overlay/vector_overlay_model.h>

#include <data-server/overlay/tests/overlay_block_fuzz.h>

#include <hardware-control/interface/little_endian.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::byte>;

// The offset is not checked: the block must hold at least four bytes from it on, so tests assert
// the size before they rely on fixed offsets.
std::int32_t i32(const Bytes& b, std::size_t at) {
    return mavik::wire::loadLittleEndian<std::int32_t>(b.data() + at);
}
void put32(Bytes& b, std::size_t at, std::int32_t v) {
    mavik::wire::storeLittleEndian(b.data() + at, v);
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    mavik::wire::storeLittleEndian(b.data() + at, v);
}
double f64(const Bytes& b, std::size_t at) {
    return mavik::wire::loadLittleEndian<double>(b.data() + at);
}

Bytes save(CVectorOverlayModel& m) {
    std::int64_t size = 0;
    auto block = m.SaveToMemory(size);
    // EXPECT instead of ASSERT, because a fatal assertion can't be used in a function that returns
    // a value; the empty result then stands for the failure.
    EXPECT_NE(block, nullptr);
    if (!block)
        return {};
    return Bytes(block.get(), block.get() + size);
}

// A failing ASSERT leaves only this helper, so the calling test runs on with an element fewer.
void add(CVectorOverlayModel& m, std::int32_t type, std::vector<OverlayPoint> points) {
    ASSERT_TRUE(m.AddElement(type, std::int32_t(points.size()), points.data())) << type;
}

// One element of every kind, with the record kind code and size each is written with.
struct KindCase {
    std::int32_t type;
    std::vector<OverlayPoint> points;
    std::int32_t kind;
    // The whole record with its common part. The kinds with a free number of points take 208 bytes
    // plus 16 for each point, two doubles.
    std::int32_t size;
    std::int32_t readType; // the type read back
};

// The order of the table is the order of the records in the block, which the test relies on when
// it walks records and cases side by side.
const std::vector<KindCase>& everyKind() {
    static const std::vector<KindCase> cases = {
        {11, {{1, 2}, {30, 40}}, 14, 240, 11},
        {14, {{5, 60}, {50, 60}}, 15, 240, 14},
        {7, {{1, 1}, {20, 20}}, 16, 240, 7},
        {6, {{2, 1}, {20, 30}}, 17, 240, 6},
        {10, {{10, 10}, {20, 25}}, 18, 240, 10},
        {8, {{50, 50}, {70, 50}, {50, 60}}, 19, 288, 8},
        {2, {{1, 1}, {30, 1}, {15, 20}}, 20, 208 + 3 * 16, 2},
        {3, {{1, 1}, {30, 1}}, 21, 208 + 2 * 16, 3},
        {4, {{1, 1}, {30, 1}, {15, 20}, {3, 9}}, 22, 208 + 4 * 16, 4},
        {5, {{1, 1}, {30, 1}, {15, 20}}, 23, 208 + 3 * 16, 5},
        {9, {{40, 40}, {50, 40}}, 24, 240, 9},
        {16, {{60, 5}, {70, 50}}, 25, 1008, 16},
        {17, {{1, 1}, {30, 1}}, 26, 208 + 2 * 16, 17},
        {18, {{1, 1}, {30, 1}, {15, 20}}, 27, 208 + 3 * 16, 18},
        {15, {{3, 4}, {80, 90}}, 18, 240, 10}, // a crop rectangle comes back as a rectangle
    };
    return cases;
}

TEST(OverlayBlock, HeaderHoldsTheModelSettingsAtTheirOffsets) {
    CVectorOverlayModel m;
    m.SetLineWidth(5, false);
    m.SetColor(0x00ABCDEF, false);
    m.SetMeasureMode(true);
    // The flags take one byte per type at 154 + type: type 2 lands at 156 and type 11 at 165. The
    // high byte 0x12 has no room there and is lost.
    ASSERT_TRUE(m.SetTypeMeasureFlags(2, 0x1234, false));
    ASSERT_TRUE(m.SetTypeMeasureFlags(11, 0x42, false));
    LogFont font;
    font.height = 17;
    font.weight = 700;
    font.italic = 1;
    font.face = "Times";
    m.SetFont(font);
    add(m, 11, {{1, 2}, {3, 4}});
    const Bytes b = save(m);

    // 196 bytes come before the first record, the line's record takes 240 and the end mark 4, so
    // even a block without records would need 200.
    ASSERT_EQ(b.size(), 200u + 240u);
    EXPECT_EQ(i32(b, 0), 1);
    EXPECT_EQ(i32(b, 4), 440);
    EXPECT_EQ(i32(b, 8), 5);
    EXPECT_EQ(i32(b, 12), 1);
    EXPECT_EQ(i32(b, 16), 0);
    EXPECT_EQ(i32(b, 20), 0);
    EXPECT_EQ(i32(b, 24), 0x00ABCDEF);
    EXPECT_EQ(i32(b, 28), 1);
    EXPECT_EQ(i32(b, 32), 3);
    EXPECT_EQ(i32(b, 36), 6);
    // The integers of the font fill 40 to 59, with the height first and the weight last; the three
    // between were left at zero.
    const std::int32_t integers[5] = {17, 0, 0, 0, 700};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(i32(b, 40 + 4 * i), integers[i]) << i;
    // Eight small font values follow, each widened to four bytes, from 60 to 91. Italic is the
    // first; 0x22 is expected although the test never sets it.
    const std::int32_t bytes[8] = {1, 0, 0, 0, 0, 0, 0, 0x22};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(i32(b, 60 + 4 * i), bytes[i]) << i;
    const char16_t face[] = u"Times";
    // The comparison includes the terminator, 12 bytes in all. The face field runs to 155, so the
    // rest from 104 on has to be zero and not leftover memory.
    EXPECT_EQ(std::memcmp(b.data() + 92, face, sizeof face), 0);
    for (std::size_t at = 92 + sizeof face; at < 156; ++at)
        ASSERT_EQ(b[at], std::byte{0}) << at;
    EXPECT_EQ(b[156], std::byte{0x34});
    EXPECT_EQ(b[165], std::byte{0x42});
    for (std::size_t at = 166; at < 196; ++at)
        ASSERT_EQ(b[at], std::byte{0}) << at;
    EXPECT_EQ(i32(b, 196), 14);
    EXPECT_EQ(i32(b, 436), 0); // end mark

    CVectorOverlayModel back;
    ASSERT_TRUE(back.LoadFromMemory(b, 1.0, 1.0));
    LogFont read;
    back.GetFont(read);
    EXPECT_EQ(read, font);
    EXPECT_EQ(back.TypeMeasureFlags(2), 0x34); // only the low byte is stored
    EXPECT_EQ(back.LineWidthField(), 0);       // the stored width only widens the margin
    EXPECT_EQ(back.MaxLineWidth(), 5);
}

TEST(OverlayBlock, EveryKindIsWrittenWithItsCodeAndSizeAndReadsBack) {
    CVectorOverlayModel m;
    for (const KindCase& c : everyKind())
        add(m, c.type, c.points);
    ASSERT_TRUE(m.AddText({7, 8}, 0, "Hi\xc3\xa9")); // "Hié": 3 code units
    const Bytes b = save(m);

    // Walks the block as a reader would: each record starts where the size stored in the one
    // before it ends, so one wrong size would throw off all the checks after it.
    std::size_t at = 196;
    for (const KindCase& c : everyKind()) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        EXPECT_EQ(i32(b, at), c.kind);
        EXPECT_EQ(i32(b, at + 4), c.size);
        at += std::size_t(i32(b, at + 4));
    }
    EXPECT_EQ(i32(b, at), 13);
    // The text takes two bytes per UTF-16 unit after 220 fixed bytes: three units and the
    // terminator make 228.
    EXPECT_EQ(i32(b, at + 4), 220 + 2 * 4);
    EXPECT_EQ(f64(b, at + 204), 7.0);
    EXPECT_EQ(f64(b, at + 212), 8.0);
    const char16_t text[] = u"Hi\u00e9";
    EXPECT_EQ(std::memcmp(b.data() + at + 220, text, sizeof text), 0);
    // The stored block size covers the text record that starts here, 228 bytes, and the end mark
    // of 4.
    EXPECT_EQ(i32(b, 4), std::int32_t(at + 228 + 4));

    CVectorOverlayModel back;
    ASSERT_TRUE(back.LoadFromMemory(b, 1.0, 1.0));
    ASSERT_EQ(back.GetNumberElements(), std::int32_t(everyKind().size()) + 1);
    for (std::size_t i = 0; i < everyKind().size(); ++i) {
        const KindCase& c = everyKind()[i];
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        EXPECT_EQ(back.GetElementType(std::int32_t(i)), c.readType);
        OverlayPoint p, q;
        // The saved model sets the number of knots: the loop ends at the first index it refuses.
        // The coordinates are compared exactly, since doubles stored in full lose nothing.
        for (std::int32_t k = 0; m.GetKnot(std::int32_t(i), k, p); ++k) {
            ASSERT_TRUE(back.GetKnot(std::int32_t(i), k, q));
            EXPECT_EQ(p, q) << k;
        }
    }
    CSafeString read;
    // The selected text is that of the current element, and the text was added last.
    back.SetCurrentElement(back.GetNumberElements() - 1);
    ASSERT_TRUE(back.GetSelectedText(read));
    EXPECT_STREQ(read.GetString(), "Hi\xc3\xa9");
    // What was read writes the same block again.
    EXPECT_EQ(save(back), b);
}

TEST(OverlayBlock, ScaleMultipliesPositionsAndFontWidthAlongItsAxis) {
    CVectorOverlayModel m;
    add(m, 3, {{1, 2}, {10, 20}});
    LogFont font;
    font.height = 10;
    font.width = 6;
    ASSERT_TRUE(m.AddText({4, 5}, 0, "x"));
    ASSERT_TRUE(m.SetElementFont(1, font));
    const Bytes b = save(m);

    CVectorOverlayModel back;
    // Different scales per axis show that they are not mixed up: the knot (10, 20) becomes (20,
    // 20), and the font width goes from 6 to 12 while its height stays 10.
    ASSERT_TRUE(back.LoadFromMemory(b, 2.0, 1.0));
    OverlayPoint p;
    ASSERT_TRUE(back.GetKnot(0, 1, p));
    EXPECT_EQ(p, (OverlayPoint{20, 20}));
    LogFont read;
    back.GetElementFont(1, read);
    EXPECT_EQ(read.width, 12);
    EXPECT_EQ(read.height, 10);
}

TEST(OverlayBlock, OlderRecordsReadAsDisabledWithIntegerPoints) {
    CVectorOverlayModel m;
    // This model only lends its header, whose record count of 1 also fits the single older record
    // put in below.
    add(m, 3, {{0, 0}, {1, 1}});
    Bytes b = save(m);
    // An older open polyline: kind 7, integer points at 196 + 4.
    Bytes older(216, std::byte{0});
    put32(older, 0, 7);
    put32(older, 4, 216);
    put32(older, 8, 2);   // pen width
    put32(older, 16, 11); // label x as an integer
    put32(older, 28, 1);  // finished
    // The count at 196 and two points of two 32-bit integers each add up to the record size: 196 +
    // 4 + 2 * 8 = 216.
    put32(older, 196, 2); // points
    put32(older, 200, 3);
    put32(older, 204, 4);
    put32(older, 208, 30);
    put32(older, 212, -5);
    Bytes block(b.begin(), b.begin() + 196);
    block.insert(block.end(), older.begin(), older.end());
    // The four added bytes are zero and form the end mark.
    block.resize(block.size() + 4);
    // The size field still holds that of the borrowed block and has to match the new length, 196 +
    // 216 + 4 = 416.
    put32(block, 4, std::int32_t(block.size()));

    CVectorOverlayModel back;
    ASSERT_TRUE(back.LoadFromMemory(block, 1.0, 1.0));
    ASSERT_EQ(back.GetNumberElements(), 1);
    EXPECT_EQ(back.GetElementType(0), 3);
    // The saved polyline was never disabled; the older record kind alone makes the element come
    // back this way.
    EXPECT_FALSE(back.IsElementEnabled(0));
    EXPECT_EQ(back.GetElementLineWidth(0), 2);
    OverlayPoint p;
    ASSERT_TRUE(back.GetKnot(0, 1, p));
    EXPECT_EQ(p, (OverlayPoint{30, -5}));
}

// Three elements: a line, a text and a rectangle.
Bytes threeElements() {
    CVectorOverlayModel m;
    add(m, 11, {{1, 2}, {30, 40}});
    EXPECT_TRUE(m.AddText({7, 8}, 0, "Hello"));
    add(m, 10, {{10, 10}, {20, 25}});
    return save(m);
}

// Offsets of the records of threeElements(): 196, 436 and 668. The second record is 232 bytes
// long, as "Hello" and its terminator take six units of two bytes. A change to those elements has
// to be followed here.
constexpr std::size_t kFirst = 196;
constexpr std::size_t kSecond = kFirst + 240;
constexpr std::size_t kThird = kSecond + 220 + 2 * 6;

struct HostileCase {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*corrupt)(Bytes&);
    bool headerRead; // the list was replaced
    // The number of elements left after the failed read; -1 where the header is refused and the
    // count isn't used.
    std::int32_t kept;
};
// A fault in a record keeps the records before it: one at kSecond leaves 1, one at kThird leaves
// 2. Counts that are too high still keep all 3, because reading fails only once the real records
// are used up. Code 28 is one past the highest code written, 27.
const HostileCase kHostileBlocks[] = {
    {"shorter than the header", [](Bytes& b) { b.resize(199); }, false, -1},
    {"size beyond the bytes", [](Bytes& b) { put32(b, 4, std::int32_t(b.size()) + 1); }, false, -1},
    {"size inside the header", [](Bytes& b) { put32(b, 4, 100); }, false, -1},
    {"negative size", [](Bytes& b) { put32(b, 4, -8); }, false, -1},
    {"more records counted than present", [](Bytes& b) { put32(b, 0, 4); }, true, 3},
    {"huge record count", [](Bytes& b) { put32(b, 0, 0x7FFFFFFF); }, true, 3},
    {"kind code 0", [](Bytes& b) { put32(b, kSecond, 0); }, true, 1},
    {"kind code 28", [](Bytes& b) { put32(b, kSecond, 28); }, true, 1},
    {"record size beyond the block", [](Bytes& b) { put32(b, kThird + 4, 0x7FFFFFF0); }, true, 2},
    {"record size below the kind's", [](Bytes& b) { put32(b, kFirst + 4, 8); }, true, 0},
    {"negative record size", [](Bytes& b) { put32(b, kSecond + 4, -1); }, true, 1},
    {"point count beyond the record", [](Bytes& b) { put32(b, kThird + 204, 1000); }, true, 2},
    {"block cut before the last record", [](Bytes& b) { put32(b, 4, std::int32_t(kThird + 8)); },
     true, 2},
};

TEST(OverlayBlock, HostileBlocksEndWithFalseAndKeepWhatWasRead) {
    for (const HostileCase& c : kHostileBlocks) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh block, because the corruption changes it in place.
        Bytes b = threeElements();
        c.corrupt(b);
        CVectorOverlayModel m;
        // This element was there before the load. A refused header must leave it alone, so the
        // count stays 1; once the header is accepted it must be gone, even if no record follows.
        add(m, 3, {{0, 0}, {5, 5}});
        EXPECT_FALSE(m.LoadFromMemory(b, 1.0, 1.0));
        EXPECT_EQ(m.GetNumberElements(), c.headerRead ? c.kept : 1);
    }
}

TEST(OverlayBlock, TextIsBoundedByItsRecordNotByItsTerminator) {
    Bytes b = threeElements();
    // The terminator of "Hello" becomes '!', and the record ends right after it.
    const std::size_t terminator = kSecond + 220 + 2 * 5;
    // The terminator at 666 is the last unit of its record, and the rectangle starts at 668. A
    // reader looking for a zero would run on into that record; the expected "Hello!" takes exactly
    // the six units the record holds.
    put16(b, terminator, u'!');
    CVectorOverlayModel m;
    ASSERT_TRUE(m.LoadFromMemory(b, 1.0, 1.0));
    m.SetCurrentElement(1);
    CSafeString text;
    ASSERT_TRUE(m.GetSelectedText(text));
    EXPECT_STREQ(text.GetString(), "Hello!");
    // The record after the text is still found at its place.
    EXPECT_EQ(m.GetElementType(2), 10);
}

TEST(OverlayBlock, FuzzEntryHoldsForHostileBlocks) {
    for (const HostileCase& c : kHostileBlocks) {
        SCOPED_TRACE(c.what);
        Bytes b = threeElements();
        c.corrupt(b);
        // The options cover both scales at 1.0, both at 2.0, and both at -1.0 with the numbers
        // shown.
        for (std::uint8_t options : {0x00, 0x05, 0x1F}) {
            std::vector<std::uint8_t> input = {options};
            for (const std::byte v : b)
                input.push_back(std::uint8_t(v));
            // Nothing is expected here because the entry aborts the process when one of its checks
            // fails.
            fuzzing::ReadOverlayBlockInput(input.data(), input.size());
        }
    }
}

TEST(OverlayBlock, StoredHandleSizeAndPenWidthCannotOverflowTheRedrawMargin) {
    Bytes b = threeElements();
    // Both values lie near the top of a 32-bit integer, so simply adding them would overflow. The
    // load still succeeds, and the redraw rectangle is held to 32000 on every side.
    put32(b, 8, 0x7FFFFFFF);  // line width
    put32(b, 32, 0x7FFFFFF0); // handle size
    CVectorOverlayModel m;
    ASSERT_TRUE(m.LoadFromMemory(b, 1.0, 1.0));
    OverlayRect r;
    ASSERT_TRUE(m.GetUpdateRect(&r));
    EXPECT_EQ(r, (OverlayRect{-32000, -32000, 32000, 32000}));
}

TEST(OverlayBlock, ZeroRecordsReadAsAnEmptyList) {
    Bytes b = threeElements();
    // The three records are still in the block, but the count decides how many are read. Zero is a
    // valid count, so the load succeeds and the old element is replaced by nothing.
    put32(b, 0, 0);
    CVectorOverlayModel m;
    add(m, 3, {{0, 0}, {5, 5}});
    EXPECT_TRUE(m.LoadFromMemory(b, 1.0, 1.0));
    EXPECT_EQ(m.GetNumberElements(), 0);
}

TEST(OverlayBlock, WriteNeedsRoomForTheWholeBlock) {
    CVectorOverlayModel m;
    add(m, 11, {{1, 2}, {30, 40}});
    // One byte short must be refused, while a buffer of exactly the save size is enough; for this
    // single line that is 440 bytes, end mark included.
    Bytes b(m.GetSaveSize() - 1);
    EXPECT_FALSE(m.WriteBlock(b));
    b.resize(m.GetSaveSize());
    EXPECT_TRUE(m.WriteBlock(b));
}

} // namespace
} // namespace ostra
