// Render properties: the default model's file text under any locale, byte-identical rewriting,
// files of other versions, incomplete and oversized files, names with line breaks, and the
// profile record clamped to its ranges.
#include <data-server/panels/dialogs/render_properties.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>

namespace ostra {
namespace fuzz {
// The replay test at the end calls this function. It is declared outside the unnamed namespace so
// that it keeps external linkage and links to its definition elsewhere.
int RenderFileOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

using RenderBytes = std::vector<std::uint8_t>;

// Binary mode keeps the carriage returns and the final zero byte as they are on disk. A file that
// cannot be opened gives an empty vector, so a comparison with expected bytes fails instead of
// crashing.
RenderBytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return RenderBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode stops the platform from translating the "\r\n" already in the text, and truncation
// lets the table-driven tests reuse one path for every case.
void PutFile(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

// This text is compared byte for byte, so the spelling of the keys, the tabs and the line ends are
// part of the format. Values carry 3 decimals, and a colour is one decimal number: 54015 is
// 0x00D2FF.
constexpr std::string_view kDefaultModelText =
    "Vebo Halmo KYR 710 - Render property file Version = 1.000\r\n"
    "BEGIN Render properties 10000\r\n"
    "\tName = Default\r\n"
    "\tLigthAmbient = 0.000\r\n"
    "\tLigthDiffuse = 1.000\r\n"
    "\tLigthSpecular = 1.000\r\n"
    "\tMaterialAmbient = 0.800\r\n"
    "\tMaterialDiffuse = 0.800\r\n"
    "\tLigthDistance = 1.000\r\n"
    "\tLigthAzimut = 1.571\r\n"
    "\tLigthElongation = 0.000\r\n"
    "\tMaterialSpecular = 0.200\r\n"
    "\tMaterialEmission = 0.000\r\n"
    "\tMaterialShininess = 0.000\r\n"
    "\tProjectionAngle = 0.785\r\n"
    "\tProjectionDistance = 1.000\r\n"
    "\tLigthAmbientColor = 16777215\r\n"
    "\tLigthDiffuseColor = 16777215\r\n"
    "\tLigthSpecularColor = 16777215\r\n"
    "\tMaterialAmbientColor = 54015\r\n"
    "\tMaterialDiffuseColor = 54015\r\n"
    "\tMaterialSpecularColor = 54015\r\n"
    "\tMaterialEmissionColor = 54015\r\n"
    "\tMaterialShininessColor = 16777215\r\n"
    "END\r\n";

// The default model's file: the text and its zero byte.
std::string DefaultModelFile() {
    std::string file(kDefaultModelText);
    // A string_view made from a literal stops before the literal's terminator, so the file's zero
    // byte has to be added here.
    file.push_back('\0');
    return file;
}

// Each test gets a temporary folder with its own registry store for the profile, so values written
// by one test are not seen by another. The fake host in m_app collects the error texts that a read
// which is not quiet reports.
class RenderPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // TearDown runs before the members are destroyed, so the profile is detached from the store
    // while m_folder still exists.
    void TearDown() override { SetProfileStore(nullptr); }
    std::string Path(const char* name) const { return testing::pathIn(m_folder, name); }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
};

// The German locale writes a decimal comma. Number formatting or parsing that followed the C
// locale would give "0,000" or stop at the point, and the byte comparison would show it.
TEST_F(RenderPropertiesTest, TheDefaultModelsFileIsTheGoldenTextUnderAnyLocale) {
    for (const char* locale : {"C", "de_DE.utf8"}) {
        // setlocale returns null and changes nothing when the locale is unknown. "C" exists on
        // every system, so only the German round can be skipped.
        const bool set = std::setlocale(LC_ALL, locale) != nullptr;
        if (!set && std::string(locale) != "C")
            continue; // the comma-decimal locale is not installed
        CRenderProperties model;
        ASSERT_TRUE(model.WriteFile(Path("default.rnd"), false)) << locale;
        const RenderBytes bytes = FileBytes(Path("default.rnd"));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), DefaultModelFile()) << locale;

        // Read and written again: the same bytes.
        CRenderProperties read;
        // A name other than the file's shows that ReadFile replaces it, since a fresh model is
        // already called "Default".
        read.SetName("other");
        ASSERT_TRUE(read.ReadFile(Path("default.rnd"), false)) << locale;
        EXPECT_EQ(read.GetName(), "Default");
        EXPECT_EQ(read.GetPath(), Path("default.rnd"));
        // The text holds 1.571, while acos(0) is about 1.570796. The tight tolerance therefore
        // tells the value read from the file apart from the unrounded quarter turn.
        EXPECT_NEAR(read.GetValue(CRenderProperties::kLightAzimuth), 1.571, 1e-12);
        ASSERT_TRUE(read.WriteFile(Path("again.rnd"), false));
        EXPECT_EQ(FileBytes(Path("again.rnd")), bytes) << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST_F(RenderPropertiesTest, FilesOfOtherVersionsAreReadAndIncompleteOrHugeOnesAreNot) {
    std::string text(kDefaultModelText);
    const std::string versionLine = "Vebo Halmo KYR 710 - Render property file Version = 1.000\r\n";
    // Changes the first occurrence only, in a fresh copy of the text, so "= 54015" hits
    // MaterialAmbientColor and leaves the later colours. The searched text must occur: otherwise
    // find gives npos and replace throws.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The version line may be absent or name another version, but the block line and every value
    // removed here are required. 99999999999 exceeds 4294967295, the largest 32-bit number, so
    // that file is refused rather than cut to size.
    const struct {
        const char* what;
        std::string file;
        bool read;
    } cases[] = {
        {"without the version line", replaced(versionLine, ""), true},
        {"of version 2.000", replaced("Version = 1.000", "Version = 2.000"), true},
        {"lacking a value", replaced("\tLigthSpecular = 1.000\r\n", ""), false},
        {"lacking a colour", replaced("\tMaterialShininessColor = 16777215\r\n", ""), false},
        {"without its block", replaced("BEGIN Render properties 10000\r\n", ""), false},
        {"with a colour beyond 32 bits", replaced("= 54015", "= 99999999999"), false},
    };
    for (const auto& c : cases) {
        PutFile(Path("model.rnd"), c.file);
        CRenderProperties model;
        // The files say 1.000 for this value, and it stands before the missing lines. If ReadFile
        // stored values while still parsing, 0.25 would be gone after a refused read.
        model.SetValue(CRenderProperties::kLightDiffuse, 0.25);
        EXPECT_EQ(model.ReadFile(Path("model.rnd"), true), c.read) << c.what;
        if (!c.read) {
            EXPECT_EQ(model.GetValue(CRenderProperties::kLightDiffuse), 0.25)
                << c.what << ": a record read in part keeps its values";
            EXPECT_TRUE(model.GetPath().empty());
        }
    }
    EXPECT_TRUE(m_app.host.texts().empty()) << "quiet reads report nothing";

    // Above 1 MiB a file is no model, whatever it holds.
    std::string huge = text;
    // The file starts with a complete model and exceeds the limit by exactly the length of that
    // text, so its size is the only reason left to refuse it.
    huge.append(kMaxRenderFileBytes, ' ');
    PutFile(Path("huge.rnd"), huge);
    CRenderProperties model;
    EXPECT_FALSE(model.ReadFile(Path("huge.rnd"), false));
    // The quiet reads above left the list empty, so this one text comes from the oversized file.
    // The assertion also guards the index below.
    ASSERT_EQ(m_app.host.texts().size(), 1U);
    EXPECT_EQ(m_app.host.texts()[0],
              "\"" + Path("huge.rnd") + "\"\nUnable to read from render-property-file.");
}

// Separates two kinds of bad number: nan and inf make the whole read fail, while a finite value
// outside its range is accepted and moved to the nearest bound.
TEST_F(RenderPropertiesTest, AModelWithoutNumbersIsRefusedAndOneOutOfRangeIsHeldToIt) {
    using P = CRenderProperties;
    const auto with = [](std::string_view from, std::string_view to) {
        std::string t(kDefaultModelText);
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // For refused files the value and expected columns are not used; the check falls back to the
    // 0.25 marker. For accepted ones -1e300 becomes the lower bound 0.0 and 1e9 the upper bound
    // 10.0.
    const struct {
        const char* what;
        std::string file;
        bool read;
        P::Value value;
        double expected;
    } cases[] = {
        {"a distance that is no number", with("LigthDistance = 1.000", "LigthDistance = nan"),
         false, P::kLightDistance, 0.0},
        {"an infinite angle", with("ProjectionAngle = 0.785", "ProjectionAngle = inf"), false,
         P::kProjectionAngle, 0.0},
        {"a huge negative angle", with("ProjectionAngle = 0.785", "ProjectionAngle = -1e300"), true,
         P::kProjectionAngle, 0.0},
        {"a distance beyond its range", with("LigthDistance = 1.000", "LigthDistance = 1e9"), true,
         P::kLightDistance, 10.0},
        {"the azimuth's bound as written", std::string(kDefaultModelText), true, P::kLightAzimuth,
         1.571},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(Path("model.rnd"), c.file);
        P model;
        model.SetValue(P::kLightDiffuse, 0.25);
        ASSERT_EQ(model.ReadFile(Path("model.rnd"), true), c.read);
        // The comparison is exact on purpose. The azimuth 1.571 lies about 0.0002 above acos(0),
        // yet must come back as 1.571 and not be pulled down, or rewriting the file could not be
        // relied on to keep its value.
        if (c.read)
            EXPECT_EQ(model.GetValue(c.value), c.expected);
        else
            EXPECT_EQ(model.GetValue(P::kLightDiffuse), 0.25);
    }
    // A colour of 32 bits keeps its 24 colour bits.
    PutFile(Path("model.rnd"),
            with("MaterialAmbientColor = 54015", "MaterialAmbientColor = 4294967295"));
    P model;
    ASSERT_TRUE(model.ReadFile(Path("model.rnd"), true));
    // 4294967295 is 0xFFFFFFFF. It fits 32 bits, so the read succeeds, and dropping the top byte
    // leaves 0xFFFFFF.
    EXPECT_EQ(model.GetColour(P::kMaterialAmbientColour), 0xFFFFFFU);
}

TEST_F(RenderPropertiesTest, ANameWithLineBreaksRoundTrips) {
    CRenderProperties model;
    // Written raw, this break would split the Name line in two. The file holds a backslash and a
    // letter for each of the two characters instead, and reading turns them back.
    model.SetName("Two\r\nLines");
    model.SetColour(CRenderProperties::kLightAmbientColour, 0x123456);
    ASSERT_TRUE(model.WriteFile(Path("lines.rnd"), false));
    const RenderBytes bytes = FileBytes(Path("lines.rnd"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\tName = Two\\r\\nLines\r\n"), std::string::npos);
    CRenderProperties read;
    ASSERT_TRUE(read.ReadFile(Path("lines.rnd"), false));
    EXPECT_EQ(read.GetName(), "Two\r\nLines");
    EXPECT_EQ(read.GetColour(CRenderProperties::kLightAmbientColour), 0x123456U);
}

TEST_F(RenderPropertiesTest, TheProfileRecordIsClampedToItsRanges) {
    // Beyond every range: each value comes back at its bound.
    for (const RenderValueRow& row : kRenderValueRows) {
        // Adding 7 puts each value above its own maximum, whatever that is, so the loop also
        // covers rows added to the table later.
        ASSERT_TRUE(WriteProfileDouble(kRenderSection, row.key, row.maximum + 7, 3));
    }
    // Colours are tested at the other end: -5 is below the range and has to load as 0.
    for (const char* key : kRenderColourKeys)
        ASSERT_TRUE(WriteProfileLong(kRenderSection, key, -5));
    CRenderProperties model;
    model.LoadFromProfile();
    // The enum value serves as the index into kRenderValueRows, and likewise for the colour keys
    // below, so the tables must stay in the order of the enums.
    for (std::size_t v = 0; v < CRenderProperties::kValueCount; ++v)
        EXPECT_EQ(model.GetValue(CRenderProperties::Value(v)), kRenderValueRows[v].maximum)
            << kRenderValueRows[v].key;
    // The profile's upper bound is the exact quarter turn, not the rounded 1.571 that files
    // contain.
    EXPECT_EQ(model.GetValue(CRenderProperties::kLightAzimuth), std::acos(0.0));
    for (std::size_t c = 0; c < CRenderProperties::kColourCount; ++c)
        EXPECT_EQ(model.GetColour(CRenderProperties::Colour(c)), 0U) << kRenderColourKeys[c];

    // Saved and loaded into a fresh record: the same values at 3 decimals.
    model.SetValue(CRenderProperties::kLightDistance, 2.5);
    model.SetColour(CRenderProperties::kMaterialDiffuseColour, 0xABCDEF);
    ASSERT_TRUE(model.SaveToProfile());
    CRenderProperties fresh;
    fresh.LoadFromProfile();
    // 2.5 has fewer than 3 decimals and survives exactly. The azimuth is rounded when saved, so it
    // is only compared to within half a unit of the third decimal, 0.0005.
    EXPECT_EQ(fresh.GetValue(CRenderProperties::kLightDistance), 2.5);
    EXPECT_NEAR(fresh.GetValue(CRenderProperties::kLightAzimuth), std::acos(0.0), 5e-4);
    EXPECT_EQ(fresh.GetColour(CRenderProperties::kMaterialDiffuseColour), 0xABCDEFU);
    // Missing keys keep the record's own values.
    SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "empty"));
    // The store now in use is new and holds no keys, so LoadFromProfile finds nothing and the
    // constructor's defaults must remain. 0x00D2FF is the 54015 of the default file.
    CRenderProperties untouched;
    untouched.LoadFromProfile();
    EXPECT_EQ(untouched.GetValue(CRenderProperties::kMaterialAmbient), 0.8);
    EXPECT_EQ(untouched.GetColour(CRenderProperties::kMaterialAmbientColour), 0x00D2FFU);
}

TEST(RenderFileFuzz, ReplaysCutsOfTheDefaultModel) {
    const std::string file = DefaultModelFile();
    // The range includes both ends: 0 is an empty input and file.size() is the whole file with its
    // zero byte. Every cut between them ends somewhere inside a line, a key or a number.
    for (std::size_t n = 0; n <= file.size(); ++n)
        EXPECT_EQ(fuzz::RenderFileOneInput(reinterpret_cast<const std::uint8_t*>(file.data()), n),
                  0);
}

} // namespace
} // namespace ostra
