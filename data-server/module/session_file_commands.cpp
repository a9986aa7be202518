// The executor's file commands: a recording opened from an image database and a foreign image
// file imported (chosen in the import dialog when no name is given), each into a new document,
// a document stored in an image database (over its own record, automatically named, or as the
// save dialog chooses) or exported into the next experiment folder, and a document exported
// through the export dialog or without it; the exports that the client does not place start at
// the image the document's window shows. The images move through a background job listed as
// the document's pending operation. A command that fails closes the document it made, leaves
// no record it wrote and no job behind, and keeps the record a save was to replace; a save whose
// job fails or is stopped does the same at its end and leaves the document modified.
#include <data-server/module/session_commands.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/image_database_upgrade.h>
#include <data-server/database/image-database/image_file_names.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/job_reference.h>
#include <data-server/files/conversion/recording_export.h>
#include <data-server/files/conversion/recording_import.h>
#include <data-server/files/conversion/save_image_form.h>
#include <data-server/files/conversion/save_recording_choice.h>
#include <data-server/files/dialogs/export_defaults.h>
#include <data-server/files/transfer/recording_file_name.h>
#include <data-server/module/recording_thumbnail.h>
#include <data-server/module/session_file_display_state.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/session/recent_file_list.h>
#include <data-server/session/session_root.h>

namespace ostra {

namespace {

// The side of the square a stored record's thumbnail fits into.
constexpr std::int32_t kThumbnailSide = 128;

using Document = platform::ComPtr<platform::IDispatch>;

// Without an active document: pick one of the image windows, or open one when there are none.
constexpr ErrorCodeWord kNoCurrentImageWindow =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kNoCurrentImageWindow;
constexpr ErrorCodeWord kNoImageWindowOpen =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kNoImageWindowOpen;

// The session's active document; without one, reported as the client's missing choice.
CRecordingDocument* ActiveDocumentOrReport(const CSessionRecordingSet& documents) {
    if (CRecordingDocument* active = documents.GetActiveDocument())
        return active;
    ReportError(documents.GetDocuments().empty() ? kNoImageWindowOpen : kNoCurrentImageWindow);
    return nullptr;
}

// Runs a command, or the part of one that must be undone when it fails: an exception raised in
// it is reported as the data server reports one (its own message, anything else as low memory)
// and gives `failed`, so no exception reaches the client.
template <typename Result, typename Work>
Result CatchingCommand(Result failed, Work&& work) {
    try {
        return work();
    } catch (...) {
        (void)ReportCaughtException();
        return failed;
    }
}

// The record a save writes before its images, and what becomes of it: a save whose images were
// written drops the record it replaces; one that failed or was stopped removes its own record,
// takes the recording back to the former one and leaves the document modified. Settled once, on
// the user-interface thread: by the command when the job does not start, else at the job's end,
// also when the document closed meanwhile.
class WrittenRecord {
public:
    WrittenRecord(COleRecording& recording, CRecordingDocument& document, std::string database,
                  std::int32_t id, FormerRecordingRow former, bool replace)
        : m_recording(&recording), m_document(document.GetOleRecordingDocument()),
          m_database(std::move(database)), m_id(id), m_former(std::move(former)),
          m_replace(replace) {}

    // The job runs: its end settles the record from now on.
    void MarkStarted() { m_started = true; }
    // The job's end, with its result (1 done, 0 failed and reported, -1 stopped).
    void SettleAfterRun(int result) {
        if (!m_started || m_settled)
            return;
        if (result == 1) {
            m_settled = true;
            if (m_replace && !m_former.path.empty())
                (void)DeleteRecordingRow(m_former.path.c_str(), m_former.id);
            return;
        }
        Undo();
        if (CRecordingDocument* document = m_document ? m_document->Document() : nullptr)
            document->SetModifiedFlag(true);
    }
    // A record whose images were never written would point at nothing.
    void Undo() {
        if (m_settled)
            return;
        m_settled = true;
        (void)DeleteRecordingRow(m_database.c_str(), m_id);
        CTreeLock lock(m_recording->GetTreeLockTarget());
        // Unless a later save of the recording has moved it on meanwhile.
        if (m_recording->m_idRecording != m_id ||
            m_database != m_recording->m_databasePath.GetString())
            return;
        m_recording->m_idRecording = m_former.id;
        (void)m_recording->m_databasePath.Assign(m_former.path.c_str());
    }

private:
    platform::ComPtr<COleRecording> m_recording;
    platform::ComPtr<COleRecordingDocument> m_document; // detached once the document is gone
    const std::string m_database;
    const std::int32_t m_id;
    const FormerRecordingRow m_former;
    const bool m_replace;
    bool m_started = false;
    bool m_settled = false;
};

// Reads the recording's stored images into `document`: its further image sets are made when
// the file holds them, and its default window opens once they are sized. The started job is
// the document's pending operation.
bool LoadStoredImages(CRecordingDocument& document, JobReference job, const std::string& imageFile,
                      const std::string& databasePath, std::int32_t recordId,
                      const ImportPlacement& placement, const ImageFileRequest* reduction) {
    if (!job)
        return false;
    if (reduction) {
        job->m_request.reductionXY = reduction->reductionXY;
        job->m_request.reductionZ = reduction->reductionZ;
        job->m_request.reductionT = reduction->reductionT;
        job->m_request.load12BitAs8Bit = reduction->load12BitAs8Bit;
    }
    job->m_request.imageFilePath = imageFile;
    job->m_request.databasePath = databasePath;
    job->m_request.recordingId = recordId;
    job->SetEndWorkOnResult(CloseDocumentUnlessRead(document));
    CImageContainer* primary = document.GetImageContainer();
    CImageContainer* second =
        job->HasLoadSet(1) ? document.GetFurtherImageContainer(1, true) : nullptr;
    CImageContainer* third =
        job->HasLoadSet(2) ? document.GetFurtherImageContainer(2, true) : nullptr;
    if (!job->StartLoad(primary, second, third, placement.temporaryFolder.c_str(),
                        placement.useDisk))
        return false;
    // The images lie where the record says they were scanned.
    if (COleRecording* recording = document.GetAcquisitionParameters())
        for (CImageContainer* images : {primary, second, third})
            if (images != nullptr)
                PlaceImagesAsScanned(*images, *recording);
    document.ShowWindowOfType(0, true);
    if (!document.AddPendingOperation(&*job) || !job->Start())
        return false;
    job.handedOver();
    return true;
}

} // namespace

ImportPlacement CSessionCommands::Placement() const {
    ImportPlacement placement;
    placement.temporaryFolder = m_documents->GetTemporaryFilesPath();
    placement.useDisk = m_root.GetOptionsStore().GetFlag(OptionId::UseDiskForImageMemory);
    return placement;
}

JobReference CSessionCommands::NewJob() const {
    if (m_makeJob)
        return JobReference(m_makeJob());
    CImageFormatList::EntryFactory formats;
    return JobReference::Create(formats);
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::FillNewDocument(const std::function<bool(CRecordingDocument&)>& fill) {
    if (!CheckSession())
        return nullptr;
    CRecordingDocument* document = m_documents->NewRecordingDocument();
    if (!document)
        return nullptr;
    if (!CatchingCommand(false, [&] { return fill(*document); })) {
        m_documents->DeleteDocument(*document);
        document->Release();
        return nullptr;
    }
    return TakeNewDocument(document);
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::OpenRecording(const std::string& databasePath, std::int32_t recordId) {
    return OpenStoredRecording(databasePath, recordId, nullptr);
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::OpenRecordingReduced(const std::string& databasePath, std::int32_t recordId) {
    ImageFileRequest reduction;
    if (!m_reductionDialog || !m_reductionDialog(reduction))
        return nullptr;
    return OpenStoredRecording(databasePath, recordId, &reduction);
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::OpenStoredRecording(const std::string& databasePath, std::int32_t recordId,
                                      const ImageFileRequest* reduction) {
    return FillNewDocument([&](CRecordingDocument& document) -> bool {
        COleRecording* recording = document.GetAcquisitionParameters();
        if (!recording || !LoadFromImageDatabase(*recording, databasePath.c_str(), recordId, false))
            return false;
        CSafeString imageFile;
        if (!ExpandDatabasePath(imageFile, recording->m_sampleData.GetString(),
                                databasePath.c_str()))
            return ReportError(ConversionError::kUnableToReadImageFile, databasePath.c_str());
        document.SetTitle(recording->m_name.GetString());
        if (!LoadStoredImages(document, NewJob(), imageFile.GetString(), databasePath, recordId,
                              Placement(), reduction))
            return false;
        document.SetModifiedFlag(false);
        return true;
    });
}

platform::ComPtr<platform::IDispatch>
CSessionCommands::ImportRecording(const std::string& fileName) {
    return CatchingCommand(Document(), [&]() -> Document {
        if (!CheckSession())
            return nullptr;
        ExportSettings settings;
        settings.fileName = fileName;
        if (fileName.empty()) {
            // Choosing a file needs the import dialog, which a headless session does not have.
            if (!m_importDialog)
                return ReportError(ConversionError::kInvalidImportParameter), nullptr;
            std::optional<ExportSettings> chosen = m_importDialog();
            if (!chosen || chosen->fileName.empty())
                return nullptr;
            settings = std::move(*chosen);
        }
        // The file joins the recent list once it was read; a document alive by then means
        // the session, and so the root, still is.
        return FillNewDocument([&](CRecordingDocument& document) -> bool {
            return ImportIntoDocument(
                document, settings, Placement(), {},
                [root = &m_root, file = settings.fileName] { root->AddRecentRecording(file); });
        });
    });
}

COleRecording* CSessionCommands::StorableRecording(CRecordingDocument& document) const {
    COleRecording* recording = document.GetAcquisitionParameters();
    if (!recording || document.GetImageContainer()->GetDimensions().channels == 0)
        return ReportError(ConversionError::kNoImageData), nullptr;
    return recording;
}

bool CSessionCommands::NameImageFile(COleRecording& recording, const std::string& name,
                                     const std::string& database, std::string& imageFile) {
    // The name becomes the image file's name: refused before anything is written.
    if (!CheckRecordingFileName(name.c_str(), ConversionError::kCannotUseImageFileName))
        return false;
    CSafeString path;
    CSafeString stored;
    const bool imageFolder = m_root.GetOptionsStore().GetLong(OptionId::SaveModel) == 0;
    if (!MakeUniqueImageFileName(path, name.c_str(), database.c_str(), imageFolder))
        return ReportError(ConversionError::kCannotUseImageFileName, name.c_str()), false;
    if (!MakeDatabaseRelativePath(stored, database.c_str(), path.GetString()))
        return false;
    CTreeLock lock(recording.GetTreeLockTarget());
    if (!recording.m_name.Assign(name.c_str()) ||
        !recording.m_sampleData.Assign(stored.GetString()))
        return ReportError(ConversionError::kLowMemory), false;
    imageFile = path.GetString();
    return true;
}

std::int32_t CSessionCommands::StoreDocument(CRecordingDocument& document, COleRecording& recording,
                                             const SaveTarget& target, bool replace) {
    const std::vector<std::uint8_t> thumbnail =
        RenderRecordingThumbnail(document, kThumbnailSide, kThumbnailSide);
    // The new record is written beside the former one, which goes only once the images are
    // being written: a save that cannot start leaves the recording with its former record.
    // The record and the file keep where the images lie now, and their true sizes.
    if (const CImageContainer* images = document.GetImageContainer()) {
        KeepImagePlacement(*images, recording);
        KeepImageSizes(*images, recording);
    }
    FormerRecordingRow former;
    if (!SaveBesideFormerRow(recording, target.database.c_str(), thumbnail, former))
        return 0;
    const std::int32_t id = recording.m_idRecording;
    // The former record goes only once the images are written.
    std::shared_ptr<WrittenRecord> written;
    try {
        written = std::make_shared<WrittenRecord>(recording, document, target.database, id,
                                                  std::move(former), replace);
    } catch (const std::bad_alloc&) {
        (void)DeleteRecordingRow(target.database.c_str(), id);
        return ReportError(ConversionError::kLowMemory), 0;
    }

    JobReference job = NewJob();
    const auto start = [&] {
        job->m_request.imageFilePath = target.imageFile;
        job->m_request.databasePath = target.database;
        job->m_request.recordingId = id;
        job->m_request.compress = target.compress;
        job->m_request.saveSecondSet = target.saveSecondSet;
        CImageFileJob* saving = &*job;
        // The session's windows of the database show the new record once it is settled,
        // unless the session has ended by then.
        saving->SetEndWork([written, saving, session = m_root.GetId(), database = target.database] {
            written->SettleAfterRun(saving->GetResult());
            if (COstraSessionRoot* root = COstraSessionRoot::FindLive(session))
                if (ISessionDatabases* databases = root->GetSessionDatabases())
                    databases->RefreshDatabaseDocuments(database.c_str());
        });
        return job->StartSave(document.GetImageContainer(),
                              document.GetFurtherImageContainer(1, false),
                              document.GetFurtherImageContainer(2, false)) &&
               document.AddPendingOperation(&*job);
    };
    if (!job || !CatchingCommand(false, start)) {
        written->Undo();
        return 0;
    }
    written->MarkStarted();
    job.handedOver();
    document.SetTitle(recording.m_name.GetString());
    document.SetModifiedFlag(false);
    return id;
}

std::int32_t CSessionCommands::SaveToDatabase(CRecordingDocument& document,
                                              const std::string& database,
                                              const std::string& name) {
    return CatchingCommand(std::int32_t(0), [&]() -> std::int32_t {
        if (!CheckSession())
            return 0;
        COleRecording* recording = StorableRecording(document);
        if (!recording ||
            !CheckRecordingFileName(name.c_str(), ConversionError::kCannotUseImageFileName))
            return 0;
        {
            CDaoRecordAccess records;
            if (!records.OpenDatabase(database.c_str(), false))
                return 0;
        }
        // A save without dialog asks for no second set.
        SaveTarget target{database, {}, false, false};
        if (!NameImageFile(*recording, name, database, target.imageFile))
            return 0;
        return StoreDocument(document, *recording, target, false);
    });
}

bool CSessionCommands::HasOpenDatabase() {
    int active = -1;
    const ISessionDatabases* databases = m_root.GetSessionDatabases();
    return databases && !databases->OpenPaths(active).empty();
}

bool CSessionCommands::SaveRecording(CRecordingDocument* given, bool saveAs) {
    return CatchingCommand(false, [&]() -> bool {
        if (!CheckSession())
            return false;
        IProgramOptions& options = m_root.GetOptionsStore();
        const CRecentFileList* recent = m_root.RecentDatabases();
        // Without a database to offer, the user opens one first.
        if ((saveAs || options.Is(OptionId::UseAutoSave, 0)) &&
            (!recent || recent->Entries().empty()) && !HasOpenDatabase()) {
            ISessionDatabases* databases = m_root.GetSessionDatabases();
            if (!databases || !databases->OpenDatabase({}))
                return ReportError(ConversionError::kNoDatabaseSpecified), false;
        }
        CRecordingDocument* document = given ? given : ActiveDocumentOrReport(*m_documents);
        if (!document)
            return false;
        COleRecording* recording = StorableRecording(*document);
        if (!recording)
            return false;
        if (bool started = false; !saveAs && ExportExperiment(*document, started))
            return started;

        // Without the dialog the stored choices of the last one hold.
        SaveTarget target;
        CSaveImageForm::ReadStoredChoices(target.compress, target.saveSecondSet);
        const auto nameInDatabase = [&](const std::string& name, const std::string& autoSave) {
            {
                // Named before its database is tried: a save that falls back to the dialog
                // proposes the automatic name.
                CTreeLock lock(recording->GetTreeLockTarget());
                (void)recording->m_name.Assign(name.c_str());
            }
            {
                CDaoRecordAccess records;
                if (!records.OpenDatabase(autoSave.c_str(), true))
                    return AutoSaveNamed::kDatabaseNotOpened;
            }
            if (!NameImageFile(*recording, name, autoSave, target.imageFile))
                return AutoSaveNamed::kNameRefused;
            target.database = autoSave;
            return AutoSaveNamed::kNamed;
        };
        const SaveRecordingChoice choice = ChooseSaveRecording(
            saveAs, !recording->m_databasePath.IsEmpty(), options, nameInDatabase);
        if (choice.overwriteRecord) {
            target.database = recording->m_databasePath.GetString();
            CSafeString path;
            if (!ExpandDatabasePath(path, recording->m_sampleData.GetString(),
                                    target.database.c_str()))
                return ReportError(ConversionError::kCannotUseImageFileName,
                                   target.database.c_str()),
                       false;
            target.imageFile = path.GetString();
        } else if (choice.showDialog()) {
            if (!m_saveDialog)
                return ReportError(ConversionError::kCannotCreateSaveDialog), false;
            std::optional<SaveTarget> chosen = m_saveDialog(*document, choice.saveAs);
            if (!chosen)
                return false;
            target = std::move(*chosen);
        }
        return StoreDocument(*document, *recording, target, !choice.saveAs) != 0;
    });
}

bool CSessionCommands::ExportExperiment(CRecordingDocument& document, bool& started) {
    IProgramOptions& options = m_root.GetOptionsStore();
    CSafeString path;
    CSafeString format;
    if (!options.GetExperimentExportPath(path) || !options.GetExperimentExportFormat(format))
        return false;
    started = false;
    JobReference job = NewJob();
    if (!job)
        return true;
    ExportDialogInput offered;
    if (!InitExportSettings(document.GetImageContainer(), job->m_settings, offered))
        return true;
    StartAtShownImage(document, job->m_settings);
    job->m_settings.fileName = path.GetString();
    job->m_settings.formatName = format.GetString();
    if (!StartExportJob(document, *job))
        return true;
    job.handedOver();
    started = true;
    return true;
}

bool CSessionCommands::ExportRecording() {
    return CatchingCommand(false, [&]() -> bool {
        if (!CheckSession())
            return false;
        CRecordingDocument* document = ActiveDocumentOrReport(*m_documents);
        if (!document)
            return false;
        CImageContainer* image = document->GetImageContainer();
        if (image == nullptr || image->IsEmpty(false))
            return ReportError(ConversionError::kNoImageData), false;
        if (!m_exportDialog)
            return ReportError(ConversionError::kCannotCreateSaveDialog), false;
        ExportSettings initial;
        ExportDialogInput offered;
        if (!InitExportSettings(image, initial, offered))
            return false;
        StartAtShownImage(*document, initial);
        std::shared_ptr<IExportBitmapSource> window = CaptureWindow(*document);
        SetAvailable(offered.available, ExportContent::kWindowImage, window != nullptr);
        std::optional<ExportSettings> chosen = m_exportDialog(*document, initial, offered);
        if (!chosen)
            return false;
        JobReference job = NewJob();
        if (!job)
            return false;
        job->m_settings = std::move(*chosen);
        job->m_windowBitmaps = std::move(window);
        if (!StartExportJob(*document, *job))
            return false;
        job.handedOver();
        return true;
    });
}

bool CSessionCommands::Export(CRecordingDocument& document, const DocumentExport& request) {
    return CatchingCommand(false, [&]() -> bool {
        if (!CheckSession())
            return false;
        // What the export dialog would start from: a client's export refuses the means of regions
        // as the dialog's does.
        ExportSettings initial;
        ExportDialogInput offered;
        if (!InitExportSettings(document.GetImageContainer(), initial, offered))
            return false;
        return ExportRecordingAs(document, request, std::move(initial),
                                 request.windowImage ? CaptureWindow(document) : nullptr);
    });
}

std::shared_ptr<IExportBitmapSource> CSessionCommands::CaptureWindow(CRecordingDocument& document) {
    return m_captureWindow ? m_captureWindow(document) : nullptr;
}

} // namespace ostra
