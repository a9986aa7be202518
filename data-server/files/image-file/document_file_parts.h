// CDocumentFileParts: what the image file stores of a recording document's containers beyond
// their pixels and display settings: the overlay models shown over them, the ROI lists and the
// scan information of each container's recording. SaveRecordingDocument and
// LoadRecordingDocument hand it to the file.
#pragma once

#include <data-server/files/image-file/container_file_parts.h>
#include <data-server/files/image-file/stored_region_list.h>

#include <memory>
#include <vector>

namespace ostra {

class CKyrImageFile;
class CProgressThread;
class CRecordingDocument;
class CVectorOverlayModel;

class CDocumentFileParts final : public IContainerFileParts {
public:
    // `makeRegionList` makes a recording's ROI list when a file brings one for a recording
    // that has none; without it such lists are not loaded.
    explicit CDocumentFileParts(RegionListFactory makeRegionList = {});
    ~CDocumentFileParts() override;
    CDocumentFileParts(const CDocumentFileParts&) = delete;
    CDocumentFileParts& operator=(const CDocumentFileParts&) = delete;

    // The model of `kind` over `container`, held by reference; null forgets it. The ROI list
    // kinds are the recording's and are not set here.
    void SetOverlay(const CImageContainer& container, StoredOverlayKind kind,
                    CVectorOverlayModel* model);

    IStoredOverlay* GetOverlay(CImageContainer& container, StoredOverlayKind kind) override;
    std::vector<std::byte> WriteScanInformation(CImageContainer& container) override;
    void ReadScanInformation(CImageContainer& container, std::span<const std::byte> block) override;

private:
    struct Overlay {
        const CImageContainer* container; // identifies the container, never dereferenced
        StoredOverlayKind kind;
        std::unique_ptr<IStoredOverlay> stored;
    };
    RegionListFactory m_makeRegionList;
    std::vector<Overlay> m_overlays;
    // The region lists handed out, kept until the parts go.
    std::vector<std::unique_ptr<IStoredOverlay>> m_regionLists;
};

// The container's five overlay models in `parts`, slot 1 to 5 as the drawing, mean-of-ROI,
// topography, preset and auxiliary overlay (made where missing, as the container makes them).
void AddContainerOverlays(CDocumentFileParts& parts, CImageContainer& container);

// The document's primary container with what `parts` stores of it, as an own image file; the
// results of CKyrImageFile::Save.
int SaveRecordingDocument(CKyrImageFile& file, CRecordingDocument& document, const char* fileName,
                          CDocumentFileParts& parts, CProgressThread* progress, bool compress);
// The file's first container into the document's primary container: parameters with the scan
// information, overlays and ROI lists through `parts`, then the images. 1 when done.
int LoadRecordingDocument(CKyrImageFile& file, CRecordingDocument& document, const char* fileName,
                          CDocumentFileParts& parts, bool quiet);

} // namespace ostra
