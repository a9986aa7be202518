// The image calculation commands of the session: image operations run as jobs into new or
// existing documents, and the copy of a sub-region from one document into another that clients
// reach through a recording document.
#include <data-server/module/session_commands.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/image-operations/dialogs/recording_source_list.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/subregion_copy.h>
#include <data-server/image-operations/plane_operation_job_kernels.h>
#include <data-server/image-operations/renderers/renderer_job_kernels.h>
#include <data-server/image-operations/renderers/text/depth_coding_job_kernel.h>
#include <data-server/image-operations/subregion_copy_job.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/session/session_root.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

namespace ostra {

namespace {

// Runs image calculations on the session's recording documents. The Run methods put a target and
// one parameter block into a job, and ExecuteImageOperation checks the documents against the
// session's list, opens a new destination where the mode asks for one, prepares the job, hands it
// to the destination and starts it. The extract commands build their own target and take the same
// path. CopySubregion has its own path, copying small regions on the calling thread and larger
// ones through a job. In both paths a job is prepared first, then added to the destination's
// pending operations, then started.
constexpr ErrorCodeWord kInvalidSourceOperand =
    ErrorCode::kUserInput | StringId::kInvalidSourceOperand;
constexpr ErrorCodeWord kInvalidDestination =
    ErrorCode::kUserInput | StringId::kInvalidCalculationDestination;
constexpr std::int32_t kLastChannel = 7;

// A channel outside 0 to 7 names the last one.
std::int32_t LimitedChannel(std::int32_t channel) {
    // Out of range values are not clamped to the nearer end: -1 and 8 both become 7, while 3 stays
    // 3.
    return channel < 0 || channel > kLastChannel ? kLastChannel : channel;
}

// A valid copy of at most this many bytes, into a document that runs no operation, is done at
// once on the calling thread: handing it to a worker's thread and taking its end back costs
// more than copying it (a tile of a tile scan, a few hundred kilobytes at most), and the time it
// takes there is well below what a person notices.
constexpr std::uint64_t kCopyAtOnceBytes = std::uint64_t{1} << 20;

// The job's creator reference, let go on every path.
struct JobHold {
    CSubregionCopyJob* job;
    ~JobHold() {
        // Only the reference from `new` is given back, so a job that others still hold lives on
        // after the hold has ended.
        if (job)
            (void)job->Release();
    }
};

constexpr ErrorCodeWord kInvalidFirstSourceOperand =
    ErrorCode::kUserInput | StringId::kInvalidFirstSourceOperand;
constexpr ErrorCodeWord kInvalidSecondSourceOperand =
    ErrorCode::kUserInput | StringId::kInvalidSecondSourceOperand;

// The range test holds only while the types from OpRatio to OpDivide follow each other and all
// take two operands. A type inserted between them would start to demand a second source document.
bool IsTwoOperandOperation(std::int32_t type) {
    return type >= OpRatio && type <= OpDivide;
}

// Modes whose destination is a document that exists already.
bool HasExistingDestination(std::int32_t mode) {
    // Any other mode makes ExecuteImageOperation open a new document. The extract commands below
    // use 1 and 2 for that reason.
    return mode == 0 || mode == 3 || mode == 4;
}

// Null passes through, so the missing second operand of a one-operand operation becomes a missing
// image without a check at the call.
CImageContainer* ImageOf(CRecordingDocument* document) {
    return document ? document->GetImageContainer() : nullptr;
}

// A job of `type` on a copy of `target`, its block filled by `fill`, run through the session;
// the creator's reference is let go on every path.
template <class Fill>
CRecordingDocument* RunOperation(CSessionCommands& commands, std::int32_t type,
                                 const ImageOperationTarget& target, Fill&& fill) {
    auto* job = new CImageOperationJob;
    // The job gets its own copy of the target. ExecuteImageOperation writes a new destination into
    // that copy, so the caller's target stays as it was and the new document is known only from
    // the returned pointer.
    job->Target = target;
    job->OperationType = type;
    fill(*job);
    // The returned document carries no reference for the caller; it stays valid while the
    // session's set or someone else holds it.
    CRecordingDocument* destination = commands.ExecuteImageOperation(*job);
    (void)job->Release();
    return destination;
}

CRecordingDocument* RunArithmeticJob(CSessionCommands& commands, ArithmeticOperation operation,
                                     const ImageOperationTarget& target,
                                     const ArithmeticParameters& block) {
    // One index picks both the operation type and the parameter block: an operation of value 1
    // runs as OpAdd + 1 and fills Arithmetic[1]. The order of ArithmeticOperation must therefore
    // match the order of the types that start at OpAdd.
    const auto index = static_cast<std::int32_t>(operation);
    return RunOperation(commands, OpAdd + index, target, [&](CImageOperationJob& job) {
        job.Arithmetic[static_cast<std::size_t>(index)] = block;
    });
}

} // namespace

// Checks everything that can be checked before it creates or changes a document, so a refused
// operand leaves no empty window behind. A returned document means that the job was started; null
// means that it was not. The caller keeps its own reference to the job and must release it in both
// cases.
CRecordingDocument* CSessionCommands::ExecuteImageOperation(CImageOperationJob& job) {
    try {
        if (!CheckSession())
            return nullptr;
        ImageOperationTarget& target = job.Target;
        const bool twoOperands = IsTwoOperandOperation(job.OperationType);
        // A document counts only if it is in the session's list. The list compares addresses, so a
        // pointer to a document closed earlier is turned away without being read.
        const auto listed = [this](CRecordingDocument* document) {
            return document != nullptr && m_documents->IsRecordingDocument(*document);
        };
        // The message depends on the operand count: with two operands the user is told that the
        // first one is invalid, otherwise simply that the source is.
        if (!listed(target.SourceDocument)) {
            (void)ReportError(twoOperands ? kInvalidFirstSourceOperand : kInvalidSourceOperand);
            return nullptr;
        }
        // A second source left in the target of a one-operand operation is ignored, even if it is
        // no longer open.
        if (twoOperands && !listed(target.SecondSourceDocument)) {
            (void)ReportError(kInvalidSecondSourceOperand);
            return nullptr;
        }
        const bool existing = HasExistingDestination(target.DestinationMode);
        if (existing && !listed(target.DestinationDocument)) {
            (void)ReportError(kInvalidDestination);
            return nullptr;
        }
        // The maker's reference to a new destination is let go on every path: the session's set
        // keeps its own while the document is open.
        struct CreatorReference {
            CRecordingDocument* document = nullptr;
            ~CreatorReference() {
                if (document)
                    document->Release();
            }
        } created;
        if (!existing) {
            // From here the new document has two references, the set's and the maker's. This also
            // overwrites a destination the caller may have put into the target for a mode that
            // makes a new one.
            target.DestinationDocument = m_documents->NewRecordingDocument();
            if (target.DestinationDocument == nullptr)
                return nullptr;
            created.document = target.DestinationDocument;
        }
        CRecordingDocument& destination = *target.DestinationDocument;
        // A new destination that the operation cannot go into is closed again.
        const auto fail = [&]() -> CRecordingDocument* {
            // Only a document made by this call is closed; an existing destination stays open. The
            // list is asked again because the new document may have been closed in the meantime,
            // and the maker's reference keeps it readable until this method returns.
            if (!existing && listed(&destination))
                m_documents->DeleteDocument(destination);
            return nullptr;
        };
        CRecordingDocument* second = twoOperands ? target.SecondSourceDocument : nullptr;
        const std::string folder = m_documents->GetTemporaryFilesPath();
        const bool useDisk = m_root.GetOptionsStore().GetFlag(OptionId::UseDiskForImageMemory);
        // The names are held in local strings because Prepare gets plain character pointers, which
        // must stay valid for the whole call.
        const std::string sourceName = RecordingName(*target.SourceDocument);
        const std::string secondName = second ? RecordingName(*second) : std::string();
        // The destination comes first, then the two sources. A one-operand operation passes null
        // for both the second image and its name.
        if (!job.Prepare(ImageOf(&destination), ImageOf(target.SourceDocument), ImageOf(second),
                         sourceName.c_str(), second ? secondName.c_str() : nullptr, folder.c_str(),
                         useDisk))
            return fail();
        // Mode 0 keeps the destination's title. Modes 3 and 4 also write into an existing document
        // but do give it the job's history text as title, as do the modes that make a new
        // document.
        if (target.DestinationMode != 0)
            destination.SetTitle(job.HistoryText.View());
        // The flag is only ever set here: an operation without preview does not clear it on an
        // existing destination.
        if (target.Preview != 0)
            destination.SetPreviewFlag(1);
        destination.SetModifiedFlag(true);
        if (!existing)
            (void)destination.ShowWindowOfType(0, true);
        // The job is added before it starts, so the document already knows of the operation when
        // the work begins. Starting first would leave a moment in which closing the document could
        // not take the job into account.
        if (!destination.AddPendingOperation(&job))
            return fail();
        // The text of this report comes from the job, which knows why its start failed; a new
        // destination is then closed again.
        if (!job.Start()) {
            (void)ReportError(ErrorCode::kSystemResources | ErrorCode::kSystemText |
                              job.GetStartFailedMessage());
            return fail();
        }
        return &destination;
    } catch (...) {
        (void)ReportCaughtException();
        return nullptr;
    }
}

// The fill does nothing, because a plain copy is fully described by its target.
CRecordingDocument* CSessionCommands::RunCopy(const ImageOperationTarget& target) {
    return RunOperation(*this, OpCopy, target, [](CImageOperationJob&) {});
}

// Ratio lies in the two-operand range, so the target must name a second source document as well,
// or the call is refused with a report.
CRecordingDocument* CSessionCommands::RunRatio(const ImageOperationTarget& target,
                                               const RatioParameters& block) {
    return RunOperation(*this, OpRatio, target,
                        [&](CImageOperationJob& job) { job.Ratio = block; });
}

// Add and its three siblings below differ only in the operation value they pass on. All four need
// two source documents.
CRecordingDocument* CSessionCommands::RunAdd(const ImageOperationTarget& target,
                                             const ArithmeticParameters& block) {
    return RunArithmeticJob(*this, ArithmeticOperation::Add, target, block);
}

CRecordingDocument* CSessionCommands::RunSubtract(const ImageOperationTarget& target,
                                                  const ArithmeticParameters& block) {
    return RunArithmeticJob(*this, ArithmeticOperation::Subtract, target, block);
}

CRecordingDocument* CSessionCommands::RunMultiply(const ImageOperationTarget& target,
                                                  const ArithmeticParameters& block) {
    return RunArithmeticJob(*this, ArithmeticOperation::Multiply, target, block);
}

CRecordingDocument* CSessionCommands::RunDivide(const ImageOperationTarget& target,
                                                const ArithmeticParameters& block) {
    return RunArithmeticJob(*this, ArithmeticOperation::Divide, target, block);
}

CRecordingDocument* CSessionCommands::RunFilter(const ImageOperationTarget& target,
                                                const FilterParameters& block) {
    return RunOperation(*this, OpFilter, target,
                        [&](CImageOperationJob& job) { job.Filter = block; });
}

// The renderers are registered before the job is built, so that they are in place when
// ExecuteImageOperation prepares and starts it.
CRecordingDocument* CSessionCommands::RunProjection(const ImageOperationTarget& target,
                                                    const ProjectionParameters& block) {
    RegisterImageRenderers();
    return RunOperation(*this, OpProjection, target,
                        [&](CImageOperationJob& job) { job.Projection = block; });
}

// Depth coding has a registration of its own, separate from the one that projection and stereo
// images share; it too has to come before the job is prepared.
CRecordingDocument* CSessionCommands::RunDepthCoding(const ImageOperationTarget& target,
                                                     const DepthCodingParameters& block) {
    RegisterDepthCodingRenderer();
    return RunOperation(*this, OpDepthCoding, target,
                        [&](CImageOperationJob& job) { job.DepthCoding = block; });
}

CRecordingDocument* CSessionCommands::RunStereoImages(const ImageOperationTarget& target,
                                                      const StereoParameters& block) {
    RegisterImageRenderers();
    return RunOperation(*this, OpStereoImages, target,
                        [&](CImageOperationJob& job) { job.Stereo = block; });
}

// Does by hand what RunOperation does for the others, because copying the order can fail by
// returning false and the job must then not run. Each failure to get memory for the job or its
// order is reported and gives null.
CRecordingDocument* CSessionCommands::RunRenderSeries(const ImageOperationTarget& target,
                                                      const CRender3dJobParameters& order) {
    RegisterVolumeRenderer();
    auto* job = new (std::nothrow) CImageOperationJob;
    if (job == nullptr) {
        (void)ReportLowMemory();
        return nullptr;
    }
    job->Target = target;
    job->OperationType = OpReconstruction3d;
    CRecordingDocument* destination = nullptr;
    // The exception is caught here rather than left to the caller, so that control always reaches
    // the release of the job below.
    try {
        job->Render3d = std::make_shared<CRender3dJobParameters>();
    } catch (const std::bad_alloc&) {
        job->Render3d.reset();
    }
    // A missing block and a failed copy end in the same low memory report. A failure inside
    // ExecuteImageOperation does not come here a second time; it only leaves the destination null.
    if (job->Render3d && job->Render3d->CopyFrom(order))
        destination = ExecuteImageOperation(*job);
    else
        (void)ReportLowMemory();
    (void)job->Release();
    return destination;
}

// Everything in the target except the source keeps its default. True means that the series was
// started, not that its images are complete.
bool CSessionCommands::RenderSeries(CRecordingDocument& document,
                                    const CRender3dJobParameters& order) {
    ImageOperationTarget target;
    target.SourceDocument = &document;
    return RunRenderSeries(target, order) != nullptr;
}

CRecordingDocument* CSessionCommands::RunChannelShift(const ImageOperationTarget& target,
                                                      const ChannelShiftParameters& block) {
    return RunOperation(*this, OpChannelShift, target,
                        [&](CImageOperationJob& job) { job.ChannelShift = block; });
}

CRecordingDocument*
CSessionCommands::RunInterpolateContrastBrightness(const ImageOperationTarget& target,
                                                   const InterpolateParameters& block) {
    return RunOperation(*this, OpInterpolateContrastBrightness, target,
                        [&](CImageOperationJob& job) { job.Interpolate = block; });
}

// A document outside the session and one without an image get the same report, so callers only
// have to test for null and must not report again.
CImageContainer* CSessionCommands::SourceImageOf(CRecordingDocument& document) {
    // Membership first: a pointer that is no document of the session is not dereferenced.
    CImageContainer* image =
        m_documents->IsRecordingDocument(document) ? document.GetImageContainer() : nullptr;
    if (image == nullptr)
        ReportError(kInvalidSourceOperand);
    return image;
}

// Cuts the masked part of the document into a new recording. The mask is first clipped to the
// image, and one that cannot be clipped is reported before a new document is opened. True means
// that the job was started.
bool CSessionCommands::ExtractMaskedRegion(CRecordingDocument& document,
                                           std::span<const std::uint8_t> bits, std::int32_t left,
                                           std::int32_t top, std::int32_t right,
                                           std::int32_t bottom) {
    try {
        // With a failed session check SourceImageOf is not called, so no complaint about the
        // source operand is added to it.
        CImageContainer* image = CheckSession() ? SourceImageOf(document) : nullptr;
        if (image == nullptr)
            return false;
        const ImageDimensions d = image->GetDimensions();
        RegionExtractParameters region;
        if (!ClipRegionMask(region, bits, {left, top, right, bottom}, d.samples, d.lines))
            return ReportError(KernelError::kInvalidCutStack), false;
        ImageOperationTarget target;
        target.SourceDocument = &document;
        target.DestinationMode = 1; // a new recording of the source's sample types
        // The fill runs before RunOperation returns, so the job can take its copy from the local
        // region by reference; nothing refers to that local afterwards.
        return RunOperation(*this, OpExtractRegions, target, [&](CImageOperationJob& job) {
                   (void)job.RegionExtract.CopyFrom(region);
               }) != nullptr;
    } catch (...) {
        (void)ReportCaughtException();
        return false;
    }
}

// Copies the chosen slices into a new recording, with the block handed to the job unchanged. As
// with the masked region, the result tells only whether the job was started.
bool CSessionCommands::ExtractSlices(CRecordingDocument& document,
                                     const GalleryExtractParameters& block) {
    try {
        CImageContainer* image = CheckSession() ? SourceImageOf(document) : nullptr;
        if (image == nullptr)
            return false;
        ImageOperationTarget target;
        target.SourceDocument = &document;
        // The widest sample type among the channels decides: if it is 12 bit the mode is 2,
        // otherwise 1. Both modes make a new document.
        target.DestinationMode = image->GetWidestSampleType() == SampleType::k12Bit ? 2 : 1;
        return RunOperation(*this, OpExtractSlices, target, [&](CImageOperationJob& job) {
                   job.GalleryExtract = block;
               }) != nullptr;
    } catch (...) {
        (void)ReportCaughtException();
        return false;
    }
}

// True has two meanings: for a copy done at once the samples have landed, for a larger one the job
// has merely started. A caller that reads the destination straight afterwards has to allow for the
// second case.
bool CSessionCommands::CopySubregion(CRecordingDocument& destination, CRecordingDocument& source,
                                     const SubregionCopy& copy) {
    try {
        if (!CheckSession())
            return false;
        if (!m_documents->IsRecordingDocument(source))
            return ReportError(kInvalidSourceOperand), false;
        if (!m_documents->IsRecordingDocument(destination))
            return ReportError(kInvalidDestination), false;
        CImageContainer* into = destination.GetImageContainer();
        CImageContainer* from = source.GetImageContainer();
        if (!into || !from)
            return ReportError(kInvalidSourceOperand), false;
        // The caller's description is constant, so the channels are limited in a copy. This comes
        // before the validity check, which then sees channels from 0 to 7 only.
        SubregionCopy limited = copy;
        limited.destChannel = LimitedChannel(copy.destChannel);
        limited.sourceChannel = LimitedChannel(copy.sourceChannel);
        // A small valid copy is done here and now, the window redrawn once it has landed. A
        // larger one, one the kernel refuses (whose report comes from its job, so that the call
        // never waits on a box) and one into a document whose operation still runs (which it
        // is not to overtake) run as the document's operation.
        const ImageDimensions intoSize = into->GetDimensions();
        const ImageDimensions fromSize = from->GetDimensions();
        // The bytes are counted only for a copy already found valid. The limit itself is included:
        // 1,048,576 bytes are still copied at once, one byte more goes to a job.
        if (IsValidSubregionCopy(limited, intoSize, fromSize) &&
            SubregionCopyBytes(limited, intoSize, fromSize) <= kCopyAtOnceBytes &&
            !destination.IsOperationRunning()) {
            destination.SetModifiedFlag(true);
            // The namespace is needed: inside this method the bare name finds the member function
            // and hides the free one that does the copying.
            const bool copied =
                ostra::CopySubregion(limited, *into, *from) == SubregionCopyResult::kDone;
            destination.GetWindowManager().RedrawActiveWindow();
            return copied;
        }
        JobHold hold{new CSubregionCopyJob(limited)};
        // The destination's window shows the box once the copy has ended, unless the session
        // or the document is gone by then.
        hold.job->SetEndWork([session = m_root.GetId(), target = &destination] {
            // The session is looked up by its id and the document by its address in the session's
            // list. The captured pointer keeps nothing alive and may be followed only after both
            // lookups have succeeded.
            COstraSessionRoot* root = COstraSessionRoot::FindLive(session);
            const auto* documents =
                root ? dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments()) : nullptr;
            if (documents && documents->IsRecordingDocument(*target))
                target->GetWindowManager().RedrawActiveWindow();
        });
        if (!hold.job->Prepare(*into, *from))
            return false;
        destination.SetModifiedFlag(true);
        // From here the document knows of the job; the hold gives up only the creator's reference
        // when this method returns.
        if (!destination.AddPendingOperation(hold.job))
            return false;
        if (!hold.job->Start())
            return ReportError(RecordingError::kCannotStartCopy), false;
        // This redraw comes right after the start, when the copy may still be running; the
        // finished box is drawn by the end work set above.
        destination.GetWindowManager().RedrawActiveWindow();
        return true;
    } catch (...) {
        (void)ReportCaughtException();
        return false;
    }
}

} // namespace ostra
