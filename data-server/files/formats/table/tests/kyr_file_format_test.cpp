// The own image file as a table entry: recognised, described, previewed and imported through the
// table as a direct load would read it; other files are not claimed and cause no message.
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/kyr_file_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/image-file/kyr_image_file_access.h>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::ReadSample;

class KyrFileFormatTest : public testing::FormatFolder {
protected:
    // The voxel size set here gives the lengths the descriptions are compared with: 512 samples of
    // 0.2 µm make 102.40 µm, 8 samples make 1.6 µm, and 3 planes of 1 µm make 3.0 µm. A failed
    // save is recorded by EXPECT, and the path is returned all the same.
    std::string SaveFrame(const char* name, std::uint32_t channels, std::uint32_t planes,
                          std::uint32_t size) {
        Container c;
        MakeContainer(*c.c, channels, 1, planes, size, size);
        c->SetVoxelSize(0.2e-6, 0.2e-6, 1e-6);
        const std::string path = PathOf(name);
        CKyrImageFileAccess access;
        EXPECT_EQ(access.Save(path.c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
        return path;
    }
};

TEST_F(KyrFileFormatTest, DescribesFrameWithChannelsScanFieldAndSize) {
    const std::string path = SaveFrame("frame.kyr", 2, 1, 512);
    CKyrFileFormat entry;
    std::string size;
    // The size text is taken from the entry itself, so the expected description does not depend on
    // how long the saved file is.
    ASSERT_TRUE(entry.GetFileSizeText(size, path.c_str()));
    std::string text;
    ASSERT_TRUE(entry.GetDescription(text, path.c_str()));
    EXPECT_EQ(text, "512 x 512\n2 channels\n102.40 \xC2\xB5m x 102.40 \xC2\xB5m\n" + size);

    // Three planes add a third number to the first line and a depth to the extent, and one channel
    // is written in the singular.
    const std::string stack = SaveFrame("stack.kyr", 1, 3, 8);
    ASSERT_TRUE(entry.GetFileSizeText(size, stack.c_str()));
    ASSERT_TRUE(entry.GetDescription(text, stack.c_str()));
    EXPECT_EQ(text, "8 x 8 x 3\n1 channel\n1.6 \xC2\xB5m x 1.6 \xC2\xB5m x 3.0 \xC2\xB5m\n" + size);
}

TEST_F(KyrFileFormatTest, ForeignFileIsNotClaimedAndNothingIsShown) {
    const std::string path = PathOf("grey.bmp");
    testing::WriteBmp(path, testing::GreyBitmap(4, 4, 0).get());
    CKyrFileFormat entry;
    bool found = true;
    // The return value says that the file could be checked, and found says what it is. It starts
    // as true, so the entry has to clear it.
    EXPECT_TRUE(entry.IsFileOfFormat(path.c_str(), &found));
    EXPECT_FALSE(found);
    std::string text;
    EXPECT_FALSE(entry.GetDescription(text, path.c_str()));
    EXPECT_TRUE(Messages().empty());

    // The null pointer comes last because its message would spoil the check for an empty list
    // above.
    EXPECT_FALSE(entry.IsFileOfFormat(path.c_str(), nullptr));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid parameter on read tiff info."});
}

TEST_F(KyrFileFormatTest, ImportThroughTheTableEqualsDirectLoad) {
    const std::string path = SaveFrame("import.kyr", 2, 2, 6);
    CImageFormatList list;
    CImageFileFormat* entry = list.FindFormatOfFile(path.c_str(), false);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->GetName(), "KYR 7 (*.kyr)");

    Container imported;
    ASSERT_EQ(
        list.ImportFile(imported.c, nullptr, nullptr, path.c_str(), ExportSettings{}, nullptr), 1);
    Container direct;
    CKyrImageFileAccess access;
    ASSERT_EQ(access.Load(direct.c, path.c_str(), false, 0, false), 1);
    ASSERT_EQ(access.LoadImages(path.c_str(), direct.c, nullptr, nullptr, nullptr, false), 1);
    const ImageDimensions d = imported->GetDimensions();
    // The loops run over the imported dimensions but read both containers, so the shapes must
    // agree first. Time stays 0, as SaveFrame makes a single time point.
    ASSERT_TRUE(d.SameShape(direct->GetDimensions()));
    for (std::uint32_t ch = 0; ch < d.channels; ++ch)
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t y = 0; y < d.lines; ++y)
                for (std::uint32_t x = 0; x < d.samples; ++x)
                    ASSERT_EQ(ReadSample(*imported.c, ch, 0, z, y, x),
                              ReadSample(*direct.c, ch, 0, z, y, x));
    // The frame is a square of 6 x 6 and the box is not, so the preview is only held to upper
    // limits.
    const SharedBitmap preview = list.CreateFilePreview(path.c_str(), nullptr, 3, 2);
    ASSERT_FALSE(preview.IsNull());
    EXPECT_LE(preview.Image().width(), 3);
    EXPECT_LE(preview.Image().height(), 2);
}

} // namespace
} // namespace ostra
