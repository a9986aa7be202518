// A recording's stored thumbnail: a diagram for single lines and mean-of-ROIs recordings, the
// painter's picture for everything else.
#include <data-server/module/recording_thumbnail.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ostra {
namespace {

// Colours hold red in the lowest byte and blue in the third, so 0x0000FF is full red and 0x00007F
// is half of it (255 / 2 = 127).
constexpr std::uint32_t kDiagramGrey = 0xD0D0D0;
constexpr std::uint32_t kHalfRed = 0x00007F;

std::uint32_t Le32(const std::vector<std::uint8_t>& file, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a byte of 128 or more promoted
    // to int would run into the sign bit. The caller must ensure that four bytes exist at the
    // offset.
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t{file[at + 3]} << 24;
}

// Pixels of a colour in a bottom-up 24-bit BMP file.
int Count(const std::vector<std::uint8_t>& file, std::uint32_t color) {
    const std::uint32_t width = Le32(file, 18), height = Le32(file, 22);
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16,
    // while 120 pixels take exactly 360.
    const std::uint32_t stride = (3 * width + 3) & ~3u;
    int n = 0;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = file.data() + Le32(file, 10) + y * stride + 3 * x;
            // The file stores blue, green, red; they are put together with red lowest to match the
            // constants above.
            n += (p[2] | p[1] << 8 | std::uint32_t{p[0]} << 16) == color ? 1 : 0;
        }
    return n;
}

// Owns one reference to a counted document and gives it back with Release, not delete. Copying is
// disabled because a second owner would release the same reference twice.
struct Document {
    Document() : d(new CRecordingDocument()) {}
    ~Document() { d->Release(); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    CImageContainer& Images() { return *d->GetImageContainer(); }
    CRecordingDocument* d;
};

// One red 8-bit channel of lines x samples over stacks time points, all at 128.
void FillLines(CImageContainer& c, std::int32_t scanType, std::uint32_t stacks,
               std::uint32_t lines) {
    const std::vector<std::int32_t> types{SampleType::k8Bit};
    ASSERT_TRUE(c.Allocate(1, stacks, 1, lines, 64, types, AllocationKind::kCommitted, nullptr));
    c.SetVoxelSize(1e-6, 1e-6, 1e-6);
    c.SetTimeInterval(0.5);
    c.m_scanType = scanType;
    c.GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
    const std::vector<std::uint8_t> line(64, 128);
    for (std::uint32_t t = 0; t < stacks; ++t)
        for (std::uint32_t y = 0; y < lines; ++y)
            ASSERT_TRUE(c.WriteLine(0, t, 0, y, 64, SampleType::k8Bit, line.data()));
}

// Three ROIs of one float channel over five time points.
void FillMeanOfRois(CImageContainer& c) {
    const std::int32_t types[] = {SampleType::kFloat};
    // The ROIs lie along the plane axis: five time points of three planes, each a single pixel
    // that holds one mean.
    ASSERT_TRUE(c.Allocate(1, 5, 3, 1, 1, types, AllocationKind::kCommitted, nullptr));
    c.m_scanType = 6;
    c.SetTimeInterval(0.5);
    for (std::int64_t t = 0; t < 5; ++t) {
        const float means[3] = {40.0f, 120.0f, 200.0f};
        ASSERT_TRUE(c.WritePlaneVector(0, t, 3, SampleType::kFloat, means));
    }
    c.GetChannelColorTable()->Reset(1);
    c.GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
}

TEST(RecordingThumbnail, LinesAndRoiMeansAreStoredAsDiagramsOtherScansAsPictures) {
    testing::RegisteredFakeHost app;
    struct Case {
        const char* name;
        std::function<void(CImageContainer&)> fill;
        bool diagram;
    };
    // Scan type 7 appears with both outcomes: one time point gives a diagram, five give a picture.
    // The type alone therefore does not decide.
    const Case cases[] = {
        {"a single line", [](CImageContainer& c) { FillLines(c, 2, 1, 1); }, true},
        {"a single line over time", [](CImageContainer& c) { FillLines(c, 7, 1, 1); }, true},
        {"mean of ROIs", FillMeanOfRois, true},
        {"a line scanned five times", [](CImageContainer& c) { FillLines(c, 7, 5, 1); }, false},
        {"an image", [](CImageContainer& c) { FillLines(c, 1, 1, 8); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document document;
        c.fill(document.Images());
        const std::vector<std::uint8_t> file = RenderRecordingThumbnail(*document.d, 120, 100);
        // The two BMP headers take 14 + 40 = 54 bytes, so the header fields read below lie inside
        // the file.
        ASSERT_GT(file.size(), 54u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le32(file, 2), file.size());
        EXPECT_EQ(file[28], 24) << "bits per pixel";
        // A diagram is recognised by its background: more than 6000 of the 12000 pixels in the box
        // must be this grey.
        const bool grey = Count(file, kDiagramGrey) > 120 * 100 / 2;
        EXPECT_EQ(grey, c.diagram);
        if (c.diagram) {
            EXPECT_EQ(Le32(file, 18), 120u) << "a diagram fills the box";
            EXPECT_EQ(Le32(file, 22), 100u);
            EXPECT_GT(Count(file, kHalfRed), 20) << "the curve in the channel's colour halved";
        }
    }
}

} // namespace
} // namespace ostra
