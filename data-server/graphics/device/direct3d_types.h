// The values and records of the Direct3D facade (direct3d_context.h): capability bits, pixel
// format flags, render and texture-stage states with their values, primitive types, vertex
// layouts and transform kinds, as the Direct3D renderers pass them, and the records the devices
// report.
#pragma once

#include <QRect>

#include <cstdint>
#include <string>

namespace ostra {

namespace D3d {
// Direct3D device capabilities (dwDevCaps).
inline constexpr std::uint32_t kDevCapsHwRasterization = 0x80000;
inline constexpr std::uint32_t kDevCapsHwTransformAndLight = 0x10000;
// DirectDraw capabilities, second word: the device renders into windows.
inline constexpr std::uint32_t kCaps2CanRenderWindowed = 0x80000;
// Triangle texture capabilities: square textures only.
inline constexpr std::uint32_t kTextureCapsSquareOnly = 0x20;

// Pixel format flags.
inline constexpr std::uint32_t kPfAlphaPixels = 0x1;
inline constexpr std::uint32_t kPfFourCc = 0x4;
inline constexpr std::uint32_t kPfPaletteIndexed8 = 0x20;
inline constexpr std::uint32_t kPfRgb = 0x40;
inline constexpr std::uint32_t kPfZBuffer = 0x400;
inline constexpr std::uint32_t kPfStencilBuffer = 0x4000;
inline constexpr std::uint32_t kPfBumpLuminance = 0x40000;
inline constexpr std::uint32_t kPfBumpDuDv = 0x80000;

// Surface capabilities.
inline constexpr std::uint32_t kCapsTexture = 0x1000;
inline constexpr std::uint32_t kCapsSystemMemory = 0x800;
inline constexpr std::uint32_t kCapsVideoMemory = 0x4000;
inline constexpr std::uint32_t kCapsLocalVideoMemory = 0x10000000;
inline constexpr std::uint32_t kCaps2TextureManage = 0x10;

// Render states and their values.
inline constexpr std::uint32_t kRsZEnable = 7;
inline constexpr std::uint32_t kRsFillMode = 8;
inline constexpr std::uint32_t kRsShadeMode = 9;
inline constexpr std::uint32_t kRsZWriteEnable = 14;
inline constexpr std::uint32_t kRsAlphaTestEnable = 15;
inline constexpr std::uint32_t kRsSrcBlend = 19;
inline constexpr std::uint32_t kRsDestBlend = 20;
inline constexpr std::uint32_t kRsCullMode = 22;
inline constexpr std::uint32_t kRsZFunc = 23;
inline constexpr std::uint32_t kRsAlphaRef = 24;
inline constexpr std::uint32_t kRsAlphaFunc = 25;
inline constexpr std::uint32_t kRsAlphaBlendEnable = 27;
inline constexpr std::uint32_t kRsSpecularEnable = 29; // off until set
inline constexpr std::uint32_t kRsLighting = 137;
inline constexpr std::uint32_t kRsAmbient = 139;
inline constexpr std::uint32_t kRsLocalViewer = 142; // on until set
inline constexpr std::uint32_t kRsNormalizeNormals = 143;

inline constexpr std::uint32_t kCullNone = 1;
inline constexpr std::uint32_t kCullCw = 2;
inline constexpr std::uint32_t kCullCcw = 3;
inline constexpr std::uint32_t kShadeFlat = 1;
inline constexpr std::uint32_t kShadeGouraud = 2;
inline constexpr std::uint32_t kFillPoint = 1;
inline constexpr std::uint32_t kFillWireframe = 2;
inline constexpr std::uint32_t kFillSolid = 3;
// Blend factors.
inline constexpr std::uint32_t kBlendZero = 1;
inline constexpr std::uint32_t kBlendOne = 2;
inline constexpr std::uint32_t kBlendSrcColor = 3;
inline constexpr std::uint32_t kBlendInvSrcColor = 4;
inline constexpr std::uint32_t kBlendSrcAlpha = 5;
inline constexpr std::uint32_t kBlendInvSrcAlpha = 6;
inline constexpr std::uint32_t kBlendDestAlpha = 7;
inline constexpr std::uint32_t kBlendInvDestAlpha = 8;
inline constexpr std::uint32_t kBlendDestColor = 9;
inline constexpr std::uint32_t kBlendInvDestColor = 10;
// Comparisons.
inline constexpr std::uint32_t kCmpNever = 1;
inline constexpr std::uint32_t kCmpLessEqual = 4;
inline constexpr std::uint32_t kCmpAlways = 8;

// Texture-stage states and their values.
inline constexpr std::uint32_t kTssColorOp = 1;
inline constexpr std::uint32_t kTssColorArg1 = 2;
inline constexpr std::uint32_t kTssColorArg2 = 3;
inline constexpr std::uint32_t kTssAlphaOp = 4;
inline constexpr std::uint32_t kTssAlphaArg1 = 5;
inline constexpr std::uint32_t kTssAlphaArg2 = 6;
inline constexpr std::uint32_t kTssAddressU = 13;
inline constexpr std::uint32_t kTssAddressV = 14;
inline constexpr std::uint32_t kTssMagFilter = 16;
inline constexpr std::uint32_t kTssMinFilter = 17;
inline constexpr std::uint32_t kTopDisable = 1;
inline constexpr std::uint32_t kTopSelectArg1 = 2;
inline constexpr std::uint32_t kTopSelectArg2 = 3;
inline constexpr std::uint32_t kTopModulate = 4;
inline constexpr std::uint32_t kTaDiffuse = 0;
inline constexpr std::uint32_t kTaCurrent = 1;
inline constexpr std::uint32_t kTaTexture = 2;
inline constexpr std::uint32_t kTaddressWrap = 1;
inline constexpr std::uint32_t kTaddressClamp = 3;
inline constexpr std::uint32_t kTfgPoint = 1;
inline constexpr std::uint32_t kTfgLinear = 2;

// Primitive types.
inline constexpr int kLineList = 2;
inline constexpr int kTriangleList = 4;
inline constexpr int kTriangleStrip = 5;
inline constexpr int kTriangleFan = 6;
// Vertex layouts (flexible vertex formats).
inline constexpr std::uint32_t kFvfLitPosition = 18;       // xyz, normal
inline constexpr std::uint32_t kFvfTexturedPosition = 274; // xyz, normal, one texture pair
inline constexpr std::uint32_t kFvfColouredPosition = 66;  // xyz, diffuse ARGB
// Transform kinds.
inline constexpr int kTransformWorld = 1;
inline constexpr int kTransformView = 2;
inline constexpr int kTransformProjection = 3;

// The most vertices one primitive call carries.
inline constexpr int kMaxVerticesPerCall = 65535;

// Light types, and the lights a device has.
inline constexpr int kLightPoint = 1;
inline constexpr int kLightSpot = 2;
inline constexpr int kLightDirectional = 3;
inline constexpr int kMaxLights = 8;
} // namespace D3d

// A colour of the lighting: red, green, blue, alpha as fractions.
struct D3dColourValue {
    float r = 0, g = 0, b = 0, a = 0;
};

// One light, positions and directions in world coordinates. The cone of a spot light: full
// brightness inside theta, none outside phi (radians), falloff the exponent between.
struct D3dLight {
    int type = D3d::kLightPoint;
    D3dColourValue diffuse, specular, ambient;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 1};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 1, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

// How the lit primitives reflect: power is the specular exponent.
struct D3dMaterial {
    D3dColourValue diffuse, ambient, specular, emissive;
    float power = 0;
};

// The vertex layouts.
struct LitVertex {
    float x, y, z, nx, ny, nz;
};
struct TexturedVertex {
    float x, y, z, nx, ny, nz, u, v;
};
struct ColouredVertex {
    float x, y, z;
    std::uint32_t colour; // ARGB
};

// One Direct3D device a display device offers.
struct CDirect3dDeviceInfo {
    std::string description;
    std::string name;
    std::string guid;
    std::uint32_t caps = 0; // D3d::kDevCaps*
};

// What a display device reports of itself (the hardware and emulation capability records).
struct DirectDrawCaps {
    std::uint32_t caps2 = 0;
    std::uint32_t videoMemoryTotal = 0;
    std::uint32_t videoMemoryFree = 0;
};

struct SurfacePixelFormat {
    std::uint32_t flags = 0;
    std::uint32_t bits = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    std::uint32_t fourCc = 0;
    std::uint32_t stencilBits = 0;
};

struct Direct3dDeviceCaps {
    int minTextureWidth = 1, minTextureHeight = 1;
    int maxTextureWidth = 2048, maxTextureHeight = 2048;
    std::uint32_t textureCaps = 0; // D3d::kTextureCaps*
};

// One entry of a palette: red, green, blue, flags.
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

} // namespace ostra
