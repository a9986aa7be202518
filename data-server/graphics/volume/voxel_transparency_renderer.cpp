// The voxel transparency engine: the shear-warp renderer chosen by the processor, its composite
// warped into the output bitmap with the volume's frame, painted or written into a result plane.
#include <data-server/graphics/volume/voxel_transparency_renderer.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ostra {

namespace {

QColor colourOf(ColourWord c) {
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

} // namespace

std::unique_ptr<CShearWarpRenderer> CVoxelTransparencyRenderer::MakeRenderer(int hasMmx) {
    if (hasMmx != 0)
        return std::make_unique<CShearWarpRendererMmx>();
    return std::make_unique<CShearWarpRendererGeneric>();
}

CVoxelTransparencyRenderer::CVoxelTransparencyRenderer()
    : CVoxelTransparencyRenderer([] { return MakeRenderer(ProcessorHasMmx()); }) {}

CVoxelTransparencyRenderer::CVoxelTransparencyRenderer(RendererFactory factory)
    : m_factory(std::move(factory)) {}

CVoxelTransparencyRenderer::~CVoxelTransparencyRenderer() = default;

bool CVoxelTransparencyRenderer::EnsureRenderer() {
    if (m_renderer.load() != nullptr)
        return true;
    const std::lock_guard lock(m_rendererLock);
    if (!m_owned && m_factory) {
        try {
            m_owned = m_factory();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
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
        const double units = double(d.samples) * d.lines * d.planes;
        progress->SetStep(units > 0 ? 1.0 / units : 1.0);
    }
    if (!Renderer()->Render(&view, stack, volume, progress))
        return false;
    m_composites.fetch_add(1);
    return true;
}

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

// The bitmap as shown: top-down, the fourth byte opaque as Qt's RGB32 wants it.
void CVoxelTransparencyRenderer::refreshBitmap() {
    QImage shown(m_width, m_height, QImage::Format_RGB32);
    if (shown.isNull()) {
        m_bitmap = QImage();
        return;
    }
    for (int y = 0; y < m_height; ++y) {
        const std::uint32_t* from = m_pixels.data() + std::size_t(m_height - 1 - y) * m_width;
        auto* to = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    m_bitmap = std::move(shown);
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
    if (!(diagonal >= 1e-20))
        return false;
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
    width = std::min(width, rect.width());
    height = std::min(height, rect.height());
    const std::uint64_t composite = m_composites.load();
    if (std::fabs(z - m_lastZoom) > 0.00001 || composite != m_warpedComposite || frame ||
        frame != m_lastFrame || width != m_width || height != m_height) {
        if (!ensureBitmap(width, height) || !renderer->Warp(m_pixels.data(), width, height, z))
            return false;
        m_lastFrame = frame;
        m_warpedComposite = composite;
        if (frame) {
            frameMatrix.Translate(width * 0.5, height * 0.5, 0.0);
            renderer->DrawFrame(m_pixels.data(), width, height, 0.5, frameMatrix);
        }
        refreshBitmap();
    }
    m_lastZoom = z;
    return true;
}

bool CVoxelTransparencyRenderer::DrawToDc(QPainter* painter, const QRect& rect) {
    if (painter == nullptr)
        return false;
    if (m_bitmap.isNull()) {
        painter->fillRect(rect, Qt::white);
        return false;
    }
    const int left = rect.left(), top = rect.top();
    const int right = left + rect.width(), bottom = top + rect.height();
    const QRect picture((left + right - m_bitmap.width()) / 2,
                        (top + bottom - m_bitmap.height()) / 2, m_bitmap.width(),
                        m_bitmap.height());
    const QRect shown = picture & rect;
    const QColor background = colourOf(m_background);
    if (shown.isEmpty()) {
        painter->fillRect(rect, background);
        return true;
    }
    painter->drawImage(shown.topLeft(), m_bitmap, shown.translated(-picture.topLeft()));
    const QRect margins[4] = {
        QRect(QPoint(left, top), QPoint(shown.left() - 1, bottom - 1)),
        QRect(QPoint(shown.left(), top), QPoint(shown.right(), shown.top() - 1)),
        QRect(QPoint(shown.right() + 1, top), QPoint(right - 1, bottom - 1)),
        QRect(QPoint(shown.left(), shown.bottom() + 1), QPoint(shown.right(), bottom - 1))};
    for (const QRect& margin : margins)
        if (!margin.isEmpty())
            painter->fillRect(margin, background);
    return true;
}

bool CVoxelTransparencyRenderer::Paint(QPainter& painter, const QRect& rect, double zoom,
                                       CMatrix3D view) {
    if (rect.isEmpty())
        return true;
    if (UpdateImage(rect, zoom, view) && DrawToDc(&painter, rect))
        return true;
    painter.fillRect(rect, colourOf(m_background));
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
    CShearWarpRenderer* renderer = Renderer();
    const ImageDimensions d = result->GetDimensions();
    if (renderer == nullptr || m_pixels.empty() || d.channels < 3)
        return false;
    for (int c = 0; c < 3; ++c)
        if (d.GetBytesPerSample(c) != 1)
            return false;
    const std::uint32_t colour = renderer->TransferFunctions().GetBackgroundColour();
    const std::uint8_t background[3] = {std::uint8_t(colour & 0xFF), std::uint8_t(colour >> 8),
                                        std::uint8_t(colour >> 16)};
    const int W = int(d.samples), H = int(d.lines);
    const int left = (W - m_width) / 2, top = (H - m_height) / 2;
    const int x0 = std::max(0, left), x1 = std::min(W, left + m_width);
    CPlaneLineAccess access(result);
    for (int y = 0; y < H; ++y)
        for (int c = 0; c < 3; ++c) {
            auto* line =
                reinterpret_cast<std::uint8_t*>(access.GetLinePointer(c, stack, plane, y, true));
            if (line == nullptr)
                return false;
            const int row = y - top;
            if (row < 0 || row >= m_height || x0 >= x1) {
                std::memset(line, background[c], std::size_t(W));
                continue;
            }
            std::memset(line, background[c], std::size_t(x0));
            const std::uint32_t* from = m_pixels.data() + std::size_t(m_height - 1 - row) * m_width;
            const int shift = 8 * (2 - c);
            for (int x = x0; x < x1; ++x)
                line[x] = std::uint8_t(from[x - left] >> shift);
            std::memset(line + x1, background[c], std::size_t(W - x1));
        }
    return true;
}

} // namespace ostra
