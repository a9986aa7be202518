// The lighting of a flat relief as the tests compute it: render properties with a light from the
// side and neither specular nor emitted light, and the colour OpenGL's fixed-function lighting
// gives a vertex of normal (0, 0, 1) under them.
#pragma once

#include <data-server/panels/dialogs/render_properties.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ostra::test_support {

// The material's colour word: red 0x40, green 0x80, blue 0xC0.
inline constexpr std::uint32_t kLitMaterial = 0xC08040;
inline constexpr double kLitElevation = std::numbers::pi / 3;

// A white light at azimuth 0 and 60 degrees up, `distance` times the larger side away.
inline CRenderProperties SideLight(double distance) {
    using V = CRenderProperties;
    CRenderProperties p;
    p.SetValue(V::kLightAmbient, 0.3);
    p.SetValue(V::kLightDiffuse, 0.7);
    p.SetValue(V::kLightSpecular, 0.0);
    p.SetValue(V::kMaterialAmbient, 0.5);
    p.SetValue(V::kMaterialDiffuse, 0.9);
    p.SetValue(V::kMaterialSpecular, 0.0);
    p.SetValue(V::kMaterialEmission, 0.0);
    p.SetValue(V::kLightAzimuth, 0.0);
    p.SetValue(V::kLightElongation, kLitElevation);
    p.SetValue(V::kLightDistance, distance);
    for (const V::Colour c :
         {V::kLightAmbientColour, V::kLightDiffuseColour, V::kLightSpecularColour})
        p.SetColour(c, 0xFFFFFF);
    for (const V::Colour c : {V::kMaterialAmbientColour, V::kMaterialDiffuseColour})
        p.SetColour(c, kLitMaterial);
    return p;
}

// Red, green and blue (0 ... 255) of a vertex of normal (0, 0, 1) whose direction to the light is
// `toLight`: the global ambient (0.2), the light's ambient and diffuse parts, clamped.
inline std::array<double, 3> FlatLitColour(const CRenderProperties& p,
                                           const std::array<double, 3>& toLight) {
    using V = CRenderProperties;
    const double cosine = toLight[2] / std::hypot(toLight[0], toLight[1], toLight[2]);
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const double material = double((kLitMaterial >> (8 * i)) & 0xFF) / 255.0;
        const double ambient = material * p.GetValue(V::kMaterialAmbient);
        const double value = 0.2 * ambient + p.GetValue(V::kLightAmbient) * ambient +
                             p.GetValue(V::kLightDiffuse) * material *
                                 p.GetValue(V::kMaterialDiffuse) * std::max(cosine, 0.0);
        rgb[std::size_t(i)] = 255.0 * std::clamp(value, 0.0, 1.0);
    }
    return rgb;
}

} // namespace ostra::test_support
