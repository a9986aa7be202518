// The material record's table: the fields in their order, keys and defaults, written once.
#include <data-server/image-operations/render_material.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace ostra {

namespace {

// The name and the offset both come from the member itself, so a renamed or moved member cannot
// drift from its entry.
#define OSTRA_MATERIAL(field, key, colour, value)                                                  \
    MaterialField {                                                                                \
#field, key, colour, offsetof(RenderChannelMaterial, field), value                         \
    }

// The defaults repeat the member initialisers of RenderChannelMaterial; change both together, or
// Initialise and a newly constructed record differ. The colour flag must be true exactly for the
// 32-bit members, because it decides how many bytes are read and written.
constexpr MaterialField kFields[] = {
    OSTRA_MATERIAL(MaterialAmbient, "MaterialAmbient%ld", false, 0.0),
    OSTRA_MATERIAL(MaterialAmbientColor, "MaterialAmbientColor%ld", true, 0xFFFFFF),
    OSTRA_MATERIAL(MaterialSpecular, "MaterialSpecular%ld", false, 1.0),
    OSTRA_MATERIAL(MaterialSpecularColor, "MaterialSpecularColor%ld", true, 0xFFFFFF),
    OSTRA_MATERIAL(MaterialShininess, "MaterialShininess%ld", false, 0.3),
    OSTRA_MATERIAL(TransparencyAscent, "TransparencyAscent%ld", false, 2.0),
    OSTRA_MATERIAL(TransparencyOffset, "TransparencyOffset%ld", false, -0.25),
    OSTRA_MATERIAL(TransparencyMaximum, "TransparencyMaximum%ld", false, 1.0),
    OSTRA_MATERIAL(Ninth, nullptr, false, 0.2),
};

#undef OSTRA_MATERIAL

} // namespace

std::span<const MaterialField> MaterialFields() {
    return kFields;
}

void Initialise(RenderChannelMaterial& record) {
    for (const MaterialField& f : kFields)
        SetMaterialValue(record, f, f.defaultValue);
}

std::string MaterialKey(const MaterialField& field, std::int64_t channel) {
    if (field.keyFormat == nullptr)
        return {};
    // Room for the longest pattern here with a full 64-bit channel number; the cast to long
    // matches the %ld of the patterns.
    char key[64];
    const int n = std::snprintf(key, sizeof key, field.keyFormat, static_cast<long>(channel));
    return n < 0 ? std::string() : std::string(key);
}

double MaterialValue(const RenderChannelMaterial& record, const MaterialField& field) {
    // The member is reached by its byte offset and copied out with memcpy, which avoids reading it
    // through a pointer of another type.
    const auto* at = reinterpret_cast<const std::byte*>(&record) + field.offset;
    if (field.colour) {
        std::int32_t v = 0;
        std::memcpy(&v, at, sizeof v);
        // A double holds each 32-bit integer exactly, so a colour survives the way out and back.
        return v;
    }
    double v = 0.0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void SetMaterialValue(RenderChannelMaterial& record, const MaterialField& field, double value) {
    auto* at = reinterpret_cast<std::byte*>(&record) + field.offset;
    if (field.colour) {
        // A fraction is cut off, and the value has to lie within 32 bits for the conversion to be
        // defined.
        const auto v = static_cast<std::int32_t>(value);
        std::memcpy(at, &v, sizeof v);
    } else {
        std::memcpy(at, &value, sizeof value);
    }
}

} // namespace ostra
