// CVoxelTransparencyRenderer: the engine of render mode 4 ("Transprency rendering from voxels"),
// held by the render job and the view controller through IVoxelTransparencyEngine. It owns one
// shear-warp renderer (the vector class where the processor counts as having MMX, else the
// generic one), forwards the transfer functions to it, composites one stack of a recording
// (Prepare) and turns the composited image into a picture: warped at the view's zoom into its
// output bitmap with the volume's frame over it (UpdateImage), painted into a window (Paint) or
// written into the red, green and blue channels of a result plane (Render).
//
// The effective zoom is the zoom times the shorter side of the target over the volume diagonal,
// so that at zoom 1 the diagonal fills the shorter side. The picture is warped again only when
// the effective zoom changes by more than 1e-5, a new composite is there, the frame setting
// changes or the frame is drawn (it is drawn into the warped pixels).
//
// The output bitmap's memory rows run bottom-up: memory row y is line h - 1 - y of the picture
// (the bitmap QImage holds the picture top-down).
//
// Threads: Prepare runs on the controller's worker or the render job; Paint on the UI thread
// shows the last composite (the renderer's lock keeps a finishing composite from replacing the
// image under a warp). The setters run between renders; Paint, UpdateImage and Render on one
// thread at a time.
#pragma once

#include <data-server/graphics/volume/render_engines.h>

#include <QImage>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ostra {

class CShearWarpRenderer;

class CVoxelTransparencyRenderer final : public IVoxelTransparencyEngine {
public:
    using RendererFactory = std::function<std::unique_ptr<CShearWarpRenderer>()>;
    // The renderer of a processor: the vector class when `hasMmx`, else the generic class.
    static std::unique_ptr<CShearWarpRenderer> MakeRenderer(int hasMmx);

    // The renderer is made by `factory` on first need (default: for this processor).
    CVoxelTransparencyRenderer();
    explicit CVoxelTransparencyRenderer(RendererFactory factory);
    ~CVoxelTransparencyRenderer() override;
    CVoxelTransparencyRenderer(const CVoxelTransparencyRenderer&) = delete;
    CVoxelTransparencyRenderer& operator=(const CVoxelTransparencyRenderer&) = delete;

    // True when a renderer exists, else makes one.
    bool EnsureRenderer();
    bool SetTransparency(int channel, float ascent, float offset, float maximum) override;
    bool SetColour(int channel, float r, float g, float b) override;
    bool SetBackgroundColour(ColourWord colour) override;
    void SetDrawFrame(int drawFrame) override;
    // Composites stack `stack` of the volume seen through `view`. Unless the owner chose the
    // progress step, it becomes 1 / (width x height x planes).
    bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                 CProgressThread* progress) override;
    // The last composite warped into the output bitmap for the target rectangle; true for an
    // empty rectangle, false before a composite.
    bool UpdateImage(const QRect& rect, double zoom, const CMatrix3D& view);
    // The bitmap centred in the rectangle and clipped to it, the margins in the background; the
    // rectangle white and false without a bitmap.
    bool DrawToDc(QPainter* painter, const QRect& rect);
    // UpdateImage and DrawToDc; when either fails, the rectangle in the background and false.
    // True at once for an empty rectangle.
    bool Paint(QPainter& painter, const QRect& rect, double zoom, CMatrix3D view) override;
    // The picture for the result's plane size, centred in plane `plane` of stack `stack` of a
    // result of three 8-bit channels (red, green, blue), the margins in the background. False
    // when the picture cannot be made or a line of the result cannot be had (the lines written
    // before stay).
    bool Render(CImageContainer* result, int stack, int plane, double zoom,
                CMatrix3D view) override;

    CShearWarpRenderer* Renderer() const { return m_renderer.load(); }
    // The output bitmap (bottom-up memory rows, bytes blue, green, red, T) and as shown.
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    int PictureWidth() const { return m_width; }
    int PictureHeight() const { return m_height; }
    const QImage& Bitmap() const { return m_bitmap; }

private:
    bool ensureBitmap(int width, int height);
    void refreshBitmap();
    bool writePicture(CImageContainer* result, int stack, int plane);

    RendererFactory m_factory;
    std::mutex m_rendererLock; // guards the making of the renderer
    std::unique_ptr<CShearWarpRenderer> m_owned;
    std::atomic<CShearWarpRenderer*> m_renderer{nullptr};
    // The painting thread's.
    std::vector<std::uint32_t> m_pixels;
    QImage m_bitmap;
    int m_width = 0, m_height = 0;
    bool m_lastFrame = false;
    double m_lastZoom = 0.0;
    // Counts the finished composites (Prepare); the picture is warped again when it differs from
    // the count read before the last warp, so that a composite finishing during a paint is
    // warped by the next one.
    std::atomic<std::uint64_t> m_composites{0};
    std::uint64_t m_warpedComposite = 0;
    ColourWord m_background = 0;
    std::atomic<int> m_drawFrame{0};
};

} // namespace ostra
