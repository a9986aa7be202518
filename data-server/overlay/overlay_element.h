// COverlayElement: what every drawing element of a vector overlay shares (lines, scale bars,
// arrows, rectangles, palette bars, crop rectangles, circles, texts, ellipses, polylines and
// Bezier curves): its fields, its operations in the order the kinds override them, the
// measurement label, the hit-test rules, the knot handles, the common part of its record and the
// rasterisation of closed elements into masks and areas.
//
// Coordinates are image pixels held as doubles; every conversion to an integer truncates toward
// zero. Physical lengths are metres, the texts shown are in µm. Elements take no locks: the
// model that owns them calls them under its own lock.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_geometry.h>
#include <data-server/overlay/overlay_painter.h>
#include <data-server/overlay/overlay_record_layout.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class COverlayTransform;
class OutlineRaster;

// Families of element kinds.
namespace OverlayFamily {
inline constexpr std::int32_t kTwoPoint = 1;   // finished by the second point while dragging
inline constexpr std::int32_t kMultiClick = 2; // one point per click until ended
inline constexpr std::int32_t kText = 3;
inline constexpr std::int32_t kCrop = 4;
} // namespace OverlayFamily

// Bits of the measurement flags.
namespace MeasureFlag {
inline constexpr std::int32_t kDefault = 0x01; // the kind's default set
inline constexpr std::int32_t kLength = 0x02;
inline constexpr std::int32_t kArea = 0x04;
inline constexpr std::int32_t kRadius = 0x08;
inline constexpr std::int32_t kAngle = 0x10;
inline constexpr std::int32_t kWidth = 0x20;
inline constexpr std::int32_t kHeight = 0x40;
} // namespace MeasureFlag

// Distances and bounds the hit tests and redraws use.
inline constexpr double kNoHit = 1e10;
inline constexpr double kNoKnot = 1e20;
inline constexpr double kLabelHitMargin = 1e-5;
inline constexpr OverlayRect kWholeRange{-100000, -100000, 100000, 100000};

// Bytes per row of a one-bit region mask (COverlayElement::MakeMask): the row's bits padded to
// whole 32-bit words.
constexpr std::size_t OverlayMaskRowBytes(std::int64_t width) {
    return std::size_t(((width + 31) >> 3) & ~std::int64_t{3});
}

// Texts of the measurement items.
inline constexpr const char* kLengthFormat = "l = %0.2lf µm";
inline constexpr const char* kAreaFormat = "A = %0.2lf µm x µm";
inline constexpr const char* kRadiusFormat = "R = %0.2lf µm";
inline constexpr const char* kAngleFormat = "%.1lf °";
inline constexpr const char* kWidthFormat = "w = %0.2lf µm";
inline constexpr const char* kHeightFormat = "h = %0.2lf µm";
inline constexpr const char* kDefaultLabelFace = "MS Sans Serif";

class COverlayElement {
public:
    COverlayElement(std::int32_t family, std::uint32_t kindNameId);
    COverlayElement(const COverlayElement&) = delete;
    COverlayElement& operator=(const COverlayElement&) = delete;

    // --- Operations the kinds override, in slot order ------------------------------------
    // The measurement label; true when there is nothing to draw.
    virtual bool DrawLabel(OverlayPainter& painter, const COverlayTransform* transform);
    // The closed outline at (offset + scale·point), truncated, in the raster's outline value;
    // the first outline point goes to the seed. Kinds without a closed outline: false.
    virtual bool DrawOutline(OutlineRaster& raster, double scaleX, double scaleY, double offsetX,
                             double offsetY, std::int32_t& seedX, std::int32_t& seedY);
    // The box of the region in image pixels; false for kinds without one.
    virtual bool GetMaskRect(OverlayRect& rect);
    // The enclosed area in square image pixels, the outline counted half.
    virtual bool ComputeArea(double& area);
    virtual ~COverlayElement();
    virtual void SetActivePart(std::int32_t knot);
    virtual bool UpdateMeasurement();
    // Adds the points in order, stopping at the first that fails; n ≤ 0 adds nothing.
    virtual bool SetPoints(const OverlayPoint* points, std::int32_t n);
    // Appends a point, or ends a multi-click element when the point is null; `finished` (may be
    // null) tells whether the element is complete now.
    virtual bool AddPoint(const OverlayPoint* point, bool* finished) = 0;
    // Moves knot k (1-based; 0 = the last knot).
    virtual bool SetKnot(std::int32_t knot, OverlayPoint point) = 0;
    // Moves the label always, the shape unless the label was grabbed by the last hit test.
    virtual bool Move(double dx, double dy) = 0;
    // The nearest knot within the hit tolerance (1-based) or 0; `distance` (may be null) gets
    // its distance, or 1e20.
    virtual std::int32_t HitPart(OverlayPoint point, double* distance);
    virtual double GetDistance(OverlayPoint point) = 0;
    // What to redraw: the whole element, or only what changes while the active knot moves.
    virtual bool GetBoundingRect(OverlayRect& rect, bool whole) = 0;
    virtual bool GetKnot(std::int32_t index, OverlayPoint& point) = 0;
    virtual bool Draw(OverlayPainter& painter, const COverlayTransform* transform,
                      bool selected) = 0;
    virtual std::uint32_t GetRecordSize();
    // Writes the record into the first GetRecordSize() bytes; false when they do not fit.
    virtual bool WriteRecord(std::span<std::byte> buffer);
    // Reads a record of the kind's current or older form from the bytes, positions scaled.
    virtual bool ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY);
    virtual bool ReadCommonFields(std::span<const std::byte> record, double scaleX, double scaleY);
    virtual bool GetCenterAndSize(double& cx, double& cy, double& width, double& height);
    virtual bool SetCenterAndSize(double cx, double cy, double width, double height);
    virtual bool EnclosesArea();
    virtual bool HasEqualSides();
    // Colour tables of 256 entries each; any may be null.
    virtual bool SetLookupTables(const std::uint8_t* red, const std::uint8_t* green,
                                 const std::uint8_t* blue);

    // --- Shared operations -------------------------------------------------------------------
    // Non-zero flags switch the number display off and rebuild the text.
    bool SetMeasureFlags(std::int32_t flags);
    // The number, shown as " n " for n > 0.
    bool SetNumber(std::int32_t number);
    // Rebuilds the text when either size changed.
    void SetPixelSize(double x, double y);
    bool GetTypeName(CSafeString& name) const;
    // The last step of every GetDistance: a hit on the label counts just inside the tolerance.
    double AdjustForLabel(OverlayPoint point, double distance);
    // The one-bit mask of the region inside the frame, cut to its pixels (see
    // overlay_region.cpp). Rows hold whole 32-bit words; bit k of row y (bit k % 8 of byte
    // k / 8) is column rect.left + k of image row rect.top + y. No mask (null pointer or an
    // empty result) leaves `mask` empty.
    bool MakeMask(std::vector<std::uint8_t>* mask, OverlayRect& rect, const OverlayRect& frame,
                  double scaleY, bool includeOutline);

    // --- Fields ------------------------------------------------------------------------------
    std::int32_t Family() const { return m_family; }
    std::int32_t Type() const { return m_type; }
    void SetType(std::int32_t type) { m_type = type; }
    std::int32_t PenWidth() const { return m_penWidth; }
    void SetPenWidth(std::int32_t width) { m_penWidth = width; }
    std::int32_t MeasureFlags() const { return m_measureFlags; }
    bool NumberShown() const { return m_numberShown; }
    bool Movable() const { return m_movable; }
    void SetMovable(bool movable) { m_movable = movable; }
    std::int32_t Number() const { return m_number; }
    OverlayPoint LabelPosition() const { return m_label; }
    OverlayColor Color() const { return m_color; }
    void SetColor(OverlayColor color) { m_color = color; }
    bool Finished() const { return m_finished; }
    std::int32_t HandleSize() const { return m_handleSize; }
    double HitTolerance() const { return m_hitTolerance; }
    void SetHitTolerance(double tolerance) { m_hitTolerance = tolerance; }
    std::int32_t ActiveKnot() const { return m_activeKnot; }
    double PixelSizeX() const { return m_pixelSizeX; }
    double PixelSizeY() const { return m_pixelSizeY; }
    const LogFont& Font() const { return m_font; }
    void SetFont(const LogFont& font) { m_font = font; }
    const CSafeString& Text() const { return m_text; }
    bool SetText(const char* text) { return m_text.Assign(text); }
    const CSafeString& MeasureText() const { return m_measureText; }
    const OverlayRect& LabelRect() const { return m_labelRect; }
    bool LabelGrabbed() const { return m_labelGrabbed; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    std::int32_t LabelFontSize() const { return m_labelFontSize; }
    void SetLabelFont(std::int32_t size, const char* face) {
        m_labelFontSize = size;
        m_labelFontFace.Assign(face);
    }
    bool LabelShown() const { return m_measureFlags != 0 || m_numberShown; }

protected:
    // Fails with "Can not set knot ..." / "Can not move the knot ...".
    static bool CannotSetKnot();
    static bool CannotMoveKnot();
    // The knot rule: within the tolerance in x and y, the nearest wins, the first on ties.
    std::int32_t NearestKnot(OverlayPoint point, std::span<const OverlayPoint> knots,
                             double* distance) const;
    // The font of the label and of the scale bar's text: the label face and size, or the size
    // from the zoom.
    OverlayFont LabelFont(const COverlayTransform* transform) const;
    bool DrawHandles(OverlayPainter& painter, const COverlayTransform* transform,
                     std::span<const OverlayPoint> knots);
    // Empties the measurement text and gives the flags to write, the default bit replaced by the
    // kind's default set.
    std::int32_t BeginMeasurement(std::int32_t defaultSet);
    // Measurement text items: the first stands alone, later ones follow " ,  ".
    bool AppendMeasurement(const char* format, double value);
    // The width and height items the flags ask for, from pixel differences.
    bool AppendWidthAndHeight(std::int32_t flags, double dx, double dy);
    // √((dx·pixel size x)² + (dy·pixel size y)²) in metres.
    double PhysicalDistance(OverlayPoint a, OverlayPoint b) const;
    bool PixelAreaMeasurable() const { return m_pixelSizeX * m_pixelSizeY >= 1e-40; }

    // The common fields in the current form, with the kind code and the record size.
    bool WriteCommonFields(std::span<std::byte> buffer, std::int32_t kind,
                           std::uint32_t size) const;
    // The common fields followed by the point list.
    bool WritePoints(std::span<std::byte> buffer, std::int32_t kind,
                     std::span<const OverlayPoint> points);
    // The common fields of the older form: positions as integers, no number and no fixed flag;
    // the element is left disabled.
    bool ReadOlderCommonFields(std::span<const std::byte> record, double scaleX, double scaleY);
    // The common fields and the points of either form. capacity < 0 takes all the record's
    // points; otherwise at most capacity points are read. False when the kind is neither code,
    // the record holds no point or its points do not fit in the bytes.
    bool ReadPoints(std::span<const std::byte> record, std::int32_t olderKind,
                    std::int32_t currentKind, double scaleX, double scaleY, std::int32_t capacity,
                    std::vector<OverlayPoint>& points);
    std::int32_t CurrentKindCode() const;
    // The fields both record forms hold, read with the form's layout.
    bool ReadSharedFields(std::span<const std::byte> record, const ElementRecordLayout& layout,
                          double scaleX, double scaleY);

    std::int32_t m_family;
    std::int32_t m_type = 0;
    std::int32_t m_penWidth = 0;
    std::int32_t m_measureFlags = 0;
    bool m_numberShown = false;
    bool m_movable = true;
    std::int32_t m_number = 0;
    OverlayPoint m_label;
    OverlayColor m_color = 0;
    bool m_finished = false;
    std::int32_t m_handleSize = 3;
    double m_hitTolerance = 6;
    std::int32_t m_activeKnot = 0;
    double m_pixelSizeX = 1e-6;
    double m_pixelSizeY = 1e-6;
    LogFont m_font;
    CSafeString m_text;
    CSafeString m_measureText;
    OverlayRect m_labelRect;
    bool m_labelGrabbed = false;
    bool m_enabled = true;
    std::uint32_t m_kindNameId;
    std::int32_t m_labelFontSize = 0;
    CSafeString m_labelFontFace;
};

} // namespace ostra
