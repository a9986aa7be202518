// CSurfaceScene: what the two triangle engines share: one material per channel, the light with
// the background, the camera and the draw-frame flag, with the scene setters of the engines'
// interface (render_engines.h) over them. The engines draw with these records and change them only
// through the setters.
//
// Not locked: the owner sets the scene up before it builds or draws, never while it does.
#pragma once

#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/surface_view_parameters.h>

#include <data-server/graphics/volume/render_engines.h>

#include <QRect>

#include <cstdint>

namespace ostra {

// Interface: ISurfaceTriangleEngine or IPreciseSurfaceEngine.
template <class Interface>
class CSurfaceScene : public Interface {
public:
    bool SetMaterialAmbient(int channel, float ambient) override {
        return m_materials.SetMaterialAmbient(channel, ambient);
    }
    bool SetMaterialSpecular(int channel, float specular) override {
        return m_materials.SetMaterialSpecular(channel, specular);
    }
    bool SetMaterialShininess(int channel, float shininess) override {
        return m_materials.SetMaterialShininess(channel, shininess);
    }
    bool SetMaterialAmbientColor(int channel, float r, float g, float b) override {
        return m_materials.SetAmbientColor(channel, r, g, b);
    }
    bool SetMaterialSpecularColor(int channel, float r, float g, float b) override {
        return m_materials.SetSpecularColor(channel, r, g, b);
    }
    bool SetSurfaceThreshold(int channel, double threshold) override {
        return m_materials.SetThreshold(channel, threshold);
    }
    void SetLightAmbient(float value) override { m_light.SetAmbient(value); }
    void SetLightDirectional(float value) override { m_light.SetDirectional(value); }
    void SetLightDistance(float value) override { m_light.SetDistance(value); }
    void SetLightAzimuth(float value) override { m_light.SetAzimuth(value); }
    void SetLightElongation(float value) override { m_light.SetElongation(value); }
    void SetLightAmbientColor(float r, float g, float b) override {
        m_light.SetAmbientColor(r, g, b);
    }
    void SetLightDiffuseColor(float r, float g, float b) override {
        m_light.SetDiffuseColor(r, g, b);
    }
    void SetBackgroundColor(float r, float g, float b) override {
        m_light.SetBackgroundColor(r, g, b);
    }
    void SetProjectionAngle(float radians) override { m_projection.SetProjectionAngle(radians); }
    void SetProjectionDistance(float distance) override {
        m_projection.SetProjectionDistance(distance);
    }
    void SetDrawFrame(int drawFrame) override { m_drawFrame = drawFrame; }

    CMaterialArray& Materials() { return m_materials; }
    const CSurfaceLight& Light() const { return m_light; }
    const ViewProjection& Projection() const { return m_projection; }
    std::int32_t GetDrawFrame() const { return m_drawFrame; }

protected:
    CMaterialArray m_materials;
    CSurfaceLight m_light;
    ViewProjection m_projection;
    std::int32_t m_drawFrame = 0;
};

// The blend of the bounding frame's hidden edges.
inline constexpr float kFrameBlend = 0.5f;

// The drawing area of a rectangle in target pixels.
inline ViewRect ViewRectOf(const QRect& rect) {
    return ViewRect{rect.left(), rect.top(), rect.left() + rect.width(),
                    rect.top() + rect.height()};
}

} // namespace ostra
