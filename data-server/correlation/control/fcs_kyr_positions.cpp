// The correlation control's end of the position pipe: marks, picks and burning.
#include <data-server/correlation/control/fcs_kyr_positions.h>

#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// A pixel size at or below this is not known: the circle takes a fixed radius.
constexpr double kSmallestPixelSize = 1e-10;
// In pixels, like kSmallestRadius; MarkerRadius returns it whatever the marker size is.
constexpr double kUnknownPixelRadius = 20.0;
// Circles smaller than this many pixels are drawn as points.
constexpr double kSmallestRadius = 3.0;

using Axis = CFcsSampleCarrier::Axis;

} // namespace

// Brings shape and size into their ranges: a negative size becomes 0, an infinite one
// kLargestSize. NaN needs its own test because std::clamp would hand it back unchanged.
KyrMarkerOptions ClampMarkerOptions(std::int32_t shape, double size) {
    KyrMarkerOptions options;
    options.shape = std::clamp(shape, KyrMarkerOptions::kCircle, KyrMarkerOptions::kCircleAndCross);
    options.size = std::isnan(size) ? KyrMarkerOptions::kDefaultSize
                                    : std::clamp(size, 0.0, KyrMarkerOptions::kLargestSize);
    return options;
}

// The marker size is a diameter in the unit of the pixel size. Size 10 with pixel size 0.5 spans
// 20 pixels, so the radius is 10; with pixel size 2 it would be 2.5, below kSmallestRadius, and
// becomes 0.
double MarkerRadius(double markerSize, double pixelSize) {
    // Negated so that a NaN pixel size also takes the fixed radius.
    if (!(pixelSize > kSmallestPixelSize))
        return kUnknownPixelRadius;
    const double radius = markerSize / pixelSize * 0.5;
    return radius < kSmallestRadius || !std::isfinite(radius) ? 0.0 : radius;
}

CFcsKyrPositions::CFcsKyrPositions(Context context) : m_context(std::move(context)) {}

CFcsKyrPositions::~CFcsKyrPositions() = default;

bool CFcsKyrPositions::EnsureMarksOverlay() {
    if (!m_marks)
        m_marks =
            platform::ComPtr<CVectorOverlayModel>::adopt(new (std::nothrow) CVectorOverlayModel());
    return static_cast<bool>(m_marks);
}

// ---- the root members ------------------------------------------------------------------------

bool CFcsKyrPositions::SelectKyrImagePositions(bool on) {
    if (on) {
        (void)BuildMarks(false);
        // The marks may be incomplete, but without an overlay object there is nothing to show;
        // m_selecting then keeps its former value.
        if (!EnsureMarksOverlay())
            return false;
        (void)EnterPositionMode();
        (void)ShowPositionCursor(m_marks.get());
    } else {
        (void)ShowPositionCursor(nullptr);
    }
    m_selecting = on;
    return true;
}

bool CFcsKyrPositions::UpdateKyrCoordinatesToOverlay() {
    if (!m_selecting)
        return true;
    if (!EnterPositionMode() || !EnsureMarksOverlay())
        return false;
    (void)BuildMarks(false);
    return ShowPositionCursor(m_marks.get());
}

// The order matters: the overlay is filled with fixed crosses, handed to TransferPositions, and
// only then refilled with the ordinary marks. The result is that of the refill.
bool CFcsKyrPositions::BurnKyrCoordinatesToOverlay() {
    (void)BuildMarks(true);
    (void)TransferPositions(m_marks.get());
    return BuildMarks(false);
}

// The pick is stored unexchanged and swapped only on the way out: a stored (1, 2) is returned as x
// = 2, y = 1 when the axes are exchanged. Null pointers are skipped, and the values are written
// even when the result is false because no selection is on.
bool CFcsKyrPositions::GetKyrCoordinates(double* x, double* y, double* z) const {
    const bool exchange = m_context.exchangeXY && m_context.exchangeXY();
    if (x)
        *x = exchange ? m_pickedY : m_pickedX;
    if (y)
        *y = exchange ? m_pickedX : m_pickedY;
    if (z)
        *z = m_pickedZ;
    return m_selecting;
}

// ---- the up operations -------------------------------------------------------------------------

bool CFcsKyrPositions::OnActiveDocumentLeaving() {
    // Only the cursor goes; m_selecting stays set, so a later UpdateKyrCoordinatesToOverlay can
    // show it again.
    return m_selecting ? ShowPositionCursor(nullptr) : true;
}

bool CFcsKyrPositions::SetRazPosition(const double* x, const double* y, const double* z) {
    if (x)
        m_pickedX = *x;
    if (y)
        m_pickedY = *y;
    if (z)
        m_pickedZ = *z;
    return true;
}

bool CFcsKyrPositions::TakeSelectedPosition() {
    if (!m_selecting)
        return false;
    // Working on copies keeps the stored pick intact when GetSelectedPosition fails.
    double x = m_pickedX, y = m_pickedY, z = m_pickedZ;
    if (GetSelectedPosition(x, y, z)) {
        m_pickedX = x;
        m_pickedY = y;
        m_pickedZ = z;
    }
    return BuildMarks(false) && RefreshPositionDisplay();
}

// ---- the marks ---------------------------------------------------------------------------------

bool CFcsKyrPositions::AddCross(double px, double py, bool fixed) {
    const OverlayPoint arms[2][2] = {{{px - kCrossArm, py}, {px + kCrossArm, py}},
                                     {{px, py - kCrossArm}, {px, py + kCrossArm}}};
    for (const auto& arm : arms) {
        if (!m_marks->AddElement(OverlayMode::kLine, 2, arm))
            return false;
        // The line just added is the last element, hence the count less one.
        if (fixed)
            (void)m_marks->SetElementMovable(m_marks->GetNumberElements() - 1, false);
    }
    return true;
}

bool CFcsKyrPositions::AddMark(const KyrMarkerOptions& options, double px, double py,
                               double pixelSize) {
    const double radius = MarkerRadius(options.size, pixelSize);
    // The cross comes before the circle, so with both shapes the circle is the last element, the
    // one BuildMarks numbers.
    if (options.shape != KyrMarkerOptions::kCircle && !AddCross(px, py, false))
        return false;
    if (options.shape != KyrMarkerOptions::kCross) {
        // Centre and a point on the rim; with radius 0 the two coincide.
        const OverlayPoint circle[2] = {{px, py}, {px, py + radius}};
        if (!m_marks->AddElement(OverlayMode::kCircle, 2, circle))
            return false;
    }
    return true;
}

// Refills the one overlay from scratch: first the carrier's sample positions, then, unless
// burning, the picked position in its own colour.
bool CFcsKyrPositions::BuildMarks(bool burn) {
    if (!EnsureMarksOverlay())
        return false;
    m_marks->RemoveAll();
    m_marks->SetColor(kCarrierColor, false);
    KyrMarkerOptions options;
    if (m_context.options) {
        const KyrMarkerOptions given = m_context.options();
        options = ClampMarkerOptions(given.shape, given.size);
    }
    const bool exchange = m_context.exchangeXY && m_context.exchangeXY();
    if (CFcsSampleCarrier* carrier = m_context.carrier ? m_context.carrier() : nullptr) {
        const std::int32_t count = carrier->GetNumberSamplePositions();
        for (std::int32_t i = 0; i < count; ++i) {
            double x = carrier->GetSamplePosition(i, Axis::X);
            double y = carrier->GetSamplePosition(i, Axis::Y);
            if (exchange)
                std::swap(x, y);
            std::int32_t px = 0, py = 0;
            double pixelSize = 0.0;
            // A position that cannot be converted is skipped without failing. Numbers follow the
            // carrier index, so if the second of three is skipped the marks read 1 and 3.
            if (!ConvertPositionToImage(px, py, pixelSize, x, y,
                                        carrier->GetSamplePosition(i, Axis::Z)))
                continue;
            const bool added = burn ? AddCross(px, py, true) : AddMark(options, px, py, pixelSize);
            if (!added)
                return false;
            // A single position stays unnumbered.
            if (count > 1)
                (void)m_marks->SetElementNumber(m_marks->GetNumberElements() - 1, i + 1);
        }
    }
    if (burn)
        return true;
    m_marks->SetColor(kPickedColor, false);
    std::int32_t px = 0, py = 0;
    double pixelSize = 0.0;
    if (!ConvertPositionToImage(px, py, pixelSize, m_pickedX, m_pickedY, m_pickedZ))
        return true;
    return AddMark(options, px, py, pixelSize);
}

} // namespace ostra
