// The render parameters' stored names and ranges, and their profile section "RenderC3D".
#include <data-server/graphics/volume/render_parameters.h>

#include <data-server/core/profile.h>

#include <cmath>
#include <string>

namespace ostra {

namespace render3d_keys {

namespace {
// std::acos is no constant expression in the standard, so these two and the table below may be
// filled only at start-up, in the order they stand here. Static initialisers in other source files
// must not rely on kSceneRows.
const double kHalfPi = std::acos(0.0);
const double kPi = 2 * std::acos(0.0);
} // namespace

using P = CRender3dParameters;

// One of the two member pointers is set in each row and the other is null; saveScene and loadScene
// test only the first. The render property file uses the same keys and order, so a respelled key
// no longer finds values stored earlier. The projection rows must stay last, because saving and
// loading split the table at 10 - kProjectionRows.
const SceneRow kSceneRows[10] = {
    {"LigthAmbient", &P::lightAmbient, nullptr, 0, 1},
    {"LigthAmbientColor", nullptr, &P::lightAmbientColor, 0, 0xFFFFFF},
    {"LigthDirectional", &P::lightDirectional, nullptr, 0, 1},
    {"LigthDiffuseColor", nullptr, &P::lightDiffuseColor, 0, 0xFFFFFF},
    {"BackgroundColor", nullptr, &P::backgroundColor, 0, 0xFFFFFF},
    {"LigthDistance", &P::lightDistance, nullptr, 0.1, 10},
    {"LigthAzimut", &P::lightAzimuth, nullptr, 0, kHalfPi},
    {"LigthElongation", &P::lightElongation, nullptr, -kPi, kPi},
    {"ProjectionAngle", &P::projectionAngle, nullptr, 0, kHalfPi},
    {"ProjectionDistance", &P::projectionDistance, nullptr, 0.1, 10},
};

// The ascent reads up to 10000: the definition dialog stores ramps up to maximum / ramp, and a
// read limit of 1 would flatten every ramp the first time it is saved and read back.
const ChannelRow kChannelRows[8] = {
    {"MaterialAmbient", P::kMaterialAmbient, false, 0, 1, 0.0},
    {"MaterialSpecular", P::kMaterialSpecular, false, 0, 1, 1.0},
    {"MaterialShininess", P::kMaterialShininess, false, 0, 1, 0.3},
    {"TransparencyAscent", P::kTransparencyAscent, false, 0, 10000, 2.0},
    {"TransparencyOffset", P::kTransparencyOffset, false, -1e20, 0, -0.25},
    {"TransparencyMaximum", P::kTransparencyMaximum, false, 0, 1, 1.0},
    {"MaterialAmbientColor", P::kMaterialAmbientColor, true, 0, 0xFFFFFF, 0xFFFFFF},
    {"MaterialSpecularColor", P::kMaterialSpecularColor, true, 0, 0xFFFFFF, 0xFFFFFF},
};

} // namespace render3d_keys

namespace {

using namespace render3d_keys;

// The channel number follows the key without a separator: "MaterialAmbient" and channel 2 give
// "MaterialAmbient2".
std::string channelKey(const char* key, int channel) {
    return std::string(key) + std::to_string(channel);
}

// A failed write is ignored, so saving is best effort and the remaining rows are still tried.
// Colours within the table's limit of 0xFFFFFF fit a signed 32-bit value.
void saveScene(const CRender3dParameters& p, const SceneRow& row) {
    if (row.number)
        (void)WriteProfileDouble(kSection, row.key, p.*row.number, kProfileDigits);
    else
        (void)WriteProfileLong(kSection, row.key, static_cast<std::int32_t>(p.*row.colour));
}

// The field's present value is passed as the default, so the scene falls back on what the object
// already holds, not on a constant of the table. Channel values differ: their defaults come from
// kChannelRows.
void loadScene(CRender3dParameters& p, const SceneRow& row) {
    if (row.number)
        p.*row.number =
            GetProfileDouble(kSection, row.key, p.*row.number, row.minimum, row.maximum);
    else
        p.*row.colour = static_cast<std::uint32_t>(GetProfileLong(
            kSection, row.key, static_cast<std::int32_t>(p.*row.colour),
            static_cast<std::int32_t>(row.minimum), static_cast<std::int32_t>(row.maximum)));
}

} // namespace

void CRender3dParameters::SaveToRegistry() {
    constexpr int kBeforeProjection = 10 - kProjectionRows;
    for (int i = 0; i < kBeforeProjection; ++i)
        saveScene(*this, kSceneRows[i]);
    (void)WriteProfileLong(kSection, kUseChannelColors, useChannelColors != 0 ? 1 : 0);
    // Taken once, so that the stored number and the channels written below agree.
    const int count = NumberChannels();
    (void)WriteProfileLong(kSection, kNumberChannels, count);
    for (int i = kBeforeProjection; i < 10; ++i)
        saveScene(*this, kSceneRows[i]);
    // Nothing here deletes older keys. After a save with four channels and then one with two, the
    // keys ending in 2 and 3 remain, but the stored count keeps LoadFromRegistry from reading
    // them.
    for (int channel = 0; channel < count; ++channel) {
        for (const ChannelRow& row : kChannelRows) {
            const std::string key = channelKey(row.key, channel);
            if (row.colour)
                (void)WriteProfileLong(kSection, key.c_str(),
                                       static_cast<std::int32_t>(getColour(channel, row.value)));
            else
                (void)WriteProfileDouble(kSection, key.c_str(), getDouble(channel, row.value),
                                         kProfileDigits);
        }
    }
}

// Every value is looked up by its key, so the order only mirrors SaveToRegistry. Results of the
// setters are dropped, and a caller does not learn of a channel value that could not be set.
void CRender3dParameters::LoadFromRegistry() {
    constexpr int kBeforeProjection = 10 - kProjectionRows;
    for (int i = 0; i < kBeforeProjection; ++i)
        loadScene(*this, kSceneRows[i]);
    useChannelColors = GetProfileLong(kSection, kUseChannelColors, 1, 0, 1);
    // The default of 0 means that without a stored count no channel is read. The upper limit
    // bounds the loop below, whatever number the profile holds.
    const std::int32_t count =
        GetProfileLong(kSection, kNumberChannels, 0, 0, kMostProfileChannels);
    for (int i = kBeforeProjection; i < 10; ++i)
        loadScene(*this, kSceneRows[i]);
    for (int channel = 0; channel < count; ++channel) {
        for (const ChannelRow& row : kChannelRows) {
            const std::string key = channelKey(row.key, channel);
            // The table keeps limits and defaults as doubles for both kinds of row; 0xFFFFFF is
            // exact in a double, so the casts lose nothing.
            if (row.colour)
                (void)setColour(channel, row.value,
                                static_cast<std::uint32_t>(
                                    GetProfileLong(kSection, key.c_str(),
                                                   static_cast<std::int32_t>(row.defaultValue),
                                                   static_cast<std::int32_t>(row.minimum),
                                                   static_cast<std::int32_t>(row.maximum))));
            else
                (void)setDouble(channel, row.value,
                                GetProfileDouble(kSection, key.c_str(), row.defaultValue,
                                                 row.minimum, row.maximum));
        }
    }
}

} // namespace ostra
