// CImageFileJob: loading, saving, importing or exporting one recording document's images on a
// worker thread, so that the document shows progress and can be stopped meanwhile.
//
// A command creates the job, fills m_settings and m_request, calls one starter and, when it
// succeeded, hands the job to the document's pending operations. A starter that fails has
// reported (with the file's path), let go of every container and left the job finished, so the
// command only releases it: no pending operation is left behind.
//
// Object slots: 0-2 the containers a load or import reads into (image sets 0, 1, 2), 3-5 the
// objects a save or export writes from. The settings are read by the worker only after a start.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/files/conversion/image_file_request.h>
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/files/image-file/saved_file_parts.h>

#include <platform/base/clock.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace ostra {

class CImageContainer;

class CImageFileJob : public CSharedObjectThread {
public:
    static constexpr int kFirstReadSlot = 0;
    static constexpr int kFirstWriteSlot = 3;
    // The container scan type of a mean-of-regions image, saved alone when the second set is
    // not asked for.
    static constexpr std::int32_t kRoiMeanScanType = 6;

    CImageFileJob();
    // A job whose format list holds other entries (tests of imports and exports).
    explicit CImageFileJob(CImageFormatList::EntryFactory formats);

    // The starters: each returns true when the thread was created. Load and import leave it
    // suspended until Start(); save and export let it run at once, and ask for the
    // remaining-operations dialog: a closing document hands them to its session.
    bool StartLoad(CImageContainer* primary, CImageContainer* second, CImageContainer* third,
                   const char* temporaryFolder, bool useDisk);
    bool StartImport(CImageContainer* primary, CImageContainer* second, CImageContainer* third,
                     const char* temporaryFolder, bool useDisk);
    bool StartExport(CImageContainer* container, CImageContainer* second, CImageContainer* third);
    bool StartSave(CImageContainer* primary, CImageContainer* second, CImageContainer* third);

    // Whether the foreign file (import) or the own image file (load) holds image set 1 or 2;
    // asked quietly.
    bool HasImportSet(std::int32_t set);
    bool HasLoadSet(std::int32_t set);

    // 1 done, 0 failed (reported), -1 stopped; 0 until the run has ended.
    int GetResult() const { return m_result.load(); }
    // The job's end work (SetEndWork), told whether the run did its work. Set before the start.
    void SetEndWorkOnResult(std::function<void(bool done)> work) {
        SetEndWork([this, work = std::move(work)] { work(GetResult() == 1); });
    }
    // The string id of what the document shows while the job runs.
    std::uint32_t GetCaptionId() const { return m_caption; }
    bool ReadsIntoDocument() const { return m_readsIntoDocument; }

    ExportSettings m_settings;
    ImageFileRequest m_request;
    // What the document's window showed when the export was chosen, for the exports of window
    // contents: StartExport points the settings at it, and the job's thread draws with it.
    std::shared_ptr<IExportBitmapSource> m_windowBitmaps;
    // The clock that dates imported recordings.
    platform::Clock* m_clock = &platform::systemClock();

protected:
    ~CImageFileJob() override = default;
    std::uint32_t Run() override;

private:
    void prepare(ImageFileJobKind kind, std::uint32_t caption, bool reads);
    bool putReadContainers(CImageContainer* primary, CImageContainer* second,
                           CImageContainer* third, const char* temporaryFolder, bool useDisk);
    void applyReduction();
    bool sizeContainer(CImageContainer& container, std::int32_t set);
    bool sizeReadContainers();
    void shareDisplayTables();
    // The blocks of the read containers beside their images (voxel sizes, display settings,
    // colours and names, stamps, events, overlays), read on the calling thread, where the
    // overlay models live.
    bool loadBlocks();
    // Ends a failed starter: what the slots hold is let go and the job marked finished.
    bool abandon();
    CImageContainer* slot(int index) const;
    int runKind();

    CImageFormatList m_formats;
    CKyrImageFileAccess m_file;
    // A save's blocks beside its images, copied when it starts.
    CSavedFileParts m_savedParts;
    std::uint32_t m_caption = 0;
    bool m_readsIntoDocument = false;
    std::atomic<int> m_result{0};
};

} // namespace ostra
