// The material record's defaults and profile keys.
#include <data-server/image-operations/render_material.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

TEST(RenderMaterial, InitialiseSetsTheDefaultsAndKeysCarryTheChannel) {
    RenderChannelMaterial record{1.5, 7, 1.5, 7, 1.5, 1.5, 1.5, 1.5, 1.5};
    Initialise(record);
    EXPECT_EQ(record.MaterialAmbient, 0.0);
    EXPECT_EQ(record.MaterialAmbientColor, 0xFFFFFF);
    EXPECT_EQ(record.MaterialSpecular, 1.0);
    EXPECT_EQ(record.MaterialSpecularColor, 0xFFFFFF);
    EXPECT_EQ(record.MaterialShininess, 0.3);
    EXPECT_EQ(record.TransparencyAscent, 2.0);
    EXPECT_EQ(record.TransparencyOffset, -0.25);
    EXPECT_EQ(record.TransparencyMaximum, 1.0);
    EXPECT_EQ(record.Ninth, 0.2);
    EXPECT_EQ(record, RenderChannelMaterial{});

    const struct {
        const char* name;
        const char* key;
    } keys[] = {{"MaterialAmbient", "MaterialAmbient7"},
                {"MaterialAmbientColor", "MaterialAmbientColor7"},
                {"MaterialSpecular", "MaterialSpecular7"},
                {"MaterialSpecularColor", "MaterialSpecularColor7"},
                {"MaterialShininess", "MaterialShininess7"},
                {"TransparencyAscent", "TransparencyAscent7"},
                {"TransparencyOffset", "TransparencyOffset7"},
                {"TransparencyMaximum", "TransparencyMaximum7"},
                {"Ninth", ""}};
    ASSERT_EQ(MaterialFields().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_STREQ(MaterialFields()[i].name, keys[i].name);
        EXPECT_EQ(MaterialKey(MaterialFields()[i], 7), keys[i].key);
    }
    EXPECT_EQ(MaterialKey(MaterialFields()[0], 12), "MaterialAmbient12");
    // A colour set through the table lands in its own field, whole.
    SetMaterialValue(record, MaterialFields()[3], 0x123456);
    EXPECT_EQ(record.MaterialSpecularColor, 0x123456);
    EXPECT_EQ(MaterialValue(record, MaterialFields()[3]), 0x123456);
    EXPECT_EQ(record.MaterialSpecular, 1.0);
}

} // namespace
} // namespace ostra
