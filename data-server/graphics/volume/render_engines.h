// The seam between the 3-D renderer's callers (the render job, the view controller) and its five
// engines: one interface per render mode with the members the callers use, and a registry of
// factories through which the engines, built in libraries of their own, are made.
//
//   mode 0  ISurfaceTriangleEngine    decimated triangle meshes of every channel, built once,
//                                      drawn through OpenGL or Direct3D on every view change
//   mode 1  IPreciseSurfaceEngine     the same scene, surfaces extracted and drawn on the fly
//   mode 2  IVoxelSurfaceEngine       the iso-surface found per ray in software
//   mode 3  ITextureVolumeEngine      transparent volumes as blended textured slices
//   mode 4  IVoxelTransparencyEngine  transparent volumes composited in software (shear-warp)
// OpenGL calls get a binding whose context is current on the caller's thread; painting gets a
// QPainter. Colours named "Colour" words are 0x00BBGGRR; three floats are fractions 0 ... 1.
// Setters and queries answer false when they cannot store what they were given.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace ostra {

class CDirect3dContext;
class CGlLibrary;
class CImageContainer;
class CProgressThread;
class CSurfaceDataArray;

using ColourWord = std::uint32_t;

// The scene of the two triangle engines: per-channel materials, the light and the camera.
class ISurfaceScene {
public:
    virtual ~ISurfaceScene() = default;
    virtual bool SetMaterialAmbient(int channel, float ambient) = 0;
    virtual bool SetMaterialSpecular(int channel, float specular) = 0;
    virtual bool SetMaterialShininess(int channel, float shininess) = 0;
    virtual bool SetMaterialAmbientColor(int channel, float r, float g, float b) = 0;
    virtual bool SetMaterialSpecularColor(int channel, float r, float g, float b) = 0;
    virtual bool SetSurfaceThreshold(int channel, double threshold) = 0;
    virtual void SetLightAmbient(float value) = 0;
    virtual void SetLightDirectional(float value) = 0;
    virtual void SetLightDistance(float value) = 0;
    virtual void SetLightAzimuth(float value) = 0;
    virtual void SetLightElongation(float value) = 0;
    virtual void SetLightAmbientColor(float r, float g, float b) = 0;
    virtual void SetLightDiffuseColor(float r, float g, float b) = 0;
    virtual void SetBackgroundColor(float r, float g, float b) = 0;
    virtual void SetProjectionAngle(float radians) = 0;
    virtual void SetProjectionDistance(float distance) = 0;
    virtual void SetDrawFrame(int drawFrame) = 0;
};

class ISurfaceTriangleEngine : public ISurfaceScene {
public:
    // The quality of the meshes (the speed table of the view controller).
    virtual void SetSampleStepXY(int step) = 0;
    virtual void SetSampleStepZ(int step) = 0;
    virtual void SetCollapseDistance(double distance) = 0;
    virtual void SetMaxTriangles(int count) = 0;
    virtual void SetTargetTriangles(int count) = 0;

    virtual bool BuildMeshes(CImageContainer* volume, int stack, CProgressThread* progress) = 0;
    virtual bool RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view,
                              CProgressThread* progress) = 0;
    virtual bool RenderDirect3d(CDirect3dContext* d3d, const QRect& rect, CMatrix3D view,
                                CProgressThread* progress) = 0;
    // A new array holding one reference to each channel's surface, or null.
    virtual CSurfaceDataArray* SaveMeshes() = 0;
    virtual bool RestoreMeshes(const CSurfaceDataArray* meshes) = 0;
    virtual void ReleaseGlResources(CGlLibrary* gl) = 0;
    virtual std::int64_t GetTotalStripVertexCount() const = 0;
};

// Where the precise engine draws one stack of a volume.
struct PreciseSurfaceTarget {
    CGlLibrary* gl = nullptr;
    CDirect3dContext* d3d = nullptr;
    QRect rect;
    CMatrix3D view;
    CImageContainer* volume = nullptr;
    int stack = 0;
    CProgressThread* progress = nullptr;
};

class IPreciseSurfaceEngine : public ISurfaceScene {
public:
    virtual int DrawSurfacesOpenGl(const PreciseSurfaceTarget& target) = 0;
    virtual int DrawSurfacesDirect3d(const PreciseSurfaceTarget& target) = 0;
};

class IVoxelSurfaceEngine {
public:
    virtual ~IVoxelSurfaceEngine() = default;
    virtual bool SetLightDirectionalColor(int channel, float r, float g, float b) = 0;
    virtual bool SetLightAmbientColor(int channel, float r, float g, float b) = 0;
    virtual bool SetMaterialAmbientColor(int channel, float r, float g, float b) = 0;
    virtual bool SetMaterialSpecularColor(int channel, float r, float g, float b) = 0;
    virtual bool SetMaterialShininess(int channel, float exponent) = 0;
    virtual bool SetChannelThreshold(int channel, double threshold) = 0;
    virtual bool SetBackgroundColor(ColourWord colour) = 0;
    virtual void SetDrawFrame(int drawFrame) = 0;
    // Projects stack `stack` of the volume for the view (the picture Paint and Render show).
    virtual bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                         CProgressThread* progress) = 0;
    // The prepared picture into plane `plane` of stack `stack` of a result recording.
    virtual bool Render(CImageContainer* result, int stack, int plane, double zoom,
                        CMatrix3D view) = 0;
    // 1 when the picture was shown or the rectangle is empty, 0 when the background was
    // painted instead.
    virtual int Paint(QPainter& painter, const QRect& rect, double zoom, CMatrix3D view) = 0;
    virtual void ReleaseView() = 0;
};

class ITextureVolumeEngine {
public:
    virtual ~ITextureVolumeEngine() = default;
    // The texture subsampling for the volume at a quality of 1 ... 9.
    virtual bool SetSpeed(CImageContainer* volume, int speed) = 0;
    virtual bool SetTransparency(int channel, float ascent, float offset, float maximum) = 0;
    virtual bool SetColour(int channel, float r, float g, float b) = 0;
    virtual bool SetBackgroundColour(ColourWord colour) = 0;
    virtual bool SetDrawFrame(int drawFrame) = 0;
    virtual bool SetCameraAngle(float radians) = 0;
    virtual bool SetCameraDistance(float distance) = 0;
    virtual bool RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view,
                              CImageContainer* volume, int stack, CProgressThread* progress) = 0;
    virtual bool RenderDirect3d(CDirect3dContext* d3d, const QRect& rect, CMatrix3D view,
                                CImageContainer* volume, int stack, CProgressThread* progress) = 0;
    // Lets the textures go, in the context current on the caller's thread.
    virtual void ReleaseOpenGl(CGlLibrary* gl) = 0;
    virtual void ReleaseDirect3d(CDirect3dContext* d3d) = 0;
};

class IVoxelTransparencyEngine {
public:
    virtual ~IVoxelTransparencyEngine() = default;
    virtual bool SetTransparency(int channel, float ascent, float offset, float maximum) = 0;
    virtual bool SetColour(int channel, float r, float g, float b) = 0;
    virtual bool SetBackgroundColour(ColourWord colour) = 0;
    virtual void SetDrawFrame(int drawFrame) = 0;
    virtual bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                         CProgressThread* progress) = 0;
    virtual bool Render(CImageContainer* result, int stack, int plane, double zoom,
                        CMatrix3D view) = 0;
    virtual bool Paint(QPainter& painter, const QRect& rect, double zoom, CMatrix3D view) = 0;
};

// What makes an engine of interface I; the engines' libraries register theirs.
template <class I>
using VolumeEngineFactory = std::function<std::unique_ptr<I>()>;

namespace render_engines_detail {
template <class I>
struct Registry;
} // namespace render_engines_detail

// Makes `factory` the maker of engines of interface I (an empty one: none); any thread.
template <class I>
void RegisterVolumeEngine(VolumeEngineFactory<I> factory);
// A new engine of interface I, or null while no factory is registered or it fails.
template <class I>
std::unique_ptr<I> CreateVolumeEngine();

// The five interfaces the registry serves (instantiated in render_engines.cpp).
#define KYR_VOLUME_ENGINE_INTERFACE(I)                                                             \
    extern template void RegisterVolumeEngine<I>(VolumeEngineFactory<I>);                          \
    extern template std::unique_ptr<I> CreateVolumeEngine<I>();
KYR_VOLUME_ENGINE_INTERFACE(ISurfaceTriangleEngine)
KYR_VOLUME_ENGINE_INTERFACE(IPreciseSurfaceEngine)
KYR_VOLUME_ENGINE_INTERFACE(IVoxelSurfaceEngine)
KYR_VOLUME_ENGINE_INTERFACE(ITextureVolumeEngine)
KYR_VOLUME_ENGINE_INTERFACE(IVoxelTransparencyEngine)
#undef KYR_VOLUME_ENGINE_INTERFACE

} // namespace ostra
