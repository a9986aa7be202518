// The automation object of a vector overlay model.
#include <data-server/overlay/ole_vector_overlay.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/automation/safe_array.h>
#include <platform/base/codepage.h>

#include <vector>

namespace ostra {
namespace {

// What a client may set: line widths of 0 (one pixel) to 1000 pixels, font heights of 1 to 1000
// pixels and colours of the 24-bit COLORREF range; anything else is refused with a report.
constexpr std::int32_t kLargestLineWidth = 1000;
constexpr std::int32_t kLargestFontSize = 1000;
constexpr std::int32_t kLargestColor = 0xFFFFFF;

// Hands its argument back so that a setter can check, report and leave in one condition. The
// setters of the overlay's own fields check before they call Model(), so a bad value on a detached
// object gives the parameter report alone.
bool Accepted(bool inRange) {
    if (!inRange)
        (void)ReportError(ErrorCode::kUserInput | StringId::kInvalidOleParameter);
    return inRange;
}
bool AcceptedLineWidth(std::int32_t width) {
    return Accepted(width >= 0 && width <= kLargestLineWidth);
}
// Unlike a line width, a font height of 0 is refused: the range starts at 1.
bool AcceptedFontSize(std::int32_t size) {
    return Accepted(size >= 1 && size <= kLargestFontSize);
}
// The argument is signed, so a value with the top bit set arrives negative and is refused.
// 0x0000FF (red) passes, while 0x1000000 is one past the limit and fails.
bool AcceptedColor(std::int32_t color) {
    return Accepted(color >= 0 && color <= kLargestColor);
}

// The 16-bit automation booleans: true is -1, all bits set. Incoming flags are compared with 0
// instead, so a client may send 1 or -1 for true.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

std::int16_t automationBool(bool value) {
    return value ? kTrue : kFalse;
}

// Client enumerator → internal code, by enumerator value.
constexpr std::int32_t kInternalOfMode[] = {
    OverlayMode::kNone,        OverlayMode::kSelect,       OverlayMode::kLine,
    OverlayMode::kScaleBar,    OverlayMode::kRectangle,    OverlayMode::kEllipse,
    OverlayMode::kCircle,      OverlayMode::kOpenPolyline, OverlayMode::kClosedPolyline,
    OverlayMode::kOpenBezier,  OverlayMode::kClosedBezier, OverlayMode::kOpenArrow,
    OverlayMode::kClosedArrow, OverlayMode::kText,         OverlayMode::kPalette,
};

// A face name as a font holds it: at most 31 characters of Windows-1252.
std::string fontFace(const std::string& name) {
    // In Windows-1252 each character is one byte, so the cut below counts characters and cannot
    // split a UTF-8 sequence. A name of 40 letters keeps its first 31.
    std::string narrow = platform::utf8ToCp1252(name);
    if (narrow.size() > kFaceNameMaxChars)
        narrow.resize(kFaceNameMaxChars);
    return platform::cp1252ToUtf8(narrow);
}

// The coordinates of an array argument, directly or through a reference; false for anything
// but an array of numbers (or of VARIANTs holding numbers) with lower bound 0 and `count`
// elements at least.
bool coordinates(const platform::Variant& argument, std::int32_t count, std::vector<double>& out) {
    using platform::VarType;
    const platform::Variant& v = argument.deref();
    const platform::SafeArray* array = v.array();
    // Three knots need an upper bound of 2 or more; elements past the count are ignored. A count
    // of 0 asks only for an upper bound of -1, which is that of an empty array.
    if (!array || array->dimensions() != 1 || array->lowerBound(0) != 0 ||
        array->upperBound(0) < std::int64_t{count} - 1)
        return false;
    // The accepted kinds are listed one by one, so booleans, strings, dates, currency and 64-bit
    // integers are refused and not converted.
    const auto numeric = [](VarType t) {
        switch (t) {
        case VarType::I1:
        case VarType::I2:
        case VarType::I4:
        case VarType::UI1:
        case VarType::UI2:
        case VarType::UI4:
        case VarType::R4:
        case VarType::R8:
            return true;
        default:
            return false;
        }
    };
    // The array's own type is checked once here. An array of VARIANTs passes this test, and each
    // of its elements is then checked in the loop.
    const VarType elements = array->elementType();
    if (!numeric(elements) && elements != VarType::Variant)
        return false;
    // On success the vector holds exactly count values, whatever it held before. On failure it may
    // hold the first few, so callers must drop it.
    out.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const platform::Variant element = array->at(std::size_t(i));
        // An element VARIANT of another kind must not leave a coordinate unset.
        if (!numeric(element.type()))
            return false;
        const auto value = element.toR8();
        if (!value)
            return false;
        out.push_back(*value);
    }
    return true;
}

} // namespace

// The client's value is the table index, so the table must keep the order of the client
// enumerators. It has 15 entries: 4 gives kRectangle, while -1 and 15 give kNone.
std::int32_t DrawingModeToInternal(std::int32_t mode) {
    if (mode < 0 || mode >= std::int32_t(std::size(kInternalOfMode)))
        return OverlayMode::kNone;
    return kInternalOfMode[mode];
}

// Searches the same table backwards, so one edit to the table changes both directions. The search
// starts at 1 because entry 0 is the none mode, which is also the answer for a code that is not
// found: kRectangle gives 4.
std::int32_t InternalToDrawingMode(std::int32_t code) {
    for (std::int32_t mode = 1; mode < std::int32_t(std::size(kInternalOfMode)); ++mode)
        if (kInternalOfMode[mode] == code)
            return mode;
    return eDrawingModeNone;
}

const platform::DispatchMap& COleVectorOverlay::dispatchMap() {
    using platform::bind;
    using O = COleVectorOverlay;
    using I = IOleVectorOverlay;
    // Built once, on the first call. Each row ties an interface member to the method that serves
    // it, so a new member needs its row here as well as its declaration.
    static const platform::DispatchMap map(
        "IOleVectorOverlay",
        {
            bind<I::GetNumberDrawingElements>(&O::GetNumberDrawingElements),
            bind<I::GetIndexOfCurrentDrawingElement>(&O::GetIndexOfCurrentDrawingElement),
            bind<I::SetCurrentDrawingElement>(&O::SetCurrentDrawingElement),
            bind<I::RemoveAllDrawingElements>(&O::RemoveAllDrawingElements),
            bind<I::GetDrawingMode>(&O::GetDrawingMode),
            bind<I::SetDrawingMode>(&O::SetDrawingMode),
            bind<I::ShowNumbers>(&O::ShowNumbers),
            bind<I::SetOverlayEnabled>(&O::SetOverlayEnabled),
            bind<I::IsOverlayEnabled>(&O::IsOverlayEnabled),
            bind<I::GetLineWidth>(&O::GetLineWidth),
            bind<I::SetLineWidth>(&O::SetLineWidth),
            bind<I::GetColor>(&O::GetColor),
            bind<I::SetColor>(&O::SetColor),
            bind<I::GetFontName>(&O::GetFontName),
            bind<I::SetFontName>(&O::SetFontName),
            bind<I::GetFontSize>(&O::GetFontSize),
            bind<I::SetFontSize>(&O::SetFontSize),
            bind<I::IsMeasureMode>(&O::IsMeasureMode),
            bind<I::SetMeasureMode>(&O::SetMeasureMode),
            bind<I::AddTextDrawingElement>(&O::AddTextDrawingElement),
            bind<I::AddDrawingElement>(&O::AddDrawingElement),
            bind<I::AddSimpleDrawingElement>(&O::AddSimpleDrawingElement),
            bind<I::GetKnot>(&O::GetKnot),
            bind<I::GetDrawingElemetType>(&O::GetDrawingElemetType),
            bind<I::RemoveDrawingElement>(&O::RemoveDrawingElement),
            bind<I::MoveDrawingElement>(&O::MoveDrawingElement),
            bind<I::SetElementEnabled>(&O::SetElementEnabled),
            bind<I::IsElementEnabled>(&O::IsElementEnabled),
            bind<I::GetElementLineWidth>(&O::GetElementLineWidth),
            bind<I::SetElementLineWidth>(&O::SetElementLineWidth),
            bind<I::GetElementColor>(&O::GetElementColor),
            bind<I::SetElementColor>(&O::SetElementColor),
            bind<I::GetElementFontName>(&O::GetElementFontName),
            bind<I::SetElementFontName>(&O::SetElementFontName),
            bind<I::GetElementFontSize>(&O::GetElementFontSize),
            bind<I::SetElementFontSize>(&O::SetElementFontSize),
            bind<I::IsElementMeasureMode>(&O::IsElementMeasureMode),
            bind<I::SetElementMeasureMode>(&O::SetElementMeasureMode),
            bind<I::MakeRoiMask>(&O::MakeRoiMask),
            bind<I::OneElementRoiMask>(&O::OneElementRoiMask),
        },
        kIOleVectorOverlayInterfaceId);
    return map;
}

// Every member reaches the model through this call and must test the result for null. It reports
// on each call that finds no model, so a member calls it once and keeps the pointer; a second call
// would report twice.
CVectorOverlayModel* COleVectorOverlay::Model() {
    if (!m_model)
        ReportOverlayError(OverlayError::kNoAccessToOverlayData);
    return m_model;
}

std::int32_t COleVectorOverlay::GetNumberDrawingElements() {
    CVectorOverlayModel* m = Model();
    return m ? m->GetNumberElements() : 0;
}

std::int32_t COleVectorOverlay::GetIndexOfCurrentDrawingElement() {
    CVectorOverlayModel* m = Model();
    return m ? m->GetIndexOfCurrentElement() : 0;
}

std::int16_t COleVectorOverlay::SetCurrentDrawingElement(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    if (!m)
        return kFalse;
    // The index goes to the model unchecked and nothing comes back, so TRUE tells the client only
    // that a model was attached.
    m->SetCurrentElement(index);
    return kTrue;
}

void COleVectorOverlay::RemoveAllDrawingElements() {
    if (CVectorOverlayModel* m = Model())
        m->RemoveAll();
}

// The model stores internal codes. They are translated on the way out here and on the way in by
// SetDrawingMode, so clients see only their own enumerators.
std::int32_t COleVectorOverlay::GetDrawingMode() {
    CVectorOverlayModel* m = Model();
    return m ? InternalToDrawingMode(m->DrawingMode()) : 0;
}

// A mode outside the table is not refused: it becomes kNone, and the model is set to that.
void COleVectorOverlay::SetDrawingMode(std::int32_t mode) {
    if (CVectorOverlayModel* m = Model())
        m->SetDrawingMode(DrawingModeToInternal(mode), true);
}

void COleVectorOverlay::ShowNumbers(std::int16_t show) {
    if (CVectorOverlayModel* m = Model())
        m->ShowNumbers(show != 0);
}

void COleVectorOverlay::SetOverlayEnabled(std::int16_t enabled) {
    if (CVectorOverlayModel* m = Model())
        m->SetOverlayEnabled(enabled != 0);
}

// The null test comes first in the condition, so a detached object answers FALSE without touching
// the model. The other boolean queries use the same form.
std::int16_t COleVectorOverlay::IsOverlayEnabled() {
    CVectorOverlayModel* m = Model();
    return automationBool(m && m->OverlayEnabled());
}

std::int32_t COleVectorOverlay::GetLineWidth() {
    CVectorOverlayModel* m = Model();
    return m ? m->LineWidthField() : 0;
}

// LineWidthField() gives access to the model's field itself, so the assignment stores the width
// there. A refused width leaves the old one in place.
void COleVectorOverlay::SetLineWidth(std::int32_t width) {
    if (!AcceptedLineWidth(width))
        return;
    if (CVectorOverlayModel* m = Model())
        m->LineWidthField() = width;
}

std::int32_t COleVectorOverlay::GetColor() {
    CVectorOverlayModel* m = Model();
    return m ? std::int32_t(m->ColorField()) : 0;
}

void COleVectorOverlay::SetColor(std::int32_t color) {
    if (!AcceptedColor(color))
        return;
    if (CVectorOverlayModel* m = Model())
        m->ColorField() = OverlayColor(color);
}

std::string COleVectorOverlay::GetFontName() {
    CVectorOverlayModel* m = Model();
    return m ? m->FontField().face : std::string();
}

// The name is cut to what a font can hold before it is stored, so GetFontName may return a shorter
// name than the client set.
void COleVectorOverlay::SetFontName(const std::string& name) {
    if (CVectorOverlayModel* m = Model())
        m->FontField().face = fontFace(name);
}

std::int32_t COleVectorOverlay::GetFontSize() {
    CVectorOverlayModel* m = Model();
    return m ? m->FontField().height : 0;
}

void COleVectorOverlay::SetFontSize(std::int32_t size) {
    if (!AcceptedFontSize(size))
        return;
    if (CVectorOverlayModel* m = Model()) {
        m->FontField().height = size;
        // A width kept from the earlier height would distort the new size. As in a Windows
        // LOGFONT, 0 leaves the width to be chosen to suit the height.
        m->FontField().width = 0;
    }
}

std::int16_t COleVectorOverlay::IsMeasureMode() {
    CVectorOverlayModel* m = Model();
    return automationBool(m && m->MeasureModeField());
}

void COleVectorOverlay::SetMeasureMode(std::int16_t on) {
    if (CVectorOverlayModel* m = Model())
        m->MeasureModeField() = on != 0;
}

std::int16_t COleVectorOverlay::AddTextDrawingElement(std::int32_t left, std::int32_t top,
                                                      const std::string& text) {
    CVectorOverlayModel* m = Model();
    // The text is passed as a C string, so it ends at its first null character.
    return automationBool(m && m->AddText({double(left), double(top)}, 0, text.c_str()));
}

// Takes any number of knots, with x and y in separate arrays. Arguments are checked before the
// model is changed, so a refused call adds nothing; refusals here return FALSE without a report.
std::int16_t COleVectorOverlay::AddDrawingElement(std::int32_t type, std::int32_t knots,
                                                  const platform::Variant& xs,
                                                  const platform::Variant& ys) {
    CVectorOverlayModel* m = Model();
    // A negative count has to stop here, because it would satisfy the length check in coordinates
    // and give an empty list.
    if (!m || knots < 0)
        return kFalse;
    std::vector<double> x, y;
    if (!coordinates(xs, knots, x) || !coordinates(ys, knots, y))
        return kFalse;
    const std::int32_t code = DrawingModeToInternal(type);
    // Neither code names a shape that could be stored. kNone also stands for every type outside
    // the table, so unknown types end here too.
    if (code == OverlayMode::kNone || code == OverlayMode::kSelect)
        return kFalse;
    std::vector<OverlayPoint> points;
    // Both vectors hold exactly knots values by now, so x and y can be paired by index: x {1, 5}
    // and y {2, 6} become the points (1, 2) and (5, 6).
    for (std::size_t i = 0; i < x.size(); ++i)
        points.push_back({x[i], y[i]});
    return automationBool(m->AddElement(code, knots, points.data()));
}

// The short form for elements given by two points. It takes plain integers, so a client need not
// build arrays.
std::int16_t COleVectorOverlay::AddSimpleDrawingElement(std::int32_t type, std::int32_t x1,
                                                        std::int32_t y1, std::int32_t x2,
                                                        std::int32_t y2) {
    CVectorOverlayModel* m = Model();
    if (!m)
        return kFalse;
    // The switch tests the client's enumerator, before translation. Only the types listed can be
    // made from two points here; others, such as the ellipse, the closed polyline, the closed
    // Bezier and text, return FALSE and add nothing.
    switch (type) {
    case eDrawingModeLine:
    case eDrawingModeScaleBar:
    case eDrawingModeRectangle:
    case eDrawingModeCircle:
    case eDrawingModeOpenPolyLine:
    case eDrawingModeOpenBezier:
    case eDrawingModeOpenArrow:
    case eDrawingModeClosedArrow:
    case eDrawingModePalette:
        break;
    default:
        return kFalse;
    }
    const OverlayPoint points[] = {{double(x1), double(y1)}, {double(x2), double(y2)}};
    return automationBool(m->AddElement(DrawingModeToInternal(type), 2, points));
}

std::int16_t COleVectorOverlay::GetKnot(std::int32_t index, std::int32_t knot, std::int32_t& x,
                                        std::int32_t& y) {
    CVectorOverlayModel* m = Model();
    OverlayPoint p;
    // When there is no model or no such knot, x and y keep the values the caller passed in, so
    // they may be used only after TRUE.
    if (!m || !m->GetKnot(index, knot, p))
        return kFalse;
    // Knots are stored as doubles but handed out as whole pixels. Adding a half before truncating
    // rounds a positive coordinate to the nearest pixel: 2.6 becomes 3.1 and then 3, while 2.4
    // becomes 2.9 and then 2.
    x = TruncToInt(p.x + 0.5);
    y = TruncToInt(p.y + 0.5);
    return kTrue;
}

// A type without a client enumerator is given as eDrawingModeNone.
std::int32_t COleVectorOverlay::GetDrawingElemetType(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    return m ? InternalToDrawingMode(m->GetElementType(index)) : 0;
}

void COleVectorOverlay::RemoveDrawingElement(std::int32_t index) {
    if (CVectorOverlayModel* m = Model())
        m->RemoveElement(index);
}

// dx and dy are offsets and not a new position. The result is the model's own answer, or FALSE
// without a model.
std::int16_t COleVectorOverlay::MoveDrawingElement(std::int32_t index, std::int32_t dx,
                                                   std::int32_t dy) {
    CVectorOverlayModel* m = Model();
    return automationBool(m && m->MoveElement(index, dx, dy));
}

void COleVectorOverlay::SetElementEnabled(std::int32_t index, std::int16_t on) {
    if (CVectorOverlayModel* m = Model())
        m->SetElementEnabled(index, on != 0);
}

std::int16_t COleVectorOverlay::IsElementEnabled(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    return automationBool(m && m->IsElementEnabled(index));
}

std::int32_t COleVectorOverlay::GetElementLineWidth(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    return m ? m->GetElementLineWidth(index) : 0;
}

// The same limits apply as for the overlay's own width, and a refused value leaves the element as
// it was.
void COleVectorOverlay::SetElementLineWidth(std::int32_t index, std::int32_t width) {
    if (!AcceptedLineWidth(width))
        return;
    if (CVectorOverlayModel* m = Model())
        m->SetElementLineWidth(index, width);
}

std::int32_t COleVectorOverlay::GetElementColor(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    return m ? std::int32_t(m->GetElementColor(index)) : 0;
}

// The range check makes the conversion to OverlayColor lossless, as no negative value gets that
// far.
void COleVectorOverlay::SetElementColor(std::int32_t index, std::int32_t color) {
    if (!AcceptedColor(color))
        return;
    if (CVectorOverlayModel* m = Model())
        m->SetElementColor(index, OverlayColor(color));
}

std::string COleVectorOverlay::GetElementFontName(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    if (!m)
        return {};
    // The model fills a local font, of which only the face is returned; the element itself is not
    // changed.
    LogFont font;
    m->GetElementFont(index, font);
    return font.face;
}

void COleVectorOverlay::SetElementFontName(std::int32_t index, const std::string& name) {
    CVectorOverlayModel* m = Model();
    if (!m)
        return;
    // The model sets an element's font as a whole. The current font is read first and only the
    // face replaced, so that the height and the other attributes are written back as they were.
    LogFont font;
    m->GetElementFont(index, font);
    font.face = fontFace(name);
    m->SetElementFont(index, font);
}

std::int32_t COleVectorOverlay::GetElementFontSize(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    if (!m)
        return 0;
    LogFont font;
    m->GetElementFont(index, font);
    return font.height;
}

void COleVectorOverlay::SetElementFontSize(std::int32_t index, std::int32_t size) {
    CVectorOverlayModel* m = Model();
    // The model is tested first here, so a detached object reports the missing model and the size
    // is not examined. Either way a failing call makes one report.
    if (!m || !AcceptedFontSize(size))
        return;
    // Read, change and write back as in SetElementFontName, this time so that the face survives a
    // new height.
    LogFont font;
    m->GetElementFont(index, font);
    font.height = size;
    m->SetElementFont(index, font);
}

std::int16_t COleVectorOverlay::IsElementMeasureMode(std::int32_t index) {
    CVectorOverlayModel* m = Model();
    return automationBool(m && m->IsElementMeasureMode(index));
}

void COleVectorOverlay::SetElementMeasureMode(std::int32_t index, std::int16_t on) {
    if (CVectorOverlayModel* m = Model())
        m->SetElementMeasureMode(index, on != 0);
}

platform::Variant
COleVectorOverlay::MakeRoiMask(std::int32_t& left, std::int32_t& top, std::int32_t& right,
                               std::int32_t& bottom, std::int32_t boundaryLeft,
                               std::int32_t boundaryTop, std::int32_t boundaryRight,
                               std::int32_t boundaryBottom, std::int16_t includeOutline) {
    // Index -1 asks the model for the mask without picking out one element. OneElementRoiMask does
    // the rest, so both calls share the same results and failure rules, and a client passing -1
    // there gets the same mask.
    return OneElementRoiMask(-1, left, top, right, bottom, boundaryLeft, boundaryTop, boundaryRight,
                             boundaryBottom, includeOutline);
}

platform::Variant COleVectorOverlay::OneElementRoiMask(
    std::int32_t index, std::int32_t& left, std::int32_t& top, std::int32_t& right,
    std::int32_t& bottom, std::int32_t boundaryLeft, std::int32_t boundaryTop,
    std::int32_t boundaryRight, std::int32_t boundaryBottom, std::int16_t includeOutline) {
    // The rectangle is cleared before anything can fail, so an empty VARIANT always comes with an
    // all-zero rectangle and never with the caller's old numbers.
    left = top = right = bottom = 0;
    CVectorOverlayModel* m = Model();
    if (!m)
        return {};
    std::vector<std::uint8_t> mask;
    OverlayRect r;
    const OverlayRect frame{boundaryLeft, boundaryTop, boundaryRight, boundaryBottom};
    // MakeMask must run first, as it fills both mask and r. The two tests after it guarantee that
    // the width and height below are positive and that there are bits to read.
    if (!m->MakeMask(&mask, r, frame, index, m->Aspect(), includeOutline != 0) || mask.empty() ||
        r.IsEmpty())
        return {};
    // The rectangle tells the client where the mask lies and how to cut it into rows. Right and
    // bottom are exclusive: left 10 and right 13 mean three columns, 10 to 12.
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
    // One byte per pixel, 1 inside, row after row from the top.
    const std::size_t width = std::size_t(std::int64_t{r.right} - r.left);
    // The subtraction is done in 64 bits, since the difference of two 32-bit coordinates may not
    // fit in 32.
    const std::size_t height = std::size_t(std::int64_t{r.bottom} - r.top);
    // The model's mask is packed eight pixels to a byte, and its rows are OverlayMaskRowBytes
    // apart. That distance must be used to find a row, because it need not equal the width divided
    // by 8.
    const std::size_t rowBytes = OverlayMaskRowBytes(std::int64_t(width));
    // The result has no padding between rows: a mask 3 pixels wide and 2 high gives 6 bytes, and
    // pixel (1, 1) is byte 4.
    std::vector<std::uint8_t> bytes(width * height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            bytes[y * width + x] = (mask[y * rowBytes + x / 8] >> (x % 8)) & 1;
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

} // namespace ostra
