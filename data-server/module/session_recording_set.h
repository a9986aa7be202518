// CSessionRecordingSet: the recording documents of one session. Scan jobs make their documents
// here, clients reach them through the documents collection and the active document, and the
// session closes them all when it ends.
//
// Invariants (user-interface thread):
//  1. Every listed document holds one reference of this set and has this set as its session.
//  2. The active document is null or one of the listed ones.
//  3. The collection handed to clients is detached once the documents closed at logout; a later
//     request makes a new one.
#pragma once

#include <data-server/recording/document_session.h>
#include <data-server/recording/scan_session.h>
#include <data-server/session/root_pipe_host.h>
#include <data-server/session/session_parts.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ostra {

class COstraSessionRoot;
class CRecordingDocuments;
class IRecordingWindowManager;

// Makes the window manager of a new recording document; null means a document without windows.
using RecordingWindowsMaker = std::function<std::unique_ptr<IRecordingWindowManager>()>;

class CSessionRecordingSet final : public ISessionDocuments,
                                   public IScanSession,
                                   public IDocumentSession,
                                   public ISessionDocumentLinks {
public:
    explicit CSessionRecordingSet(COstraSessionRoot& root, RecordingWindowsMaker makeWindows = {});
    ~CSessionRecordingSet() override;
    CSessionRecordingSet(const CSessionRecordingSet&) = delete;
    CSessionRecordingSet& operator=(const CSessionRecordingSet&) = delete;

    std::vector<CRecordingDocument*> GetDocuments() const { return m_documents; }
    // Called after a document has left the set (its windows closed), on the thread that closed it.
    void SetDocumentRemoved(std::function<void()> removed) { m_removed = std::move(removed); }
    CRecordingDocument* GetActiveDocument() const { return m_active; }
    // The session root that holds these documents.
    COstraSessionRoot& GetRoot() const { return m_root; }

    // ISessionDocuments
    bool CloseImageDocuments(bool withoutAsking) override;
    void CloseDatabaseDocuments() override {}
    platform::ComPtr<platform::IDispatch> RecordingDocumentsObject() override;
    platform::ComPtr<platform::IDispatch> ActiveDocumentObject() override;
    bool ShowActiveFullScreen() override;

    // IScanSession
    CRecordingDocument* NewRecordingDocument() override;
    void DeleteDocument(CRecordingDocument& document) override;
    bool IsRecordingDocument(const CRecordingDocument& document) const override;
    std::string GetTemporaryFilesPath() const override;
    bool GetLiveImage() const override;
    bool GetTimeSlices() const override;
    bool GetWholeImage() const override;
    double GetSessionTime() override;
    std::int32_t TakeDocumentNumber() override { return m_nextNumber++; }
    // The root's line and range selections lead to this document from now on.
    void SetLineSelectionDocument(CRecordingDocument* document) override;
    HardwareDocumentFactory GetHardwareDocumentFactory() const override;
    std::function<void()> GetScanStoppedPoster() const override;

    // IDocumentSession
    bool ConfirmBeforeClose() const override { return true; }
    std::int32_t HostingMode() const override;
    // The session commands' save of that document.
    bool SaveImageAndParametersToDatabase(CRecordingDocument& document, bool saveAs) override;
    void ActivateDocument(CRecordingDocument& document) override;
    bool MayReuseParameters() override { return true; }
    bool CheckReuseOf(COleRecording&) override { return true; }
    bool ReuseParameters(COleRecording& parameters) override;
    // Clients' saves and exports are the session commands' work.
    std::int32_t SaveToDatabase(CRecordingDocument& document, const std::string& database,
                                const std::string& name) override;
    bool Export(CRecordingDocument& document, const DocumentExport& request) override;
    bool CopySubregion(CRecordingDocument& destination, CRecordingDocument& source,
                       const SubregionCopy& copy) override;
    bool CanExtractMaskedRegion() const override { return true; }
    bool ExtractMaskedRegion(CRecordingDocument& document, std::span<const std::uint8_t> bits,
                             std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) override;
    bool CanExtractSlices() const override { return true; }
    bool ExtractSlices(CRecordingDocument& document,
                       const GalleryExtractParameters& block) override;
    bool RenderSeries(CRecordingDocument& document, const CRender3dJobParameters& order) override;
    void CloseDocument(CRecordingDocument& document) override { DeleteDocument(document); }
    CPendingOperationList* SessionPendingOperations() override;
    RecordingPipes RootPipes() override;

    // ISessionDocumentLinks (session_document_links.cpp): the root's downward routes reach the
    // documents' pipes through these, only while the document is one of this session's.
    ISessionDocumentLinks* Links() override { return this; }
    CRoiPipe* ActiveRoiPipe() override;
    CLineScanPipe* ActiveLineScanPipe() override;
    CFcsPositionPipe* ActiveFcsPositionPipe() override;
    // The region editor's pipe while its window shows.
    CRoiPipe* RoiDialogPipe() override;
    CLineSelectionPipe* LineSelectionPipe(CRecordingDocument* document) override;
    CRangeSelectionPipe* RangeSelectionPipe(CRecordingDocument* document) override;
    CCropPipe* CropPipe(CRecordingDocument* document) override;
    std::vector<CScanRegionPipe*> ScanRegionPipes() override;
    bool IsLive(CRecordingDocument* document) override;
    void DropLineSelection(CRecordingDocument* document) override;
    // The document a selecting scan made is the active one already.
    void RefreshActiveRecordingDocument() override {}

private:
    // The active document's window is left (before another becomes active) or entered.
    void LeaveActiveDocument();
    void EnterActiveDocument();
    void DetachCollection();

    COstraSessionRoot& m_root;
    RecordingWindowsMaker m_makeWindows;
    std::vector<CRecordingDocument*> m_documents; // one reference each, in the order made
    std::function<void()> m_removed;
    CRecordingDocument* m_active = nullptr;
    CRecordingDocument* m_lineSelection = nullptr;
    std::int32_t m_nextNumber = 1;
    platform::ComPtr<CRecordingDocuments> m_collection;
};

} // namespace ostra
