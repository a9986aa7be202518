// The session's line and range selections and their pipes.
#include <data-server/session/line_and_range_selection.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/scan_field_units.h>

#include <cmath>

namespace ostra {

namespace {

// Holds the picked line and range in metres and translates them to and from the client's
// micrometres. A client's scan request stores the wanted values, has the scan made and then sends
// the values through the root pipes, whose target is looked up from m_document. Changes in the
// window come back through the two change handlers, which store the new values and then fire a
// root event. The stack's centre and the inverted flag are set by a range scan, and later range
// conversions rely on them.
constexpr const char* kZScanner = "ZScanner";

// A client's positions reach the selection windows only as finite numbers.
template <class... D>
bool AreUsablePositions(D... positions) {
    // One NaN or infinity among the arguments is enough to fail the whole call.
    if ((std::isfinite(positions) && ...))
        return true;
    return ReportInternalError(StringId::kInvalidScanOperationParameter);
}

} // namespace

void CLineAndRangeSelection::SetLineSelectionDocument(CRecordingDocument* document) {
    // The old document is not owned and may have closed by now, so it is asked to drop its
    // selection only after IsLive confirms it. Setting the same document again leaves its
    // selection alone.
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    if (links && m_document && m_document != document && links->IsLive(m_document))
        links->DropLineSelection(m_document);
    m_document = document;
}

CRecordingDocument* CLineAndRangeSelection::ScanPlaneAndSelectHorizontal(double x, double y) {
    if (!AreUsablePositions(x, y))
        return nullptr;
    ISessionScans* scans = m_host.SessionScans();
    // The measurement is stopped last, after the checks that need no side effect, so a request
    // that cannot scan does not interrupt it.
    if (!scans || !m_host.StopCorrelationMeasurement(kCorrelationStopWaitMs))
        return nullptr;
    // Stored before the scan, so the request replaces the earlier line even when no document comes
    // back. 12.5 µm is kept as 0.0000125 m.
    m_lineX = x * kMetresPerMicrometre;
    m_lineY = y * kMetresPerMicrometre;
    CRecordingDocument* document = scans->ScanPlaneSelectingLine();
    if (!document)
        return nullptr;
    if (ISessionDocumentLinks* links = m_host.DocumentLinks())
        links->RefreshActiveRecordingDocument();
    // Sent after the scan has returned its document, since the pipe reaches a window only through
    // a document.
    m_linePipe.SetSelectedHorizontalLine(m_lineX, m_lineY);
    return document;
}

CRecordingDocument* CLineAndRangeSelection::ScanVerticalPlaneAndSelectRange(double upper,
                                                                            double lower,
                                                                            double current) {
    if (!AreUsablePositions(upper, lower, current))
        return nullptr;
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    ISessionScans* scans = m_host.SessionScans();
    if (!setup || !scans || !m_host.StopCorrelationMeasurement(kCorrelationStopWaitMs))
        return nullptr;
    const ScanField field = setup->GetScanField();
    // Half the distance between the first and last plane: 11 planes spaced 2 µm apart have 10
    // gaps, 20 µm in all, so the centre is 10 µm. A single plane gives 0.
    m_centre = field.planeSpacing * (field.planesPerVolume - 1) * 0.5 * kMetresPerMicrometre;
    // Has to be settled, like m_centre, before the ToField calls below, which read both.
    m_inverted = setup->IsInvertedStand() && setup->GetZDeviceName() == kZScanner;
    // The upper position is the upper end of the range in the client's view.
    m_upper = ToField(m_inverted ? lower : upper);
    // On an inverted axis a larger client position becomes a smaller field, so the ends trade
    // places and m_upper still receives the larger field when upper exceeds lower.
    m_lower = ToField(m_inverted ? upper : lower);
    m_current = ToField(current);

    CRecordingDocument* document = scans->ScanVerticalPlaneSelectingRange();
    if (!document)
        return nullptr;
    if (ISessionDocumentLinks* links = m_host.DocumentLinks())
        links->RefreshActiveRecordingDocument();
    // All three values are sent before the window is read back. TakeWindowRange overwrites all
    // three fields, so reading after the first would replace the other two requests with what the
    // window held before.
    m_rangePipe.SetSelectedUpperPosition(m_upper);
    m_rangePipe.SetSelectedLowerPosition(m_lower);
    m_rangePipe.SetSelectedCurrentPosition(m_current);
    (void)TakeWindowRange();
    return document;
}

double CLineAndRangeSelection::GetSelectedHorizontalLineX() const {
    return m_lineX * kMicrometresPerMetre;
}

double CLineAndRangeSelection::GetSelectedHorizontalLineY() const {
    return m_lineY * kMicrometresPerMetre;
}

// Undoes the swap made when storing: on an inverted range the client's upper end sits in m_lower.
double CLineAndRangeSelection::GetSelectedUpperPosition() const {
    return FromField(m_inverted ? m_lower : m_upper);
}

double CLineAndRangeSelection::GetSelectedLowerPosition() const {
    return FromField(m_inverted ? m_upper : m_lower);
}

// A single position has no opposite end, so inversion affects just the conversion and not the
// choice of field.
double CLineAndRangeSelection::GetSelectedCurrentPosition() const {
    return FromField(m_current);
}

// On an inverted range the client's upper position is the window's lower field: the member
// writes that field and hands the window the same field, so that reading back gives the value.
void CLineAndRangeSelection::SetSelectedUpperPosition(double position) {
    if (!AreUsablePositions(position))
        return;
    if (m_inverted) {
        m_lower = ToField(position);
        m_rangePipe.SetSelectedLowerPosition(m_lower);
    } else {
        m_upper = ToField(position);
        m_rangePipe.SetSelectedUpperPosition(m_upper);
    }
    (void)TakeWindowRange();
}

// Mirrors the upper setter. The range is read back from the window afterwards, so a later get may
// return a limited value instead of the one passed in.
void CLineAndRangeSelection::SetSelectedLowerPosition(double position) {
    if (!AreUsablePositions(position))
        return;
    if (m_inverted) {
        m_upper = ToField(position);
        m_rangePipe.SetSelectedUpperPosition(m_upper);
    } else {
        m_lower = ToField(position);
        m_rangePipe.SetSelectedLowerPosition(m_lower);
    }
    (void)TakeWindowRange();
}

void CLineAndRangeSelection::SetSelectedCurrentPosition(double position) {
    if (!AreUsablePositions(position))
        return;
    m_current = ToField(position);
    m_rangePipe.SetSelectedCurrentPosition(m_current);
    (void)TakeWindowRange();
}

bool CLineAndRangeSelection::TakeWindowRange() {
    // Read into locals first: if the second or third read fails, the fields do not end up as a mix
    // of old and new values.
    double upper = 0.0, lower = 0.0, current = 0.0;
    if (!m_rangePipe.GetSelectedUpperPosition(upper) ||
        !m_rangePipe.GetSelectedLowerPosition(lower) ||
        !m_rangePipe.GetSelectedCurrentPosition(current))
        return false;
    m_upper = upper;
    m_lower = lower;
    m_current = current;
    return true;
}

// Exact counterpart of FromField; a change to one formula needs the same change in the other.
// Without inversion and with a centre of 10 µm, -4 µm becomes a field of 6 µm, and FromField turns
// that back into -4.
double CLineAndRangeSelection::ToField(double micrometres) const {
    const double metres = micrometres * kMetresPerMicrometre;
    return m_inverted ? 3.0 * m_centre - metres : m_centre + metres;
}

double CLineAndRangeSelection::FromField(double field) const {
    return (m_inverted ? 3.0 * m_centre - field : field - m_centre) * kMicrometresPerMetre;
}

// Looked up on each call instead of cached, so a replaced document takes effect at once. Without
// links or a document the pipe has no target.
CLineSelectionPipe* CLineAndRangeSelection::RootLinePipe::GetFirstTarget() {
    ISessionDocumentLinks* links = m_owner.m_host.DocumentLinks();
    return links && m_owner.m_document ? links->LineSelectionPipe(m_owner.m_document) : nullptr;
}

bool CLineAndRangeSelection::RootLinePipe::OnLineSelectionChanged() {
    double x = 0.0, y = 0.0;
    if (!GetSelectedHorizontalLine(x, y))
        return false;
    // The fields are updated before the event fires, so a listener that reads the line in response
    // gets the new one.
    m_owner.m_lineX = x;
    m_owner.m_lineY = y;
    m_owner.m_host.RootEventPipe().FireEventLong(DataserverEvent::eRootLineSelectionChanged, 0);
    return true;
}

CRangeSelectionPipe* CLineAndRangeSelection::RootRangePipe::GetFirstTarget() {
    ISessionDocumentLinks* links = m_owner.m_host.DocumentLinks();
    return links && m_owner.m_document ? links->RangeSelectionPipe(m_owner.m_document) : nullptr;
}

bool CLineAndRangeSelection::RootRangePipe::OnRangeSelectionChanged() {
    // Stores the window's range before the event goes out; if the window cannot be read, no event
    // is fired.
    if (!m_owner.TakeWindowRange())
        return false;
    m_owner.m_host.RootEventPipe().FireEventLong(DataserverEvent::eRootRangeSelectionChanged, 0);
    return true;
}

} // namespace ostra
