// CSurfaceLight: the one light of a surface scene and its background, as the drawers use them:
// intensities and distance as floats, angles in radians, colours as three fractions 0 ... 1.
// The light sits at (D cos A cos E, D cos A sin E, D sin A) in eye coordinates, D the distance
// times the volume's diagonal, A the azimuth, E the elongation.
#pragma once

#include <data-server/graphics/surface/colour_fractions.h>

namespace ostra {

class CSurfaceLight {
public:
    // The background sum above which the bounding frame is drawn black, else white.
    static constexpr float kDarkFrameAbove = 1.5f;

    // One-field stores of the two intensities and the elongation.
    void SetAmbient(float intensity) { m_ambient = intensity; }
    void SetDirectional(float intensity) { m_directional = intensity; }
    void SetElongation(float radians) { m_elongation = radians; }
    void SetAmbientColor(float r, float g, float b) { m_ambientColour.Set(r, g, b); }
    void SetDiffuseColor(float r, float g, float b) { m_diffuseColour.Set(r, g, b); }
    void SetBackgroundColor(float r, float g, float b) { m_background.Set(r, g, b); }
    void SetDistance(float distance) { m_distance = distance; }
    void SetAzimuth(float radians) { m_azimuth = radians; }

    // The ambient colour times the ambient intensity.
    void GetAmbient(float& r, float& g, float& b) const {
        m_ambientColour.GetScaled(m_ambient, r, g, b);
    }
    // The diffuse colour times the directional intensity.
    void GetDirectional(float& r, float& g, float& b) const {
        m_diffuseColour.GetScaled(m_directional, r, g, b);
    }
    void GetBackgroundColor(float& r, float& g, float& b) const {
        m_background.GetScaled(1.0f, r, g, b);
    }
    float GetDistance() const { return m_distance; }
    float GetAzimuth() const { return m_azimuth; }
    float GetElongation() const { return m_elongation; }

private:
    float m_ambient = 0.0f;
    float m_directional = 1.0f;
    ColourFractions m_ambientColour{0.0f, 0.0f, 0.0f};
    ColourFractions m_diffuseColour{1.0f, 1.0f, 1.0f};
    ColourFractions m_background{0.0f, 0.0f, 0.0f};
    float m_distance = 1.0f;
    float m_azimuth = 0.0f;
    float m_elongation = 0.0f;
};

using SceneLight = CSurfaceLight;

// The camera of a surface scene: the aperture angle in radians (0.01 is practically a parallel
// projection) and the camera distance relative to the volume.
class ViewProjection {
public:
    float GetProjectionAngle() const { return m_angle; }
    float GetProjectionDistance() const { return m_distance; }
    void SetProjectionAngle(float radians) { m_angle = radians; }
    void SetProjectionDistance(float distance) { m_distance = distance; }

private:
    float m_angle = 0.01f;
    float m_distance = 1.0f;
};

using CProjectionSettings = ViewProjection;

} // namespace ostra
