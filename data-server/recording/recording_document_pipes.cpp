// The recording document's pipes: the image pipe's container slots and the way on to the primary
// container, the routes of the others along the recording chain, and what the document carries
// out itself.
#include <data-server/recording/recording_document_pipes.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/safe_string.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <optional>

namespace ostra {

namespace {

constexpr const char* kLineSelectScanMode = "LineSelect";

// The scan field of the document's image as its acquisition parameters describe it; none without
// parameters.
std::optional<ScanField> ScanFieldOf(CRecordingDocument& document) {
    // The parameters are those of the primary container, so without them the callers below get no
    // field at all, rather than one filled with zeros.
    COleRecording* r = document.GetAcquisitionParameters();
    if (!r)
        return std::nullopt;
    ScanField field;
    field.samplesPerLine = r->Read(&COleRecording::m_samplesPerLine);
    field.linesPerPlane = r->Read(&COleRecording::m_linesPerPlane);
    field.planesPerVolume = r->Read(&COleRecording::m_planesPerVolume);
    field.sampleSpacing = r->Read(&COleRecording::m_sampleSpacing);
    field.lineSpacing = r->Read(&COleRecording::m_lineSpacing);
    field.planeSpacing = r->Read(&COleRecording::m_planeSpacing);
    field.zoomX = r->Read(&COleRecording::m_zoomX);
    field.zoomY = r->Read(&COleRecording::m_zoomY);
    field.rotation = r->Read(&COleRecording::m_rotation);
    // The position of sample 0 in the parameters becomes the origin of the field.
    field.originX = r->Read(&COleRecording::m_sample0X);
    field.originY = r->Read(&COleRecording::m_sample0Y);
    field.scanMode = r->Read(&COleRecording::m_scanMode).GetString();
    return field;
}

} // namespace

RecordingPipes SessionPipesOf(CRecordingDocument& document) {
    // A value-initialised tuple holds only null pointers, so outside a session each upward route
    // ends here without a target.
    IDocumentSession* session = document.GetSession();
    return session ? session->RootPipes() : RecordingPipes{};
}

RecordingPipes WindowPipesOf(CRecordingDocument& document) {
    // GetWindowManager dereferences its pointer, so HasWindowManager must be asked first: a pipe
    // call can still arrive while the document is being destroyed and its windows are already
    // gone.
    return document.HasWindowManager() ? document.GetWindowManager().GetPipes() : RecordingPipes{};
}

bool ShowsLineSelectImage(CRecordingDocument& document) {
    // Window type 0 counts as no view on show. The manager is tested before it is used, and the
    // parameters are looked at only once a view exists.
    if (!document.HasWindowManager() || document.GetWindowManager().GetCurrentWindowType() == 0)
        return false;
    COleRecording* parameters = document.GetAcquisitionParameters();
    return parameters && parameters->IsScanMode(kLineSelectScanMode);
}

// The caller's source is ignored, which is why the parameter has no name. The base class then
// relays the request along the route with this document's field.
bool CRecordingDocumentPipes::CropPipe::CropScanField(const ScanField*, double rotation, double x,
                                                      double y, double width, double height,
                                                      bool announceReuse, bool useSetupGeometry) {
    // The field is read anew on each call, so it follows the image now in the primary slot. The
    // pointer passed on leads into this local and is good only until the relayed call returns;
    // without parameters null goes up, not the caller's field.
    const std::optional<ScanField> own = ScanFieldOf(m_document);
    return CCropPipe::CropScanField(own ? &*own : nullptr, rotation, x, y, width, height,
                                    announceReuse, useSetupGeometry);
}

bool CRecordingDocumentPipes::CropPipe::SetScanFieldWidth(const ScanField*, double width) {
    const std::optional<ScanField> own = ScanFieldOf(m_document);
    return CCropPipe::SetScanFieldWidth(own ? &*own : nullptr, width);
}

bool CRecordingDocumentPipes::CropPipe::SetScanFieldHeight(const ScanField*, double height) {
    const std::optional<ScanField> own = ScanFieldOf(m_document);
    return CCropPipe::SetScanFieldHeight(own ? &*own : nullptr, height);
}

// Whatever document the caller names, even null, the request travels on with this one.
bool CRecordingDocumentPipes::CropPipe::SetCropDocument(CRecordingDocument*) {
    return CCropPipe::SetCropDocument(&m_document);
}

// The route is asked first; the image matters only when that answer is true. For example, when the
// session scans and a window of non-zero type shows an image of mode "LineSelect", the result is
// true && !true, so false.
bool CRecordingDocumentPipes::LineScanPipe::IsScanning() {
    return CLineScanPipe::IsScanning() && !ShowsLineSelectImage(m_document);
}

// Requests the document does not carry out itself go on to the primary container. Asking for the
// target can create that container; when memory runs out there is none, and the route ends here.
CImagePipe* CRecordingDocument::ImagePipe::GetFirstTarget() {
    CImageContainer* primary = m_owner.GetImageContainer();
    return primary ? &primary->GetImagePipe() : nullptr;
}

// The caller's pointer is overwritten in either case, with null on failure. No reference is added,
// so a caller that keeps the container must take its own.
bool CRecordingDocument::ImagePipe::GetImageContainer(CImageContainer*& container) {
    container = m_owner.GetImageContainer();
    return container != nullptr;
}

// Slots count from 1. With create false an empty slot gives null and the answer false, so false
// does not by itself mean that memory ran out.
bool CRecordingDocument::ImagePipe::Further(std::int32_t slot, CImageContainer*& container,
                                            bool create) {
    container = m_owner.GetFurtherImageContainer(slot, create);
    return container != nullptr;
}

bool CRecordingDocument::ImagePipe::GetFurtherImageContainer1(CImageContainer*& container,
                                                              bool create) {
    return Further(1, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer2(CImageContainer*& container,
                                                              bool create) {
    return Further(2, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer3(CImageContainer*& container,
                                                              bool create) {
    return Further(3, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer4(CImageContainer*& container,
                                                              bool create) {
    return Further(4, container, create);
}

// A pointer fetched earlier through GetImageContainer names the secondary image from here on,
// because the primary slot has been emptied.
bool CRecordingDocument::ImagePipe::MoveImageContainerToFurther1() {
    m_owner.MoveImageContainerToFurther1();
    return true;
}

// The answer true says that the request was carried out here, not that the slot held a container.
// The document gives up its reference, so a pointer obtained without one must not be used
// afterwards.
bool CRecordingDocument::ImagePipe::Release(std::int32_t slot) {
    m_owner.ReleaseFurtherImageContainer(slot);
    return true;
}

bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer1() {
    return Release(1);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer2() {
    return Release(2);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer3() {
    return Release(3);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer4() {
    return Release(4);
}

} // namespace ostra
