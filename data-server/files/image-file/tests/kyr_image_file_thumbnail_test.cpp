// The diagram previews: a single 12-bit line read back from its file, and a mean-of-ROIs
// recording whose disabled ROI stays hidden; channel colours halved, black channels left out.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/recording_region_list.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/kyr_image_format.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace ostra {
namespace {

// Checks the preview bitmaps of recordings by reducing a picture to colour counts and long
// horizontal rows, so that a curve can be asserted by colour and height without comparing whole
// images. Recordings are built in memory with samples that stay constant along the axis drawn,
// then saved to a temporary file and read back as a bitmap, or rendered straight from the
// container. Constant samples make a curve a flat line, which the row search depends on.
struct Container {
    CImageContainer* c = new CImageContainer;
    Container() = default;
    // A copy would hold the same pointer, and both destructors would then call Release on it.
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() { c->Release(); }
    CImageContainer* operator->() const { return c; }
};

// Pixels of a bottom-up 24-bit bitmap by COLORREF, and the rows holding a colour.
struct Picture {
    explicit Picture(const PackedBitmap& bitmap) {
        BitmapInfoHeader h;
        EXPECT_TRUE(bitmap.ReadHeader(h));
        width = h.width;
        height = h.height;
        EXPECT_EQ(h.bitCount, 24);
        const std::uint8_t* pixels = bitmap.Data() + kBitmapInfoHeaderSize;
        const std::int64_t row = BitmapRowSize(24, width);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Stored rows run from the bottom up, so at height 160 the top row y = 0 is stored
                // row 159. The stride comes from BitmapRowSize because bitmap rows are padded to
                // four bytes.
                const std::uint8_t* p = pixels + (height - 1 - y) * row + 3 * x;
                // The bytes lie as blue, green, red, while a COLORREF has red lowest: 00 00 7F in
                // memory becomes 0x00007F.
                const std::uint32_t color = p[2] | (p[1] << 8) | (std::uint32_t{p[0]} << 16);
                ++counts[color];
                // Both bounds are strict: at width 240, x runs from 81 to 159, which is 79 pixels.
                // LineRows asks for 78, so a line may miss one of them. Axes and labels at the
                // sides stay out of the tally.
                if (x > width / 3 && x < 2 * width / 3)
                    ++rows[color][y];
            }
    }
    int Count(std::uint32_t color) const {
        const auto it = counts.find(color);
        return it == counts.end() ? 0 : it->second;
    }
    // Rows (top to bottom) where the colour runs over the middle third of the width.
    std::vector<int> LineRows(std::uint32_t color) const {
        std::vector<int> found;
        const auto it = rows.find(color);
        if (it == rows.end())
            return found;
        // The map is ordered, so rows come out top to bottom. A line two pixels thick would give
        // two entries, so the size counts lines only while they are one pixel thick and on
        // separate rows.
        for (const auto& [y, n] : it->second)
            if (n >= width / 3 - 2)
                found.push_back(y);
        return found;
    }
    int width = 0;
    int height = 0;
    std::map<std::uint32_t, int> counts;
    std::map<std::uint32_t, std::map<int, int>> rows;
};

constexpr std::uint32_t kGrey = 0xD0D0D0;
// Halving rounds down: 255 / 2 = 127 = 0x7F.
constexpr std::uint32_t kHalfRed = 0x00007F;
constexpr std::uint32_t kHalfGreen = 0x007F00;

TEST(DiagramThumbnail, ASingleTwelveBitLineIsDrawnFromItsFileOnAFourThousandScale) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "kyr_thumbnail_line.kyr";
    for (const std::uint32_t second : {0x00FF00u, 0u}) {
        {
            // The inner scope releases the container and the writer before the file is opened, so
            // the picture can only come from what was saved.
            Container c;
            const std::int32_t types[] = {SampleType::k12Bit, SampleType::k12Bit};
            ASSERT_TRUE(c->Allocate(2, 1, 1, 1, 64, types, AllocationKind::kCommitted, nullptr));
            c->m_scanType = ScanTypeFromFile(2);
            std::vector<std::uint16_t> line(64, 2048);
            ASSERT_TRUE(c->WriteLine(0, 0, 0, 0, 64, SampleType::k12Bit, line.data()));
            // A quarter of the scale puts the second line on another row than the first, so
            // neither paints over the other.
            line.assign(64, 1024);
            ASSERT_TRUE(c->WriteLine(1, 0, 0, 0, 64, SampleType::k12Bit, line.data()));
            c->GetChannelColorTable()->Reset(2);
            c->GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
            c->GetChannelColorTable()->SetChannelColor(1, second);
            CKyrImageFile writer;
            ASSERT_EQ(writer.Save(path.string().c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
        }
        CKyrImageFile file;
        const PackedBitmapPtr bitmap =
            file.GetThumbnailBitmap(path.string().c_str(), -1, -1, 0, 0, 240, 160, nullptr, true);
        ASSERT_NE(bitmap, nullptr);
        const Picture picture(*bitmap);
        EXPECT_EQ(picture.width, 240);
        EXPECT_EQ(picture.height, 160);
        EXPECT_GT(picture.Count(kGrey), picture.width * picture.height / 2);
        // 2048 of 4096 lies in the middle; on a 256 scale it would be far above the plot.
        const std::vector<int> red = picture.LineRows(kHalfRed);
        // Must stop the test here on failure, since red[0] is read next.
        ASSERT_EQ(red.size(), 1u);
        // At height 160 the row must lie between 41 and 119.
        EXPECT_GT(red[0], picture.height / 4);
        EXPECT_LT(red[0], 3 * picture.height / 4);
        EXPECT_EQ(picture.LineRows(kHalfGreen).size(), second == 0 ? 0u : 1u);
        EXPECT_EQ(picture.Count(0x0000FF), 0); // never the channel's own colour
    }
    std::filesystem::remove(path);
}

// Three ROIs of two float channels over five time points: ROI k holds 40, 120, 200 in channel 0
// and 60, 140, 220 in channel 1.
void FillMeanOfRois(CImageContainer& c) {
    const std::int32_t types[] = {SampleType::kFloat, SampleType::kFloat};
    ASSERT_TRUE(c.Allocate(2, 5, 3, 1, 1, types, AllocationKind::kCommitted, nullptr));
    c.m_scanType = 6;
    c.SetTimeInterval(0.5);
    for (std::int64_t ch = 0; ch < 2; ++ch)
        for (std::int64_t t = 0; t < 5; ++t) {
            // The six means all differ, so no two curves share a row, and none depends on t, so
            // each is flat.
            const float means[3] = {40.0f + 20 * ch, 120.0f + 20 * ch, 200.0f + 20 * ch};
            ASSERT_TRUE(c.WritePlaneVector(ch, t, 3, SampleType::kFloat, means));
        }
    c.GetChannelColorTable()->Reset(2);
    c.GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
    c.GetChannelColorTable()->SetChannelColor(1, 0x00FF00);
}

TEST(DiagramThumbnail, AMeanOfRoisRecordingShowsEachEnabledRoiOverTime) {
    Container c;
    FillMeanOfRois(*c.c);
    // From its file, where the stored thumbnail gives way to the diagram.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "kyr_thumbnail_rois.kyr";
    CKyrImageFile file;
    ASSERT_EQ(file.Save(path.string().c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const PackedBitmapPtr stored =
        file.GetThumbnailBitmap(path.string().c_str(), 0, 0, 0, 0, 0, 0, nullptr, true);
    // The bitmap is already in memory, so the file can go before the null check, which would
    // otherwise leave it behind on failure.
    std::filesystem::remove(path);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Picture(*stored).width, 128); // the box of an empty rectangle
    EXPECT_GT(Picture(*stored).Count(kHalfRed), 0);

    // Renders anew on each call, so the ROI list attached further down takes effect. A lambda that
    // returns a value cannot use ASSERT_NE, hence the explicit zero for a null bitmap.
    const auto count = [&](std::uint32_t color) {
        const PackedBitmapPtr bitmap = CKyrImageFile::RenderThumbnail(0, 0, 240, 200, *c.c);
        EXPECT_NE(bitmap, nullptr);
        return bitmap ? Picture(*bitmap).LineRows(color).size() : 0u;
    };
    EXPECT_EQ(count(kHalfRed), 3u);
    EXPECT_EQ(count(kHalfGreen), 3u);

    // A recording that uses its ROI list, with the second ROI disabled.
    platform::ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    auto list = std::make_shared<CRecordingRegionList>();
    for (int k = 0; k < 3; ++k) {
        // The rectangles run from (1,1) to (2,2), (4,1) to (5,2) and (7,1) to (8,2), so they do
        // not overlap.
        const OverlayPoint corners[2] = {{1.0 + 3 * k, 1}, {2.0 + 3 * k, 2}};
        ASSERT_TRUE(list->Model()->AddElement(OverlayMode::kRectangle, 2, corners));
    }
    list->Model()->SetElementEnabled(1, false);
    recording->SetRoiLists(list, nullptr);
    recording->m_useRois = 1;
    // The renderer gets only the container, so the list reaches it through this link to the
    // recording. The counts of three above were taken without it.
    c->SetAcquisitionParameters(std::make_shared<CContainerRecordingLink>(recording));
    EXPECT_EQ(count(kHalfRed), 2u);
    EXPECT_EQ(count(kHalfGreen), 2u);
}

TEST(DiagramThumbnail, AMeanOfRoisFileWithAnOverflowingTimeIntervalStillGivesItsPreview) {
    Container c;
    FillMeanOfRois(*c.c);
    // The interval itself is finite, but 2 * 1e308 already exceeds the double limit of about
    // 1.8e308, so the time axis overflows from the third point on.
    c->SetTimeInterval(1e308); // five time points: the last lies beyond the largest double
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "kyr_thumbnail_rois_1e308.kyr";
    CKyrImageFile file;
    ASSERT_EQ(file.Save(path.string().c_str(), c.c, nullptr, nullptr, nullptr, false), 1);
    const PackedBitmapPtr preview =
        file.GetThumbnailBitmap(path.string().c_str(), 0, 0, 0, 0, 240, 200, nullptr, true);
    std::filesystem::remove(path);
    ASSERT_NE(preview, nullptr);
    // Asks only for the background, more than 24000 of 48000 pixels, and not for any curve.
    EXPECT_GT(Picture(*preview).Count(kGrey), 240 * 200 / 2);
}

} // namespace
} // namespace ostra
