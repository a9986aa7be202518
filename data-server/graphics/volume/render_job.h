// The batch path of the 3-D renderer: the image operation "3D Reconstruction" turns a recording
// into a new recording of rendered colour views (three 8-bit channels, red, green and blue),
// one plane per projection of a series, or one stack per time point of a time series. The job's
// preparation sizes the result (GetRenderResultDimensions) and makes the off-screen render
// target (CreateRenderTarget); its thread calls RenderVolume once, which picks one of five
// passes by the render mode. Each pass makes its engine (render_engines.h), configures it from
// the render parameters, computes every view and lets the engine draw it into the result,
// directly (modes 2 and 4) or through the render target's read-back (modes 0, 1 and 3).
//
// Results: 1 when every view was rendered or the job's stop was asked for (the views rendered
// so far stay), 0 on a failure. Colours are 0x00BBGGRR words, fractions byte / 255. Every view
// flips the volume's y and z axes (Scale(1, -1, -1), post-multiplied) before its rotation acts.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/volume_render_modes.h>

#include <cstdint>

namespace ostra {

class CImageContainer;
class CImageOperationJob;
class CProgressThread;
class CRender3dJobParameters;
class CRenderTargetWindow;
struct ImageDimensions;

// "Invalid parameters for render series operation."
inline constexpr ErrorCodeWord kInvalidRenderSeriesParameters = 0x12007103;

// Three 8-bit channels of the block's width x height: one stack per source stack of one plane
// for a time series, else one stack of NumberProjections planes. False (reported) without a
// block or a dimension record.
bool GetRenderResultDimensions(ImageDimensions* result, const CRender3dJobParameters* block,
                               const ImageDimensions* source);
// The target of modes 0, 1 and 3 (nothing for 2 and 4): the hidden window or the bitmap the
// block's window flags choose. False when it cannot be made.
bool CreateRenderTarget(const CRender3dJobParameters* block, CRenderTargetWindow** target,
                        CImageContainer* result, CImageContainer* source);
bool DestroyRenderTarget(CRenderTargetWindow** target);
// Every argument there; false after the report otherwise.
bool ValidateRenderArguments(const CRender3dJobParameters* block, CProgressThread* job,
                             CImageContainer* result, CImageContainer* source);
std::int32_t RenderVolume(CRender3dJobParameters* block, CProgressThread* job,
                          CRenderTargetWindow* target, CImageContainer* result,
                          CImageContainer* source);
std::int32_t RenderSurfaceTriangles(CRender3dJobParameters* block, CProgressThread* job,
                                    CRenderTargetWindow* target, CImageContainer* result,
                                    CImageContainer* source);
std::int32_t RenderSurfaceTrianglesPrecise(CRender3dJobParameters* block, CProgressThread* job,
                                           CRenderTargetWindow* target, CImageContainer* result,
                                           CImageContainer* source);
std::int32_t RenderSurfaceVoxels(CRender3dJobParameters* block, CProgressThread* job,
                                 CImageContainer* result, CImageContainer* source);
std::int32_t RenderTransparencyTextures(CRender3dJobParameters* block, CProgressThread* job,
                                        CRenderTargetWindow* target, CImageContainer* result,
                                        CImageContainer* source);
std::int32_t RenderTransparencyVoxels(CRender3dJobParameters* block, CProgressThread* job,
                                      CImageContainer* result, CImageContainer* source);

// The view transform and distance of projection `projection` of the block's series.
void ComputeSeriesViewMatrix(CMatrix3D& view, double& distance, std::int32_t projection,
                             const CRender3dJobParameters& block);
// 0.92 / distance, 1.0 for a distance at or below 1e-20.
double ComputeSeriesZoom(double distance);
// The Euler angles (x, y, z degrees) of a rotation Rz(z) . Ry(y) . Rx(x).
void DecomposeRotation(const CMatrix3D& rotation, double& x, double& y, double& z);
// The display colour of a channel of the container as fractions byte / 255; false without a
// container or colour table.
bool GetChannelColorFractions(float& red, float& green, float& blue, CImageContainer* container,
                              std::int32_t channel);
// A colour word as fractions.
void ColourFractions(std::uint32_t colour, float& red, float& green, float& blue);

// The job's progress counters the passes write: the stack and plane rendered.
namespace RenderJobCounter {
inline constexpr int kStack = 0;
inline constexpr int kPlane = 1;
} // namespace RenderJobCounter

// Makes the renderer the image-operation job's 3-D renderer (type 17 available); once.
void RegisterVolumeRenderer();

} // namespace ostra
