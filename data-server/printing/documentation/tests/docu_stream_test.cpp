// The 42-byte item unit at its byte offsets, and clipboard blocks from outside taken apart or
// refused.
#include <data-server/printing/documentation/docu_stream.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ostra {
namespace {

TEST(DocuStream, ItemUnitKeepsTheRecordLayout) {
    // The unit is a start byte, a record of 40 bytes and an end byte, so record offset n stands at
    // byte n + 1.
    const std::string unit = MakeItemUnit({7, 12.5, 3.0, kDocuTable, 2, 0});
    ASSERT_EQ(unit.size(), 42u);
    const auto byte = [&unit](std::size_t i) { return static_cast<std::uint8_t>(unit[i]); };
    EXPECT_EQ(byte(0), 0x11);
    EXPECT_EQ(byte(41), 0x12);
    EXPECT_EQ(byte(1), 7); // index, little-endian at record offset 0
    double width = 0;
    // The width starts at byte 9, which is not aligned for a double, so it is copied out rather
    // than read through a cast pointer.
    std::memcpy(&width, unit.data() + 1 + 8, 8);
    EXPECT_EQ(width, 12.5);
    EXPECT_EQ(byte(1 + 24), 2); // kind
    EXPECT_EQ(byte(1 + 28), 2); // handle
    // These are record offsets 4 to 7, between the index and the width, and 36 to 39 at the
    // record's end. They belong to no field and must be written as zeros.
    for (const std::size_t unused : {5u, 6u, 7u, 8u, 37u, 38u, 39u, 40u})
        EXPECT_EQ(byte(unused), 0) << unused;
    const auto back = ReadItemUnit(unit, 0);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->height, 3.0);
    // With 41 bytes the end byte is missing, and the unit is refused as a whole.
    EXPECT_FALSE(ReadItemUnit(unit.substr(0, 41), 0).has_value());
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

std::string Content(const std::string& bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    // The length goes in as four bytes in the machine's own order, followed by the bytes
    // themselves.
    return std::string(reinterpret_cast<const char*>(&length), 4) + bytes;
}

TEST(DocuStream, BlocksFromOutsideAreCheckedBeforeUse) {
    const std::string picture = MakeItemUnit({-1, 10, 4, kDocuPicture, 1, 0});
    struct Case {
        const char* what;
        std::string block;
        bool ok;
    };
    // A block is the text with its units, a zero byte, then the contents with their lengths;
    // handle 1 names the first content. Two of the cut cases in numbers: six bytes of
    // Content("abc") promise three bytes and hold two, and two bytes are only half a length.
    const Case cases[] = {
        {"text only", std::string("abc\r\n") + '\0', true},
        {"an item with its content", "x" + picture + '\0' + Content("QPIC...."), true},
        {"no zero byte", "abc", false},
        {"a unit cut short", "x" + picture.substr(0, 30), false},
        {"an unknown kind", MakeItemUnit({-1, 1, 1, 9, 1, 0}) + '\0' + Content("a"), false},
        {"a handle without content", picture + '\0', false},
        {"a handle of 0", MakeItemUnit({-1, 1, 1, 1, 0, 0}) + '\0', false},
        {"an object pointer", MakeItemUnit({-1, 1, 1, 1, 1, 0xDEADBEEF}) + '\0' + Content("a"),
         false},
        {"a content length past the end", picture + '\0' + Content("abc").substr(0, 6), false},
        {"a cut length", picture + '\0' + std::string(2, '\x01'), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto block = ParseDocuBlock(Bytes(c.block), &error);
        EXPECT_EQ(block.has_value(), c.ok) << c.what << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find("malformed document block at offset"), std::string::npos)
                << c.what;
        }
    }
    // The unit's handle 1 refers to the single content here, so the block passes the same checks
    // when it is read back.
    DocuBlock block{"a" + picture, {DocuContent{1, 2, 3}}};
    const auto back = ParseDocuBlock(MakeDocuBlock(block));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->stream, block.stream);
    EXPECT_EQ(back->contents, block.contents);
}

} // namespace
} // namespace ostra
