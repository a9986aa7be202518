// The indices, cut-plane and option records of a view's painter.
#include <data-server/views/painter_format_records.h>

#include <data-server/display/render/image_painter.h>

namespace ostra {

// Passes each setter and getter of the view's format records on to the display format of the
// painter. Format() is the one place where the painter is tested, and it yields null when there is
// none; the two macros below build on that, so setters then do nothing and getters return the
// value given as their fallback. The pointer is fetched again in each call and not kept, so a
// later call follows whichever painter is set by then.
CDisplayFormat* CPainterFormatRecord::Format() const {
    return m_painter ? &m_painter->GetFormat() : nullptr;
}

// Each operation is one call on the format, none without a painter.
#define OSTRA_FORMAT_DO(statement)                                                                 \
    if (CDisplayFormat* f = Format())                                                              \
    statement
// Expands to a declaration and a return, so it has to be the whole body of a getter and cannot be
// used twice in one scope. The expression must use the name f, and it is evaluated only when f is
// not null; the second argument is the result otherwise.
#define OSTRA_FORMAT_GET(expression, none)                                                         \
    const CDisplayFormat* f = Format();                                                            \
    return f ? (expression) : (none)

void IPainterIndices::SetColumnIndex(std::int32_t i) {
    // The macro argument becomes the body of an if that declares f, so f exists only inside it and
    // the call, arguments included, is skipped without a painter.
    OSTRA_FORMAT_DO(f->SetColumnIndex(i));
}
void IPainterIndices::SetLineIndex(std::int32_t i) {
    OSTRA_FORMAT_DO(f->SetLineIndex(i));
}
void IPainterIndices::SetPlaneIndex(std::int32_t i) {
    OSTRA_FORMAT_DO(f->SetPlaneIndex(i));
}
void IPainterIndices::SetTimeIndex(std::int32_t i) {
    OSTRA_FORMAT_DO(f->SetTimeIndex(i));
}
std::int32_t IPainterIndices::GetColumnIndex() const {
    // A result of 0 can mean index 0 or no painter; the caller cannot tell them apart from this
    // value.
    OSTRA_FORMAT_GET(f->GetColumnIndex(), 0);
}
std::int32_t IPainterIndices::GetLineIndex() const {
    OSTRA_FORMAT_GET(f->GetLineIndex(), 0);
}
std::int32_t IPainterIndices::GetPlaneIndex() const {
    OSTRA_FORMAT_GET(f->GetPlaneIndex(), 0);
}
std::int32_t IPainterIndices::GetTimeIndex() const {
    OSTRA_FORMAT_GET(f->GetTimeIndex(), 0);
}

void IPainterZoom::SetCutCentreColumn(std::int32_t v) {
    OSTRA_FORMAT_DO(f->SetCutCentreColumn(v));
}
void IPainterZoom::SetCutCentreLine(std::int32_t v) {
    OSTRA_FORMAT_DO(f->SetCutCentreLine(v));
}
void IPainterZoom::SetCutCentrePlane(std::int32_t v) {
    OSTRA_FORMAT_DO(f->SetCutCentrePlane(v));
}
std::int32_t IPainterZoom::GetCutCentreColumn() const {
    // As with the indices, 0 is also the answer without a painter, so it does not prove that a
    // centre was set.
    OSTRA_FORMAT_GET(f->GetCutCentreColumn(), 0);
}
std::int32_t IPainterZoom::GetCutCentreLine() const {
    OSTRA_FORMAT_GET(f->GetCutCentreLine(), 0);
}
std::int32_t IPainterZoom::GetCutCentrePlane() const {
    OSTRA_FORMAT_GET(f->GetCutCentrePlane(), 0);
}
double IPainterZoom::GetCutTiltAngle() const {
    // The fallback is written as 0.0 to match the double that the angle getters return.
    OSTRA_FORMAT_GET(f->GetCutTiltAngle(), 0.0);
}
void IPainterZoom::SetCutTiltAngle(double d) {
    OSTRA_FORMAT_DO(f->SetCutTiltAngle(d));
}
double IPainterZoom::GetCutRotationAngle() const {
    OSTRA_FORMAT_GET(f->GetCutRotationAngle(), 0.0);
}
void IPainterZoom::SetCutRotationAngle(double d) {
    OSTRA_FORMAT_DO(f->SetCutRotationAngle(d));
}
void IPainterZoom::SetInterpolation(std::int32_t on) {
    OSTRA_FORMAT_DO(f->SetInterpolation(on));
}

void IPainterOptionsA::SetFirstColor(std::uint32_t c) {
    // From here on most setters assign a format member directly instead of calling a format
    // method, so the value is stored exactly as given, with no range check at this level.
    OSTRA_FORMAT_DO(f->m_firstColor = c);
}
void IPainterOptionsA::SetSecondColor(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_secondColor = c);
}
void IPainterOptionsA::SetFirstChannel(std::int32_t c) {
    OSTRA_FORMAT_DO(f->m_firstChannel = c);
}
void IPainterOptionsA::SetSecondChannel(std::int32_t c) {
    OSTRA_FORMAT_DO(f->m_secondChannel = c);
}
void IPainterOptionsA::SetPairMaskColor(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_pairMaskColor = c);
}
void IPainterOptionsA::SetPairLayer(std::int32_t on) {
    OSTRA_FORMAT_DO(f->m_pairLayer = on);
}
void IPainterOptionsA::SetScatterMaskInverted(std::int32_t on) {
    OSTRA_FORMAT_DO(f->m_scatterMaskInverted = on);
}

void IPainterOptionsB::SetHistogramMarker255(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_histogramMarker255 = c);
}
void IPainterOptionsB::SetLowerThreshold(std::int32_t v) {
    // One value for the format as a whole, unlike SetChannelLowerThreshold, which takes a channel.
    OSTRA_FORMAT_DO(f->m_lowerThreshold = v);
}
void IPainterOptionsB::SetHistogramMarker254(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_histogramMarker254 = c);
}
void IPainterOptionsB::SetUpperThreshold(std::int32_t v) {
    OSTRA_FORMAT_DO(f->m_upperThreshold = v);
}
void IPainterOptionsB::SetHistogramMarker253(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_histogramMarker253 = c);
}

bool IPainterOptionsC::SetChannelLowerThreshold(std::int32_t channel, std::int32_t value) {
    CDisplayFormat* f = Format();
    // Written out without the macros because the format's own result must reach the caller. The
    // test of f comes first and stops the call on null, so false means either no painter or a
    // setter that returned false.
    return f && f->SetChannelLowerThreshold(channel, value);
}
bool IPainterOptionsC::SetChannelUpperThreshold(std::int32_t channel, std::int32_t value) {
    CDisplayFormat* f = Format();
    return f && f->SetChannelUpperThreshold(channel, value);
}
void IPainterOptionsC::SetStatisticsMarker255(std::uint32_t c) {
    // A separate member from m_histogramMarker255, so setting one marker colour leaves the other
    // as it was.
    OSTRA_FORMAT_DO(f->m_statisticsMarker255 = c);
}
void IPainterOptionsC::SetStatisticsMarker254(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_statisticsMarker254 = c);
}

void IPainterOptionsD::SetRegionMarkersShown(std::int32_t on) {
    // Showing the markers and choosing their colour are independent: this leaves
    // m_regionMarkerColor unchanged, and setting the colour does not turn the markers on.
    OSTRA_FORMAT_DO(f->m_regionMarkersShown = on);
}
void IPainterOptionsD::SetRegionMarkerColor(std::uint32_t c) {
    OSTRA_FORMAT_DO(f->m_regionMarkerColor = c);
}

#undef OSTRA_FORMAT_DO
#undef OSTRA_FORMAT_GET

} // namespace ostra
