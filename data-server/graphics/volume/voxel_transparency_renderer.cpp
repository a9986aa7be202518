// The voxel transparency engine: the shear-warp renderer chosen by the processor, its composite
// warped into the output bitmap with the volume's frame, painted or written into a result plane.
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/software_picture.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ostra {

// Makes pictures in two stages joined by a counter: Prepare composites a stack through the
// renderer and raises m_composites, and UpdateImage compares that count with the one of its last
// warp to decide whether m_pixels must be filled again. Paint draws the QImage made from those
// pixels, while Render writes the pixels themselves into the result. The colour and transparency
// setters and Prepare create the renderer on demand; UpdateImage does not, and returns false while
// there is none. Any non-zero hasMmx selects the MMX class here.
std::unique_ptr<CShearWarpRenderer> CVoxelTransparencyRenderer::MakeRenderer(int hasMmx) {
    if (hasMmx != 0)
        return std::make_unique<CShearWarpRendererMmx>();
    return std::make_unique<CShearWarpRendererGeneric>();
}

// The lambda puts off the processor query until the renderer is first needed.
CVoxelTransparencyRenderer::CVoxelTransparencyRenderer()
    : CVoxelTransparencyRenderer([] { return MakeRenderer(ProcessorHasMmx()); }) {}

CVoxelTransparencyRenderer::CVoxelTransparencyRenderer(RendererFactory factory)
    : m_factory(std::move(factory)) {}

// Defined here because the header only forward-declares CShearWarpRenderer, and destroying the
// unique_ptr needs the complete type.
CVoxelTransparencyRenderer::~CVoxelTransparencyRenderer() = default;

// The atomic pointer lets calls after the first skip the lock. m_owned is tested again under the
// lock, so two threads arriving together make one renderer between them.
bool CVoxelTransparencyRenderer::EnsureRenderer() {
    if (m_renderer.load() != nullptr)
        return true;
    const std::lock_guard lock(m_rendererLock);
    if (!m_owned && m_factory) {
        try {
            m_owned = m_factory();
        } catch (const std::bad_alloc&) {
            // m_owned is still empty, so a later call tries again.
            return false;
        }
    }
    // Published only once construction is complete, so a thread reading Renderer() without the
    // lock gets either null or a finished object.
    m_renderer.store(m_owned.get());
    return m_owned != nullptr;
}

bool CVoxelTransparencyRenderer::SetTransparency(int channel, float ascent, float offset,
                                                 float maximum) {
    return EnsureRenderer() &&
           Renderer()->TransferFunctions().SetTransparency(channel, ascent, offset, maximum);
}

bool CVoxelTransparencyRenderer::SetColour(int channel, float r, float g, float b) {
    return EnsureRenderer() && Renderer()->TransferFunctions().SetColour(channel, r, g, b);
}

bool CVoxelTransparencyRenderer::SetBackgroundColour(ColourWord colour) {
    // Kept even when no renderer can be made, since the margins and the fill after a failed paint
    // use it.
    m_background = colour;
    if (!EnsureRenderer())
        return false;
    Renderer()->TransferFunctions().SetBackgroundColour(colour);
    return true;
}

void CVoxelTransparencyRenderer::SetDrawFrame(int drawFrame) {
    m_drawFrame.store(drawFrame != 0 ? 1 : 0);
}

bool CVoxelTransparencyRenderer::Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                                         CProgressThread* progress) {
    if (volume == nullptr || !EnsureRenderer())
        return false;
    if (progress != nullptr && progress->m_stepChosenByOwner.load() == 0) {
        const ImageDimensions d = volume->GetDimensions();
        // Multiplied as double, because a large stack exceeds 32 bits: 4096 x 4096 x 300 is about
        // 5.03e9. An empty volume gets the step 1 instead of a division by zero.
        const double units = double(d.samples) * d.lines * d.planes;
        progress->SetStep(units > 0 ? 1.0 / units : 1.0);
    }
    if (!Renderer()->Render(&view, stack, volume, progress))
        return false;
    // Counted only after success, so a failed render does not cause another warp.
    m_composites.fetch_add(1);
    return true;
}

// A bitmap of the right size is reused with its old contents. When memory runs out, pixels, size
// and QImage are all reset together, so none of them describes a picture that is gone.
bool CVoxelTransparencyRenderer::ensureBitmap(int width, int height) {
    if (m_width == width && m_height == height && !m_pixels.empty())
        return true;
    try {
        m_pixels.assign(std::size_t(width) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
        m_pixels.clear();
        m_width = m_height = 0;
        m_bitmap = QImage();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void CVoxelTransparencyRenderer::refreshBitmap() {
    m_bitmap = TopDownPicture(m_pixels.data(), m_width, m_height);
}

bool CVoxelTransparencyRenderer::UpdateImage(const QRect& rect, double zoom,
                                             const CMatrix3D& view) {
    if (rect.isEmpty())
        return true;
    CShearWarpRenderer* renderer = Renderer();
    if (renderer == nullptr)
        return false;
    double diagonal = 0.0;
    renderer->WithStoredState([&](const ShearWarpState& s) { diagonal = s.diagonal; });
    // Written as a negation so that NaN is refused along with zero; the diagonal is the divisor in
    // the next step.
    if (!(diagonal >= 1e-20))
        return false;
    // For zoom 1, a target of 800 x 600 and a diagonal of 300 this gives 600 / 300 = 2.
    const double z = zoom * std::min(rect.width(), rect.height()) / diagonal;
    int width = 0, height = 0;
    if (!renderer->GetOutputSize(width, height, z) || width <= 0 || height <= 0)
        return false;
    const bool frame = m_drawFrame.load() != 0;
    CMatrix3D frameMatrix = view;
    if (frame) {
        renderer->GetFrameMatrix(frameMatrix, z);
        CShearWarpRenderer::FitFrame(width, height, frameMatrix);
    }
    // Limited last, so the picture never exceeds the target whatever size the steps above gave.
    width = std::min(width, rect.width());
    height = std::min(height, rect.height());
    const std::uint64_t composite = m_composites.load();
    // With the frame on, each call warps afresh, since the lines depend on the view, which is not
    // compared here. The test against m_lastFrame therefore matters when the frame has just been
    // switched off and its lines must go.
    if (std::fabs(z - m_lastZoom) > 0.00001 || composite != m_warpedComposite || frame ||
        frame != m_lastFrame || width != m_width || height != m_height) {
        if (!ensureBitmap(width, height) || !renderer->Warp(m_pixels.data(), width, height, z))
            return false;
        m_lastFrame = frame;
        m_warpedComposite = composite;
        if (frame) {
            // Moves the frame's origin to the middle of the picture, (200, 150) for 400 x 300. It
            // uses the limited size, so it has to follow the limiting above.
            frameMatrix.Translate(width * 0.5, height * 0.5, 0.0);
            renderer->DrawFrame(m_pixels.data(), width, height, 0.5, frameMatrix);
        }
        refreshBitmap();
    }
    m_lastZoom = z;
    return true;
}

bool CVoxelTransparencyRenderer::DrawToDc(QPainter* painter, const QRect& rect) {
    return painter != nullptr && PaintCentred(*painter, rect, m_bitmap, m_background);
}

bool CVoxelTransparencyRenderer::Paint(QPainter& painter, const QRect& rect, double zoom,
                                       CMatrix3D view) {
    if (rect.isEmpty())
        return true;
    if (UpdateImage(rect, zoom, view) && DrawToDc(&painter, rect))
        return true;
    // Reached when either step fails; it also covers anything DrawToDc painted before failing.
    painter.fillRect(rect, ColourOfWord(m_background));
    return false;
}

bool CVoxelTransparencyRenderer::Render(CImageContainer* result, int stack, int plane, double zoom,
                                        CMatrix3D view) {
    if (result == nullptr)
        return false;
    const ImageDimensions d = result->GetDimensions();
    if (!UpdateImage(QRect(0, 0, int(d.samples), int(d.lines)), zoom, view))
        return false;
    return writePicture(result, stack, plane);
}

bool CVoxelTransparencyRenderer::writePicture(CImageContainer* result, int stack, int plane) {
    // UpdateImage answers true for an empty rectangle without making pixels, so their presence is
    // tested before writing.
    return !m_pixels.empty() && WritePictureToResult(result, stack, plane, m_pixels.data(), m_width,
                                                     m_height, m_background);
}

} // namespace ostra
