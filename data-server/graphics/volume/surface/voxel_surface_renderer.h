// CVoxelSurfaceRenderer: the engine of render mode 2 ("Surface rendering from voxels"), held by
// the render job and the view controller through IVoxelSurfaceEngine. For every channel of a
// recording it shows the iso-surface where the channel's intensity first rises above the
// channel's threshold, lit by the channel's lighting and merged with the other channels by depth.
//
// Two steps: Prepare projects every channel of one stack through the channel's projector (a
// projection independent of the output size); ComposeFrame warps each projection into a depth
// image of the frame, shades it against the frame's z-buffer (a later channel wins at equal
// depth) and draws the volume's outline over it when asked. Paint shows the frame in a window,
// Render writes it into a plane of a result recording.
//
// The effective scale is the zoom times the shorter side of the target over the volume diagonal.
// The frame is composed again only when that scale changes by more than 1e-5, its size changes,
// a Prepare or ReleaseView came between, or the outline is (or was last) drawn.
//
// The frame's memory rows run bottom-up (memory row y is line h - 1 - y of the picture), pixels
// 0x00RRGGBB; Bitmap() holds the picture top-down.
//
// Threads: Prepare runs on the controller's worker or the render job; Paint and Render on one
// other thread at a time. The channel list's structure is guarded by the renderer's lock; each
// projector's lock keeps a composition from a half-replaced projection. The setters run between
// compositions.
#pragma once

#include <data-server/graphics/volume/render_engines.h>
#include <data-server/graphics/volume/surface/render_channel_list.h>

#include <QImage>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ostra {

class CSurfaceProjector;

class CVoxelSurfaceRenderer final : public IVoxelSurfaceEngine {
public:
    // The projector of a processor: the MMX class when `hasMmx`, else the X86 class.
    static std::unique_ptr<CSurfaceProjector> MakeProjector(int hasMmx);

    // Projectors are made by `factory` (default: for this processor).
    CVoxelSurfaceRenderer();
    explicit CVoxelSurfaceRenderer(SurfaceProjectorFactory factory);
    ~CVoxelSurfaceRenderer() override;
    CVoxelSurfaceRenderer(const CVoxelSurfaceRenderer&) = delete;
    CVoxelSurfaceRenderer& operator=(const CVoxelSurfaceRenderer&) = delete;

    // ---- lighting and parameters (false when memory runs out) ----
    bool SetLightDirectionalColor(int channel, float r, float g, float b) override;
    bool SetLightAmbientColor(int channel, float r, float g, float b) override;
    bool SetMaterialAmbientColor(int channel, float r, float g, float b) override;
    bool SetMaterialSpecularColor(int channel, float r, float g, float b) override;
    bool SetMaterialShininess(int channel, float exponent) override;
    bool SetChannelThreshold(int channel, double threshold) override;
    // 0.1 when the entry cannot be made.
    double GetChannelThreshold(int channel);
    bool SetBackgroundColor(ColourWord colour) override;
    void SetDrawFrame(int drawFrame) override;
    // The next composition starts afresh.
    void ReleaseView() override;

    // ---- buffers, tables and projectors of a channel (null when memory runs out) ----
    float* GetDepthBuffer(int channel, int width, int height);
    std::uint8_t* GetFlagBuffer(int channel, int width, int height);
    CSurfaceProjector* GetProjector(int channel);
    // Builds the channel's table again on every call.
    const std::uint32_t* GetShadingTable(int channel);

    // ---- rendering ----
    // Projects every channel of stack `stack`. Unless the owner chose the progress step, it
    // becomes 1 / (W H D channels). False at the first channel that fails (the projected-channel
    // count kept); a stop asked of `progress` returns true.
    bool Prepare(int stack, CImageContainer* volume, CMatrix3D view,
                 CProgressThread* progress) override;
    // The frame for the target rectangle; false for an empty rectangle, before a Prepare, or when
    // a channel cannot be warped or memory runs out.
    bool ComposeFrame(const QRect& rect, double zoom, CMatrix3D view);
    int Paint(QPainter& painter, const QRect& rect, double zoom, CMatrix3D view) override;
    bool Render(CImageContainer* result, int stack, int plane, double zoom,
                CMatrix3D view) override;

    // ---- the steps (public for their tests) ----
    // The frame centred in the rectangle and clipped to it, the margins in the background; 1.
    // Without a frame the rectangle white and 0.
    int BlitFrame(QPainter& painter, const QRect& rect);
    // The frame centred in plane `plane` of stack `stack` of a result of three 8-bit channels
    // (red, green, blue), the margins in the background. False without a frame or when a line of
    // the result cannot be had (the lines written before stay).
    bool WriteFrameToRecording(CImageContainer* result, int stack, int plane);
    // Shades a channel's depth image into the frame (surface_shading.h), plainly or with the
    // vector kernel; both give the same pixels.
    static void ShadeDepthImage(const float* depth, float* zBuffer, const std::uint8_t* flags,
                                int width, int height, ColourWord background,
                                const std::uint32_t* table, double scale, std::uint32_t* frame);
    static void ShadeDepthImageFast(const float* depth, float* zBuffer, const std::uint8_t* flags,
                                    int width, int height, ColourWord background,
                                    const std::uint32_t* table, double scale, std::uint32_t* frame);
    // The volume's outline: the 12 edges of the box mapped by `frame`, depth-tested against the
    // z-buffer, black or white against the background, dimmed where an end is hidden.
    void DrawFrameBox(const float* zBuffer, int width, int height, double blend,
                      const CMatrix3D& frame);

    int ProjectedChannels() const { return m_projectedChannels.load(); }
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_frameHeight; }
    // The frame's pixels, bottom-up memory rows.
    const std::vector<std::uint32_t>& FrameBits() const { return m_frameBits; }
    const QImage& Bitmap() const { return m_bitmap; }

private:
    RenderChannelEntry* entry(int channel);
    bool ensureFrameBitmap(int width, int height);
    void refreshBitmap();

    SurfaceProjectorFactory m_factory;
    std::mutex m_lock; // guards the channel list's structure
    CRenderChannelList m_channels;
    // The compositing thread's.
    std::vector<std::uint32_t> m_frameBits;
    QImage m_bitmap;
    int m_frameWidth = 0, m_frameHeight = 0;
    bool m_frameDrawn = false;
    double m_cachedScale = 0.0;
    // Counts the finished Prepare and ReleaseView calls; the frame is composed again when it
    // differs from the count read before the last composition.
    std::atomic<std::uint64_t> m_changes{0};
    std::uint64_t m_composedChange = 0;
    std::atomic<ColourWord> m_background{0x808080};
    std::atomic<int> m_projectedChannels{0};
    std::atomic<int> m_drawFrame{0};
};

} // namespace ostra
