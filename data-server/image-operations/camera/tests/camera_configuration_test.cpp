// Camera configurations: the bytes of a known configuration built record by record, reading
// back, foreign headers, the other kind's files, every truncation and overwritten bytes, the
// file a configuration belongs to, copying, and the unique names of new files.
#include <data-server/image-operations/camera/camera_configuration.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include "camera_folder_fixture.h"

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ostra {

namespace fuzz {
// Declared by hand, so the signature and namespace must match the definition of the fuzz entry or
// the test does not link. It lets the overwrite test below run the same checks as the fuzzer.
int CameraConfigurationOneInput(const std::uint8_t* data, std::size_t size);
}

namespace {

using testing::FileText;
using testing::PutFile;

// Records written by hand, as the block format lays them out.
void StringRecord(std::string& out, const std::string& text) {
    // Type 2, then the length with the terminating zero, then the text without padding: "t3" gives
    // the words 2 and 3 and three bytes, 11 in all.
    testing::AppendWord(out, 2);
    testing::AppendWord(out, std::uint32_t(text.size() + 1));
    out += text;
    out += '\0';
}
// Type 4 and size 4 before the value. The cast keeps the bits of negative values: -4 is written as
// 0xFFFFFFFC.
void LongRecord(std::string& out, std::int32_t value) {
    testing::AppendWord(out, 4);
    testing::AppendWord(out, 4);
    testing::AppendWord(out, std::uint32_t(value));
}
// Type 5 and size 8. The value is copied as it lies in memory, so the expected bytes follow the
// byte order of the machine that runs the test.
void DoubleRecord(std::string& out, double value) {
    testing::AppendWord(out, 5);
    testing::AppendWord(out, 8);
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    out.append(bytes, 8);
}

// The values set here are repeated as literals in KnownBytes, so the two functions have to change
// together.
CCameraConfiguration Known() {
    CCameraConfiguration c;
    (void)c.ConfigurationName.Assign("Bench");
    (void)c.ConfigurationFile.Assign("/x/Bench.ccf");
    (void)c.ConfigurationText3.Assign("t3");
    (void)c.ConfigurationCamera.Assign("Cam A");
    (void)c.ConfigurationChannel.Assign("Channel 2");
    c.ExposureTime = 0.125;
    c.OffsetX = 3;
    c.OffsetY = -4;
    c.FrameSizeX = 640;
    c.FrameSizeY = 480;
    c.Binning = 2;
    c.AutoInputGain = 1;
    c.SimMode = 2;
    c.MinimumLevel = 10;
    c.MaximumLevel = 4000;
    c.Hue = 0.25;
    c.InputGain = 0.75;
    return c;
}

// Builds the expected file without calling FileBytes, so a mistake shared by writer and reader
// cannot hide. The order of the records is part of the format.
std::string KnownBytes() {
    const CCameraConfiguration c = Known();
    std::string block;
    for (const char* s : {"Bench", "/x/Bench.ccf", "t3", "Cam A", "Channel 2"})
        StringRecord(block, s);
    DoubleRecord(block, 0.125);
    // The offsets, the frame size, Binning, AutoInputGain and SimMode, in file order; the two 2s
    // are Binning and SimMode.
    for (std::int32_t v : {3, -4, 640, 480, 2, 1, 2})
        LongRecord(block, v);
    // The two levels come first; 0.25 is Hue and 0.75 InputGain. The 0.5 entries are settings that
    // Known leaves at their defaults.
    for (double v : {10.0, 4000.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.25, 0.5, 0.5, 0.5, 0.75})
        DoubleRecord(block, v);
    // Thirty more records close the block, ten of each type, all empty or zero. They are written
    // even so: an empty string still takes 9 bytes.
    for (int i = 0; i < 10; ++i)
        StringRecord(block, "");
    for (int i = 0; i < 10; ++i)
        LongRecord(block, 0);
    for (int i = 0; i < 10; ++i)
        DoubleRecord(block, 0.0);
    std::string out("Vebo Halmo Moru - KYR 710 Camera Configuration , Version 1.00");
    // 61 characters and the zero put the block at offset 62, which the tests below use for cutting
    // and overwriting.
    EXPECT_EQ(out.size(), 61u);
    out += '\0';
    testing::AppendWord(out, 32);
    testing::AppendWord(out, 8);
    testing::AppendWord(out, 0x10000);
    // The size covers the whole block, including these four words of 4 bytes, hence the 16.
    testing::AppendWord(out, std::uint32_t(block.size() + 16));
    return out + block;
}

// Compares by the bytes both would write, so a member that is not written cannot make them differ.
// It works on copies, and a configuration that fails to write counts as different.
bool SameSettings(const CCameraConfiguration& a, const CCameraConfiguration& b) {
    CCameraConfiguration x = a;
    CCameraConfiguration y = b;
    std::string bx;
    std::string by;
    return x.FileBytes(bx) && y.FileBytes(by) && bx == by;
}

class CameraConfigurationTest : public testing::CameraFolderTest {};

TEST_F(CameraConfigurationTest, KnownConfigurationWritesItsRecordsAndReadsBackEqual) {
    CCameraConfiguration known = Known();
    std::string bytes;
    ASSERT_TRUE(known.FileBytes(bytes));
    EXPECT_EQ(bytes, KnownBytes());

    CCameraConfiguration loaded;
    ASSERT_TRUE(loaded.ParseFileBytes(bytes));
    EXPECT_TRUE(SameSettings(loaded, known));
    EXPECT_EQ(loaded.SimMode, 2);
}

TEST_F(CameraConfigurationTest, ReadTakesTheFileFromThePathNotFromTheContents) {
    // The contents name another file: reading makes the configuration's file its own path.
    const auto path = CameraFolder() / "Copied.ccf";
    // The contents carry "/x/Bench.ccf" as their file, so the path checked below can only come
    // from the Read call.
    PutFile(path, KnownBytes());
    CCameraConfiguration c;
    ASSERT_TRUE(c.Read(path.c_str(), false));
    EXPECT_STREQ(c.ConfigurationFile.GetString(), path.c_str());
    EXPECT_STREQ(c.ConfigurationName.GetString(), "Bench");
}

TEST_F(CameraConfigurationTest, ForeignHeaderWithAValidBlockIsRead) {
    std::string bytes = KnownBytes();
    // Replaces the 61 header characters but keeps the zero after them and the block, so the text
    // of the header does not decide whether a file is read.
    std::memset(bytes.data(), 'Z', 61);
    const auto path = CameraFolder() / "Foreign.ccf";
    PutFile(path, bytes);
    CCameraConfiguration c;
    EXPECT_TRUE(c.Read(path.c_str(), false));
    EXPECT_EQ(c.FrameSizeX, 640);
}

TEST_F(CameraConfigurationTest, RefusalsAreReportedUnlessQuietAndLeaveTheConfiguration) {
    CCooledCameraParameters other;
    (void)other.ParameterSetName.Assign("Other kind");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than header and zero", KnownBytes().substr(0, 61)},
        {"header and zero only", KnownBytes().substr(0, 62)},
        {"a parameter set", other.FileBytes()},
        {"block of another id",
         [] {
             std::string b = KnownBytes();
             // Changes the first byte of the block's third word, written as 0x10000 in KnownBytes;
             // lengths and records stay valid, so only that word can cause the refusal.
             b[62 + 8] = 1;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = CameraFolder() / "Bad.ccf";
        PutFile(path, c.bytes);
        // ConfigurationFile is among the compared settings, so a refused Read must not leave the
        // path of Bad.ccf behind either.
        CCameraConfiguration loaded = Known();
        EXPECT_FALSE(loaded.Read(path.c_str(), true));
        EXPECT_TRUE(SameSettings(loaded, Known()));
        // Counted after the quiet read, so the one added message belongs to the second read.
        const std::size_t shown = Texts().size();
        EXPECT_FALSE(loaded.Read(path.c_str(), false));
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(),
                  "\"" + path.string() + "\" is not a valid camera parameter file.");
    }
    CCameraConfiguration c;
    // An empty path is refused with a message of its own, before there is a file to name.
    EXPECT_FALSE(c.Read("", false));
    EXPECT_EQ(Texts().back(), "Invalid parameters for read camera parameters");
}

TEST_F(CameraConfigurationTest, EveryTruncationAndOverwrittenByteReadsOrRefuses) {
    const std::string bytes = KnownBytes();
    // Stops one byte short of the full size: every proper prefix, the empty one included, has to
    // be refused.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        CCameraConfiguration c;
        EXPECT_FALSE(c.ParseFileBytes(std::string_view(bytes).substr(0, size))) << size;
    }
    // Every word of the block overwritten with values that upset lengths and counts.
    for (std::size_t at = 62; at + 4 <= bytes.size(); at += 4)
        for (std::uint32_t value : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x10u}) {
            // Each run damages one word of an intact copy. Strings are not padded, so the steps of
            // four also land across fields: the record of "Bench" takes 4 + 4 + 6 = 14 bytes.
            // Either outcome is fine as long as the fuzz checks hold.
            std::string bad = bytes;
            std::memcpy(bad.data() + at, &value, 4);
            (void)fuzz::CameraConfigurationOneInput(
                reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size());
        }
}

TEST_F(CameraConfigurationTest, CopyFromSkipsBaseNameAndSimMode) {
    CCameraConfiguration source = Known();
    (void)source.BaseName.Assign("Source");
    CCameraConfiguration target;
    (void)target.BaseName.Assign("Target");
    target.SimMode = 1;
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_STREQ(target.BaseName.GetString(), "Target");
    EXPECT_EQ(target.SimMode, 1);
    // SimMode is the one written setting that still differs, 1 against 2. Once it is set by hand
    // the bytes must match, although BaseName stays different, because BaseName is not written.
    target.SimMode = source.SimMode;
    EXPECT_TRUE(SameSettings(target, source));
}

TEST_F(CameraConfigurationTest, NewFilesGetUniqueNamesAndOwnTheirPath) {
    CCameraConfiguration c = Known();
    ASSERT_TRUE(c.Write("Name", true, false));
    EXPECT_EQ(c.ConfigurationFile.View(), (CameraFolder() / "Name.ccf").string());
    // Name.ccf is taken by now, so a new file gets a number instead of overwriting it, and the
    // configuration then belongs to Name1.ccf.
    ASSERT_TRUE(c.Write("Name", true, false));
    EXPECT_EQ(c.ConfigurationFile.View(), (CameraFolder() / "Name1.ccf").string());

    CCameraConfiguration back;
    ASSERT_TRUE(back.Read((CameraFolder() / "Name1.ccf").c_str(), false));
    EXPECT_TRUE(SameSettings(back, c));
}

TEST_F(CameraConfigurationTest, OverwriteAsksAndOnlyYesWritesItsOwnFile) {
    CCameraConfiguration c = Known();
    ASSERT_TRUE(c.Write("Keep", true, false));
    const auto path = CameraFolder() / "Keep.ccf";
    const std::string before = FileText(path);

    c.Binning = 4;
    AnswerNext(platform::IDNO);
    // With false, Write goes to the configuration's own file, set by the first Write. The question
    // quotes ConfigurationName, "Bench", not the name passed in, and a No still returns true.
    EXPECT_TRUE(c.Write("Keep", false, false));
    EXPECT_EQ(Texts().back(), "Overwrite this configuration :\n\"Bench\"");
    EXPECT_EQ(FileText(path), before);

    AnswerNext(platform::IDYES);
    EXPECT_TRUE(c.Write("Keep", false, false));
    CCameraConfiguration back;
    ASSERT_TRUE(back.Read(path.c_str(), false));
    EXPECT_EQ(back.Binning, 4);
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "Keep1.ccf"));
}

TEST_F(CameraConfigurationTest, NamesThatLeaveTheFolderAreRefused) {
    // In turn: no name, a step up, a subfolder and a control character.
    for (const char* name : {"", "../up", "a/b", "bad\x01"}) {
        SCOPED_TRACE(name);
        CCameraConfiguration c = Known();
        EXPECT_FALSE(c.Write(name, true, false));
    }
    EXPECT_FALSE(std::filesystem::exists(Program() / "up.ccf"));
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "a"));
}

} // namespace
} // namespace ostra
