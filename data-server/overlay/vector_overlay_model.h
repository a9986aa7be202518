// CVectorOverlayModel: the ordered list of drawing elements over an image (an image window's
// overlay, a recording's scan and bleach region lists, the payload of region list files), with
// the mouse gestures that edit it, the region masks made from it and its stored block.
//
// Invariants:
//  1. m_selected is -1 or a valid index into m_elements.
//  2. m_maxLineWidth >= 1 and >= every line width the model has handed out.
//  3. The mask cache is valid only while the elements are as they were when it was filled:
//     every change of an element clears it.
//  4. Every operation that walks or changes the list holds m_lock; the element operations are
//     called with it held. The members marked "no lock" read single fields and belong to the
//     user-interface thread.
//
// Gestures (m_gestureMode is the drawing mode copied at the last button press):
//   idle --OnButtonDown(select, hit)--> dragging the selection --OnButtonUp--> idle
//   idle --OnButtonDown(single-drag mode)--> dragging the new element's second point
//        --OnButtonUp--> idle, the element selected
//   idle --OnButtonDown(multi-click mode)--> building (last element of the multi-click family,
//        not finished) --click that ends it / click outside the image / OnRightButtonDown /
//        CancelIncompleteElement--> idle, the element selected when finished, else deleted
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_element.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace ostra {

class COleVectorOverlay;
class COverlayTransform;

// Drawing modes; the same codes are the element types (the modes 0, 1, 12, 13 and 15 have
// meanings of their own).
namespace OverlayMode {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kSelect = 1;
inline constexpr std::int32_t kClosedPolyline = 2;
inline constexpr std::int32_t kOpenPolyline = 3;
inline constexpr std::int32_t kClosedBezier = 4;
inline constexpr std::int32_t kOpenBezier = 5;
inline constexpr std::int32_t kClosedArrow = 6;
inline constexpr std::int32_t kOpenArrow = 7;
inline constexpr std::int32_t kEllipse = 8;
inline constexpr std::int32_t kCircle = 9;
inline constexpr std::int32_t kRectangle = 10;
inline constexpr std::int32_t kLine = 11;
inline constexpr std::int32_t kText = 12;
inline constexpr std::int32_t kFill = 13;
inline constexpr std::int32_t kScaleBar = 14;
inline constexpr std::int32_t kCrop = 15;
inline constexpr std::int32_t kPalette = 16;
inline constexpr std::int32_t kArrowPolyline = 17;
inline constexpr std::int32_t kArrowBezier = 18;

// Elements that grow by one point per click until they are ended.
constexpr bool IsMultiClick(std::int32_t mode) {
    return mode == 2 || mode == 3 || mode == 4 || mode == 5 || mode == 8 || mode == 17 ||
           mode == 18;
}
// Elements finished by their second point, dragged with the button held.
constexpr bool IsSingleDrag(std::int32_t mode) {
    return mode == 6 || mode == 7 || mode == 9 || mode == 10 || mode == 11 || mode == 14 ||
           mode == 16;
}
constexpr bool DrawsElements(std::int32_t mode) {
    return IsMultiClick(mode) || IsSingleDrag(mode);
}
} // namespace OverlayMode

// The flags views and dialogs poll with ReadFlag.
enum class OverlayFlag {
    kCaptureRequest,  // a gesture is in progress: keep the mouse captured
    kFinishedElement, // an element was just finished: the tool goes back to select
    kTextEditRequest, // a text was double-clicked: ask for its new text
    kChanged,         // the elements changed
    kListChanged,     // the list or the selection changed
    kEditable,        // the user may edit the elements (set with SetEditable, kept on reading)
};

// An 8-bit mask image that FillMaskRegion edits in place.
struct MaskImage {
    std::uint8_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerRow = 0;
    double aspect = 1.0; // vertical scale of the image against the overlay
    std::uint8_t inside = 1;
    std::uint8_t outside = 0;
    IntPoint click; // window coordinates
};

// The colour of region n of a list: red, green, blue, yellow, cyan, magenta, then the same six
// darker for every further round; black for n < 0.
OverlayColor GetRoiDefaultColor(std::int32_t n);

class CVectorOverlayModel {
public:
    // The face the measurement labels use when none is set.
    static constexpr const char* kDefaultLabelFontFace = "MS Sans Serif";
    static constexpr std::int32_t kDefaultHitDistance = 6;
    static constexpr std::int32_t kMeasureTypes = 10; // types 2 to 11

    CVectorOverlayModel();
    ~CVectorOverlayModel();
    CVectorOverlayModel(const CVectorOverlayModel&) = delete;
    CVectorOverlayModel& operator=(const CVectorOverlayModel&) = delete;

    // Shared holders count up and down; the one that reaches 0 deletes the model.
    std::int32_t AddRef();
    std::int32_t Release();

    // --- Building the list -----------------------------------------------------------------
    bool AddElement(std::int32_t type, std::int32_t n, const OverlayPoint* points);
    bool AddElementFromPoints(std::int32_t type, std::int32_t n, const IntPoint* points);
    bool AddWindowLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    bool AddText(OverlayPoint position, std::int32_t fontHeight, const char* text);
    bool AddTextAtWindowPoint(OverlayPoint position, std::int32_t fontHeight, const char* text);
    bool SetText(const char* text);
    bool GetSelectedText(CSafeString& text);
    // An empty or missing source clears this model.
    bool CopyFrom(CVectorOverlayModel* other);
    // Copies of the other model's elements appended after this model's own, each keeping its
    // colour, pen width, number and movable state; false when one could not be added (those
    // before it stay).
    bool AppendElementsOf(CVectorOverlayModel& other);
    void RemoveAll();
    // index < 0: the selected element, or, with none, every element after the user agrees.
    bool RemoveElement(std::int32_t index);
    bool CancelIncompleteElement();
    bool MoveElement(std::int32_t index, std::int32_t dx, std::int32_t dy);
    // Element `index`, of kind `type`, anew from n knots (image coordinates), keeping its
    // place, colour, pen width, number, selection, enabled and movable state: what a typed range
    // does to a drawn shape. Only the old and the new bounds wait to be redrawn. False, leaving
    // the element as it was, when there is no such element of that kind or the knots do not
    // make a finished one.
    bool SetElementKnots(std::int32_t index, std::int32_t type, std::int32_t n,
                         const OverlayPoint* points);

    // --- Selection and per-element queries -------------------------------------------------
    void SetCurrentElement(std::int32_t index);
    std::int32_t GetIndexOfCurrentElement();
    std::int32_t GetNumberElements();
    std::int32_t GetNumberEnabledElements();   // no lock
    bool IsElementEnabled(std::int32_t index); // no lock
    void SetElementEnabled(std::int32_t index, bool enabled);
    std::int32_t GetElementType(std::int32_t index);                // no lock
    bool GetElementTypeName(CSafeString& name, std::int32_t index); // no lock
    bool GetKnot(std::int32_t index, std::int32_t knot, OverlayPoint& point);
    bool GetElementCenterAndSize(std::int32_t index, double& cx, double& cy, double& width,
                                 double& height); // no lock
    bool SetElementCenterAndSize(std::int32_t index, double cx, double cy, double width,
                                 double height);                    // no lock
    bool HasElementEqualSides(std::int32_t index);                  // no lock
    bool SetElementMovable(std::int32_t index, bool movable);       // no lock
    bool SetElementNumber(std::int32_t index, std::int32_t number); // no lock
    // 0 for an element without number or outside the list.
    std::int32_t GetElementNumber(std::int32_t index); // no lock
    bool IsElementMovable(std::int32_t index);         // no lock
    std::int32_t ShowNumbers(bool show);               // no lock
    void SetOverlayEnabled(bool enabled);

    // --- Style, measurement and labels -----------------------------------------------------
    void SetDrawingMode(std::int32_t mode, bool cancel);
    void SetLineWidth(std::int32_t width, bool all);
    std::int32_t GetLineWidth();
    std::int32_t GetElementLineWidth(std::int32_t index);
    bool SetElementLineWidth(std::int32_t index, std::int32_t width);
    void SetColor(OverlayColor color, bool all);
    OverlayColor GetColor();
    OverlayColor GetElementColor(std::int32_t index);
    bool SetElementColor(std::int32_t index, OverlayColor color);
    void SetFont(const LogFont& font);
    void GetFont(LogFont& font);
    // An index out of range gives a zeroed font.
    void GetElementFont(std::int32_t index, LogFont& font);
    bool SetElementFont(std::int32_t index, const LogFont& font);
    bool SetLabelFontName(const char* name, bool all);
    void SetLabelFontSize(std::int32_t size, bool all);
    void SetPixelSize(double x, double y);
    // Each table holds 256 entries; a missing one is the identity.
    bool SetLookupTables(const std::uint8_t* red, const std::uint8_t* green,
                         const std::uint8_t* blue);
    // The red, green and blue tables (256 entries each), or empty when none were set.
    std::span<const std::uint8_t> LookupTables() const { return m_tables; }
    void SetMeasureMode(bool on);
    bool IsMeasureMode();
    // Values the model keeps for its users and gives back: a style value, the editable flag
    // (read with ReadFlag), a text option and an option word. None changes how elements draw.
    bool SetStyleValue(std::int32_t value);
    std::int32_t GetStyleValue();
    void SetEditable(bool editable);
    void SetTextOption(std::int32_t option);
    std::int32_t GetTextOption();
    void SetOption(std::int32_t option);
    std::int32_t GetOption();
    bool SetTypeMeasureFlags(std::int32_t type, std::int32_t flags, bool apply);
    bool IsElementMeasureMode(std::int32_t index);
    void SetElementMeasureMode(std::int32_t index, bool on);

    // --- Crop rectangle and area queries ---------------------------------------------------
    // Null corners only remove the crop rectangles.
    bool SetCropRectangle(const OverlayPoint* corner1, const OverlayPoint* corner2);
    bool GetCropRectangle(OverlayPoint& corner1, OverlayPoint& corner2);
    bool IsCropRectangleSelected(); // no lock
    bool SelectedEnclosesArea();    // no lock
    // The element GetIndexOfCurrentElement names (the one just drawn while a drawing tool is
    // active, even once the selection tool is back) encloses an area.
    bool CurrentEnclosesArea();
    bool AnyEnclosesArea(); // no lock

    // --- Mouse input (window coordinates), view and masks ----------------------------------
    bool OnButtonDown(std::int32_t x, std::int32_t y);
    bool OnButtonUp(std::int32_t x, std::int32_t y);
    bool OnRightButtonDown(std::int32_t x, std::int32_t y);
    bool OnDoubleClick(std::int32_t x, std::int32_t y);
    bool OnDrag(std::int32_t x, std::int32_t y);
    bool OnTrack(std::int32_t x, std::int32_t y);
    bool SetViewTransform(const OverlayRect& image, const OverlayRect& window, double zoomX,
                          double zoomY);
    void SetViewOffset(std::int32_t x, std::int32_t y); // no lock
    bool Draw(OverlayPainter& painter);
    // Null: whether anything waits to be redrawn. Otherwise the area in window coordinates,
    // grown by the widest pen and the handles, within ±32000.
    bool GetUpdateRect(OverlayRect* rect);
    // The update rectangle's parts, window coordinates grown as it is, while every change since
    // it was last cleared was a rectangle without label moved onto new knots: only the bands
    // along its old and new edges. False (the list left empty) when the parts are not known.
    bool GetUpdateParts(std::vector<OverlayRect>* rects);
    void ClearUpdateRect();
    bool ReadFlag(OverlayFlag flag, bool clear);
    // index < 0: every enabled element. The mask (may be null) gets the one-bit rows of the
    // rectangle, each padded to whole 32-bit words.
    bool MakeMask(std::vector<std::uint8_t>* mask, OverlayRect& rect, const OverlayRect& frame,
                  std::int32_t index, double scaleY, bool includeOutline);
    // A click of the fill tool into the mask image: fills the region under it, or clears it
    // when it is filled already.
    bool FillMaskRegion(const MaskImage& image);

    // --- Stored block (see overlay_block.h) ------------------------------------------------
    std::uint32_t GetSaveSize();
    bool WriteBlock(std::span<std::byte> buffer);
    // Null with size -1 for an empty list, null with size 0 on failure.
    std::unique_ptr<std::byte[]> SaveToMemory(std::int64_t& size);
    bool ReadBlock(std::span<const std::byte> block, double scaleX, double scaleY);
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY);

    // The model's automation object, made on first use; the model keeps one reference and cuts
    // the object's link when it goes, so that clients may hold the object longer.
    platform::ComPtr<platform::IDispatch> GetAutomationObject();

    // --- Fields read by the automation object and the tests --------------------------------
    std::int32_t DrawingMode() const { return m_drawingMode; }
    std::int32_t GestureMode() const { return m_gestureMode; }
    std::int32_t HitDistance() const { return m_hitDistance; }
    std::int32_t HandleSize() const { return m_handleSize; }
    std::int32_t MaxLineWidth() const { return m_maxLineWidth; }
    std::int32_t& LineWidthField() { return m_lineWidth; }
    OverlayColor& ColorField() { return m_color; }
    LogFont& FontField() { return m_font; }
    bool& MeasureModeField() { return m_measureMode; }
    bool OverlayEnabled();
    bool NumbersShown() const { return m_showNumbers; }
    double Aspect() const { return m_aspect; }
    void SetMultiDraw(bool on) { m_multiDraw = on; }
    void SetAdaptHitDistance(bool on) { m_adaptHitDistance = on; }
    OverlayRect UpdateRectInImage() const { return m_update; }
    const COverlayTransform* Transform() const { return m_transform.get(); }
    COverlayElement* Element(std::int32_t index) const;
    std::int32_t TypeMeasureFlags(std::int32_t type) const;

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    bool InRange(std::int32_t index) const {
        return index >= 0 && std::size_t(index) < m_elements.size();
    }
    COverlayElement* Selected() const;
    COverlayElement* Last() const;
    bool LastUnderConstruction() const;
    void SetWholeUpdate() {
        m_update = kWholeRange;
        m_updatePartsKnown = false;
    }
    void AddToUpdate(const OverlayRect& r);
    // The ± 1 bands along the four edges of the rectangle of two knots, as update parts.
    void AddEdgesToUpdate(OverlayPoint a, OverlayPoint b);
    // An image rectangle in window coordinates, grown by the widest pen and the handles.
    OverlayRect ToGrownWindowRect(const OverlayRect& r) const;
    void AddBoundsToUpdate(COverlayElement& e);
    void MarkChanged();
    // Every element, or else the selected one in select mode.
    template <class Apply>
    void ApplyToAllOrSelected(bool all, Apply apply);
    void Renumber();
    std::int32_t MeasureFlagsFor(std::int32_t type, bool on) const;
    void RaiseFinishedNotice();
    OverlayPoint ToImage(std::int32_t x, std::int32_t y) const;
    // Gives the element the model's style and appends it; false leaves it with the caller.
    bool Append(std::unique_ptr<COverlayElement>& element);
    void ApplyModelStyle(COverlayElement& e);
    // A new element of `type` from n knots; null when they do not make one.
    static std::unique_ptr<COverlayElement> MakeElement(std::int32_t type, std::int32_t n,
                                                        const OverlayPoint* points);
    bool AddElementLocked(std::int32_t type, std::int32_t n, const OverlayPoint* points);
    bool AddTextLocked(OverlayPoint position, std::int32_t fontHeight, const char* text);
    void RemoveAt(std::size_t index);
    void RemoveAllLocked();
    bool CancelIncompleteLocked();
    // What follows the end of a multi-click element: selected when finished, else deleted.
    void EndElement();
    void HitTest(OverlayPoint position);
    bool BeginNewElement(OverlayPoint position);
    bool ReadBlockLocked(std::span<const std::byte> block, double scaleX, double scaleY);
    bool WriteBlockLocked(std::span<std::byte> buffer);
    std::uint32_t GetSaveSizeLocked();
    bool ElementsMask(std::vector<std::uint8_t>* mask, OverlayRect& rect, const OverlayRect& frame,
                      std::int32_t index, double scaleY, bool includeOutline);

    std::vector<std::unique_ptr<COverlayElement>> m_elements;
    std::int32_t m_selected = -1;
    std::unique_ptr<COverlayTransform> m_transform;
    std::int32_t m_drawingMode = OverlayMode::kNone;
    std::int32_t m_gestureMode = OverlayMode::kNone;
    std::int32_t m_selectedPart = 0;
    std::int32_t m_lineWidth = 0;
    std::int32_t m_maxLineWidth = 1;
    std::int32_t m_labelFontSize = 0;
    CSafeString m_labelFontName;
    std::int32_t m_hitDistance = kDefaultHitDistance;
    std::int32_t m_handleSize = 3;
    OverlayPoint m_lastPointer;
    OverlayRect m_update;
    std::vector<OverlayRect> m_updateParts; // image coordinates, within m_update
    bool m_updatePartsKnown = true;         // m_update is the union of m_updateParts
    OverlayColor m_color = 0;
    bool m_captureRequest = false;
    bool m_finishedNotice = false;
    bool m_textEditRequest = false;
    LogFont m_font;
    bool m_measureMode = false;
    bool m_enabled = true;
    bool m_changed = false;
    bool m_listChanged = false;
    bool m_showNumbers = false;
    bool m_editable = false;
    std::int32_t m_styleValue = 0;
    std::int32_t m_textOption = 0;
    std::int32_t m_option = 0;
    double m_pixelSizeX = 1e-6;
    double m_pixelSizeY = 1e-6;
    mutable std::recursive_mutex m_lock;
    bool m_adaptHitDistance = true;
    struct MaskCache {
        OverlayRect result;
        OverlayRect frame;
        std::int32_t index = 0;
        double scale = 0;
        bool includeOutline = false;
        bool valid = false;
    } m_maskCache;
    std::int32_t m_viewOffsetX = 0;
    std::int32_t m_viewOffsetY = 0;
    std::atomic<std::int32_t> m_references{1};
    double m_aspect = 1.0;
    COleVectorOverlay* m_automation = nullptr; // one reference held
    bool m_multiDraw = false;
    std::vector<std::uint8_t> m_tables; // empty, or red, green and blue, 256 bytes each
    std::int32_t m_typeMeasureFlags[kMeasureTypes] = {};
};

} // namespace ostra
