// Parameter sets of the cooled camera: the bytes of a known set, the reader's limits and size
// checks (lengths near 2^32 included), every truncation, the other kind's files, storing under
// unique names, the overwrite question, and the adaptor magnification of the profile.
#include <data-server/image-operations/camera/camera_configuration.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include "camera_folder_fixture.h"

#include <data-server/core/profile.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace ostra {

namespace fuzz {
// Checks the parameter set's reader and writer against files put together by hand in SetBytes, so
// that a mistake shared by both would still show. Most tests take one good file, change a single
// value, length or byte, and look at what the reader accepts. Others go through Read and Write in
// the fixture's camera folder and check the messages shown, with AnswerNext supplying the reply to
// a question beforehand. The two functions declared here are the fuzz targets' entries, called
// directly with kept inputs and expected to return 0.
int CameraParameterSetOneInput(const std::uint8_t* data, std::size_t size);
int CameraConfigurationOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz

namespace {

using testing::FileText;
using testing::PutFile;

// A file as the layout gives it: header, zero, n, name, zero, the eleven values.
std::string SetBytes(const std::string& name, const std::array<std::int32_t, 11>& values) {
    // The header fills bytes 0 to 49, its zero is byte 50, the name's length takes bytes 51 to 54
    // and the name starts at byte 55. With the closing zero and 44 bytes of values, a file is 100
    // bytes plus the name.
    std::string out("Orvil - KYR710 Camera Configuration , Version 1.00");
    EXPECT_EQ(out.size(), 50u);
    out += '\0';
    // The length leaves out the zero that follows the name: "Slow" is stored as 4.
    testing::AppendWord(out, std::uint32_t(name.size()));
    out += name;
    out += '\0';
    for (std::int32_t v : values)
        testing::AppendWord(out, std::uint32_t(v));
    return out;
}

// The order is that of the file, and the index in the limits test counts along it: 0 is
// ImageSizeX, 4 BinningFactor, 10 CameraFlag3. The value at index 9 is not set by the first test,
// which relies on its default of 0.
constexpr std::array<std::int32_t, 11> kKnownValues = {1000, 800, 20, 30, 2, 5, 4000, 250, 1, 0, 7};

class CooledCameraParametersTest : public testing::CameraFolderTest {};

TEST_F(CooledCameraParametersTest, KnownSetWritesItsLayoutAndReadsBackEqual) {
    CCooledCameraParameters set;
    (void)set.ParameterSetName.Assign("Slow");
    set.ImageSizeX = 1000;
    set.ImageSizeY = 800;
    set.CameraTime1 = 20;
    set.CameraTime2 = 30;
    set.BinningFactor = 2;
    set.MinimumLevel = 5;
    set.MaximumLevel = 4000;
    set.ExposureTimeMs = 250;
    set.DarkReference = 1;
    set.CameraFlag3 = 7;
    const std::string bytes = set.FileBytes();
    EXPECT_EQ(bytes.size(), 100u + 4u);
    EXPECT_EQ(bytes, SetBytes("Slow", kKnownValues));

    CCooledCameraParameters back;
    ASSERT_TRUE(back.ParseFileBytes(bytes));
    // Writing the set again and comparing the bytes covers the name and all eleven values at once.
    EXPECT_EQ(back.FileBytes(), bytes);
}

TEST_F(CooledCameraParametersTest, ValuesAreLimitedToTheirRanges) {
    // Each case replaces one stored value and names the field it must arrive in, so a mix-up of
    // order fails as well as a wrong limit. Values out of range are moved to the nearest limit and
    // the file is still accepted; DarkReference and CameraFlag3 come through unchanged.
    struct Case {
        std::size_t index;
        std::int32_t stored;
        std::int32_t read;
        std::int32_t CCooledCameraParameters::*field;
    } cases[] = {
        {0, 5000, 1317, &CCooledCameraParameters::ImageSizeX},
        {0, 0, 1, &CCooledCameraParameters::ImageSizeX},
        {1, 3, 10, &CCooledCameraParameters::ImageSizeY},
        {2, 0, 10, &CCooledCameraParameters::CameraTime1},
        {3, 99999, 30000, &CCooledCameraParameters::CameraTime2},
        {4, 0, 1, &CCooledCameraParameters::BinningFactor},
        {4, 17, 16, &CCooledCameraParameters::BinningFactor},
        {5, -1, 0, &CCooledCameraParameters::MinimumLevel},
        {6, -3, 0, &CCooledCameraParameters::MaximumLevel},
        {6, 1 << 30, 4095, &CCooledCameraParameters::MaximumLevel},
        {7, 1, 10, &CCooledCameraParameters::ExposureTimeMs},
        {8, -9, -9, &CCooledCameraParameters::DarkReference},
        {10, 123456, 123456, &CCooledCameraParameters::CameraFlag3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto values = kKnownValues;
        values[c.index] = c.stored;
        CCooledCameraParameters set;
        ASSERT_TRUE(set.ParseFileBytes(SetBytes("n", values)));
        EXPECT_EQ(set.*c.field, c.read);
    }
}

TEST_F(CooledCameraParametersTest, SizesAreCheckedWithoutOverflow) {
    const std::string good = SetBytes("Name", kKnownValues);
    CCooledCameraParameters set;
    EXPECT_TRUE(set.ParseFileBytes(good + "trailing bytes ignored"));
    EXPECT_STREQ(set.ParameterSetName.GetString(), "Name");
    // Tries each shorter length of the 104-byte file, from 0 to 103, so a cut inside any part of
    // the layout must be refused.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(set.ParseFileBytes(std::string_view(good).substr(0, size))) << size;

    // The true length is 4, so 5 already asks for one byte more than the file has. The large ones
    // catch sums made in 32 bits: 0xFFFFFFF0 + 100 wraps round to 84, which would seem to fit into
    // 104 bytes.
    for (std::uint32_t n : {5u, 50u, 0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        std::string bad = good;
        // Overwrites the length field at byte 51; memcpy is used because that offset is not
        // aligned for a 32-bit value.
        std::memcpy(bad.data() + 51, &n, 4);
        EXPECT_FALSE(set.ParseFileBytes(bad)) << n;
    }
    std::string noZero = good;
    // Byte 50 is the zero behind the header; with another byte there the file is refused although
    // all its lengths fit.
    noZero[50] = 'x';
    EXPECT_FALSE(set.ParseFileBytes(noZero));
}

TEST_F(CooledCameraParametersTest, ReadReportsWithTheCodesOfTheFile) {
    const auto path = CameraFolder() / "Short.ccf";
    // Leaves 103 of the 104 bytes, one short of a whole file.
    PutFile(path, SetBytes("Name", kKnownValues).substr(0, 99 + 4));
    CCooledCameraParameters set;
    EXPECT_FALSE(set.Read(path.c_str(), false));
    EXPECT_EQ(Texts().back(), "\"" + path.string() + "\" is not a valid camera parameter file.");
    // The path is kept in the set even though the read failed.
    EXPECT_EQ(set.ParameterSetFile.View(), path.string());

    // With true as the second argument a failed read stays silent, so the number of messages must
    // not change over the next two calls.
    const std::size_t shown = Texts().size();
    EXPECT_FALSE(set.Read(path.c_str(), true));
    EXPECT_FALSE(set.Read((CameraFolder() / "missing.ccf").c_str(), true));
    EXPECT_EQ(Texts().size(), shown);
    EXPECT_FALSE(set.Read((CameraFolder() / "missing.ccf").c_str(), false));
    EXPECT_NE(Texts().back().find("Can not open file."), std::string::npos);
}

TEST_F(CooledCameraParametersTest, EachKindRefusesTheOtherKindsFile) {
    CCameraConfiguration configuration;
    (void)configuration.ConfigurationName.Assign("Video");
    std::string configurationBytes;
    ASSERT_TRUE(configuration.FileBytes(configurationBytes));
    CCooledCameraParameters set;
    // Both kinds are given a name first, so the refusal is tested on a properly filled file of the
    // other kind.
    EXPECT_FALSE(set.ParseFileBytes(configurationBytes));
    (void)set.ParameterSetName.Assign("Cooled");
    EXPECT_FALSE(configuration.ParseFileBytes(set.FileBytes()));
}

TEST_F(CooledCameraParametersTest, StoringMakesUniqueNamesAndAsksBeforeOverwriting) {
    CCooledCameraParameters set;
    ASSERT_TRUE(set.Write("Name", true, false));
    EXPECT_EQ(set.ParameterSetFile.View(), (CameraFolder() / "Name.ccf").string());
    // Name.ccf exists by now, so the same name is stored as Name1.ccf without a question.
    ASSERT_TRUE(set.Write("Name", true, false));
    EXPECT_EQ(set.ParameterSetFile.View(), (CameraFolder() / "Name1.ccf").string());

    const std::string before = FileText(CameraFolder() / "Name1.ccf");
    set.BinningFactor = 8;
    // The answer must be queued before the call, because Write asks its question while it runs.
    AnswerNext(platform::IDNO);
    // Without a name the set goes back to the file it was last stored in, Name1.ccf. The question
    // still shows the set's own name, "Name", not the file's.
    EXPECT_FALSE(set.Write(nullptr, false, false));
    EXPECT_EQ(Texts().back(), "Overwrite this configuration :\n\"Name\"");
    EXPECT_EQ(FileText(CameraFolder() / "Name1.ccf"), before);
    AnswerNext(platform::IDYES);
    EXPECT_TRUE(set.Write(nullptr, false, false));
    CCooledCameraParameters back;
    ASSERT_TRUE(back.Read((CameraFolder() / "Name1.ccf").c_str(), false));
    EXPECT_EQ(back.BinningFactor, 8);
}

TEST_F(CooledCameraParametersTest, EmptyNameIsRefusedAndNothingWritten) {
    CCooledCameraParameters set;
    EXPECT_FALSE(set.Write("", true, false));
    EXPECT_EQ(Texts().back(), "Can not save parameters\nNo configuration name specified!");
    // The folder may not have been created at all, and is_empty throws for a missing path, so
    // existence is tested first.
    EXPECT_FALSE(std::filesystem::exists(CameraFolder()) &&
                 !std::filesystem::is_empty(CameraFolder()));
    // A name that climbs out of the camera folder must be refused and leave no file in the program
    // folder.
    EXPECT_FALSE(set.Write("../away", true, false));
    EXPECT_FALSE(std::filesystem::exists(Program() / "away.ccf"));
}

TEST_F(CooledCameraParametersTest, CopyFromLeavesFileAndPixelSize) {
    CCooledCameraParameters source;
    (void)source.ParameterSetName.Assign("Src");
    (void)source.ParameterSetFile.Assign("/src.ccf");
    // Differs from the 6.8 that the target starts with, so a copied pixel size would show.
    source.PixelSize = 9.0;
    source.AdaptorMagnification = 2.5;
    source.ExposureTimeMs = 42;
    source.WhiteReference = 1;
    CCooledCameraParameters target;
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_STREQ(target.ParameterSetName.GetString(), "Src");
    EXPECT_TRUE(target.ParameterSetFile.IsEmpty());
    EXPECT_EQ(target.PixelSize, 6.8);
    EXPECT_EQ(target.AdaptorMagnification, 2.5);
    EXPECT_EQ(target.ExposureTimeMs, 42);
    EXPECT_EQ(target.WhiteReference, 1);
}

TEST_F(CooledCameraParametersTest, AdaptorMagnificationComesFromAndGoesToTheProfile) {
    // Gives the test a profile store of its own inside the temporary folder; the last line takes
    // it away again.
    SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    ASSERT_TRUE(WriteProfileStringValue("CooledCamera", "AdaptorMagnification", "40"));
    {
        CCooledCameraParameters set;
        EXPECT_EQ(set.AdaptorMagnification, 10.0);
        // The set writes its magnification to the profile when it is destroyed, so the inner block
        // has to close before the value is read back. The stored 40 was taken in as 10.0.
        set.AdaptorMagnification = 0.5;
    }
    CSafeString text;
    ASSERT_TRUE(GetProfileStringValue(text, "CooledCamera", "AdaptorMagnification", ""));
    EXPECT_STREQ(text.GetString(), "0.500000");
    SetProfileStore(nullptr);
}

TEST_F(CooledCameraParametersTest, FuzzFindsReplay) {
    // The first input is 55 zero bytes, just the length of header, zero and length field with no
    // name behind. The others hold an empty name and a name of three zero bytes.
    const std::string inputs[] = {std::string(55, '\0'), SetBytes("", kKnownValues),
                                  SetBytes(std::string(3, '\0'), kKnownValues)};
    for (const std::string& input : inputs)
        EXPECT_EQ(fuzz::CameraParameterSetOneInput(
                      reinterpret_cast<const std::uint8_t*>(input.data()), input.size()),
                  0);
}

// The kept seeds and finds of both readers' fuzz targets.
TEST_F(CooledCameraParametersTest, KeptFuzzInputsHoldTheEntriesChecks) {
    using Entry = int (*)(const std::uint8_t*, std::size_t);
    const std::pair<const char*, Entry> targets[] = {
        {"camera_parameter_set", fuzz::CameraParameterSetOneInput},
        {"camera_configuration", fuzz::CameraConfigurationOneInput}};
    for (const auto& [name, entry] : targets) {
        int inputs = 0;
        for (const auto& file : std::filesystem::directory_iterator(
                 std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz/corpus" / name)) {
            const std::string bytes = FileText(file.path());
            EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
                << file.path();
            ++inputs;
        }
        // Without this check an empty corpus folder would let the test pass with nothing tried.
        EXPECT_GT(inputs, 0) << name;
    }
}

} // namespace
} // namespace ostra
