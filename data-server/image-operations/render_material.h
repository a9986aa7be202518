// The material of one image channel in the 3-D volume renderer: how it reflects light and how
// transparent it becomes, with the defaults every new channel starts from and the profile keys
// (section "RenderC3D", the channel number appended) that later overwrite them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ostra {

struct RenderChannelMaterial {
    double MaterialAmbient = 0.0;
    std::int32_t MaterialAmbientColor = 0xFFFFFF; // 0x00BBGGRR
    double MaterialSpecular = 1.0;
    std::int32_t MaterialSpecularColor = 0xFFFFFF; // 0x00BBGGRR
    double MaterialShininess = 0.3;
    double TransparencyAscent = 2.0;
    double TransparencyOffset = -0.25;
    double TransparencyMaximum = 1.0;
    double Ninth = 0.2; // kept with the record, stored under no key
    bool operator==(const RenderChannelMaterial&) const = default;
};

inline constexpr const char* kRenderMaterialSection = "RenderC3D";

// One field of the record: its key pattern (null: not stored), whether it is a colour, where it
// lies and its default.
struct MaterialField {
    const char* name;
    const char* keyFormat;
    bool colour;
    std::size_t offset;
    double defaultValue;
};
std::span<const MaterialField> MaterialFields();

// Every field set to its default.
void Initialise(RenderChannelMaterial& record);

// The profile key of `field` for channel `channel` ("MaterialAmbient3"); empty for a field
// stored under no key.
std::string MaterialKey(const MaterialField& field, std::int64_t channel);

// The value of `field` in `record`, and setting it.
double MaterialValue(const RenderChannelMaterial& record, const MaterialField& field);
void SetMaterialValue(RenderChannelMaterial& record, const MaterialField& field, double value);

} // namespace ostra
