// The adjustment's instrument on the document's drivers.
#include <pinhole/library/tolven_instrument.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolven {

namespace {
using pinhole::Servo;
using platform::Variant;
using D = ostra::IRecordingDocument;
using P = mavik::IPinhole;
using F = mavik::IFocus;
using Pmt = mavik::IPhotoDetector;

// Turns each question or command of the adjustment into a call on one of the document's drivers.
// The drivers are held by reference, so one that the document binds or releases later is seen here
// at once. Where a method tests the binding, an absent driver gives a neutral answer: false, zero,
// this NaN or no action. The pinhole and focus methods that read or set a value leave the test
// out, so the caller has to ask HasPinhole or HasFocus first. NaN suits a missing limit because an
// ordering comparison with it is false.
constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();
} // namespace

bool CDocumentInstrument::HasRecordingDocument() {
    return m_d.recordingDocument.IsBound();
}

bool CDocumentInstrument::ScanLine(std::int32_t channel, std::span<std::uint8_t> out) {
    if (!m_d.recordingDocument.IsBound())
        return false;
    // Both go by reference for the server to fill in, but neither is read afterwards.
    Variant samples(std::int32_t{0});
    Variant bytesPerPixel(std::int32_t{1});
    const Variant line = m_d.recordingDocument.Call<D::ScanLine>(
        channel, 0, 0, 0, Variant::byRef(samples), Variant::byRef(bytesPerPixel));
    // The array's own length counts, not the count the server reports beside it.
    const platform::SafeArray* array = line.deref().array();
    // The element type is settled before data<std::uint8_t>() reads the elements as bytes.
    if (array == nullptr || array->elementType() != platform::VarType::UI1 ||
        array->dimensions() != 1)
        return false;
    const std::span<const std::uint8_t> bytes = array->data<std::uint8_t>();
    // For an `out` of 512 bytes, an answer of 400 is refused and leaves `out` untouched, while one
    // of 600 gives its first 512 bytes.
    if (bytes.size() < out.size())
        return false;
    std::copy_n(bytes.begin(), out.size(), out.begin());
    return true;
}

void CDocumentInstrument::RedrawImage() {
    if (m_d.recordingDocument.IsBound())
        (void)m_d.recordingDocument.Call<D::RedrawImage>();
}

void CDocumentInstrument::SetTitle(std::string_view title) {
    if (m_d.recordingDocument.IsBound())
        (void)m_d.recordingDocument.Call<D::SetTitle>(std::string(title));
}

bool CDocumentInstrument::IsScanning() {
    // The binding is tested first, so an absent controller is not called and counts as not
    // scanning.
    return m_d.scanController.IsBound() &&
           m_d.scanController.Call<mavik::IScanController::IsScanning>() != 0;
}

std::int32_t CDocumentInstrument::BootMode() {
    // A zero can also mean that there is no driver, which the caller cannot tell from a reported
    // mode of zero.
    return m_d.mavik.IsBound() ? m_d.mavik.Call<mavik::IMavik::lBootMode>() : 0;
}

double CDocumentInstrument::DetectorGain() {
    return m_d.detector.IsBound() ? m_d.detector.Call<Pmt::dGain>() : kNoLimit;
}

void CDocumentInstrument::SetDetectorGain(double gain) {
    if (m_d.detector.IsBound())
        m_d.detector.Put<Pmt::dGain>(gain);
}

bool CDocumentInstrument::DetectorBusy() {
    return m_d.detector.IsBound() && m_d.detector.Call<Pmt::bIsBusy>() != 0;
}

// A detector that cannot tell its range leaves the gain unclamped.
double CDocumentInstrument::MinDetectorGain() {
    // Only a failed server call is taken as "no range"; other exceptions pass on to the caller.
    try {
        return m_d.detector.IsBound() ? m_d.detector.Call<Pmt::dMinGain>() : kNoLimit;
    } catch (const platform::DispatchException&) {
        return kNoLimit;
    }
}

double CDocumentInstrument::MaxDetectorGain() {
    try {
        // Asked apart from the minimum, so one limit can be known while the other is NaN.
        return m_d.detector.IsBound() ? m_d.detector.Call<Pmt::dMaxGain>() : kNoLimit;
    } catch (const platform::DispatchException&) {
        return kNoLimit;
    }
}

bool CDocumentInstrument::HasPinhole() {
    return m_d.pinhole.IsBound();
}

std::int32_t CDocumentInstrument::ServoValue(Servo servo) {
    switch (servo) {
    case Servo::X:
        return m_d.pinhole.Call<P::lXPosition>();
    case Servo::Y:
        return m_d.pinhole.Call<P::lYPosition>();
    // The diameter is read below the switch, where a Servo value outside the three named ones ends
    // up too.
    case Servo::Diameter:
        break;
    }
    return m_d.pinhole.Call<P::lValue>();
}

void CDocumentInstrument::SetServoValue(Servo servo, std::int32_t value) {
    // There is no default here: a Servo value outside the three named ones writes nothing, whereas
    // ServoValue would read lValue for it.
    switch (servo) {
    case Servo::X:
        m_d.pinhole.Put<P::lXPosition>(value);
        return;
    case Servo::Y:
        m_d.pinhole.Put<P::lYPosition>(value);
        return;
    case Servo::Diameter:
        m_d.pinhole.Put<P::lValue>(value);
        return;
    }
}

void CDocumentInstrument::SetDiameter(double micrometres) {
    // This takes a size in micrometres, while Servo::Diameter writes the integer lValue; the two
    // numbers must not be swapped.
    m_d.pinhole.Put<P::dDiameter>(micrometres);
}

bool CDocumentInstrument::PinholeBusy() {
    return m_d.pinhole.IsBound() && m_d.pinhole.Call<P::bIsBusy>() != 0;
}

double CDocumentInstrument::AiryUnits(std::int32_t wavelengthNm, double diameter) {
    const double airy = m_d.pinhole.Call<P::dAiryUnits>(wavelengthNm, diameter);
    // Another process's answer: what is no number counts as no objective data.
    return std::isfinite(airy) ? airy : 0.0;
}

bool CDocumentInstrument::StoreCurrentPosition() {
    // False means either that no pinhole is bound or that the device answered zero.
    return m_d.pinhole.IsBound() && m_d.pinhole.Call<P::bStoreCurrentPosition>() != 0;
}

bool CDocumentInstrument::MoveToStoredPosition() {
    return m_d.pinhole.IsBound() && m_d.pinhole.Call<P::bMoveToStoredPosition>() != 0;
}

bool CDocumentInstrument::HasFocus() {
    return m_d.focus.IsBound();
}

double CDocumentInstrument::FocusPosition() {
    return m_d.focus.Call<F::dPosition>();
}

void CDocumentInstrument::SetFocusPosition(double micrometres) {
    m_d.focus.Put<F::dPosition>(micrometres);
}

bool CDocumentInstrument::FocusBusy() {
    return m_d.focus.IsBound() && m_d.focus.Call<F::bIsBusy>() != 0;
}

void CDocumentInstrument::ZeroFocus() {
    m_d.focus.Call<F::Zero>();
}

void CDocumentInstrument::SetManualFocusWheel(bool on) {
    m_d.focus.Put<F::bSwitchOnManual>(static_cast<std::int16_t>(on ? 1 : 0));
}

bool CDocumentInstrument::ManualFocusWheel() {
    // A nonzero answer counts as on, so -1 is read as on although SetManualFocusWheel writes 1.
    return m_d.focus.Call<F::bSwitchOnManual>() != 0;
}

} // namespace tolven
