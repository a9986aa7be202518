// The ratio-imaging file set: names and numbers, the image file's bytes, the information file,
// the name limit and the overwrite question.
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/ratio_set_file.h>
#include <data-server/files/formats/table/ratio_set_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tests/tiff_test_support.h>

#include <platform/base/answers.h>
#include <platform/testing/wait_until.h>

#include <tiffio.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::Sample;

using testing::Bytes;
using testing::Put16;
using testing::Put32;
using testing::ReadAll;
using testing::WriteAll;

constexpr const char* kRatioSetFormat = "MetaFluor 3.0 (*.inf)";

// Keeps the bytes as they are, so the \r\n line ends of the information file take part in the
// comparison.
std::string ReadText(const std::string& path) {
    const Bytes b = ReadAll(path);
    return std::string(b.begin(), b.end());
}
using FakeRecording = testing::FixedRecording;

// The writer is reached in two ways: Export goes through the table and writes a whole set, while
// m_entry writes a single image file for the tests that look at its bytes.
class RatioSetTest : public testing::FormatFolder {
protected:
    // The arguments are channel indices, and -1 as the ratio means that the set has none. The
    // settings keep a pointer to m_recording, so a change a test makes to it before the export is
    // seen by the writer.
    ExportSettings Settings(std::int32_t wavelength1, std::int32_t ratio) {
        ExportSettings s;
        s.wavelengthChannels[0] = wavelength1;
        s.ratioChannels[0] = ratio;
        s.recording = &m_recording;
        return s;
    }
    // Returns 1 for a written set, 0 for a refused one and -1 when the overwrite question is
    // answered with No.
    int Export(CImageContainer* c, const char* name, const ExportSettings& settings) {
        return m_list.ExportFile(c, PathOf(name).c_str(), kRatioSetFormat, settings, nullptr);
    }

    FakeRecording m_recording;
    CImageFormatList m_list;
    CRatioSetFormat m_entry;
};

// Image indices count from 0, the numbers from 001. From index 999 on, the rest is split as digit
// x 676 + letter x 26 + letter: 1675 - 999 = 676 gives 1AA, and 7758 - 999 = 6759 = 9 x 676 + 25 x
// 26 + 25 gives 9ZZ. The next index has no number left and yields an empty result.
TEST(RatioSetNumbers, ThreeDigitsThenADigitAndTwoLetters) {
    const struct {
        std::int64_t image;
        const char* text;
    } cases[] = {{0, "001"},    {998, "999"},  {999, "0AA"},   {1000, "0AB"},
                 {1675, "1AA"}, {7758, "9ZZ"}, {7759, nullptr}};
    for (const auto& k : cases) {
        const auto text = FormatImageNumber(k.image);
        EXPECT_EQ(text.has_value(), k.text != nullptr) << k.image;
        // EXPECT goes on after a mismatch, so both sides are checked again before they are
        // dereferenced.
        if (text && k.text) {
            EXPECT_EQ(*text, k.text);
        }
    }
}

TEST_F(RatioSetTest, SetOfWavelengthAndRatioNamesItsFilesAndListsEventsInTime) {
    Container c;
    MakeContainer(*c.c, 2, 2, 1, 2, 3);
    // Times are written in hundredths of a second: the second image at 1.5 s becomes 150, the
    // events 100 and 500. The first event therefore falls between the two images, and the second
    // still gets its line after the last image.
    c->SetTimeInterval(1.5);
    ASSERT_TRUE(c->AddEvent(1.0, "drug"));
    ASSERT_TRUE(c->AddEvent(5.0, "wash"));
    // The final d of the name is dropped, which leaves cells for the image files. The wavelength
    // goes to cells1.001 and cells1.002, the ratio to cells001.tif and cells002.tif.
    ASSERT_EQ(Export(c.c, "cellsd.inf", Settings(0, 1)), 1);
    for (const char* name : {"cells001.tif", "cells1.001", "cells002.tif", "cells1.002"})
        EXPECT_TRUE(std::filesystem::exists(PathOf(name))) << name;
    EXPECT_EQ(ReadText(PathOf("cellsd.inf")), "*V3\r\n"
                                              "001i       0\r\n"
                                              "*  p     100  drug\r\n"
                                              "002i     150\r\n"
                                              "*  p     500  wash\r\n");
    // The ratio file of the second image holds channel 1 of stack 1.
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(PathOf("cells002.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    std::vector<std::uint8_t> row(3);
    ASSERT_EQ(TIFFReadScanline(tiff, row.data(), 1, 0), 1);
    EXPECT_EQ(row[2], Sample(1, 1, 0, 1, 2));
    TIFFClose(tiff);
}

TEST_F(RatioSetTest, ImageFileBytes) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 3);
    ASSERT_EQ(m_entry.WriteImageFile(c.c, 0, 0, PathOf("x.tif").c_str(), &m_recording, nullptr), 1);
    Bytes expected{'I', 'I'};
    Put16(expected, 42);
    // The directory offset is the sum of what precedes it: 8 bytes of header, 6 of pixels, 16 for
    // two resolutions, 16 + 1 for the first text and 20 + 1 for the date, together 68.
    Put32(expected, 68);
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            expected.push_back(Sample(0, 0, 0, y, x));
    for (std::uint32_t v : {72u, 1u, 72u, 1u})
        Put32(expected, v);
    // Each text is followed by its terminating zero and one more zero byte. The counts in the
    // directory, 16 and 20, include only the first of them, so the date starts at 30 + 16 + 1 =
    // 47.
    for (const char* text : {"TVF 1.81 MAR-93", "2026:12:17 10:11:12"}) {
        expected.insert(expected.end(), text, text + std::strlen(text) + 1);
        expected.push_back(0);
    }
    // Three bytes with the terminating zero fit into the four-byte value field, so this
    // description stands in the entry itself and not at an offset.
    testing::PutDirectory(expected, {{254, 4, 1, 0},
                                     {256, 4, 1, 3},
                                     {257, 4, 1, 2},
                                     {258, 3, 1, 8},
                                     {259, 3, 1, 1},
                                     {262, 3, 1, 1},
                                     {270, 2, 3, 'a' | 'b' << 8},
                                     {273, 4, 1, 8},
                                     {278, 4, 1, 2},
                                     {279, 4, 1, 6},
                                     {282, 5, 1, 14},
                                     {283, 5, 1, 22},
                                     {296, 3, 1, 2},
                                     {305, 2, 16, 30},
                                     {306, 2, 20, 47}});
    EXPECT_EQ(ReadAll(PathOf("x.tif")), expected);
}

TEST_F(RatioSetTest, TwelveBitChannelsAreWrittenInSixteenBitStrips) {
    Container c;
    const std::vector<std::int32_t> types{SampleType::k12Bit};
    ASSERT_TRUE(c->Allocate(1, 1, 1, 300, 100, types, AllocationKind::kCommitted, nullptr));
    std::vector<std::uint16_t> line(100);
    for (std::uint32_t y = 0; y < 300; ++y) {
        // The values reach 299 x 7 + 99 = 2192, more than 8 bits can hold, so a loss of the upper
        // bits would show.
        for (std::uint32_t x = 0; x < 100; ++x)
            line[x] = static_cast<std::uint16_t>((y * 7 + x) & 0xFFF);
        ASSERT_TRUE(c->WriteLine(0, 0, 0, y, 100, SampleType::k12Bit, line.data()));
    }
    // Too long for the value field of a directory entry, so this description has to be found
    // through an offset.
    m_recording.description = "a longer description";
    ASSERT_EQ(m_entry.WriteImageFile(c.c, 0, 0, PathOf("w.tif").c_str(), &m_recording, nullptr), 1);
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(PathOf("w.tif").c_str(), "rc");
    ASSERT_NE(tiff, nullptr);
    std::uint32_t rowsPerStrip = 0;
    char* description = nullptr;
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description);
    // A row takes 200 bytes, and 81 rows make 16200, the most whole rows that fit into 16384
    // bytes. 300 rows then need three full strips and one of 57 rows.
    EXPECT_EQ(rowsPerStrip, 81u);
    EXPECT_EQ(TIFFNumberOfStrips(tiff), 4u);
    EXPECT_STREQ(description, "a longer description");
    std::vector<std::uint16_t> row(100);
    // Row 299 is the last one of the short fourth strip, so this read depends on the offset of
    // that strip.
    ASSERT_EQ(TIFFReadScanline(tiff, row.data(), 299, 0), 1);
    EXPECT_EQ(row[99], (299 * 7 + 99) & 0xFFF);
    TIFFClose(tiff);
}

TEST_F(RatioSetTest, NameOfMoreThanSevenCharactersIsRefused) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    // Eight characters without a final d are refused. The name below is as long, but its final d
    // does not count, which leaves the seven allowed.
    EXPECT_EQ(Export(c.c, "abcdefgh.inf", Settings(0, -1)), 0);
    EXPECT_EQ(Messages().back(), "\"abcdefgh\"\nThe spcified filename has more than 7 characters!");
    EXPECT_EQ(Export(c.c, "abcdefgd.inf", Settings(0, -1)), 1);
    EXPECT_TRUE(std::filesystem::exists(PathOf("abcdefg1.001")));
    EXPECT_EQ(ReadText(PathOf("abcdefgd.inf")), "*V3\r\n001a       0\r\n");
}

TEST_F(RatioSetTest, ExistingFilesAreAskedAboutOnceWithYesToAll) {
    Container c;
    MakeContainer(*c.c, 1, 2, 1, 2, 2);
    ASSERT_EQ(Export(c.c, "run.inf", Settings(0, -1)), 1);
    // The boxes pile up over the whole test, so this is a running total and not the number for one
    // export.
    const auto questions = [&] {
        std::size_t n = 0;
        for (const testing::ShownBox& box : m_app.host.boxes())
            n += box.type == 15 ? 1 : 0;
        return n;
    };
    // The answer must be set before the export, which shows the box and needs the answer while it
    // runs.
    m_app.host.answerNext(platform::IDNO);
    EXPECT_EQ(Export(c.c, "run.inf", Settings(0, -1)), -1);
    EXPECT_EQ(questions(), 1u);
    EXPECT_EQ(Messages().back(),
              "\"" + PathOf("run1.001") + "\"\nThe file already exists!\nOverwrite?");
    m_app.host.answerNext(10000); // Yes to All
    EXPECT_EQ(Export(c.c, "run.inf", Settings(0, -1)), 1);
    // One question came from the refused run and one from this run, although the files of both
    // images were already there.
    EXPECT_EQ(questions(), 2u);
}

TEST_F(RatioSetTest, QuestionOfAConversionJobIsAnsweredOnTheApplicationThread) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    ASSERT_EQ(Export(c.c, "job.inf", Settings(0, -1)), 1);
    m_app.host.answerNext(platform::IDNO);
    // 2 is none of the results an export gives here, so any other value tells the waiting thread
    // that the job has ended.
    std::atomic<int> result{2};
    std::thread job([&] { result = Export(c.c, "job.inf", Settings(0, -1)); });
    // The job waits for the answer, which this thread gives while it handles the queue.
    EXPECT_TRUE(m_app.host.queue.runUntil([&] { return result != 2; },
                                          platform::testing::kWaitDeadline.count()));
    // Joining before the queue has run would block for good, as the job would be waiting for an
    // answer from this very thread.
    job.join();
    EXPECT_EQ(result, -1);
    ASSERT_FALSE(m_app.host.boxes().empty());
    EXPECT_EQ(m_app.host.boxes().back().type, 15u);
}

TEST_F(RatioSetTest, NoRecordingTimeWritesNoFile) {
    Container c;
    MakeContainer(*c.c, 1, 1, 1, 2, 2);
    // The first null pointer is the recording, the second the job. The empty folder shows that no
    // partly written file is left either.
    EXPECT_EQ(m_entry.WriteImageFile(c.c, 0, 0, PathOf("n.tif").c_str(), nullptr, nullptr), 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}

} // namespace
} // namespace ostra
