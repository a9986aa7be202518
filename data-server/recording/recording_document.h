// CRecordingDocument: the document of one recording: its image containers (the primary one and
// four further ones: 1 the secondary, 4 the read-back container) with their acquisition
// parameters, the windows that show it (through its window manager), its title with the
// modified marker, the save question, line and sub-region access for clients that compute
// images themselves, thumbnails and the reuse of its scan parameters.
//
// Invariants:
//  1. Each container slot holds one reference of its container, or null.
//  2. The title ends in " *" exactly while the document is modified (when set through SetTitle).
//  3. A document takes a new scan into its windows only while it is not blocked, still
//     available, no preview, and no operation blocks it.
//  4. While the document holds its window manager, the manager's upward routes lead to the
//     document's pipes; the manager goes while the document is still whole.
// All operations run on the data server's main thread; the window manager's OnScanProgress is
// the scan monitor's.
#pragma once

#include <data-server/core/ref_counted.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/container_display.h>
#include <data-server/recording/recording_document_pipes.h>
#include <data-server/recording/recording_window_manager.h>

#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ostra {

class CImageContainer;
class COleRecording;
class COleRecordingDocument;
class CPendingOperationList;
class CSharedObjectThread;
class IDocumentSession;

class CRecordingDocument : public CRefCounted, private IContainerDisplay {
public:
    static constexpr std::int32_t kFurtherContainers = 4;

    // The document's image pipe: it carries out the container slot requests and routes the
    // rest to the primary container's own pipe.
    class ImagePipe final : public CImagePipe {
    public:
        explicit ImagePipe(CRecordingDocument& owner) : m_owner(owner) {}
        CImagePipe* GetFirstTarget() override;
        CImagePipe* GetSecondTarget() override { return nullptr; }
        bool GetImageContainer(CImageContainer*& container) override;
        bool GetFurtherImageContainer1(CImageContainer*& container, bool create) override;
        bool GetFurtherImageContainer2(CImageContainer*& container, bool create) override;
        bool GetFurtherImageContainer3(CImageContainer*& container, bool create) override;
        bool GetFurtherImageContainer4(CImageContainer*& container, bool create) override;
        bool MoveImageContainerToFurther1() override;
        bool ReleaseFurtherImageContainer1() override;
        bool ReleaseFurtherImageContainer2() override;
        bool ReleaseFurtherImageContainer3() override;
        bool ReleaseFurtherImageContainer4() override;

    private:
        bool Further(std::int32_t slot, CImageContainer*& container, bool create);
        bool Release(std::int32_t slot);
        CRecordingDocument& m_owner;
    };

    // Without a window manager the document shows nothing (CWindowlessWindowManager).
    explicit CRecordingDocument(std::unique_ptr<IRecordingWindowManager> windows = nullptr);

    // The session that holds the document; null outside a session. Not owned.
    void SetSession(IDocumentSession* session) { m_session = session; }
    IDocumentSession* GetSession() const { return m_session; }
    IRecordingWindowManager& GetWindowManager() { return *m_windows; }
    // False only while the document is being destroyed, after its windows went.
    bool HasWindowManager() const { return m_windows != nullptr; }
    CImagePipe& GetImagePipe() { return m_imagePipe; }
    // The containers' database pipes lead here.
    CDatabasePipe& GetDatabasePipe() { return m_pipes.database; }
    // Up to the session root's pipes, down to the window manager's, which lead up here.
    CRecordingDocumentPipes& Pipes() { return m_pipes; }
    RecordingPipes GetPipes() { return m_pipes.All(m_imagePipe); }

    // The document's automation object, made on first request; the same object each time.
    // When the document goes the object is detached and answers that its document is gone.
    platform::ComPtr<COleRecordingDocument> GetOleRecordingDocument();

    // ---- containers ----
    // The primary container, created on first use with an unbound parameter copy; null when
    // memory runs out. No reference is added for the caller.
    CImageContainer* GetImageContainer();
    // Further container `slot` (1 .. 4), created only when asked for.
    CImageContainer* GetFurtherImageContainer(std::int32_t slot, bool create);
    void ReleaseFurtherImageContainer(std::int32_t slot);
    // The primary container becomes the secondary one; the primary slot is left empty.
    void MoveImageContainerToFurther1();
    // The acquisition parameters of the primary container; null without them.
    COleRecording* GetAcquisitionParameters();

    // ---- windows ----
    // Type 0 opens the document's default window (mean of regions 18, line scans 20, else XY).
    bool ShowWindowOfType(std::int32_t type, bool flag);
    void OpenXyWindow();
    void MarkAsLineScan();
    // Command of the document's menu and of its frame's bars (the switch commands, Print, Reuse,
    // Save and SaveAs); false when not handled.
    bool OnCommand(std::int32_t command);

    // ---- title, modified flag, saving ----
    void SetTitle(std::string_view title);
    const std::string& GetTitle() const { return m_title; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }
    const std::string& GetPathName() const { return m_pathName; }
    void SetModifiedFlag(bool modified);
    bool IsModified() const { return m_modified; }
    // Before the document closes: true to go on closing.
    bool SaveModified();
    // The document closes: its windows go now, whoever still holds it.
    void CloseWindows();
    void SetBlockFlag(std::int32_t flag);
    std::int32_t GetBlockFlag() const { return m_blockFlag; }
    void SetPreviewFlag(std::int32_t flag) { m_previewFlag = flag; }
    // Set on a recording that receives a calculation dialog's preview.
    std::int32_t GetPreviewFlag() const { return m_previewFlag; }
    void NeverAgainScanToTheImage() { m_available = 0; }
    // Whether a new scan may go into this document's windows (the block, availability and
    // preview flags; a blocking operation is the scan job's concern).
    bool AcceptsNewScan() const;
    bool IsScanType(std::int32_t type);

    // ---- pixels for clients ----
    // One line of `value` (an array of bytesPerPixel-byte elements, or a reference to one).
    bool PutScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                     std::int32_t line, std::int32_t samplesPerLine, std::int32_t bytesPerPixel,
                     const platform::Variant& value);
    // One line as a byte (1) or short (2) array; other byte counts take the channel's width.
    bool GetScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                     std::int32_t line, std::int32_t* samplesPerLine, std::int32_t* bytesPerPixel,
                     platform::Variant& result);
    // Start, step and count per axis (x, y, z, t); a negative count means the whole extent.
    bool GetSubregion(std::int32_t channel, std::array<std::int32_t, 4> start,
                      std::array<std::int32_t, 4> step, std::array<std::int32_t, 4> count,
                      std::int32_t* bytesPerPixel, platform::Variant& result);

    // The scan parameters of this image into the session's scan set-up.
    bool Reuse();

    // ---- background operations ----
    // Lists a job that works on this document (the list keeps a reference); false when the
    // list cannot grow.
    bool AddPendingOperation(CSharedObjectThread* operation);
    // The job that runs now (no reference added), or null.
    CSharedObjectThread* GetRunningOperation();
    // How many listed jobs have ended and left the list so far: a job may write the image and
    // end between two looks of the windows at it, and they render their pictures again when
    // this count has moved.
    std::uint32_t GetEndedOperationCount() const { return m_endedOperations; }
    bool IsOperationRunning();
    // True when no job blocks the document: none runs, a running scan job was stopped (waiting
    // at most `milliseconds`), or the running job allows it.
    bool StopBlockingOperation(std::int32_t milliseconds);
    // Before the document closes: its jobs that asked for the remaining-operations dialog (saves
    // and exports) go on under the session, the others are stopped; the list is empty afterwards.
    // Without a session those jobs are waited for while they make progress.
    void FinishPendingOperations();

protected:
    ~CRecordingDocument() override;

private:
    CImageContainer* CreateContainer();
    // The windows draw the container's image with the new colours.
    bool ApplyChannelColors(CImageContainer& container, const CChannelColorTable& colors) override;
    // Lets a container go: nothing of it leads here any more.
    static void LetGo(CImageContainer* container);
    // Whether the indices name a line of the primary container.
    bool IsLineOfImage(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                       std::int32_t line);
    // Counts the jobs the list let go since it held `listedBefore`.
    void CountEndedOperations(int listedBefore);

    std::unique_ptr<IRecordingWindowManager> m_windows;
    IDocumentSession* m_session = nullptr;
    CImageContainer* m_primary = nullptr;
    std::array<CImageContainer*, kFurtherContainers> m_further{};
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    bool m_autoDelete = true;
    std::int32_t m_blockFlag = 0;
    std::int32_t m_previewFlag = 0;
    std::int32_t m_available = 1;
    ImagePipe m_imagePipe{*this};
    CRecordingDocumentPipes m_pipes{*this};
    std::unique_ptr<CPendingOperationList> m_operations;  // created on first use
    std::uint32_t m_endedOperations = 0;                  // jobs that ended and left the list
    platform::ComPtr<COleRecordingDocument> m_automation; // created on first request
};

} // namespace ostra
