// The thumbnail column: its bytes for a small BMP file at the offsets of the layout, reading it
// back from a database, and values that give no thumbnail.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 1 pixel, 24-bit BMP file: 14 + 40 header bytes and one padded row of 8 bytes.
Bytes SmallBmp() {
    // Two pixels of 3 bytes make 6, padded to a multiple of four: 54 + 8 = 62. Each header value
    // fits in one byte, so setting the low byte of its little-endian field is enough.
    Bytes bmp(62, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[2] = 62;  // file size
    bmp[10] = 54; // bits offset
    bmp[14] = 40; // info header size
    bmp[18] = 2;  // width
    bmp[22] = 1;  // height
    bmp[26] = 1;  // planes
    bmp[28] = 24; // bits per pixel
    // The pixel bytes all differ and none is zero, so a shifted or truncated copy cannot compare
    // equal.
    for (std::size_t i = 54; i < 62; ++i)
        bmp[i] = static_cast<std::uint8_t>(i);
    return bmp;
}

// The top byte is widened before the shift because a byte of 0x80 or more shifted by 24 would not
// fit a signed int. Nothing is bounds-checked here; callers make sure of the size first.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// The explicit count keeps the NUL bytes that belong to the stored names.
std::string Text(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

TEST(ThumbnailColumn, WrapsTheBmpFileAtTheOffsetsOfTheLayout) {
    const Bytes bmp = SmallBmp();
    const std::size_t n = bmp.size();
    const auto value = MakeThumbnailColumn(bmp);
    ASSERT_TRUE(value);
    const Bytes& v = *value;
    // This has to be an ASSERT, since the checks below index v without bounds checks. The 90 extra
    // bytes are 77 before the BMP and 13 after it, giving 152 in total here.
    ASSERT_EQ(v.size(), n + 90);
    EXPECT_EQ(U16(v, 0), 0x1C15);
    EXPECT_EQ(U16(v, 2), 46);
    EXPECT_EQ(U32(v, 4), 2u);
    // Both name lengths count the terminating NUL: 18 + 1 = 19 and 6 + 1 = 7. The offsets follow
    // from them: the first name starts at 20, the second at 20 + 19 = 39, and the header ends at
    // 39 + 7 = 46, the value stored at offset 2.
    EXPECT_EQ(U16(v, 8), 19);
    EXPECT_EQ(U16(v, 10), 7);
    EXPECT_EQ(U16(v, 12), 20);
    EXPECT_EQ(U16(v, 14), 39);
    EXPECT_EQ(U32(v, 16), 0xFFFFFFFFu);
    EXPECT_EQ(Text(v, 20, 19), std::string("Paintbrush Picture\0", 19));
    EXPECT_EQ(Text(v, 39, 7), std::string("PBrush\0", 7));
    EXPECT_EQ(U32(v, 46), 0x0501u);
    EXPECT_EQ(U32(v, 50), 2u);
    EXPECT_EQ(U32(v, 54), 7u);
    EXPECT_EQ(Text(v, 58, 7), std::string("PBrush\0", 7));
    EXPECT_EQ(U32(v, 65), 0u);
    EXPECT_EQ(U32(v, 69), 0u);
    EXPECT_EQ(U32(v, 73), n);
    EXPECT_EQ(Bytes(v.begin() + 77, v.begin() + 77 + std::ptrdiff_t(n)), bmp);
    EXPECT_EQ(U32(v, 77 + n), 0x0501u);
    EXPECT_EQ(U32(v, 81 + n), 0u);
    EXPECT_EQ(v[85 + n], 0xAA);
    EXPECT_EQ(U32(v, 86 + n), 0u);

    EXPECT_EQ(ParseThumbnailColumn(v), bmp);
}

// Each case changes one byte of a valid value, so a rejection comes from that byte alone.
TEST(ThumbnailColumn, OnlyAValidEmbeddedBmpIsAThumbnail) {
    const Bytes good = *MakeThumbnailColumn(SmallBmp());
    // Works on a fresh copy, so changes do not add up from case to case.
    const auto changed = [&](std::size_t at, std::uint8_t byte) {
        Bytes v = good;
        v[at] = byte;
        return v;
    };
    struct Case {
        const char* what;
        Bytes value;
    };
    // Several cases hit a high byte of a little-endian field to make it huge. Byte 3 turns the
    // header size 46 into 0x7F2E, far past the 152 bytes present; byte 80 lies in the BMP's own
    // size field and turns 62 into 62 + 256 = 318, more than the native data holds.
    const Case cases[] = {
        {"wrong signature", changed(0, 0x16)},
        {"linked, not embedded", changed(50, 1)},
        {"class name past the end", changed(57, 0x7F)},
        {"native size past the end", changed(76, 0x01)},
        {"native data not a BMP file", changed(77, 'X')},
        {"BMP header larger than the data", changed(80, 0x01)},
        {"header size past the end", changed(3, 0x7F)},
        {"empty", {}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseThumbnailColumn(c.value)) << c.what;
    // Cut anywhere inside the native data: never read past the end.
    for (std::size_t size = 0; size < 77 + SmallBmp().size(); ++size)
        EXPECT_FALSE(ParseThumbnailColumn(std::span(good).first(size))) << size;
    // What follows the native data is not needed.
    EXPECT_TRUE(ParseThumbnailColumn(std::span(good).first(77 + SmallBmp().size())));

    Bytes shortBmp = SmallBmp();
    shortBmp[2] = 200; // the header claims more than the block holds
    EXPECT_FALSE(MakeThumbnailColumn(shortBmp));
    // Two bytes are fewer than the 14-byte file header, so the block is refused before the size
    // field at offset 2 is read.
    EXPECT_FALSE(MakeThumbnailColumn(Bytes{'B', 'M'}));
}

TEST(ThumbnailColumn, IsReadBackFromTheRecordingsRow) {
    testing::RegisteredFakeHost app;
    testing::TempFolder folder;
    const std::string path = testing::pathIn(folder, "images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    {
        // The block destroys records before ReadThumbnailFromDatabase opens the same file through
        // an access object of its own.
        CDaoRecordAccess records;
        ASSERT_TRUE(records.OpenDatabase(path.c_str(), false));
        ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings];"));
        ASSERT_TRUE(records.AddNew());
        ASSERT_TRUE(records.SetString("with thumbnail", "RecordingName", false));
        // The blob goes into the row begun by AddNew, so it has to be set before UpdateAndMoveLast
        // stores that row.
        ASSERT_TRUE(WriteThumbnailColumn(records, SmallBmp(), "Thumbnail"));
        ASSERT_TRUE(records.UpdateAndMoveLast());
        ASSERT_TRUE(records.AddNew());
        ASSERT_TRUE(records.SetString("without", "RecordingName", false));
        ASSERT_TRUE(records.UpdateAndMoveLast());
    }
    // No key is set above, so the test relies on the database numbering the rows 1 and 2 in the
    // order they were added. Row 2 has no thumbnail, key 3 has no row, and the last path has no
    // file; all three give an empty result.
    EXPECT_EQ(ReadThumbnailFromDatabase(path.c_str(), 1), SmallBmp());
    EXPECT_FALSE(ReadThumbnailFromDatabase(path.c_str(), 2));
    EXPECT_FALSE(ReadThumbnailFromDatabase(path.c_str(), 3));
    EXPECT_FALSE(ReadThumbnailFromDatabase((path + ".missing").c_str(), 1));
}

} // namespace
} // namespace ostra
