// CSurfaceMaterial: how one channel's surface reflects light, and the channel's iso-surface
// threshold; CMaterialArray: the materials of all channels, each made with the defaults the
// first time its channel is asked for. Colours are three fractions 0 ... 1.
#pragma once

#include <data-server/graphics/surface/colour_fractions.h>

#include <data-server/graphics/volume/default_containers.h>

#include <cstdint>

namespace ostra {

class CSurfaceMaterial {
public:
    // 0.2 as a single-precision value, widened: 0.20000000298023224.
    static constexpr double kDefaultThreshold = static_cast<double>(0.2f);

    // The factors of the ambient and the specular colour (one-field stores).
    void SetAmbient(float factor) { m_ambient = factor; }
    void SetSpecular(float factor) { m_specular = factor; }
    void SetShininess(float shininess) { m_shininess = shininess; }
    void SetAmbientColor(float r, float g, float b) { m_ambientColour.Set(r, g, b); }
    void SetSpecularColor(float r, float g, float b) { m_specularColour.Set(r, g, b); }
    // A fraction of the full intensity range; the extraction scales it to the sample depth.
    void SetThreshold(double threshold) { m_threshold = threshold; }

    float GetShininess() const { return m_shininess; }
    // The ambient colour times the ambient factor.
    void GetAmbient(float& r, float& g, float& b) const {
        m_ambientColour.GetScaled(m_ambient, r, g, b);
    }
    // The specular colour times the specular factor.
    void GetSpecular(float& r, float& g, float& b) const {
        m_specularColour.GetScaled(m_specular, r, g, b);
    }
    double GetThreshold() const { return m_threshold; }

private:
    float m_ambient = 0.0f;
    float m_specular = 1.0f;
    float m_shininess = 1.0f;
    ColourFractions m_ambientColour{0.0f, 0.0f, 0.0f};
    ColourFractions m_specularColour{1.0f, 1.0f, 1.0f};
    std::int32_t m_reserved = 0;
    double m_threshold = kDefaultThreshold;
};

using SurfaceMaterial = CSurfaceMaterial;

// Each setter asks for the channel's material through GetOrCreate (every missing one up to it
// made with the defaults) and is false, storing nothing, for a negative channel or no memory.
class CMaterialArray : public CDefaultObjectList<CSurfaceMaterial> {
public:
    bool SetThreshold(int channel, double threshold);
    bool SetMaterialAmbient(int channel, float factor);
    bool SetMaterialSpecular(int channel, float factor);
    bool SetMaterialShininess(int channel, float shininess);
    bool SetAmbientColor(int channel, float r, float g, float b);
    bool SetSpecularColor(int channel, float r, float g, float b);
    // The channel's material, made when missing; null for a negative channel or no memory.
    CSurfaceMaterial* GetChannel(int channel) { return GetOrCreate(channel); }
    // The channel's threshold, 0.0 when it has no material (none is made for a negative one).
    double GetThreshold(int channel);
};

using CSurfaceChannelList = CMaterialArray;

} // namespace ostra
