// CScanFieldAdjustment: the session root's crop pipe. The crop and scan-field commands of the
// image windows arrive here and become the scan field of the session's scan set-up: a region
// drawn in an image (CropScanField), a wanted field width or height (SetScanFieldWidth,
// SetScanFieldHeight). Its second route leads to the crop frame of the session's crop document.
//
// Every command reports "No scan parameter infomation." and leaves the scan set-up untouched
// when an input is missing or degenerate (a field or region below 1e-10 m, a spacing or count
// that is not positive, a value that is not finite).
#pragma once

#include <data-server/session/root_pipe_host.h>

namespace ostra {

class CScanFieldAdjustment final : public CCropPipe {
public:
    explicit CScanFieldAdjustment(IRootPipeHost& host) : m_host(host) {}

    // Ends the first route; the second leads to the crop document's pipe while it is live.
    CCropPipe* GetFirstTarget() override { return nullptr; }
    CCropPipe* GetSecondTarget() override;

    bool CropScanField(const ScanField* source, double rotation, double x, double y, double width,
                       double height, bool announceReuse, bool useSetupGeometry) override;
    bool SetScanFieldWidth(const ScanField* source, double width) override;
    bool SetScanFieldHeight(const ScanField* source, double height) override;
    bool SetCropDocument(CRecordingDocument* document) override;

    CRecordingDocument* CropDocument() const { return m_cropDocument; }
    // Shows the scan set-up's field as the crop frame (lengths in metres); false without set-up.
    bool ShowScanFieldAsCropFrame();

private:
    // A new sample or line count: both zooms scaled by `factor`, the field set and concluded.
    void Rescale(IScanFieldSetup& setup, ScanField field, const ScanField& source, double factor);
    // A scan field changed: the mode rule, the hardware, the event and the crop frame.
    void Conclude(IScanFieldSetup& setup, const ScanField& source, std::int32_t event);

    IRootPipeHost& m_host;
    CRecordingDocument* m_cropDocument = nullptr; // not owned; looked up live through the host
};

} // namespace ostra
