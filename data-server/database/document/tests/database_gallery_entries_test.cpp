// The gallery's cell contents: captions shortened to the cell, the image file and plane of each
// record's thumbnail, and in routine mode the thumbnail stored with the record.
#include <data-server/database/document/database_gallery_entries.h>

#include <data-server/database/document/database_pictures.h>
#include <data-server/database/document/tests/database_fixture.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/database/database.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using GalleryEntries = testing::DatabaseFixture;

// A fixed width per character makes the expected captions computable by hand and independent of
// the fonts installed.
std::int32_t SixPerCharacter(const QString& text) {
    return std::int32_t(text.size()) * 6;
}

// A 2 x 1 BMP file of 24 bits in one colour.
std::vector<std::uint8_t> BmpOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // 54 bytes of headers and one row of pixels: 2 x 3 = 6 bytes, filled up to 8 because BMP rows
    // end on a multiple of 4.
    std::vector<std::uint8_t> bmp(62, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The header's numbers are stored low byte first over several bytes. All values here are below
    // 256, so setting the first byte of each is enough.
    bmp[2] = 62;
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = 2;
    bmp[22] = 1;
    bmp[26] = 1;
    bmp[28] = 24;
    for (std::size_t pixel = 0; pixel < 2; ++pixel) {
        // BMP stores a pixel as blue, green, red.
        bmp[54 + 3 * pixel] = blue;
        bmp[55 + 3 * pixel] = green;
        bmp[56 + 3 * pixel] = red;
    }
    return bmp;
}

TEST(GalleryCaption, ACaptionThatDoesNotFitEndsInDotsOrGoesWhenShort) {
    struct Case {
        const char* text;
        std::int32_t width;
        const char* shown;
    };
    // A text fits only when it is narrower than the cell. For "abcd" in 24 even "a..." would take
    // 6 + 18 = 24, so no letter is left before the dots.
    const Case cases[] = {
        {"abc", 20, "abc"},           // 18 < 20
        {"abc", 10, ""},              // too short to shorten
        {"abcdefghij", 40, "abc..."}, // 18 + 18 < 40
        {"abcdefghij", 61, "abcdefghij"},
        {"abcdefghij", 60, "abcdef..."}, // exactly as wide is too wide: 42 + 18 = 60
        {"abcd", 24, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ShortenCaption(QString::fromUtf8(c.text), c.width, &SixPerCharacter).toStdString(),
            c.shown)
            << c.text << " in " << c.width;
}

TEST_F(GalleryEntries, AnEntryNamesItsImageFileAndTheMiddlePlaneOfTheStack) {
    const std::string path = MakeDatabase("Images.mdb", {1, 7});
    const auto document = Open(path);
    const GalleryCaptionSwitches switches = ReadGalleryCaptionSwitches(m_options.get());
    // Three of the six captions are on by default, hence the three rows.
    EXPECT_EQ(switches, (GalleryCaptionSwitches{true, false, false, true, true, false}));
    EXPECT_EQ(CountCaptionRows(switches), 3);

    GalleryEntry entry;
    // Entries are asked for by position, so 1 is recording 7. Its planes run from 0 to 6 and the
    // middle one is 3.
    ASSERT_TRUE(FillGalleryEntry(*document, 1, switches, entry));
    EXPECT_EQ(entry.captions[0], "rec 7");
    EXPECT_EQ(entry.plane, 3); // 7 planes per stack
    EXPECT_EQ(entry.time, 0);
    EXPECT_EQ(fs::path(entry.path), fs::path(path).parent_path() / "IMAGES" / "rec7.kyr");
    EXPECT_TRUE(entry.thumbnail.isNull());
    // The same entry is filled again on purpose: an empty caption shows that "rec 7" from the call
    // before does not stay behind.
    ASSERT_TRUE(FillGalleryEntry(*document, 0, {}, entry));
    EXPECT_EQ(entry.plane, 0);
    EXPECT_EQ(entry.captions[0], ""); // the name is switched off
    // Position 2 is past the two records. The call fails and marks the entry as not filled,
    // although it was filled a moment ago.
    EXPECT_FALSE(FillGalleryEntry(*document, 2, switches, entry));
    EXPECT_FALSE(entry.filled);
}

TEST_F(GalleryEntries, TheRoutineModeTakesEachRecordsStoredThumbnailAndNoImageFile) {
    // This place below the program folder makes the document open in routine mode.
    const fs::path path = m_folder.path() / "program" / "GUIDED" / "Guided.mdb";
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    {
        // The connection lives in its own block, so it is closed before the document opens the
        // file.
        auto db = platform::Database::open(path.string(), platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        const auto red = MakeThumbnailColumn(BmpOf(200, 10, 10));
        const auto blue = MakeThumbnailColumn(BmpOf(10, 10, 200));
        ASSERT_TRUE(red && blue);
        ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([IDRecording], [RecordingName], "
                                "[SampleData], [Thumbnail]) VALUES (1, 'red', 'r.kyr', ?), "
                                "(2, 'blue', 'b.kyr', ?), (3, 'none', 'n.kyr', NULL)",
                                {*red, *blue}));
    }
    const auto document = Open(path.string());
    ASSERT_TRUE(document->IsRoutineMode());
    const GalleryCaptionSwitches switches = ReadGalleryCaptionSwitches(m_options.get());
    GalleryEntry entry;
    // Position 1 is recording 2. Its blue picture tells it from its neighbour's red one, so a
    // thumbnail taken from the wrong row would show.
    ASSERT_TRUE(FillGalleryEntry(*document, 1, switches, entry));
    EXPECT_TRUE(entry.path.empty()); // nothing for the thread to read
    EXPECT_EQ(entry.captions[0], "blue");
    ASSERT_FALSE(entry.thumbnail.isNull());
    EXPECT_EQ(entry.thumbnail.pixel(1, 0), qRgb(10, 10, 200));
    // A record without a stored thumbnail is still a filled entry. Its picture must be null, not
    // the blue one left from the previous call.
    ASSERT_TRUE(FillGalleryEntry(*document, 2, switches, entry));
    EXPECT_TRUE(entry.thumbnail.isNull());
}

TEST(DatabasePictures, AThumbnailColumnThatIsNoBitmapGivesNoPicture) {
    const auto column = MakeThumbnailColumn(BmpOf(1, 2, 3));
    ASSERT_TRUE(column);
    EXPECT_EQ(PictureFromThumbnailColumn(*column).pixel(0, 0), qRgb(1, 2, 3));
    std::vector<std::uint8_t> damaged = *column;
    // The bitmap begins at byte 77 of the column, and 28 is the place where BmpOf writes the 24
    // bits. A depth of 7 does not exist in BMP.
    damaged[77 + 28] = 7; // the bitmap's depth
    EXPECT_TRUE(PictureFromThumbnailColumn(damaged).isNull());
    // Cutting at 90 leaves 13 bytes of the bitmap, less than its 14-byte file header.
    damaged.resize(90);
    EXPECT_TRUE(PictureFromThumbnailColumn(damaged).isNull());
    EXPECT_TRUE(PictureFromBmpFile({}).isNull());
}

} // namespace
} // namespace ostra
