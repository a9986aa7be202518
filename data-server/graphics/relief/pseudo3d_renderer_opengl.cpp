// CPseudo3dRenderer's OpenGL mode: the relief through a progressive renderer into its window or
// into a bitmap that is stretched onto a painter.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/graphics/device/render_mode.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/gl/device_context.h>
#include <platform/gl/rendering_context.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace ostra {

using namespace relief_internal;

namespace {

// The wait cursor while a picture is rendered.
class ReliefBusyCursor {
public:
    // The override cursor belongs to QGuiApplication, so in a process with no application object,
    // or only a console one, the cast gives null, m_shown stays false and the cursor is left
    // alone.
    ReliefBusyCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Override cursors form a stack, so this pops exactly the one pushed above, on each early
    // return of the drawing too.
    ~ReliefBusyCursor() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor stack a second time.
    ReliefBusyCursor(const ReliefBusyCursor&) = delete;
    ReliefBusyCursor& operator=(const ReliefBusyCursor&) = delete;

private:
    bool m_shown;
};

// The renderer given, or a temporary one; Release lets the temporary one go.
struct RendererHold {
    CPseudo3dProgressiveRenderer* renderer;
    bool owned;
    explicit RendererHold(CPseudo3dProgressiveRenderer* given)
        : renderer(given ? given : new CPseudo3dProgressiveRenderer), owned(given == nullptr) {}
    // A renderer that came from the caller is left untouched here; only the temporary one is
    // released.
    ~RendererHold() {
        if (owned)
            renderer->Release();
    }
    RendererHold(const RendererHold&) = delete;
    RendererHold& operator=(const RendererHold&) = delete;
};

} // namespace

// Expects the renderer's context to be current already; both callers see to that and release it
// afterwards. It turns this object's axis, marker and projection settings into the arguments of
// one Draw call.
bool CPseudo3dRenderer::DrawWithProgressive(CPseudo3dProgressiveRenderer& renderer,
                                            platform::gl::DeviceContext* firstDc,
                                            const QRect& target, const QRect& dataRect,
                                            const std::uint8_t* plane, std::int32_t width,
                                            std::int32_t height, std::int32_t stride,
                                            double printScaleX, double printScaleY,
                                            double lineWidth, bool showLight) {
    const bool anyAxis = ShowXYAxes || ShowIntensityAxis;
    // Right and bottom are exclusive here, while QRect::right() is inclusive: left 10 and width 5
    // give 15, not 14.
    const ReliefRect data{dataRect.left(), dataRect.top(), dataRect.left() + dataRect.width(),
                          dataRect.top() + dataRect.height()};
    // An empty data rectangle is refused here only when an axis is shown, because the axes need a
    // range to be set up from; without axes it is passed on to the renderer.
    if (anyAxis && (dataRect.isEmpty() || !SetUpAxes(data, FontScaleOf(printScaleX, printScaleY),
                                                     FontFaceOf(printScaleX, printScaleY))))
        return false;
    ReliefGlMarkers markers;
    for (std::int32_t i = 0; i < kAxisCount; ++i) {
        markers.enabled[std::size_t(i)] = MarkerEnabled(i) ? 1 : 0;
        markers.position[std::size_t(i)] = MarkerPosition(i);
    }
    // An axis that is switched off goes to the renderer as a null pointer.
    CDiagramAxis* x = ShowXYAxes ? XAxis() : nullptr;
    CDiagramAxis* y = ShowXYAxes ? YAxis() : nullptr;
    CDiagramAxis* z = ShowIntensityAxis ? IntensityAxis() : nullptr;
    // Only a negative line width is replaced by 1.0; a width of 0 is passed on as it is.
    return renderer.Draw(firstDc, nullptr, target, dataRect, plane, width, height, stride, Tilt(),
                         Rotation(), m_heightFraction, HorizontalDistance, VerticalDistance, x, y,
                         z, markers, lineWidth < 0 ? 1.0 : lineWidth, showLight) != 0;
}

bool CPseudo3dRenderer::DrawOpenGl(CPseudo3dProgressiveRenderer& renderer, const QRect& target,
                                   const QRect& dataRect, const std::uint8_t* plane,
                                   std::int32_t width, std::int32_t height, std::int32_t stride,
                                   double printScaleX, double printScaleY, double lineWidth,
                                   bool showLight) {
    if (!m_projection || !renderer.MakeCurrent())
        return false;
    const bool drawn =
        DrawWithProgressive(renderer, nullptr, target, dataRect, plane, width, height, stride,
                            printScaleX, printScaleY, lineWidth, showLight);
    // Reached whether the drawing succeeded or not, so a failed draw does not leave the context
    // current.
    renderer.DoneCurrent();
    return drawn;
}

bool CPseudo3dRenderer::DrawOpenGlOffscreen(
    QPainter& painter, CPseudo3dProgressiveRenderer* renderer, const CRenderProperties* properties,
    const QRect& target, const QRect& dataRect, const std::uint8_t* plane, std::int32_t width,
    std::int32_t height, std::int32_t stride, double printScaleX, double printScaleY,
    double lineWidth) {
    // Without contexts only a renderer of the caller's (the tests') can draw.
    if (!m_projection || target.isEmpty() || (!renderer && !platform::gl::ContextsAvailable()))
        return false;
    const ReliefBusyCursor busy;
    // From here on the picture has its own size and its own scales, which replace the caller's
    // print scales in the draw below.
    const ReliefOffscreenSize size = ReliefOffscreenSizeOf(target.size(), printScaleX, printScaleY);
    QImage picture(size.size, QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn into it.
    picture.fill(Qt::white);
    // The device context draws into the picture. It is declared after the picture and so destroyed
    // before it.
    const std::unique_ptr<platform::gl::DeviceContext> dc =
        platform::gl::DeviceContext::forImage(picture);
    if (!dc)
        return false;
    // Declared after the device context, so a temporary renderer is released while the context and
    // the picture still exist.
    const RendererHold hold(renderer);
    CPseudo3dProgressiveRenderer& gl = *hold.renderer;
    if (properties)
        (void)gl.SetRenderProperties(properties);
    (void)gl.SetRenderMode(RenderMode::kPrint);
    gl.SetDc(dc.get());
    const bool loaded = gl.GetLibrary().IsLoaded() || gl.GetLibrary().Load();
    bool drawn = false;
    if (loaded && gl.MakeCurrent()) {
        drawn =
            DrawWithProgressive(gl, dc.get(), QRect(QPoint(), size.size), dataRect, plane, width,
                                height, stride, size.scaleX, size.scaleY, lineWidth, false);
        gl.DoneCurrent();
    }
    // Done after a failure as well: a renderer of the caller's outlives this function, and must
    // not keep a context or a pointer to the local device context.
    gl.DeleteContext();
    gl.SetDc(nullptr);
    // Up to here the painter has not been touched, so a failure leaves the caller's picture as it
    // was.
    if (!drawn)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Stretches the whole picture onto the target, whose size may differ; the smoothing hint set
    // above is undone by restore().
    painter.drawImage(target, picture);
    painter.restore();
    return true;
}

} // namespace ostra
