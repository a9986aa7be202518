// The imaging kit over Qt: its format rows, quality factors and depths, bitmaps saved and read
// back row by row, and a kit that offers nothing when the library's formats are hidden.
#include <data-server/files/formats/table/imaging_kit.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <array>

namespace ostra {
namespace {

// Exercises the kit as a holder of one current bitmap. Writing goes through Bind, CreateBitmap,
// PutRow for the rows and SaveBitmap with a format code; reading goes through ReadFileInfo,
// LoadBitmap and then GetRow or GetPalette. The two tests of plain rules call static functions and
// need neither folder nor fixture. PNG carries the round trips because it is lossless, so that
// bytes can be compared exactly.
constexpr const char* kPng = "PNG - Portable Network Graphics (*.png)";

class ImagingKitTest : public testing::FormatFolder {};

TEST(ImagingKitRules, QualityFactorRunsFromTwoToTwoHundredFiftyFive) {
    // The factor falls as the quality rises, along 255 - 253 * quality: 0.9 gives 27.3 and so 27.
    // Qualities outside 0 to 1 count as the nearer end, which is why 1.5 gives 2 and -1.0 gives
    // 255.
    const struct {
        double quality;
        std::int32_t factor;
    } cases[] = {{1.0, 2}, {0.9, 27}, {0.0, 255}, {1.5, 2}, {-1.0, 255}};
    for (const auto& k : cases)
        EXPECT_EQ(CImagingKit::QualityFactor(k.quality), k.factor) << k.quality;
}

TEST(ImagingKitRules, SomeFormatsAreSavedWithEightBits) {
    // The image offers 24 bits in each case. Codes 2, 16 and 54 bring that down to 8, while 75,
    // the code the kit reports for PNG, and 10 keep it.
    const struct {
        std::int32_t code;
        std::int32_t saved;
    } cases[] = {{2, 8}, {16, 8}, {54, 8}, {75, 24}, {10, 24}};
    for (const auto& k : cases)
        EXPECT_EQ(CImagingKit::SavedBitsPerPixel(k.code, 24), k.saved) << k.code;
}

TEST_F(ImagingKitTest, BindsPngButLeavesTheCodecFormatsToTheCodecs) {
    CImagingKit kit;
    ASSERT_TRUE(kit.Bind());
    EXPECT_EQ(kit.GetFormatCode(kPng), 75);
    EXPECT_EQ(kit.GetQuality(kPng), 1.0);
    // -1 tells that the kit does not claim the name, even where Qt could handle the format itself.
    EXPECT_EQ(kit.GetFormatCode("JPEG - JPEG File Interchange Format (*.jpg)"), -1);
    EXPECT_EQ(kit.GetFormatCode("BMP - Windows Bitmap (*.bmp)"), -1);
    std::string name;
    EXPECT_FALSE(kit.GetNameOfExportFormat(0, name));
    EXPECT_FALSE(kit.GetNameOfExportFormat(1, name));
    // The filters are searched and not compared whole, because the library may offer further
    // formats that differ between machines.
    for (const bool forExport : {true, false}) {
        std::string filter;
        ASSERT_TRUE(kit.AppendFilters(filter, forExport));
        EXPECT_NE(filter.find(std::string(kPng) + "|*.png|"), std::string::npos) << filter;
        EXPECT_EQ(filter.find("BMP - Windows Bitmap"), std::string::npos) << filter;
        EXPECT_EQ(filter.find("TIF"), std::string::npos) << filter;
    }
}

TEST_F(ImagingKitTest, HiddenLibraryFormatsLeaveAKitThatOffersNothing) {
    CImagingKit kit([] { return CImagingKit::LibraryFormats{}; });
    EXPECT_FALSE(kit.Bind());
    EXPECT_EQ(kit.GetFormatCode(kPng), -1);
    std::string filter;
    // Having nothing to add is no failure: the call succeeds and leaves the string empty.
    ASSERT_TRUE(kit.AppendFilters(filter, false));
    EXPECT_TRUE(filter.empty());

    const std::string path = PathOf("p.png");
    // Qt writes this PNG by itself, so the refusal below follows from the formats the kit was told
    // of and not from a bad file.
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB888).save(QString::fromStdString(path)));
    EXPECT_FALSE(kit.ReadFileInfo(path.c_str()));
}

TEST_F(ImagingKitTest, ColourBitmapSavedAsPngReadsBackRowByRow) {
    CImagingKit kit;
    ASSERT_TRUE(kit.Bind());
    // A 24-bit bitmap has no palette, so the three tables are null.
    ASSERT_TRUE(kit.CreateBitmap(3, 2, 24, nullptr, nullptr, nullptr));
    // Three pixels of three bytes make rows of 9 bytes; PutRow and GetRow work with them unpadded.
    // The values differ throughout, so swapped colours or swapped rows would show.
    const std::array<std::array<std::uint8_t, 9>, 2> rows{
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 30, 40, 50, 60, 70, 80, 90}}};
    for (std::int32_t r = 0; r < 2; ++r)
        ASSERT_TRUE(kit.PutRow(rows[static_cast<std::size_t>(r)].data(), r));
    const std::string path = PathOf("c.png");
    ASSERT_TRUE(kit.SaveBitmap(path.c_str(), 75, 24, 1.0));
    // Freed before reading, so that the rows compared below cannot be those still in memory from
    // PutRow.
    ASSERT_TRUE(kit.FreeBitmap());

    ASSERT_TRUE(kit.ReadFileInfo(path.c_str()));
    EXPECT_EQ(kit.GetWidth(), 3);
    EXPECT_EQ(kit.GetHeight(), 2);
    EXPECT_EQ(kit.GetBitsPerPixel(), 24);
    EXPECT_FALSE(kit.IsPaletted());
    ASSERT_TRUE(kit.LoadBitmap(path.c_str(), true));
    std::array<std::uint8_t, 9> back{};
    for (std::int32_t r = 0; r < 2; ++r) {
        ASSERT_TRUE(kit.GetRow(back.data(), r));
        EXPECT_EQ(back, rows[static_cast<std::size_t>(r)]) << r;
    }
    // Rows count from 0, so 2 is the first one outside a bitmap of height 2.
    EXPECT_FALSE(kit.GetRow(back.data(), 2));
}

TEST_F(ImagingKitTest, PaletteBitmapKeepsItsPalette) {
    CImagingKit kit;
    ASSERT_TRUE(kit.Bind());
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    // Entry i is red i, green 0, blue 255 - i, so a colour names its entry: 100 is (100, 0, 155).
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(i);
        blue[i] = static_cast<std::uint8_t>(255 - i);
    }
    ASSERT_TRUE(kit.CreateBitmap(4, 1, 8, red.data(), green.data(), blue.data()));
    const std::array<std::uint8_t, 4> row{0, 100, 200, 255};
    ASSERT_TRUE(kit.PutRow(row.data(), 0));
    const std::string path = PathOf("i.png");
    ASSERT_TRUE(kit.SaveBitmap(path.c_str(), 75, 8, 1.0));
    ASSERT_TRUE(kit.ReadFileInfo(path.c_str()));
    ASSERT_TRUE(kit.IsPaletted());
    ASSERT_TRUE(kit.LoadBitmap(path.c_str(), false));
    std::array<std::uint8_t, 256> r{};
    std::array<std::uint8_t, 256> b{};
    // A null pointer leaves out a colour the caller does not want, here green.
    ASSERT_TRUE(kit.GetPalette(r.data(), nullptr, b.data()));
    std::array<std::uint8_t, 4> back{};
    ASSERT_TRUE(kit.GetRow(back.data(), 0));
    // Pixels are compared by the colour they lead to and not by index, so a palette stored in
    // another order would pass as well. Pixel 1 was put as 100 and must lead to red 100 and blue
    // 155.
    for (std::size_t x = 0; x < 4; ++x) {
        EXPECT_EQ(r[back[x]], row[x]) << x;
        EXPECT_EQ(b[back[x]], 255 - row[x]) << x;
    }
}

} // namespace
} // namespace ostra
