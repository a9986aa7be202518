// The render parameters into the engines.
#include <data-server/graphics/volume/render_engine_setup.h>

#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_parameters.h>

namespace ostra {

namespace {

// Copies render parameters into the engines, channel by channel. Colours pass through
// ChannelColour, which yields the three fractions most setters take. The triangle engines get
// strengths and colours apart, the software surface engine gets their products, and the two
// transparency engines share one template. The setter calls are chained with ||, so a function
// stops at the first failure and the values sent before it stay in the engine.
struct Fractions {
    float r = 0, g = 0, b = 0;
};

// Splits a colour word into fractions: 0x000080FF gives r = 1, g = 128 / 255 = 0.502 and b = 0.
Fractions Of(std::uint32_t colour) {
    Fractions f;
    ColourFractions(colour, f.r, f.g, f.b);
    return f;
}

// The two transparency interfaces have no common base, only setters of the same names, so a
// template serves both.
template <class Engine>
bool ConfigureTransparency(Engine& engine, CRender3dParameters& p, CImageContainer* volume,
                           std::int32_t channels) {
    for (std::int32_t i = 0; i < channels; ++i) {
        Fractions c;
        // The order matters: ChannelColour has to fill c before SetColour reads it. The configured
        // colour of a transparent volume is the material's specular one; the ambient colour plays
        // no part.
        if (!engine.SetTransparency(i, float(p.GetTransparencyAscent(i)),
                                    float(p.GetTransparencyOffset(i)),
                                    float(p.GetTransparencyMaximum(i))) ||
            !ChannelColour(p, volume, i, p.GetMaterialSpecularColor(i), c.r, c.g, c.b) ||
            !engine.SetColour(i, c.r, c.g, c.b))
            return false;
    }
    return true;
}

} // namespace

// While useChannelColors is set, `configured` is ignored and a null volume or a missing colour
// table makes the call fail. The other branch cannot fail and never touches the volume.
bool ChannelColour(const CRender3dParameters& p, CImageContainer* volume, std::int32_t channel,
                   std::uint32_t configured, float& r, float& g, float& b) {
    if (p.useChannelColors != 0)
        return GetChannelColorFractions(r, g, b, volume, channel);
    ColourFractions(configured, r, g, b);
    return true;
}

// Under useChannelColors both materials of a channel get the same display colour, so only their
// strengths and the shininess tell them apart.
bool ConfigureSurfaceChannels(ISurfaceScene& scene, CRender3dParameters& p, CImageContainer* volume,
                              std::int32_t channels, bool frameEachChannel,
                              std::int32_t drawFrame) {
    for (std::int32_t i = 0; i < channels; ++i) {
        Fractions ambient, specular;
        if (!scene.SetMaterialAmbient(i, float(p.GetMaterialAmbient(i))) ||
            !scene.SetMaterialSpecular(i, float(p.GetMaterialSpecular(i))) ||
            !scene.SetMaterialShininess(i, float(p.GetMaterialShininess(i))) ||
            !ChannelColour(p, volume, i, p.GetMaterialAmbientColor(i), ambient.r, ambient.g,
                           ambient.b) ||
            !ChannelColour(p, volume, i, p.GetMaterialSpecularColor(i), specular.r, specular.g,
                           specular.b) ||
            !scene.SetMaterialAmbientColor(i, ambient.r, ambient.g, ambient.b) ||
            !scene.SetMaterialSpecularColor(i, specular.r, specular.g, specular.b) ||
            !scene.SetSurfaceThreshold(i, p.GetSurfaceThreshold(i)))
            return false;
        // With no channels the loop body never runs, so the flag is not sent at all.
        if (frameEachChannel)
            scene.SetDrawFrame(drawFrame);
    }
    return true;
}

// The light belongs to the scene and not to a channel, so one call is enough. These setters return
// nothing, hence no result to pass on.
void ConfigureSurfaceLight(ISurfaceScene& scene, CRender3dParameters& p) {
    scene.SetLightAmbient(float(p.lightAmbient));
    scene.SetLightDirectional(float(p.lightDirectional));
    scene.SetLightDistance(float(p.lightDistance));
    scene.SetLightAzimuth(float(p.lightAzimuth));
    scene.SetLightElongation(float(p.lightElongation));
    const Fractions ambient = Of(p.lightAmbientColor);
    const Fractions diffuse = Of(p.lightDiffuseColor);
    const Fractions background = Of(p.backgroundColor);
    scene.SetLightAmbientColor(ambient.r, ambient.g, ambient.b);
    scene.SetLightDiffuseColor(diffuse.r, diffuse.g, diffuse.b);
    scene.SetBackgroundColor(background.r, background.g, background.b);
}

// This interface has no setters for strengths, so each strength is multiplied into its colour
// here. A directional strength of 0.8 with the diffuse word 0x000080FF sends about 0.8, 0.402 and
// 0.
bool ConfigureVoxelSurfaceChannels(IVoxelSurfaceEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels) {
    // The light is the same for every channel, so its parts are worked out once, although the
    // engine stores them per channel.
    const Fractions diffuse = Of(p.lightDiffuseColor);
    const Fractions light = Of(p.lightAmbientColor);
    const auto directional = float(p.lightDirectional);
    const auto lightAmbient = float(p.lightAmbient);
    for (std::int32_t i = 0; i < channels; ++i) {
        Fractions ambient, specular;
        if (!ChannelColour(p, volume, i, p.GetMaterialAmbientColor(i), ambient.r, ambient.g,
                           ambient.b) ||
            !ChannelColour(p, volume, i, p.GetMaterialSpecularColor(i), specular.r, specular.g,
                           specular.b))
            return false;
        const auto a = float(p.GetMaterialAmbient(i));
        const auto s = float(p.GetMaterialSpecular(i));
        // Shininess is scaled as a double before the cast: a parameter of 10 arrives as the
        // exponent 40.
        if (!engine.SetLightDirectionalColor(i, directional * diffuse.r, directional * diffuse.g,
                                             directional * diffuse.b) ||
            !engine.SetLightAmbientColor(i, lightAmbient * light.r, lightAmbient * light.g,
                                         lightAmbient * light.b) ||
            !engine.SetMaterialAmbientColor(i, a * ambient.r, a * ambient.g, a * ambient.b) ||
            !engine.SetMaterialSpecularColor(i, s * specular.r, s * specular.g, s * specular.b) ||
            !engine.SetBackgroundColor(p.backgroundColor) ||
            !engine.SetMaterialShininess(i, float(p.GetMaterialShininess(i) * 4.0)) ||
            !engine.SetChannelThreshold(i, p.GetSurfaceThreshold(i)))
            return false;
    }
    return true;
}

bool ConfigureTransparencyChannels(ITextureVolumeEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels) {
    return ConfigureTransparency(engine, p, volume, channels);
}

bool ConfigureTransparencyChannels(IVoxelTransparencyEngine& engine, CRender3dParameters& p,
                                   CImageContainer* volume, std::int32_t channels) {
    return ConfigureTransparency(engine, p, volume, channels);
}

} // namespace ostra
