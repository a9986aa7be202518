// The document's parts: overlay models by container and kind, the rest through the
// container's recording.
#include <data-server/files/image-file/document_file_parts.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/recording_scan_information.h>
#include <data-server/files/image-file/stored_overlay_model.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>

namespace ostra {
namespace {

// Serves a container's overlay models, ROI lists and scan information on request, and runs a
// document's save and load around that service. Overlay models come from a table that SetOverlay
// or AddContainerOverlays must fill beforehand, as saving and loading here do not fill it. ROI
// lists and scan information are looked up through the container's recording at each request, so a
// container without a recording yields none.
platform::ComPtr<COleRecording> RecordingOfContainer(const CImageContainer& container) {
    return platform::ComPtr<COleRecording>(RecordingOf(container.GetAcquisitionParameters().get()));
}

bool IsRegionList(StoredOverlayKind kind) {
    return kind == StoredOverlayKind::kRoiList || kind == StoredOverlayKind::kBleachRoiList;
}

} // namespace

CDocumentFileParts::CDocumentFileParts(RegionListFactory makeRegionList)
    : m_makeRegionList(std::move(makeRegionList)) {}

CDocumentFileParts::~CDocumentFileParts() = default;

// A call for a region list kind is ignored, because GetOverlay takes those from the recording and
// would not look in this table.
void CDocumentFileParts::SetOverlay(const CImageContainer& container, StoredOverlayKind kind,
                                    CVectorOverlayModel* model) {
    if (IsRegionList(kind))
        return;
    // Erasing first keeps at most one entry per container and kind, and makes a null model a plain
    // removal. It also destroys the old wrapper, so a pointer GetOverlay returned for it must no
    // longer be used.
    std::erase_if(m_overlays,
                  [&](const Overlay& o) { return o.container == &container && o.kind == kind; });
    if (model != nullptr)
        m_overlays.push_back({&container, kind, std::make_unique<CStoredOverlayModel>(*model)});
}

IStoredOverlay* CDocumentFileParts::GetOverlay(CImageContainer& container, StoredOverlayKind kind) {
    if (!IsRegionList(kind)) {
        const auto it = std::find_if(m_overlays.begin(), m_overlays.end(), [&](const Overlay& o) {
            return o.container == &container && o.kind == kind;
        });
        return it != m_overlays.end() ? it->stored.get() : nullptr;
    }
    platform::ComPtr<COleRecording> recording = RecordingOfContainer(container);
    if (recording == nullptr)
        return nullptr;
    // A missing list still gets a wrapper when there is a factory, so that loading can bring a
    // list to a recording that has none. Without list and factory the answer is null.
    const bool bleach = kind == StoredOverlayKind::kBleachRoiList;
    const bool hasList =
        (bleach ? recording->GetBleachRoiListIfAny() : recording->GetRoiListIfAny()) != nullptr;
    if (!hasList && !m_makeRegionList)
        return nullptr;
    // Each request adds a new wrapper, which shares ownership of the recording. The caller's raw
    // pointer survives growth of the vector because the elements are unique_ptrs.
    m_regionLists.push_back(
        std::make_unique<CStoredRegionList>(std::move(recording), bleach, m_makeRegionList));
    return m_regionLists.back().get();
}

std::vector<std::byte> CDocumentFileParts::WriteScanInformation(CImageContainer& container) {
    platform::ComPtr<COleRecording> recording = RecordingOfContainer(container);
    if (recording == nullptr)
        return {};
    CRecordingScanInformation information(std::move(recording));
    // The qualification is needed: inside this method the plain name would find the member, not
    // the free function.
    return ostra::WriteScanInformation(&information);
}

void CDocumentFileParts::ReadScanInformation(CImageContainer& container,
                                             std::span<const std::byte> block) {
    platform::ComPtr<COleRecording> recording = RecordingOfContainer(container);
    if (recording == nullptr)
        return;
    CRecordingScanInformation information(std::move(recording));
    // The parameters are a bonus to the image: a block that stops early keeps what it gave.
    (void)ostra::ReadScanInformation(block, information);
}

void AddContainerOverlays(CDocumentFileParts& parts, CImageContainer& container) {
    constexpr StoredOverlayKind kSlots[] = {
        StoredOverlayKind::kDrawing, StoredOverlayKind::kMeanOfRoi, StoredOverlayKind::kTopography,
        StoredOverlayKind::kPreset, StoredOverlayKind::kAuxiliary};
    // Slots count from 1 and the array from 0, so slot 1 is kSlots[0], the drawing, and slot 5 is
    // kSlots[4], the auxiliary overlay. The order of kSlots is the mapping, and kOverlaySlots must
    // not exceed its length.
    for (std::int32_t slot = 1; slot <= CImageContainer::kOverlaySlots; ++slot)
        parts.SetOverlay(container, kSlots[slot - 1], container.GetVectorOverlay(slot));
}

int SaveRecordingDocument(CKyrImageFile& file, CRecordingDocument& document, const char* fileName,
                          CDocumentFileParts& parts, CProgressThread* progress, bool compress) {
    CImageContainer* container = document.GetImageContainer();
    if (container == nullptr)
        return FailWith(ImageFileError::kLowMemory);
    file.SetContainerParts(&parts);
    const int result = file.Save(fileName, container, nullptr, nullptr, progress, compress);
    // The file borrows the parts for this one call; clearing the pointer keeps it from outliving
    // them.
    file.SetContainerParts(nullptr);
    return result;
}

int LoadRecordingDocument(CKyrImageFile& file, CRecordingDocument& document, const char* fileName,
                          CDocumentFileParts& parts, bool quiet) {
    CImageContainer* container = document.GetImageContainer();
    if (container == nullptr)
        return FailWith(ImageFileError::kLowMemory);
    file.SetContainerParts(&parts);
    int result = file.Load(container, fileName, true, 0, quiet);
    file.SetContainerParts(nullptr);
    // Images are read only after the parameters loaded with result 1; any other result is returned
    // unchanged. The parts are already withdrawn by then, so they serve the first step alone.
    if (result == 1)
        result = file.LoadImages(fileName, container, nullptr, nullptr, nullptr, quiet);
    return result;
}

} // namespace ostra
