// CImagePainter: draws the image of one recording document onto a device. It owns the
// document's display format, caches one rendered surface per display kind and plane mode,
// keeps the work buffers the analysis displays fill, decides when a picture must be rendered
// again, places and clips it in the window, draws the vector overlays on top, maps window
// points to image indices and positions and back, and renders bitmap thumbnails.
#pragma once

#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/row_buffer.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace ostra {

class CImageContainer;
class PainterDevice;

// The overlay models that belong to an image container rather than to the painter.
enum class ContainerOverlay : std::int32_t {
    kImage = 1,
    kMask = 3,
    kRegion = 4,
    kProfile = 5,
};

// Gives the painter the container's own overlay models; the document implements it.
class ContainerOverlaySource {
public:
    virtual ~ContainerOverlaySource() = default;
    virtual platform::ComPtr<CVectorOverlayModel> GetContainerOverlay(CImageContainer& container,
                                                                      ContainerOverlay which) = 0;
};

// Invariants:
//   1. Every rendered surface is valid only while it shows the current display format: a
//      format change that matters clears them all (OnFormatChanged).
//   2. Each overlay model slot holds one counted reference or none.
//   3. The painter is used on the user-interface thread only; a worker renders through a copy.
class CImagePainter {
public:
    static constexpr std::int32_t kPlaneModes = 13;
    static constexpr std::int32_t kDefaultLineWidth = 3;
    static constexpr OverlayColor kOwnModelColor = 0x0000FF;
    // Bytes in front of the pixels of a thumbnail bitmap: the file header, the info header and
    // four zero bytes.
    static constexpr std::int32_t kBitmapPixelOffset = 58;

    CImagePainter();
    virtual ~CImagePainter();
    CImagePainter(const CImagePainter&) = delete;
    CImagePainter& operator=(const CImagePainter&) = delete;

    CDisplayFormat& GetFormat() { return m_format; }
    const CDisplayFormat& GetFormat() const { return m_format; }
    void SetContainerOverlaySource(ContainerOverlaySource* source) { m_containerOverlays = source; }

    // --- Drawing and surfaces ----------------------------------------------------------------
    // Draws the whole image placed at `image` (device coordinates) into the `client` part of
    // the device; without a device the picture is only rendered. `forceRender` renders even a
    // valid cached picture (the redraw of newly scanned lines). A view paints with
    //   QPainter qp(this); QtPainterDevice device(qp);   // render/ui/qt_painter_device.h
    //   painter.Draw(container, &device, false, client, image, false);
    // and on failure fills the image rectangle with its background.
    bool Draw(CImageContainer* container, PainterDevice* device, bool forceRender,
              const ClipRect& client, const ClipRect& image, bool probing);
    // Draws as Draw does a picture that will not be shown again from the painter's cache (a
    // section whose plane moves on with every step of a drag): where the picture must be
    // rendered and goes onto the device as a plain copy, it is rendered straight into the
    // memory the device lends under it, no copy after, and the cached picture is left stale.
    bool DrawUnkept(CImageContainer* container, PainterDevice& device, bool forceRender,
                    const ClipRect& client, const ClipRect& image, bool probing);
    CDisplaySurface* GetSurface(bool probing);
    bool IsCurrentSurfaceValid();
    void OnFormatChanged(bool changed);
    // The largest size within maxWidth x maxHeight with the unzoomed image's aspect ratio.
    bool FitSize(CImageContainer* container, std::int32_t maxWidth, std::int32_t maxHeight,
                 std::int32_t& width, std::int32_t& height, std::int32_t& bytesPerPixel);
    // A 24-bit bitmap file of the picture fitted into maxWidth x maxHeight; rows bottom-up or
    // top-down as asked. Empty on failure.
    std::vector<std::uint8_t> RenderToBitmapFile(CImageContainer* container, std::int32_t maxWidth,
                                                 std::int32_t maxHeight, bool bottomUp);

    // --- Coordinates --------------------------------------------------------------------------
    bool WindowPointToIndices(std::int32_t* sample, std::int32_t* line, std::int32_t* plane,
                              std::int32_t* stack, IntPoint point, CImageContainer* container,
                              const ClipRect& image, bool probing);
    bool IndicesToWindowPoint(std::int32_t sample, std::int32_t line, std::int32_t plane,
                              std::int32_t stack, IntPoint& point, CImageContainer* container,
                              const ClipRect& image, bool probing);
    bool WindowPointToPosition(double* x, double* y, double* z, double* t, IntPoint point,
                               CImageContainer* container, const ClipRect& image, bool probing);
    bool PositionToWindowPoint(IntPoint& point, double x, double y, double z, double t,
                               CImageContainer* container, const ClipRect& image, bool probing);
    bool GetNaturalRect(ClipRect& out, CImageContainer* container, bool probing);
    bool GetZoomedRect(ClipRect& out, double zoom, CImageContainer* container, bool probing);
    bool GetExtentRect(ClipRect& out, CImageContainer* container, bool probing);

    // --- Work buffers -------------------------------------------------------------------------
    CRowBuffer* GetWorkBuffer();
    CRowBuffer* GetWorkBufferForKind(std::int32_t kind);
    CRowBuffer* GetRegionWorkBuffer();
    bool IsWorkBufferChanged();
    bool ClearWorkBuffer();

    // --- Overlays -----------------------------------------------------------------------------
    CVectorOverlayModel* GetOverlayModel(CImageContainer* container, bool create);
    CVectorOverlayModel* GetDrawingOverlay(bool create);
    void ClearDrawingOverlay();
    bool SetOverlayTransform(CImageContainer* container, CVectorOverlayModel* model,
                             const ClipRect& destination, const ClipRect& extent);
    bool AddOverlayLine(CImageContainer* container, double x0, double y0, double x1, double y1,
                        std::int32_t width, OverlayColor color, const ClipRect* destination);
    bool AddOverlayText(CImageContainer* container, OverlayPoint position, std::int32_t height,
                        const char* text, OverlayColor color, const ClipRect* destination);
    // An element of any type (image coordinates) on the drawing overlay, mapped onto the
    // natural rectangle, in the given line width and colour.
    bool AddOverlayElement(CImageContainer* container, std::int32_t type, std::int32_t count,
                           const OverlayPoint* points, std::int32_t width, OverlayColor color);
    void SetAlternativeOverlay(std::int32_t which, CVectorOverlayModel* model);
    void EnableAlternativeOverlay(std::int32_t which, bool enable);
    CVectorOverlayModel* GetAlternativeOverlay(std::int32_t which);
    std::int32_t GetOverlayLineWidth(CImageContainer* container);
    std::int32_t GetIndexOfCurrentElement(CImageContainer* container);
    // The destination of the overlays in a window: the natural rectangle at the window's
    // origin, or with the fit flag the extent fitted into the window; `target` replaces it.
    bool SetOverlayTransformForWindow(CImageContainer* container, const ClipRect& window,
                                      const ClipRect* target);
    void SetOverlayDrawingMode(CImageContainer* container, std::int32_t mode);

    // Mouse input on the current model, in window coordinates. The fill tool (drawing mode 13)
    // takes no gestures: FinishElement fills the region under the point in the work buffer.
    bool OnButtonDown(CImageContainer* container, std::int32_t x, std::int32_t y);
    bool OnButtonUp(CImageContainer* container, std::int32_t x, std::int32_t y);
    bool OnMouseMove(CImageContainer* container, std::int32_t x, std::int32_t y);
    // The double click: a text element under the point asks for its new text.
    bool CheckScaleBarHit(CImageContainer* container, std::int32_t x, std::int32_t y);
    bool TrackNewElement(CImageContainer* container, std::int32_t x, std::int32_t y);
    bool FinishElement(CImageContainer* container, std::int32_t x, std::int32_t y);

    // Forwarded to the kind's model (made where a setter needs it).
    void SetOverlayLineWidth(CImageContainer* container, std::int32_t width, bool all);
    void SetOverlayColor(CImageContainer* container, OverlayColor color, bool all);
    void SetOverlayFont(CImageContainer* container, const LogFont& font);
    bool GetOverlayFont(CImageContainer* container, LogFont& font);
    bool SetOverlayText(CImageContainer* container, const char* text);
    // The selected text element's text; false without a model or a selected text.
    bool GetOverlayText(CImageContainer* container, CSafeString& text);
    bool SetOverlayPixelSize(CImageContainer* container, double x, double y);
    // Values the kind's model keeps and gives back (see CVectorOverlayModel): the style value
    // (the model made to keep it; 0 without one), the editable flag (false without a model),
    // the text option (a model's default without one; 0 when none can be made) and the
    // option word (false without a model).
    bool SetOverlayStyle(CImageContainer* container, std::int32_t style);
    std::int32_t GetOverlayStyle(CImageContainer* container);
    void SetOverlayEditable(CImageContainer* container, bool editable);
    bool IsOverlayEditable(CImageContainer* container);
    std::int32_t GetOverlayTextOption(CImageContainer* container);
    bool SetOverlayOption(CImageContainer* container, std::int32_t option);
    bool AddElement(CImageContainer* container, std::int32_t type, std::int32_t count,
                    const OverlayPoint* points);
    bool RemoveSelectedElement(CImageContainer* container);
    // Element `index` of kind `type` moved onto new knots; false without it.
    bool SetElementKnots(CImageContainer* container, std::int32_t index, std::int32_t type,
                         std::int32_t count, const OverlayPoint* points);
    void RemoveAllElements(CImageContainer* container);
    bool GetKnot(CImageContainer* container, std::int32_t element, std::int32_t knot,
                 OverlayPoint& point);
    std::int32_t GetElementType(CImageContainer* container, std::int32_t index);
    bool SetNumbering(CImageContainer* container, bool on);
    bool CopyOverlayFrom(CImageContainer* container, CVectorOverlayModel* model);
    // The colour tables the palette elements draw with (256 entries each; a missing one is the
    // identity).
    bool SetPaletteEntries(CImageContainer* container, const std::uint8_t* red,
                           const std::uint8_t* green, const std::uint8_t* blue);
    // Forwarded to the current model.
    bool CancelIncompleteElement(CImageContainer* container);
    bool GetUpdateRect(CImageContainer* container, OverlayRect* rect, bool clear);
    // The update rectangle's parts where the model knows them (see CVectorOverlayModel).
    bool GetUpdateParts(CImageContainer* container, std::vector<OverlayRect>* rects, bool clear);
    // Flags 1 (capture, kept), 4 (redraw) and 5 (content changed) of the current model, 2
    // (finished) and 3 (text edit) of the kind's model; all but 1 are cleared by reading.
    bool ReadChangeFlag(CImageContainer* container, std::int32_t flag);

    // The crop rectangle in image pixels; the model keeps it as an element with y scaled.
    bool SetCropRect(CImageContainer* container, const ClipRect* rect, double yScale);
    bool GetCropRect(CImageContainer* container, ClipRect& rect, double yScale);
    bool IsCropSelected(CImageContainer* container);
    bool QuerySelectedElement(CImageContainer* container);
    bool QueryCurrentElement(CImageContainer* container);
    bool QueryAnyElement(CImageContainer* container);
    // The mask of one element (or all for a negative index) of the kind's model over the
    // extent rectangle.
    bool MakeOverlayMask(std::vector<std::uint8_t>* mask, OverlayRect& bounds,
                         CImageContainer* container, std::int32_t element, bool includeOutline);
    CVectorOverlayModel* GetScanLineOverlay() { return m_scanLineModel.get(); }

    // Takes the other painter's format, its own overlay models (as copies) and its
    // window-coordinate flag; all or nothing.
    bool CopyFrom(const CImagePainter& source);
    // Deletes every surface and work buffer and lets go of every overlay model.
    void FreeAll();

    // Overlays are given in window coordinates and drawn without image mapping.
    bool m_windowCoordinateOverlays = false;

protected:
    // Copies one overlay model through its stored block into `copy` (left null for a model
    // without elements); false when the copy cannot be made.
    virtual bool CopyModel(CVectorOverlayModel& model,
                           platform::ComPtr<CVectorOverlayModel>& copy) const;

private:
    struct PainterFormat final : CDisplayFormat {
        explicit PainterFormat(CImagePainter& owner) : m_owner(owner) {}
        void OnFormatChanged(bool changed) override { m_owner.OnFormatChanged(changed); }
        CImagePainter& m_owner;
    };
    using ModelSlot = platform::ComPtr<CVectorOverlayModel>;

    std::unique_ptr<CDisplaySurface>* SurfaceSlot(bool probing);
    std::unique_ptr<CRowBuffer>* WorkBufferSlot(std::int32_t kind);
    ModelSlot* DrawingOverlaySlot();
    ModelSlot* OwnModelSlot();
    // The first enabled alternative model, else the kind's model (not made).
    CVectorOverlayModel* CurrentModel(CImageContainer* container);
    // Every slot that holds a model of the painter's own, in a fixed order.
    std::vector<ModelSlot*> OwnedModelSlots();
    std::vector<const ModelSlot*> OwnedModelSlots() const;
    // Z at the zoom that maps the extent onto the image rectangle's width.
    bool WindowZoom(double& zoom, ClipRect& zoomed, CImageContainer* container,
                    const ClipRect& image, bool probing);
    bool DrawPicture(CImageContainer* container, PainterDevice* device, bool forceRender,
                     const ClipRect& client, const ClipRect& image, bool probing, bool kept);
    // The overlays the output draws, the drawing overlay first (null where none or empty);
    // false when there are none.
    bool ShownOverlays(CImageContainer& container, CVectorOverlayModel* (&overlays)[2]);
    // Renders the whole picture straight into the memory the device lends under `placed`;
    // false, with nothing done, where the picture would not be a plain copy there.
    bool RenderIntoLentPixels(CImageContainer& container, PainterDevice& device,
                              const ClipRect& client, const ClipRect& placed, double zoom,
                              bool& drawn, bool probing);
    bool Output(CImageContainer& container, PainterDevice& device, CDisplaySurface& rendered,
                CRowBuffer* workBuffer, const ClipRect& client, const ClipRect& image,
                const ClipRect* updated, const ClipRect& natural, const ClipRect& extent,
                bool whole, bool probing);
    // The drawing overlay (made when needed) mapped onto `destination`, by default the
    // natural rectangle; null when that fails.
    CVectorOverlayModel* DrawingOverlayAt(CImageContainer* container, const ClipRect* destination);
    using GestureHandler = bool (CVectorOverlayModel::*)(std::int32_t, std::int32_t);
    // Passes a mouse gesture to the current model; the fill tool takes none.
    bool ForwardGesture(CImageContainer* container, GestureHandler handler, std::int32_t x,
                        std::int32_t y);
    // The vertical scale of masks against the overlay: x over z voxel size for image scans.
    double MaskYScale(CImageContainer& container) const;
    bool DrawOverlays(CImageContainer& container, OverlayPainter& painter,
                      CVectorOverlayModel* const* overlays, const ClipRect& destination,
                      const ClipRect& extent, bool printFont);

    // The thread that made the painter, the only one that may draw with it.
    std::thread::id m_uiThread = std::this_thread::get_id();
    PainterFormat m_format{*this};
    ContainerOverlaySource* m_containerOverlays = nullptr;

    std::unique_ptr<CDisplaySurface> m_output;
    std::array<std::unique_ptr<CDisplaySurface>, kPlaneModes> m_planeSurfaces;
    std::unique_ptr<CDisplaySurface> m_channelPairSurface;                 // kinds 0x10, 0x20, 0x30
    std::unique_ptr<CDisplaySurface> m_pairMaskSurface;                    // kind 0x50
    std::unique_ptr<CDisplaySurface> m_scatterSurface;                     // kind 0x60
    std::unique_ptr<CDisplaySurface> m_histogramSurface;                   // kind 0x90
    std::vector<std::unique_ptr<CDisplaySurface>> m_singleChannelSurfaces; // kind 0x40

    std::array<ModelSlot, kPlaneModes> m_planeDrawings; // kinds 0x00, 0xD0, 0xE0
    ModelSlot m_channelPairDrawing;                     // kinds 0x10 ... 0x30
    ModelSlot m_profileDrawing;                         // kind 0x80
    ModelSlot m_histogramModel;                         // kind 0x90
    ModelSlot m_scatterModel;                           // kinds 0x60, 0x70
    ModelSlot m_scanLineModel;                          // kinds 0xB0, 0xC0
    ModelSlot m_heightModel;                            // kind 0x100
    std::array<ModelSlot, 2> m_alternatives;
    std::array<bool, 2> m_alternativeEnabled{};
    ClipRect m_crop; // empty when none

    std::unique_ptr<CRowBuffer> m_pairMaskBuffer;     // 0x50
    std::unique_ptr<CRowBuffer> m_scatterBuffer;      // 0x60
    std::unique_ptr<CRowBuffer> m_scatterMaskBuffer;  // 0x70
    std::unique_ptr<CRowBuffer> m_histogramBuffer;    // 0x90
    std::unique_ptr<CRowBuffer> m_scanLineBuffer;     // 0xB0
    std::unique_ptr<CRowBuffer> m_statisticsBuffer;   // 0xF0
    std::unique_ptr<CRowBuffer> m_regionBuffer;       // 0xA0, 0x100
    std::unique_ptr<CRowBuffer> m_maskBuffer;         // 0xD0, 0xE0
    std::unique_ptr<CRowBuffer> m_shrunkRegionBuffer; // 0xD0, 0xE0: the region buffer
};

} // namespace ostra
