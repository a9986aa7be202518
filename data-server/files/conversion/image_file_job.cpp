// The image conversion job: its starters and the work of its thread.
#include <data-server/files/conversion/image_file_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/imported_recording.h>
#include <data-server/files/image-file/document_file_parts.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

namespace ostra {
namespace {

// The captions the document shows while a job runs.
constexpr std::uint32_t kCaptionSaving = StringId::kCaptionSavingFiles;
// Shown by a load, which reads an own image file; an import of a foreign file has its own caption
// below.
constexpr std::uint32_t kCaptionReading = StringId::kCaptionReadingFiles;
constexpr std::uint32_t kCaptionImport = StringId::kCaptionFileImport;
constexpr std::uint32_t kCaptionExport = StringId::kCaptionFileExport;

// The progress one sample is worth: the reciprocal of all samples in all channels. The first
// factor is converted to double so that the whole product is floating point and cannot wrap as an
// integer. Two channels of 10 planes with 512 x 512 samples in one stack make 5,242,880 units, a
// step of about 1.9e-7. A zero in any dimension gives 0 instead of a division by zero.
double ProgressStepFor(const ImageDimensions& d) {
    const double units = double(d.channels) * d.stacks * d.planes * d.lines * d.samples;
    return units > 0 ? 1.0 / units : 0.0;
}

} // namespace

CImageFileJob::CImageFileJob() = default;

CImageFileJob::CImageFileJob(CImageFormatList::EntryFactory formats)
    : m_formats(std::move(formats)) {}

// The cast is unchecked, so nothing but image containers may be put into the slots. Callers test
// the result, because an image set that a recording does not have leaves its slot null.
CImageContainer* CImageFileJob::slot(int index) const {
    return static_cast<CImageContainer*>(GetObject(index));
}

// Every starter calls this first: sizeContainer and runKind choose their branch by the kind stored
// here, which replaces whatever the command left in the request.
void CImageFileJob::prepare(ImageFileJobKind kind, std::uint32_t caption, bool reads) {
    m_request.kind = kind;
    m_caption = caption;
    m_readsIntoDocument = reads;
    m_messageId.store(caption);
}

bool CImageFileJob::abandon() {
    // The run never happens: the after-run work lets go of the slots and marks the job ended.
    OnRunEnd();
    // Always false, so that a starter can let go and report its failure in one return statement.
    return false;
}

bool CImageFileJob::putReadContainers(CImageContainer* primary, CImageContainer* second,
                                      CImageContainer* third, const char* temporaryFolder,
                                      bool useDisk) {
    CImageContainer* containers[] = {primary, second, third};
    for (int i = 0; i < 3; ++i) {
        CImageContainer* container = containers[i];
        if (container != nullptr) {
            container->SetTemporaryFolder(temporaryFolder != nullptr ? temporaryFolder : "");
            container->SetUseDisk(useDisk);
        }
        // A null container is stored too, which keeps slot number and image set equal: set 2 stays
        // in slot 2 even when there is no set 1.
        SetObject(kFirstReadSlot + i, container);
    }
    return true;
}

// Called before the containers are sized and again on the worker before the pixels are read. Both
// must use the same factors, or the images would not fit the memory allocated for them.
void CImageFileJob::applyReduction() {
    m_file.SetReductionXY(m_request.reductionXY);
    m_file.SetReductionZ(m_request.reductionZ);
    m_file.SetReductionT(m_request.reductionT);
    m_file.SetLoad8Bit(m_request.load12BitAs8Bit);
}

// Finds the size of one image set and allocates the container for it. A load asks the own file, an
// import the format list; the pixels follow later on the worker thread.
bool CImageFileJob::sizeContainer(CImageContainer& container, std::int32_t set) {
    ImageDimensions dimensions;
    if (m_request.kind == ImageFileJobKind::kLoad) {
        double x = 0, y = 0, z = 0;
        // The voxel sizes read here are dropped, as loadBlocks brings them in with the other
        // blocks. The last argument is true for sets 1 and 2, the value HasLoadSet passes to ask
        // quietly.
        if (m_file.ReadDimensions(&dimensions, &x, &y, &z, m_request.imageFilePath.c_str(), set,
                                  set > 0) != 1)
            return false;
    } else {
        // One micrometre, in metres, stands wherever the format's reader leaves a voxel size
        // untouched.
        double x = 1e-6, y = 1e-6, z = 1e-6;
        if (!m_formats.ReadImageDimensions(dimensions, &container, set, {&x, &y, &z},
                                           m_settings.fileName.c_str(), false))
            return false;
        container.SetVoxelSize(x, y, z);
        if (!m_settings.series) {
            // One image of a multi-page file: the container holds just that plane.
            dimensions.stacks = 1;
            dimensions.planes = 1;
        }
    }
    // The memory check comes first, so a recording that does not fit is refused before any
    // allocation is tried.
    if (!container.CheckMemoryFor(dimensions, dimensions.channels) ||
        !container.AllocateLike(dimensions))
        return false;
    SetStep(ProgressStepFor(dimensions));
    return true;
}

// Stops at the first set that fails. Containers sized before it stay allocated until the starter's
// abandon lets go of the slots.
bool CImageFileJob::sizeReadContainers() {
    for (int set = 0; set < 3; ++set) {
        CImageContainer* container = slot(kFirstReadSlot + set);
        if (container != nullptr && !sizeContainer(*container, set))
            return false;
    }
    return true;
}

// Gives sets 1 and 2 the primary's display table, colour table and acquisition parameters. Slot 0
// must be filled, which the starters check, and already sized, since the channel count is taken
// from its dimensions. In a load this has to run before loadBlocks, because the reset of the
// colours would otherwise undo the ones read from the file.
void CImageFileJob::shareDisplayTables() {
    CImageContainer* primary = slot(kFirstReadSlot);
    CChannelDisplayTable* display = primary->GetChannelDisplayTable();
    CChannelColorTable* colors = primary->GetChannelColorTable();
    for (int set = 1; set < 3; ++set) {
        if (CImageContainer* other = slot(kFirstReadSlot + set)) {
            other->SetChannelDisplayTable(display);
            other->SetChannelColorTable(colors);
            other->SetAcquisitionParameters(primary->GetAcquisitionParameters());
        }
    }
    if (colors != nullptr)
        colors->Reset(std::int32_t(primary->GetDimensions().channels));
}

bool CImageFileJob::loadBlocks() {
    CKyrImageFile* file = m_file.File(false);
    if (file == nullptr)
        return false;
    CDocumentFileParts parts;
    // The file takes one parts object for all sets, so the overlays of every container are
    // gathered before the first block is read.
    for (int set = 0; set < 3; ++set)
        if (CImageContainer* container = slot(kFirstReadSlot + set))
            AddContainerOverlays(parts, *container);
    file->SetContainerParts(&parts);
    bool loaded = true;
    // The scan parameters come with the record the file belongs to, not from the file.
    for (int set = 0; loaded && set < 3; ++set)
        if (CImageContainer* container = slot(kFirstReadSlot + set))
            loaded =
                m_file.Load(container, m_request.imageFilePath.c_str(), false, set, set > 0) == 1;
    // The parts object is local to this function, so the file must drop its pointer before
    // returning. That is why a failed set only ends the loop above instead of returning from it.
    file->SetContainerParts(nullptr);
    return loaded;
}

// Everything but the pixels is done here on the calling thread, in a fixed order: reductions,
// sizes, shared tables, blocks. The pixels are read by runKind once the thread runs.
bool CImageFileJob::StartLoad(CImageContainer* primary, CImageContainer* second,
                              CImageContainer* third, const char* temporaryFolder, bool useDisk) {
    prepare(ImageFileJobKind::kLoad, kCaptionReading, true);
    if (primary == nullptr) {
        ReportError(ConversionError::kInvalidReadImageParameter);
        return abandon();
    }
    putReadContainers(primary, second, third, temporaryFolder, useDisk);
    applyReduction();
    if (!sizeReadContainers())
        return abandon();
    shareDisplayTables();
    if (!loadBlocks())
        return abandon();
    // Create leaves the thread suspended, so the command can still register the job before calling
    // Start.
    if (!Create()) {
        ReportError(ConversionError::kUnableToReadImageFile, m_request.imageFilePath.c_str());
        return abandon();
    }
    return true;
}

bool CImageFileJob::StartImport(CImageContainer* primary, CImageContainer* second,
                                CImageContainer* third, const char* temporaryFolder, bool useDisk) {
    prepare(ImageFileJobKind::kImport, kCaptionImport, true);
    if (primary == nullptr) {
        ReportError(ConversionError::kInvalidImportParameter);
        return abandon();
    }
    putReadContainers(primary, second, third, temporaryFolder, useDisk);
    // Describing the recording is optional: this first question is asked quietly, and if it fails
    // the description is skipped. sizeReadContainers then asks again, not quietly, and its failure
    // ends the start.
    ImageDimensions file;
    double x = 1e-6, y = 1e-6, z = 1e-6;
    if (m_formats.ReadImageDimensions(file, primary, 0, {&x, &y, &z}, m_settings.fileName.c_str(),
                                      true))
        DescribeImportedFile(primary->GetAcquisitionParameters().get(), file, x, y, z,
                             m_clock->wallMilliseconds());
    if (!sizeReadContainers())
        return abandon();
    shareDisplayTables();
    if (!Create()) {
        ReportError(ConversionError::kUnableToReadImageFile, m_settings.fileName.c_str());
        return abandon();
    }
    return true;
}

bool CImageFileJob::StartExport(CImageContainer* container, CImageContainer* second,
                                CImageContainer* third) {
    prepare(ImageFileJobKind::kExport, kCaptionExport, false);
    // What it writes would be lost with it: closing its document does not stop it.
    m_noDialog = false;
    // The settings hold a plain pointer; the job's shared pointer keeps the bitmap source alive
    // for as long as the worker may draw with it.
    if (m_windowBitmaps)
        m_settings.windowManager = m_windowBitmaps.get();
    SetObject(kFirstWriteSlot, container);
    SetObject(kFirstWriteSlot + 1, second);
    SetObject(kFirstWriteSlot + 2, third);
    // Start lets the thread run at once, so the slots and settings must be complete before this
    // line.
    if (!Start()) {
        ReportError(ConversionError::kUnableToWriteImageFile, m_settings.fileName.c_str());
        return abandon();
    }
    return true;
}

bool CImageFileJob::StartSave(CImageContainer* primary, CImageContainer* second,
                              CImageContainer* third) {
    prepare(ImageFileJobKind::kSave, kCaptionSaving, false);
    m_noDialog = false;
    // With the second set asked for, all three containers are written. Otherwise just one is,
    // always from the first write slot: a second container of scan type 6 goes there in place of
    // the primary, and slots 4 and 5 stay unfilled.
    if (m_request.saveSecondSet) {
        SetObject(kFirstWriteSlot, primary);
        SetObject(kFirstWriteSlot + 1, second);
        SetObject(kFirstWriteSlot + 2, third);
    } else if (second != nullptr && second->m_scanType == kRoiMeanScanType) {
        // The region means are what the user sees of such a recording: they are saved alone.
        SetObject(kFirstWriteSlot, second);
    } else {
        SetObject(kFirstWriteSlot, primary);
    }
    // The overlays, ROI lists and scan information are copied here, on the caller's thread; the
    // save's thread writes the copies.
    CDocumentFileParts parts;
    // Goes through the slots, not the parameters, so that parts are captured only from containers
    // that will be written.
    for (int i = 0; i < 3; ++i)
        if (CImageContainer* container = slot(kFirstWriteSlot + i)) {
            AddContainerOverlays(parts, *container);
            m_savedParts.Capture(parts, *container);
        }
    // Unlike the local parts of a load, these are a member of the job, because the worker uses
    // them after this function has returned. They must be attached before Start.
    if (CKyrImageFile* file = m_file.File(false))
        file->SetContainerParts(&m_savedParts);
    if (!Start()) {
        ReportError(ConversionError::kUnableToWriteImageFile, m_request.imageFilePath.c_str());
        return abandon();
    }
    return true;
}

// Needs only the file name in the settings and no container, so a command can ask before it
// creates containers for the further sets.
bool CImageFileJob::HasImportSet(std::int32_t set) {
    ImageDimensions dimensions;
    double x = 0, y = 0, z = 0;
    return m_formats.ReadImageDimensions(dimensions, nullptr, set, {&x, &y, &z},
                                         m_settings.fileName.c_str(), true);
}

bool CImageFileJob::HasLoadSet(std::int32_t set) {
    ImageDimensions dimensions;
    double x = 0, y = 0, z = 0;
    return m_file.ReadDimensions(&dimensions, &x, &y, &z, m_request.imageFilePath.c_str(), set,
                                 true) == 1;
}

int CImageFileJob::runKind() {
    switch (m_request.kind) {
    case ImageFileJobKind::kLoad:
        applyReduction();
        return m_file.LoadImages(m_request.imageFilePath.c_str(), slot(kFirstReadSlot),
                                 slot(kFirstReadSlot + 1), slot(kFirstReadSlot + 2), this, false);
    case ImageFileJobKind::kSave:
        return m_file.Save(m_request.imageFilePath.c_str(), slot(kFirstWriteSlot),
                           slot(kFirstWriteSlot + 1), slot(kFirstWriteSlot + 2), this,
                           m_request.compress);
    case ImageFileJobKind::kImport:
        return m_formats.ImportFile(slot(kFirstReadSlot), slot(kFirstReadSlot + 1),
                                    slot(kFirstReadSlot + 2), m_settings.fileName.c_str(),
                                    m_settings, this);
    case ImageFileJobKind::kExport: {
        CImageContainer* first = slot(kFirstWriteSlot);
        // Exports do not pass through sizeContainer, so their progress step is set here, on the
        // worker.
        if (first != nullptr)
            SetStep(ProgressStepFor(first->GetDimensions()));
        return m_formats.ExportFile(first, m_settings.fileName.c_str(),
                                    m_settings.formatName.c_str(), m_settings, this);
    }
    }
    return 1;
}

// The result is stored before the run returns, so that end work set through SetEndWorkOnResult
// finds it. Stopped (-1) and failed (0) both return 0; GetResult still tells them apart.
std::uint32_t CImageFileJob::Run() {
    const int result = runKind();
    m_result.store(result);
    return result == 1 ? 1 : 0;
}

} // namespace ostra
