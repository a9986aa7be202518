// CViewDocumentLinks: what binds an image view to its recording document: the forwarding command
// and container pipes (their next target is the window manager's pipe of the same interface),
// the document's painter, the 34 bars and dialogs and the auxiliary region store of the window
// manager, and the interface records through which the view family reaches the image and the
// painter. Binding is all or nothing: the first missing reference fails it with 0x1200706A. It
// also carries out the document-wide commands that every view answers: the display-mode
// buttons, the tables changed by the lookup-table and palette editors, and a palette coming into
// or out of use.
//
// States: unbound (constructed; records bound to no painter) --Bind--> bound. Never unbound: the
// painter, bars and dialogs outlive the view.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/painter_draw.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/painter_overlay_records.h>
#include <data-server/views/view_context.h>
#include <data-server/views/view_image_info.h>
#include <data-server/views/view_references.h>

#include <cstdint>

namespace ostra {

class CImagePainter;
class CRoiPixelStore;
class IRecordingViewOwner;

// What the links ask of the view's window.
class IViewWindow {
public:
    virtual ~IViewWindow() = default;
    // The client area is drawn again; with `erase` its background first.
    virtual void InvalidateClient(bool erase) = 0;
};

// Commands every view answers.
namespace ViewCommand {
inline constexpr std::int32_t kLutTablesChanged = 4057;
inline constexpr std::int32_t kPaletteTablesChanged = 4059;
inline constexpr std::int32_t kPaletteInUse = 1198;
inline constexpr std::int32_t kPaletteUnused = 1199;
} // namespace ViewCommand

class CViewDocumentLinks final : public IViewContext {
public:
    // "Internal program error.\nCan not create window \nNo access to pixel data."
    static constexpr std::uint32_t kCannotCreateWindow = 0x1200706A;

    explicit CViewDocumentLinks(IViewWindow* window = nullptr);
    ~CViewDocumentLinks() override = default;
    CViewDocumentLinks(const CViewDocumentLinks&) = delete;
    CViewDocumentLinks& operator=(const CViewDocumentLinks&) = delete;

    // Binds to the window manager: its painter, every reference in order (the auxiliary object
    // in its place), then the records to the painter. False, reported, at the first one missing.
    bool Bind(IRecordingViewOwner* owner);
    bool IsBound() const { return m_owner != nullptr; }
    IRecordingViewOwner* Owner() const { return m_owner; }
    // Writes the painter into every record (and this view into every view context).
    void BindPainter(CImagePainter* painter);
    CImagePainter* Painter() const { return m_painter; }
    const RecordingViewReferences& Refs() const { return m_refs; }
    // The zoom bar the view steers: the window manager's, or a zoom state a pane keeps of its own.
    void SetZoomBar(CZoomDialogBar* bar) { m_refs.zoomBar = bar; }
    CRoiPixelStore* RoiPixelStore() const { return m_auxiliary; }

    COptionsPipe& Commands() { return m_commands; }
    CImagePipe& Objects() { return m_objects; }

    // The view shows the document's second container while the document has one (the xy
    // image on which a line scan's line is chosen), else the document's own image.
    void ShowSecondContainerWhenPresent(bool show) { m_showsSecond = show; }
    // The document's own image, whichever the view shows.
    CImageContainer* GetDocumentContainer();

    // IViewContext
    CImageContainer* GetImageContainer() override;
    CImageContainer* GetSourceContainer() override;
    ClipRect GetImageRect() const override { return m_imageRect; }
    void SetImageRect(const ClipRect& rect) { m_imageRect = rect; }
    // The container the document's third slot holds, or none.
    CImageContainer* GetThirdContainerObject();
    bool IsSourceSameAsImage();

    // 0 without a document.
    std::int32_t GetLoadedFlag() const;
    std::int32_t GetScanIntoAllowed() const;
    // Nothing without a document.
    void LockDocument();
    void UnlockDocument();

    // FALSE without a document.
    bool ShowDialogBar(RecordingDialogBar bar, bool show);
    bool ShowDisplayDialog(RecordingDisplayDialog dialog, bool show);
    bool IsActiveView(const void* view) const;
    bool UpdateAnimationState();

    // The document-wide commands: true when the id is one of them.
    bool OnCommand(std::int32_t id);
    // A display-mode button: the document switches to its window type.
    bool OnDisplayModeCommand(std::int32_t id);
    // 4057 and 4059: the painter's pictures are stale; the window is drawn again.
    void OnTablesChanged();
    // 1198 and 1199: with the option AutoSwitchToMono (AutoSwitchToColor) set, the painter and
    // the channels bar's control go to mono (colour).
    void OnPaletteInUse(bool inUse);

    IViewImageInfo& ImageInfo() { return m_imageInfo; }
    IPainterDraw& Draw() { return m_draw; }
    IPainterDisplayKind& DisplayKind() { return m_displayKind; }
    IPainterIndices& Indices() { return m_indices; }
    IPainterZoom& CutPlane() { return m_cutPlane; }
    IPainterOptionsA& OptionsA() { return m_optionsA; }
    IPainterOptionsB& OptionsB() { return m_optionsB; }
    IPainterOptionsC& OptionsC() { return m_optionsC; }
    IPainterOptionsD& OptionsD() { return m_optionsD; }
    IPainterRegions& Regions() { return m_regions; }
    IPainterOverlay& Overlay() { return m_overlay; }
    IPainterOverlayLists& OverlayLists() { return m_overlayLists; }

private:
    IViewWindow* m_window;
    IRecordingViewOwner* m_owner = nullptr;
    CImagePainter* m_painter = nullptr;
    RecordingViewReferences m_refs;
    CRoiPixelStore* m_auxiliary = nullptr;
    COptionsPipe m_commands;
    CImagePipe m_objects;
    ClipRect m_imageRect;
    bool m_showsSecond = false;

    IViewImageInfo m_imageInfo;
    IPainterDraw m_draw;
    IPainterDisplayKind m_displayKind;
    IPainterIndices m_indices;
    IPainterZoom m_cutPlane;
    IPainterOptionsA m_optionsA;
    IPainterOptionsB m_optionsB;
    IPainterOptionsC m_optionsC;
    IPainterOptionsD m_optionsD;
    IPainterRegions m_regions;
    IPainterOverlay m_overlay;
    IPainterOverlayLists m_overlayLists;
};

} // namespace ostra
