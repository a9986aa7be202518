// The imaging kit's table entry: PNG exported and imported through the table, the codec formats
// left to the codecs, and a table without the kit's formats falling through to the codecs.
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>

#include <QImageReader>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::ReadSample;

// Sends images through a whole CImageFormatList to see which entry takes them. PNG goes out by its
// filter name and is found again from the file, and the entry that answers tells whether the kit
// or a codec is responsible. The last test builds the table with a library that offers no formats,
// to show that the kit then claims neither the name nor the file.
constexpr const char* kPngFormat = "PNG - Portable Network Graphics (*.png)";

class KitImageFormatTest : public testing::FormatFolder {};

TEST_F(KitImageFormatTest, ColourImageGoesOutAndComesBackAsPng) {
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 3, 4);
    CImageFormatList list;
    const std::string path = PathOf("c.png");
    ASSERT_EQ(list.ExportFile(c.c, path.c_str(), kPngFormat, ExportSettings{}, nullptr), 1);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "png");

    CImageFileFormat* entry = list.FindFormatOfFile(path.c_str(), false);
    ASSERT_NE(entry, nullptr);
    // The kit's entry goes by an empty name, which tells it from a codec entry such as BMP, whose
    // name is its full filter text.
    EXPECT_STREQ(entry->GetName(), "");
    ImageDimensions d;
    ASSERT_TRUE(entry->GetImageDimensions(d, nullptr, 0, {}, path.c_str()));
    ASSERT_EQ(d.channels, 3u);
    Container back;
    // The container gets the size and sample types that the entry reported, before the import
    // fills it.
    ASSERT_TRUE(back->Allocate(d.channels, d.stacks, d.planes, d.lines, d.samples, d.Types(),
                               AllocationKind::kCommitted, nullptr));
    ASSERT_EQ(list.ImportFile(back.c, nullptr, nullptr, path.c_str(), ExportSettings{}, nullptr),
              1);
    for (std::uint32_t ch = 0; ch < 3; ++ch)
        for (std::uint32_t y = 0; y < 3; ++y)
            EXPECT_EQ(ReadSample(*back.c, ch, 0, 0, y, 3), ReadSample(*c.c, ch, 0, 0, y, 3));
    std::string text;
    ASSERT_TRUE(list.GetFileDescription(text, path.c_str()));
    // The first 13 characters are the two lines for size, width first, and depth. What follows
    // them is left open.
    EXPECT_EQ(text.substr(0, 13), "4 x 3\n24 bpp\n");
}

TEST_F(KitImageFormatTest, CodecFormatsStayWithTheCodecsWhileTheKitIsBound) {
    CImageFormatList list;
    CImageFileFormat* bmp = list.FindExportFormat("BMP - Windows Bitmap (*.bmp)");
    ASSERT_NE(bmp, nullptr);
    // The full name shows that the codec's entry answered, not the kit's.
    EXPECT_STREQ(bmp->GetName(), "BMP - Windows Bitmap (*.bmp)");
    std::string name;
    ASSERT_TRUE(list.GetExportFormatName(name, eExportBmp));
    EXPECT_EQ(name, "BMP - Windows Bitmap (*.bmp)");
}

TEST_F(KitImageFormatTest, WithoutTheLibrarysPngTheKitClaimsNothing) {
    const std::string path = PathOf("p.png");
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB888).save(QString::fromStdString(path)));
    CImageFormatList list(
        [] { return MakeStandardFormatEntries([] { return CImagingKit::LibraryFormats{}; }); });
    std::string filter;
    ASSERT_TRUE(list.AppendFilters(filter, true));
    EXPECT_EQ(filter.find("PNG"), std::string::npos);
    // This lookup shows a box of its own on failure. The file search after it is quiet, so the
    // single message expected at the end belongs to this call.
    EXPECT_EQ(list.FindExportFormat(kPngFormat), nullptr);
    EXPECT_EQ(list.FindFormatOfFile(path.c_str(), true), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kPngFormat) +
                                                   "\nNo export filter for this format."});
}

} // namespace
} // namespace ostra
