// CPreciseSurfaceRenderer: every channel's surface extracted and streamed to the device.
#include <data-server/graphics/surface/precise_surface_renderer.h>

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/device/direct3d_types.h>
#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/surface/streamed_iso_surface.h>
#include <data-server/graphics/surface/surface_device_calls_p.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <memory>
#include <new>

namespace ostra {

namespace {

// How one channel's triangles reach each device.
struct OpenGlStream {
    static bool Channel(CStreamedIsoSurface& surface, CGlLibrary* gl,
                        const PreciseSurfaceTarget& target, std::int32_t channel,
                        double threshold) {
        // Set before glBegin, because OpenGL rejects these state changes inside an open batch.
        gl->glDisable(GL_CULL_FACE);
        gl->glEnable(GL_LIGHTING);
        // DrawTriangle adds its vertices to this batch and splits it at the batch limit, so it
        // must be open before the extraction starts.
        gl->glBegin(GL_TRIANGLES);
        surface.SetDirect3dOutput(nullptr);
        surface.SetOpenGlOutput(gl);
        const bool extracted = surface.ExtractSurface(target.volume, target.stack, channel,
                                                      threshold, target.progress) != 0;
        gl->glEnd(); // the batch is closed whatever the extraction did
        return extracted;
    }
    // Called after the batch is closed, also when a channel failed. It waits until the device has
    // executed the drawing, then takes off one recorded error so that a later check does not meet
    // it.
    static void Finish(CGlLibrary* gl) {
        gl->glFinish();
        (void)gl->glGetError();
    }
};

struct Direct3dStream {
    static bool Channel(CStreamedIsoSurface& surface, CDirect3dContext* d3d,
                        const PreciseSurfaceTarget& target, std::int32_t channel,
                        double threshold) {
        (void)d3d->SetRenderState(D3d::kRsCullMode, D3d::kCullNone);
        // There is no batch to open here: each triangle is a draw call of its own. The other
        // output is cleared because DrawTriangle serves both when both are set.
        surface.SetOpenGlOutput(nullptr);
        surface.SetDirect3dOutput(d3d);
        return surface.ExtractSurface(target.volume, target.stack, channel, threshold,
                                      target.progress) != 0;
    }
    static void Finish(CDirect3dContext*) {}
};

} // namespace

template <class Device>
int CPreciseSurfaceRenderer::draw(Device* device, const PreciseSurfaceTarget& target) {
    using Calls = internal::SurfaceCallsOf<Device>;
    using Stream = internal::ByDevice<Device, OpenGlStream, Direct3dStream>;
    const ViewRect rect = ViewRectOf(target.rect);
    // Tested before the null check, so an empty rectangle gives 1 even without a volume or device.
    if (rect.IsEmpty())
        return 1;
    if (target.volume == nullptr || device == nullptr)
        return 0;
    const ImageDimensions d = target.volume->GetDimensions();
    double sx = 1.0, sy = 1.0, sz = 1.0;
    target.volume->GetVoxelSize(sx, sy, sz);
    const auto surface =
        std::unique_ptr<CStreamedIsoSurface>(new (std::nothrow) CStreamedIsoSurface);
    if (!surface)
        return 0;
    CProgressThread* progress = target.progress;
    if (progress != nullptr && progress->m_stepChosenByOwner.load() == 0) {
        // The product is formed in double from its first factor, so a large volume does not
        // overflow it. 2 channels of 10 planes of 100 x 100 samples make 200000 and a step of
        // 0.000005; an empty volume gets 1 instead of a division by zero.
        const double samples = double(d.channels) * d.planes * d.lines * d.samples;
        progress->SetStep(samples != 0 ? 1.0 / samples : 1.0);
    }
    // The box runs from the first sample to the last: 5 samples at 0.5 span 4 steps, an extent of
    // 2, and a single plane has depth 0.
    const double ex = (double(d.samples) - 1) * sx, ey = (double(d.lines) - 1) * sy,
                 ez = (double(d.planes) - 1) * sz;
    if (Calls::Begin(*surface, device, &m_light, &m_projection, rect, ex, ey, ez, target.view) == 0)
        return 0;
    if (m_drawFrame != 0 && Calls::Frame(*surface, device, &m_light, ex, ey, ez) == 0)
        return 0;
    if (progress != nullptr && progress->WaitForStopRequest(0))
        return 1;
    int result = 1;
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(d.channels); ++j) {
        // The material comes first because triangles are drawn during the extraction; when it
        // fails, the channel is not extracted.
        if (Calls::Material(*surface, device, m_materials.GetChannel(j)) == 0 ||
            !Stream::Channel(*surface, device, target, j, m_materials.GetThreshold(j))) {
            result = 0;
            break;
        }
    }
    Stream::Finish(device);
    return result;
}

int CPreciseSurfaceRenderer::DrawSurfacesOpenGl(const PreciseSurfaceTarget& target) {
    return draw(target.gl, target);
}

int CPreciseSurfaceRenderer::DrawSurfacesDirect3d(const PreciseSurfaceTarget& target) {
    return draw(target.d3d, target);
}

} // namespace ostra
