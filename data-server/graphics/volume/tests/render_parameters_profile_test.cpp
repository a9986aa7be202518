// The render parameters and the series block in the profile: clamps, defaults, what is written
// and in which order, and ramps that survive being saved and read back.
#include <data-server/graphics/volume/render_job_parameters.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Gives each test a profile store of its own in a temporary folder, so a value that was not put
// there is truly absent and the user's settings are neither read nor changed.
class RenderProfile : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // Lets go of the store before m_folder, a member destroyed after TearDown, removes the files
    // beneath it.
    void TearDown() override { SetProfileStore(nullptr); }

    // The ASSERT leaves just this helper, not the test that called it; the test goes on with the
    // failure noted.
    static void Put(const char* section, const std::string& key, const char* text) {
        ASSERT_TRUE(WriteProfileStringValue(section, key.c_str(), text));
    }
    static std::string Stored(const char* section, const std::string& key) {
        CSafeString out;
        return GetProfileStringValue(out, section, key.c_str(), "<none>") ? out.GetString()
                                                                          : "<none>";
    }
    // The section's value names in the order they were first written.
    static std::vector<std::string> Names(const char* section) {
        auto key =
            platform::RegistryKey::open(GetProfileStore(), platform::Hive::CurrentUser,
                                        std::string(ProfileRootKey()) + "\\" + section, false);
        // A section that was never written has no key; it gives an empty list and not a failure.
        if (!key)
            return {};
        auto names = key->valueNames();
        return names ? *names : std::vector<std::string>{};
    }

    testing::TempFolder m_folder;
};

// Two rules meet here. A scene value that cannot be read keeps what the set holds, while a record
// value that cannot be read falls back to the record's default.
TEST_F(RenderProfile, LoadingClampsEachValueAndKeepsTheCurrentOneForAnUnreadableScene) {
    const char* s = render3d_keys::kSection;
    Put(s, "NumberChannels", "12");
    // The keys are spelt this way in the store. With another spelling loading would not find the
    // value and the clamp to 0.1 would go untested.
    Put(s, "LigthDistance", "0.01");
    Put(s, "LigthAmbient", "bright");
    Put(s, "BackgroundColor", "33554431"); // above 24 bits
    // This parses as a number in many readers, yet it must count as unreadable: a NaN passes
    // through comparisons that clamp a range.
    Put(s, "ProjectionAngle", "nan");
    Put(s, "UseChannelColors", "0");
    Put(s, "MaterialShininess7", "0.9");
    Put(s, "TransparencyOffset0", "3");
    Put(s, "MaterialAmbient0", "junk");
    CRender3dParameters p;
    p.lightAmbient = 0.6;
    p.projectionAngle = 0.5;
    // Channel 9 lies beyond the 8 that the stored count is clamped to. Setting it makes ten
    // records, and loading must neither drop nor overwrite the last two.
    ASSERT_TRUE(p.SetMaterialAmbient(9, 0.7));
    p.LoadFromRegistry();
    EXPECT_EQ(p.lightDistance, 0.1);
    EXPECT_EQ(p.lightAmbient, 0.6) << "unparsable: the current value";
    EXPECT_EQ(p.projectionAngle, 0.5);
    // 33554431 is 0x1FFFFFF, so the value is clamped to the largest 24-bit colour.
    EXPECT_EQ(p.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(p.useChannelColors, 0);
    EXPECT_EQ(p.GetMaterialShininess(7), 0.9) << "the count clamped to 8 reads channel 7";
    // The stored 3 is cut to 0, the upper end of the range for an offset.
    EXPECT_EQ(p.GetTransparencyOffset(0), 0.0);
    EXPECT_EQ(p.GetMaterialAmbient(0), 0.0) << "unparsable: the record default";
    EXPECT_EQ(p.GetMaterialAmbient(9), 0.7) << "records beyond the count stay";
    EXPECT_EQ(p.NumberChannels(), 10);
}

TEST_F(RenderProfile, SavingWritesTheSceneThenEveryRecordInTheirOrder) {
    CRender3dParameters p;
    for (int channel = 0; channel < 3; ++channel)
        ASSERT_TRUE(p.SetMaterialAmbient(channel, 0.1 * (channel + 1)));
    ASSERT_TRUE(p.SetMaterialSpecularColor(2, 0x00FF80));
    // Any value but 0 means on; it is stored as 1, which is checked below.
    p.useChannelColors = 5;
    p.SaveToRegistry();
    // Names gives the order of first writing, so the order of this list is part of the check: 12
    // scene values, then 8 for each of 3 records, 36 in all.
    std::vector<std::string> expected = {
        "LigthAmbient",     "LigthAmbientColor", "LigthDirectional", "LigthDiffuseColor",
        "BackgroundColor",  "LigthDistance",     "LigthAzimut",      "LigthElongation",
        "UseChannelColors", "NumberChannels",    "ProjectionAngle",  "ProjectionDistance"};
    for (int channel = 0; channel < 3; ++channel)
        for (const char* key : {"MaterialAmbient", "MaterialSpecular", "MaterialShininess",
                                "TransparencyAscent", "TransparencyOffset", "TransparencyMaximum",
                                "MaterialAmbientColor", "MaterialSpecularColor"})
            expected.push_back(key + std::to_string(channel));
    EXPECT_EQ(Names(render3d_keys::kSection), expected);
    EXPECT_EQ(Stored(render3d_keys::kSection, "NumberChannels"), "3");
    EXPECT_EQ(Stored(render3d_keys::kSection, "UseChannelColors"), "1");
    // Numbers are written with three decimals: acos(0) = 1.5708 becomes 1.571, and 0.1 * 2 becomes
    // 0.200.
    EXPECT_EQ(Stored(render3d_keys::kSection, "LigthAzimut"), "1.571");
    EXPECT_EQ(Stored(render3d_keys::kSection, "MaterialAmbient1"), "0.200");
    // Colours are stored as decimal numbers: 0x00FF80 is 255 * 256 + 128 = 65408.
    EXPECT_EQ(Stored(render3d_keys::kSection, "MaterialSpecularColor2"), "65408");
}

// The numbers have at most three decimals and exact binary forms, so they can be compared with
// EXPECT_EQ; a third would come back as 0.333.
TEST_F(RenderProfile, SavedRampsAndColoursReadBackAsTheyWere) {
    CRender3dParameters p;
    ASSERT_TRUE(p.SetTransparencyAscent(0, 4.5));
    ASSERT_TRUE(p.SetTransparencyAscent(1, 2.0));
    ASSERT_TRUE(p.SetTransparencyOffset(1, -0.625));
    ASSERT_TRUE(p.SetMaterialAmbientColor(1, 0x123456));
    p.lightElongation = -1.25;
    p.SaveToRegistry();
    // A fresh set without records, so the two it ends with and their values can come from the
    // store alone.
    CRender3dParameters read;
    read.LoadFromRegistry();
    EXPECT_EQ(read.NumberChannels(), 2);
    EXPECT_EQ(read.GetTransparencyAscent(0), 4.5);
    EXPECT_EQ(read.GetTransparencyAscent(1), 2.0);
    EXPECT_EQ(read.GetTransparencyOffset(1), -0.625);
    EXPECT_EQ(read.GetMaterialAmbientColor(1), 0x123456u);
    EXPECT_EQ(read.lightElongation, -1.25);
}

TEST_F(RenderProfile, TheSeriesBlockReadsFixedDefaultsAndWritesNoUnknownMode) {
    const char* s = render_series_keys::kSection;
    CRender3dJobParameters job;
    job.Mode = 2;
    job.NumberProjections = 3;
    job.EndDistance = 7;
    // The section is still empty, so each value falls to its fixed default: Mode goes from 2 to 0
    // and NumberProjections from 3 to 10. This differs from the scene values, which keep the
    // current one.
    job.LoadSeries(s);
    EXPECT_EQ(job.Mode, 0);
    EXPECT_EQ(job.NumberProjections, 10);
    EXPECT_EQ(job.DifferenceAngle, 10.0);
    EXPECT_EQ(job.StartDistance, 1.0);
    EXPECT_EQ(job.EndDistance, 1.0) << "a fixed default, not the current value";

    // An unknown mode is left out of the store while the other eleven values are still written.
    job.Mode = 7;
    job.NumberProjections = 5000;
    job.FirstAngle = 12.345;
    job.StartAngleZ = -500;
    job.SaveSeries(s);
    EXPECT_EQ(Stored(s, "Mode"), "<none>");
    EXPECT_EQ(Stored(s, "FirstAngle"), "12.35") << "two decimals";
    EXPECT_EQ(Names(s), (std::vector<std::string>{"NumberProjections", "FirstAngle",
                                                  "DifferenceAngle", "StartAngleX", "StartAngleY",
                                                  "StartAngleZ", "StartDistance", "EndAngleX",
                                                  "EndAngleY", "EndAngleZ", "EndDistance"}));
    CRender3dJobParameters read;
    read.LoadSeries(s);
    // Out of range values are back within their limits after one save and load: 5000 projections
    // become 1000 and -500 degrees becomes -180.
    EXPECT_EQ(read.NumberProjections, 1000);
    EXPECT_EQ(read.StartAngleZ, -180.0);
    EXPECT_DOUBLE_EQ(read.FirstAngle, 12.35);
}

TEST(RenderJobParameters, CopyFromTakesTheOrderAndCopySeriesTheSeriesOnly) {
    // Each field gets a value that differs from its default, so one that a copy leaves out is
    // noticed.
    CRender3dJobParameters source;
    source.Mode = 3;
    source.EndAngleY = 45;
    source.Width = 640;
    source.Height = 480;
    source.RenderMode = 4;
    source.Speed = 7;
    source.WindowFlags = 37;
    source.CurrentStack = 2;
    source.DrawFrame = 1;
    ASSERT_TRUE(source.Parameters.SetTransparencyMaximum(1, 0.5));
    CRender3dJobParameters series;
    // Takes over the mode and angles of the series; the size stays 0, RenderMode keeps its default
    // of 2, and none of the source's two records is made.
    series.CopySeries(source);
    EXPECT_EQ(series.Mode, 3);
    EXPECT_EQ(series.EndAngleY, 45.0);
    EXPECT_EQ(series.Width, 0);
    EXPECT_EQ(series.RenderMode, 2);
    EXPECT_EQ(series.Parameters.NumberChannels(), 0);

    CRender3dJobParameters copy;
    // The full copy includes the series too, so EndAngleY is checked a second time below.
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(copy.Width, 640);
    EXPECT_EQ(copy.Height, 480);
    EXPECT_EQ(copy.RenderMode, 4);
    EXPECT_EQ(copy.Speed, 7);
    EXPECT_EQ(copy.WindowFlags, 37);
    EXPECT_EQ(copy.CurrentStack, 2);
    EXPECT_EQ(copy.DrawFrame, 1);
    EXPECT_EQ(copy.EndAngleY, 45.0);
    EXPECT_EQ(copy.Parameters.GetTransparencyMaximum(1), 0.5);
    EXPECT_EQ(copy.GetObjectList(), nullptr);
    EXPECT_TRUE(copy.SetObjectList(nullptr));
}

} // namespace
} // namespace ostra
