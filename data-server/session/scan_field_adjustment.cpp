// The crop and scan-field commands on the session's scan set-up.
#include <data-server/session/scan_field_adjustment.h>

#include <data-server/core/error_report.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/scan_field_units.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Turns crop regions and wanted field lengths into a new scan field for the session's set-up. Each
// command reads the set-up's current field, checks its inputs, changes a copy and hands it back;
// refused input ends in Refuse before anything is set. CropScanField changes the zooms, rotation
// and origin, while the width and height commands change a sample or line count and pass through
// Rescale. All three finish in Conclude, which settles the scan mode, sends the set-up to the
// hardware and raises the events.
constexpr std::int32_t kMinSamples = 4;
constexpr std::int32_t kMaxSamples = 2048;
// Sample counts above this are cut to the largest one.
constexpr std::int32_t kSamplesRoundedDown = 2051;
constexpr std::int32_t kMaxLines = 2048;

// NaN and infinity are refused along with lengths below the shared minimum.
bool IsLength(double metres) {
    return std::isfinite(metres) && metres >= kShortestScanLength;
}

// A zoom close to 1 is taken as just above it, so that the scan controller treats it as a zoom.
double CroppedZoom(double zoom) {
    // Both bounds are exclusive: 0.995 becomes 1.00001, while 0.99 stays as it is.
    return zoom > 0.99 && zoom < 1.01 ? 1.00001 : zoom;
}

bool HasSampling(const ScanField& field) {
    return field.samplesPerLine > 0 && field.linesPerPlane > 0;
}

// Counts, spacings and zooms a new field may be derived from: all positive and finite.
bool IsReferenceField(const ScanField& field) {
    // An infinite spacing still passes here; CropScanField stops it when it tests the resulting
    // field width and height with IsLength.
    return HasSampling(field) && field.sampleSpacing > 0.0 && field.lineSpacing > 0.0 &&
           std::isfinite(field.zoomX) && field.zoomX > 0.0 && std::isfinite(field.zoomY) &&
           field.zoomY > 0.0;
}

bool Refuse() {
    ReportError(kNoScanParameterInformation);
    return false;
}

// A whole number of units of `spacing` micrometres in `metres`, limited to [0, limit]: the
// caller's own limits apply after it.
double Units(double metres, double spacing, double limit) {
    // The limit applies while the value is still a double, so the callers' casts to a 32-bit
    // integer cannot overflow. For example, 100.2 micrometres at a spacing of 0.5 gives 200.4,
    // hence 200 units.
    return std::clamp(std::floor(metres / (spacing * kMetresPerMicrometre)), 0.0, limit);
}

} // namespace

// Looks the pipe up through the host on every call instead of keeping it, since a document's pipe
// is null once the document is no longer live.
CCropPipe* CScanFieldAdjustment::GetSecondTarget() {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    return links && m_cropDocument ? links->CropPipe(m_cropDocument) : nullptr;
}

// The region arrives in metres. `source` is required even with useSetupGeometry, because Conclude
// reads its scan mode.
bool CScanFieldAdjustment::CropScanField(const ScanField* source, double rotation, double x,
                                         double y, double width, double height, bool announceReuse,
                                         bool useSetupGeometry) {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!source || !setup)
        return Refuse();
    ScanField field = setup->GetScanField();
    // With useSetupGeometry this refers to `field` itself, so everything derived from the
    // reference must be computed before `field` is changed below.
    const ScanField& reference = useSetupGeometry ? field : *source;
    if (!IsReferenceField(reference))
        return Refuse();
    const double fieldWidth = ScanFieldWidth(reference);
    const double fieldHeight = ScanFieldHeight(reference);
    if (!IsLength(fieldWidth) || !IsLength(fieldHeight) || !IsLength(width) || !IsLength(height))
        return Refuse();
    if (!std::isfinite(rotation) || !std::isfinite(x) || !std::isfinite(y))
        return Refuse();

    // The mean of the two side ratios scales both zooms alike. A 50 x 25 region in a 100 x 100
    // field gives (0.25 + 0.5) * 0.5 = 0.375, so a zoom of 2 becomes about 5.33.
    const double relativeSize = (height / fieldHeight + width / fieldWidth) * 0.5;
    const double zoomX = CroppedZoom(reference.zoomX / relativeSize);
    const double zoomY = CroppedZoom(reference.zoomY / relativeSize);
    // Only the counts come from the source; SetScanField leaves the set-up's spacings as they are.
    if (!useSetupGeometry) {
        field.samplesPerLine = source->samplesPerLine;
        field.linesPerPlane = source->linesPerPlane;
    }
    field.rotation = rotation;
    field.originX = x * kMicrometresPerMetre;
    field.originY = y * kMicrometresPerMetre;
    field.zoomX = zoomX;
    field.zoomY = zoomY;
    setup->SetScanField(field);

    // The reuse event is raised only when the caller asked for it and no scan is running;
    // otherwise the crop event is.
    const bool reuse = announceReuse && !setup->IsHardwareScanning();
    Conclude(*setup, *source,
             reuse ? DataserverEvent::eRootReuse : DataserverEvent::eRootCropAreaChanged);
    return true;
}

bool CScanFieldAdjustment::SetScanFieldWidth(const ScanField* source, double width) {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!source || !setup)
        return Refuse();
    ScanField field = setup->GetScanField();
    if (!HasSampling(field) || !(field.sampleSpacing > 0.0) || !IsLength(width))
        return Refuse();

    // The cap lies one above kSamplesRoundedDown, so an overlong width still exceeds that
    // threshold after rounding and ends at kMaxSamples.
    const double units = Units(width, field.sampleSpacing, kSamplesRoundedDown + 1);
    // Rounds to the nearest multiple of 4, halves upward: 201 gives 200, 202 gives 204.
    auto samples = static_cast<std::int32_t>((static_cast<std::int32_t>(units) + 2) / 4 * 4);
    if (samples < kMinSamples)
        samples = kMinSamples;
    if (samples > kSamplesRoundedDown)
        samples = kMaxSamples;

    // The zoom follows the longer side of the field so that the field keeps its size.
    const double c = field.samplesPerLine;
    const double d = field.linesPerPlane;
    const double s = samples;
    // The branches amount to max(c, d) / max(s, d). With 512 samples and 256 lines, going to 1024
    // samples gives 512 / 1024 = 0.5, and going to 128 samples gives 512 / 256 = 2.
    double factor = 1.0;
    if (d < c)
        factor = d < s ? c / s : c / d;
    else if (d < s)
        factor = d / s;

    field.samplesPerLine = samples;
    Rescale(*setup, field, *source, factor);
    return true;
}

bool CScanFieldAdjustment::SetScanFieldHeight(const ScanField* source, double height) {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!source || !setup)
        return Refuse();
    ScanField field = setup->GetScanField();
    // The negated comparisons also refuse NaN, which a plain "less than" test would let through.
    if (!HasSampling(field) || !(field.zoomX >= 0.000001) || !(field.zoomY >= 0.000001) ||
        !(field.lineSpacing > 0.0) || !IsLength(height))
        return Refuse();

    // A height below one line spacing floors to 0, so the count is raised to 1; unlike samples,
    // lines are not rounded to a multiple of 4.
    const auto lines =
        std::max(static_cast<std::int32_t>(Units(height, field.lineSpacing, kMaxLines)), 1);
    const double c = field.samplesPerLine;
    const double d = field.linesPerPlane;
    const double l = lines;
    // Same rule as for the width, max(c, d) / max(c, l): with 512 samples, going from 1024 lines
    // to 256 gives 1024 / 512 = 2.
    double factor = 1.0;
    if (lines < field.samplesPerLine)
        factor = d < c ? 1.0 : d / c;
    else
        factor = d < c ? c / l : d / l;

    field.linesPerPlane = lines;
    Rescale(*setup, field, *source, factor);
    return true;
}

bool CScanFieldAdjustment::SetCropDocument(CRecordingDocument* document) {
    if (document != m_cropDocument) {
        // Must precede the assignment: GetSecondTarget follows m_cropDocument, so until then the
        // route still leads to the old document.
        ClearCropFrame();
        m_cropDocument = document;
    }
    return true;
}

bool CScanFieldAdjustment::ShowScanFieldAsCropFrame() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!setup)
        return false;
    const ScanField field = setup->GetScanField();
    SetCropFrame(field.originX * kMetresPerMicrometre, field.originY * kMetresPerMicrometre,
                 field.rotation, ScanFieldWidth(field), ScanFieldHeight(field));
    return true;
}

void CScanFieldAdjustment::Rescale(IScanFieldSetup& setup, ScanField field, const ScanField& source,
                                   double factor) {
    field.zoomX *= factor;
    field.zoomY *= factor;
    setup.SetScanField(field);
    Conclude(setup, source, DataserverEvent::eRootCropAreaChanged);
}

void CScanFieldAdjustment::Conclude(IScanFieldSetup& setup, const ScanField& source,
                                    std::int32_t event) {
    // A running scan keeps its mode. Otherwise a set-up in "ReadBack", for example, changes to
    // "Stack" if the source is a stack and to "Plane" for any other source; this comes before the
    // send so that the hardware gets the final mode.
    if (!setup.IsHardwareScanning()) {
        const std::string mode = setup.GetScanField().scanMode;
        if (mode != "Stack" && mode != "Plane")
            setup.SetScanMode(source.scanMode == "Stack" ? "Stack" : "Plane");
    }
    setup.SendToHardware();
    CEventPipe& events = m_host.RootEventPipe();
    events.FireEventLong(event, 0);
    events.OnScanFieldChanged();
}

} // namespace ostra
