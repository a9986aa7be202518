// The codecs read regular files only: a pipe without a writer and an endless device are refused
// at once, without blocking and without reading anything.
#include <data-server/files/formats/bmp_file.h>
#include <data-server/files/formats/gif_file.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/jpeg_file.h>
#include <data-server/files/formats/tests/codec_test_support.h>
#include <data-server/files/formats/tiff_file.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace ostra {
namespace {

// One named pipe and one endless device are offered to each reader in a table, and none may report
// success. The readers differ in what they return, so small wrappers reduce them to one bool that
// is true when the path was accepted.
class SpecialFile : public testing::CodecFolder {};

TEST_F(SpecialFile, EveryCodecRefusesWhatIsNotARegularFile) {
    const std::filesystem::path pipe = File("pipe");
    // Nothing ever opens the writing end. An ordinary blocking open for reading would wait for a
    // writer and hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::function<bool(const std::filesystem::path&)> reads;
    } readers[] = {
        {"the plain input", [](auto& p) { return InputFile(p).IsOpen(); }},
        {"BMP",
         [](auto& p) {
             PackedBitmapPtr out;
             // No progress or stop source is passed, so nothing could interrupt a read once it had
             // begun.
             return ReadBmpFile(out, p, nullptr, nullptr) == kCodecDone;
         }},
        {"GIF",
         [](auto& p) {
             PackedBitmapPtr out;
             return ReadGifFile(out, p, nullptr, nullptr) == kCodecDone;
         }},
        {"GIF size", [](auto& p) { return ReadGifInfo(p).has_value(); }},
        {"JPEG",
         [](auto& p) {
             PackedBitmapPtr out;
             return ReadJpegFile(out, p, nullptr, nullptr) == kCodecDone;
         }},
        {"JPEG size", [](auto& p) { return ReadJpegInfo(p).has_value(); }},
        {"TIFF",
         [](auto& p) {
             PackedBitmapPtr out;
             return ReadTiffFile(out, p, nullptr, nullptr) == kCodecDone;
         }},
        {"TIFF size", [](auto& p) { return ReadTiffInfo(p).has_value(); }},
    };
    for (const auto& reader : readers)
        for (const std::filesystem::path& special : {pipe, std::filesystem::path("/dev/zero")}) {
            // Names the reader and the path in a failure, which the shared assertion could not
            // tell by itself.
            SCOPED_TRACE(std::string(reader.what) + " of " + special.string());
            EXPECT_FALSE(reader.reads(special));
        }
}

} // namespace
} // namespace ostra
