// The light and material records and the per-channel material list: defaults, the scaled
// colours the drawers read, and channels made on request.
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Records are set through their setters and read back through the getters the drawers use, where a
// colour comes out multiplied by its separately stored factor. The material list grows on demand:
// reading or setting a channel also makes those below it, while negative channels are refused and
// make nothing. Exact comparisons work because the expected values are float literals, or doubles
// that floats hold exactly.
TEST(SurfaceMaterials, AskingForChannel3OfAnEmptyListMakesChannels0To3WithTheDefaults) {
    CMaterialArray list;
    CSurfaceChannelList& alias = list;
    // A negative channel gives 0.0 here, false from the setters and null from GetChannel.
    EXPECT_EQ(alias.GetThreshold(-1), 0.0);
    EXPECT_EQ(list.GetCount(), 0); // nothing made for a negative channel
    EXPECT_FALSE(list.SetThreshold(-1, 0.5));
    EXPECT_FALSE(list.SetMaterialShininess(-1, 2.0f));
    EXPECT_FALSE(list.SetAmbientColor(-1, 1, 1, 1));
    EXPECT_EQ(list.GetChannel(-1), nullptr);

    // This is the float 0.2 widened to double; comparing with the double 0.2 would fail.
    EXPECT_EQ(list.GetThreshold(3), 0.20000000298023224);
    EXPECT_EQ(list.GetCount(), 4);
    for (int channel = 0; channel < 4; ++channel) {
        const CSurfaceMaterial* m = list.GetChannel(channel);
        ASSERT_NE(m, nullptr);
        float r, g, b;
        m->GetAmbient(r, g, b);
        EXPECT_EQ(r + g + b, 0.0f);
        m->GetSpecular(r, g, b);
        EXPECT_EQ(r, 1.0f);
        EXPECT_EQ(b, 1.0f);
        EXPECT_EQ(m->GetShininess(), 1.0f);
    }
}

TEST(SurfaceMaterials, TheColoursTheDrawersReadAreScaledByTheirFactors) {
    CMaterialArray list;
    // The first setter call makes channels 0 and 1; channel 0 is never set and so keeps its
    // defaults.
    ASSERT_TRUE(list.SetMaterialAmbient(1, 0.5f));
    ASSERT_TRUE(list.SetAmbientColor(1, 1.0f, 0.5f, 0.0f));
    ASSERT_TRUE(list.SetMaterialSpecular(1, 0.0f));
    ASSERT_TRUE(list.SetSpecularColor(1, 0.3f, 0.9f, 1.0f));
    ASSERT_TRUE(list.SetMaterialShininess(1, 7.0f));
    ASSERT_TRUE(list.SetThreshold(1, 0.75));
    const CSurfaceMaterial* m = list.GetChannel(1);
    float r, g, b;
    m->GetAmbient(r, g, b);
    // Factor 0.5 times colour (1, 0.5, 0) gives (0.5, 0.25, 0).
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(g, 0.25f);
    EXPECT_EQ(b, 0.0f);
    m->GetSpecular(r, g, b); // a specular factor 0 is black whatever the colour
    EXPECT_EQ(r + g + b, 0.0f);
    EXPECT_EQ(m->GetShininess(), 7.0f);
    EXPECT_EQ(list.GetThreshold(1), 0.75);
    EXPECT_EQ(list.GetThreshold(0), CSurfaceMaterial::kDefaultThreshold); // made on the way
}

TEST(SurfaceLight, TheDefaultsAndTheScaledColours) {
    SceneLight light;
    float r, g, b;
    light.GetDirectional(r, g, b);
    // White at full strength: three channels of 1. The ambient sum of 0 below means black.
    EXPECT_EQ(r + g + b, 3.0f);
    light.GetAmbient(r, g, b);
    EXPECT_EQ(r + g + b, 0.0f);
    EXPECT_EQ(light.GetDistance(), 1.0f);
    EXPECT_EQ(light.GetAzimuth(), 0.0f);
    EXPECT_EQ(light.GetElongation(), 0.0f);

    light.SetDiffuseColor(0.2f, 0.4f, 1.0f);
    light.SetDirectional(0.5f);
    light.SetAmbientColor(1.0f, 1.0f, 0.5f);
    light.SetAmbient(0.25f);
    light.SetBackgroundColor(0.6f, 0.7f, 0.8f);
    light.GetDirectional(r, g, b);
    // Halving a float changes only its exponent, so 0.2f * 0.5f is exactly 0.1f.
    EXPECT_EQ(r, 0.1f);
    EXPECT_EQ(g, 0.2f);
    EXPECT_EQ(b, 0.5f);
    light.GetAmbient(r, g, b);
    EXPECT_EQ(r, 0.25f);
    // Blue is 0.5 * 0.25, while red keeps the whole factor.
    EXPECT_EQ(b, 0.125f);
    light.GetBackgroundColor(r, g, b); // unscaled
    EXPECT_EQ(g, 0.7f);

    const CProjectionSettings projection;
    // The suffix matters: the double 0.01 differs from the stored float.
    EXPECT_EQ(projection.GetProjectionAngle(), 0.01f);
    EXPECT_EQ(projection.GetProjectionDistance(), 1.0f);
}

} // namespace
} // namespace ostra
