// CDocumentInstrument: the instrument of an adjustment as the document reaches it, through its
// drivers of the data server's recording document and the hardware control program's devices.
// A server call that fails throws platform::DispatchException; what another process answers is
// checked before it is used (a line that is no array of bytes, or too short, is no line).
#pragma once

#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

namespace tolven {

class CDocumentInstrument : public pinhole::IAdjustInstrument {
public:
    struct Drivers {
        pinhole::CRecordingDocumentDriver& recordingDocument;
        pinhole::CScanControllerDriver& scanController;
        pinhole::CMavikDriver& mavik;
        pinhole::CPhotoDetectorDriver& detector;
        pinhole::CPinholeDriver& pinhole;
        pinhole::CFocusDriver& focus;
    };
    explicit CDocumentInstrument(Drivers drivers) : m_d(drivers) {}

    bool HasRecordingDocument() override;
    bool ScanLine(std::int32_t channel, std::span<std::uint8_t> out) override;
    void RedrawImage() override;
    void SetTitle(std::string_view title) override;
    bool IsScanning() override;
    std::int32_t BootMode() override;

    double DetectorGain() override;
    void SetDetectorGain(double gain) override;
    bool DetectorBusy() override;
    double MinDetectorGain() override;
    double MaxDetectorGain() override;

    bool HasPinhole() override;
    std::int32_t ServoValue(pinhole::Servo servo) override;
    void SetServoValue(pinhole::Servo servo, std::int32_t value) override;
    void SetDiameter(double micrometres) override;
    bool PinholeBusy() override;
    double AiryUnits(std::int32_t wavelengthNm, double diameter) override;
    bool StoreCurrentPosition() override;
    bool MoveToStoredPosition() override;

    bool HasFocus() override;
    double FocusPosition() override;
    void SetFocusPosition(double micrometres) override;
    bool FocusBusy() override;
    void ZeroFocus() override;
    void SetManualFocusWheel(bool on) override;
    bool ManualFocusWheel() override;

private:
    Drivers m_d;
};

} // namespace tolven
