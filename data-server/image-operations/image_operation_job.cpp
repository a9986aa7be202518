// The image-operation job: construction with the stored parameters, the preparation on the
// caller's thread, and the run that dispatches to the operation's kernel.
#include <data-server/image-operations/image_operation_job.h>

#include <data-server/image-operations/destination_plan_p.h>

#include <data-server/image-operations/kernels/copy_kernels.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/subregion_copy.h>
#include <data-server/image-operations/parameter_persistence.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>

#include <new>

namespace ostra {

namespace {

// A type whose operands are two images.
bool IsTwoOperandType(std::int32_t type) {
    return type >= OpRatio && type <= OpDivide;
}

// The valid range is 0 up to but not including kImageOperationTypeCount; negative types are
// refused too.
bool ImageOperationJobIsType(std::int32_t type) {
    return type >= 0 && type < kImageOperationTypeCount;
}

// The job's own kernels, run without the kernel table.
bool IsOwnKernelType(std::int32_t type) {
    return type >= OpCopy && type <= OpContrastBrightness;
}

// Tells in advance whether Dispatch will find something to run, so that Prepare can refuse a job
// that would otherwise end as kInvalid. The renderer counts only while FindRender3d() returns one.
bool HasKernel(std::int32_t type) {
    if (IsOwnKernelType(type))
        return true;
    if (type == OpReconstruction3d)
        return FindRender3d() != nullptr;
    return FindImageOperationKernel(type).run != nullptr;
}

// May return null; callers test it before they touch the recording.
COleRecording* RecordingOfImage(CImageContainer& image) {
    return RecordingOf(image.GetAcquisitionParameters().get());
}

// An empty image or a zero factor gives a step of 0 instead of a division by zero.
double Inverse(double count) {
    return count > 0.0 ? 1.0 / count : 0.0;
}

// Each array is in the order X, Y, Z, T. The destination channel comes before the source channel
// in the arguments, and since both are plain integers a swap would compile unnoticed.
SubregionCopy SubregionCopyOf(const SubregionCopyParameters& p, std::int32_t destinationChannel,
                              std::int32_t sourceChannel) {
    SubregionCopy copy;
    copy.destChannel = destinationChannel;
    copy.sourceChannel = sourceChannel;
    copy.destStart = {p.DestStartX, p.DestStartY, p.DestStartZ, p.DestStartT};
    copy.destStride = {p.DestStrideX, p.DestStrideY, p.DestStrideZ, p.DestStrideT};
    copy.sourceStart = {p.SrcStartX, p.SrcStartY, p.SrcStartZ, p.SrcStartT};
    copy.sourceStride = {p.SrcStrideX, p.SrcStrideY, p.SrcStrideZ, p.SrcStrideT};
    copy.size = {p.SizeX, p.SizeY, p.SizeZ, p.SizeT};
    return copy;
}

} // namespace

// Fills the parameter blocks from storage, so that a caller needs to set only what differs. The
// arithmetic blocks are indexed by the value of ArithmeticOperation, which therefore has to run
// from 0 without gaps.
CImageOperationJob::CImageOperationJob() {
    LoadParameters(Filter);
    LoadParameters(Projection);
    LoadParameters(DepthCoding);
    LoadParameters(Stereo);
    LoadParameters(Ratio);
    for (std::int32_t i = 0; i < kArithmeticOperationCount; ++i)
        LoadParameters(Arithmetic[static_cast<std::size_t>(i)],
                       static_cast<ArithmeticOperation>(i));
    LoadParameters(Interpolate);
    LoadParameters(GalleryExtract);
    LoadParameters(ChannelShift);
    // The result is the destination document's alone: closing that document while the job runs
    // shows the remaining-operations dialog there rather than leaving the job to the session.
    m_noDialog = false;
    m_finishWithDocument = true;
    // A scan is not to take the result's document while the job writes into it.
    m_jobFlag = 0;
}

CImageOperationJob::~CImageOperationJob() {
    // The target was filled in by the renderer's PrepareRender3d, so it goes back to the renderer
    // and is not deleted here.
    if (m_renderTarget != nullptr)
        if (IRender3d* renderer = FindRender3d())
            renderer->DestroyRender3dTarget(m_renderTarget);
    m_renderTarget = nullptr;
}

// ---- lookups ------------------------------------------------------------------------------

const char* CImageOperationJob::GetHistorySuffix() const {
    // This and the next four getters each read one column of the same table row, so OperationType
    // must be set first. RefuseParameters asks for a message even when the type is out of range,
    // so the row lookup has to answer for such types as well.
    return FindImageOperationRow(OperationType).historySuffix;
}
std::uint32_t CImageOperationJob::GetOperationTitle() const {
    return FindImageOperationRow(OperationType).title;
}
std::uint32_t CImageOperationJob::GetProgressCaption() const {
    return FindImageOperationRow(OperationType).progressCaption;
}
std::uint32_t CImageOperationJob::GetInvalidParameterMessage() const {
    return FindImageOperationRow(OperationType).invalidParameter;
}
std::uint32_t CImageOperationJob::GetStartFailedMessage() const {
    return FindImageOperationRow(OperationType).startFailed;
}

CImageContainer* CImageOperationJob::SourceImage() const {
    // The cast is unchecked: it holds because BindOperands and Prepare put nothing but image
    // containers into these slots. An empty slot gives null.
    return static_cast<CImageContainer*>(GetObject(kSourceSlot));
}
CImageContainer* CImageOperationJob::SecondSourceImage() const {
    return static_cast<CImageContainer*>(GetObject(kSecondSourceSlot));
}
CImageContainer* CImageOperationJob::DestinationImage() const {
    return static_cast<CImageContainer*>(GetObject(kDestinationSlot));
}

// Joins the error flags with the operation's own message id. The result is always false, so a
// caller can report and return in one statement.
bool CImageOperationJob::RefuseParameters(bool quiet) const {
    (void)ReportError(
        QuietIf(quiet, ImageOperationError::kInvalidParameterFlags | GetInvalidParameterMessage()));
    return false;
}

// ---- history text -------------------------------------------------------------------------

bool CImageOperationJob::BuildHistoryText(std::uint32_t titleId, const char* sourceTitle,
                                          const char* secondSourceTitle) {
    // Starts from an empty text, so nothing of an earlier preparation remains. With a title "T"
    // and sources "A" and "B" the text becomes "T - A , B"; a preview shows the title and the
    // preview word and leaves the sources out. With neither title nor source the text stays empty,
    // which counts as success.
    HistoryText.Empty();
    const bool hasSource = sourceTitle != nullptr;
    if (titleId == 0 && !hasSource)
        return true;
    const char* title = titleId != 0 ? FindResourceText(titleId) : nullptr;
    bool built = true;
    if (Target.Preview != 0) {
        built = HistoryText.Assign(title) && HistoryText.Append(" - ") &&
                HistoryText.Append(FindResourceText(StringId::kPreviewText));
    } else {
        if (!hasSource)
            built = HistoryText.Assign(title);
        else if (titleId == 0)
            built = HistoryText.Assign(sourceTitle);
        else
            built = HistoryText.Assign(title) && HistoryText.Append(" - ") &&
                    HistoryText.Append(sourceTitle);
        // The second title is appended only behind a first one, so the text can't begin with the
        // separator.
        if (built && hasSource && secondSourceTitle != nullptr)
            built = HistoryText.Append(" , ") && HistoryText.Append(secondSourceTitle);
    }
    // Assign and Append stop at the first failure, which may leave half a text; it is dropped so
    // that no cut-off history is kept.
    if (!built) {
        HistoryText.Empty();
        (void)ReportError(ImageOperationError::kLowMemory);
    }
    return built;
}

// ---- preparation --------------------------------------------------------------------------

bool CImageOperationJob::FailPrepare() {
    // Calls the run-end hook although nothing has run, so that a failed preparation is wound up as
    // a finished run is. Prepare leaves through here on each failure.
    OnRunEnd();
    HistoryText.Empty();
    return false;
}

// A missing second image is refused before a slot is touched. For one-operand types the second
// slot is emptied, even if the caller passed an image, so SecondSourceImage() tells whether a
// second operand is in use.
bool CImageOperationJob::BindOperands(CImageContainer& source, CImageContainer* secondSource) {
    if (IsTwoOperandType(OperationType)) {
        if (secondSource == nullptr) {
            (void)ReportError(ImageOperationError::kNoImageData);
            return false;
        }
        (void)SetObject(kSecondSourceSlot, secondSource);
    } else {
        (void)SetObject(kSecondSourceSlot, nullptr);
    }
    (void)SetObject(kSourceSlot, &source);
    return true;
}

void CImageOperationJob::AdoptScanAndDataType(CImageContainer& destination,
                                              const CImageContainer& source) const {
    // A scan type outside 0 to 9 is not taken over; the destination then keeps the one it has.
    if (source.m_scanType >= 0 && source.m_scanType <= 9)
        destination.m_scanType = source.m_scanType;
    const bool keepsDataType =
        OperationType == OpCopy || OperationType == OpSubregionCopy || OperationType == OpDuplicate;
    // Copies keep the destination's data type. Any other operation marks it calculated, except
    // that an animation stays one: filtering into an animation doesn't relabel it.
    if (!keepsDataType && destination.m_dataType != CImageContainer::kDataAnimation)
        destination.m_dataType = CImageContainer::kDataCalculated;
    // Comes after the step above to override it: these results are animations even where
    // kDataCalculated was just set.
    if (OperationType <= OpStereoImages || OperationType == OpReconstruction3d)
        destination.m_dataType = CImageContainer::kDataAnimation;
}

bool CImageOperationJob::TakeSourceRecording(CImageContainer& destination, CImageContainer& source,
                                             const char* sourceTitle, const char* secondSourceTitle,
                                             bool dropSecondTitle) {
    COleRecording* from = RecordingOfImage(source);
    COleRecording* into = RecordingOfImage(destination);
    if (from == nullptr || into == nullptr) {
        (void)ReportError(ImageOperationError::kLowMemory);
        return false;
    }
    // Built before the recording is duplicated, so that running out of memory for the text leaves
    // the destination's recording as it was.
    if (!BuildHistoryText(GetOperationTitle(), sourceTitle,
                          dropSecondTitle ? nullptr : secondSourceTitle))
        return false;
    // An in-place operation has one recording for both images, and copying it onto itself is
    // skipped.
    if (from != into)
        into->DuplicateFrom(*from);
    return true;
}

// Readies the job in a fixed order: operands into slots, history and scan type, the plan,
// Create(), allocation, then names and time stamps. True means that Run() may follow; each failure
// goes through FailPrepare. Steps that read the result's dimensions must stay behind
// ApplyDestination, and refusals belong ahead of it.
bool CImageOperationJob::Prepare(CImageContainer* destination, CImageContainer* source,
                                 CImageContainer* secondSource, const char* sourceTitle,
                                 const char* secondSourceTitle, const char* temporaryFolder,
                                 bool useDisk) {
    if (destination == nullptr || source == nullptr) {
        (void)ReportError(ImageOperationError::kNoImageData);
        return FailPrepare();
    }
    // A type outside the table, and one whose kernel has not joined the job, does not start.
    if (!ImageOperationJobIsType(OperationType) || !HasKernel(OperationType)) {
        (void)RefuseParameters(false);
        return FailPrepare();
    }
    if (!BindOperands(*source, secondSource))
        return FailPrepare();
    // Read back from the slot and not from the argument, so that it is null for a one-operand type
    // whatever the caller passed.
    CImageContainer* second = SecondSourceImage();

    const std::int32_t mode = Target.DestinationMode;
    // Modes 3 and 4 get a history text of the title alone and keep the destination's recording.
    // Other nonzero modes copy the source's recording, and mode 0 leaves text, recording and scan
    // type untouched.
    if (mode == 3 || mode == 4) {
        if (!BuildHistoryText(GetOperationTitle(), nullptr, nullptr))
            return FailPrepare();
        // Must come before PlanDestination, which reads the destination's scan type to decide
        // whether a preview keeps all stacks and planes.
        AdoptScanAndDataType(*destination, *source);
    } else if (mode != 0) {
        // Only a second operand of its own is named.
        if (!TakeSourceRecording(*destination, *source, sourceTitle, secondSourceTitle,
                                 second == nullptr || second == source))
            return FailPrepare();
        AdoptScanAndDataType(*destination, *source);
    }
    (void)SetObject(kDestinationSlot, destination);
    const std::uint32_t caption = GetProgressCaption();
    m_messageId.store(caption);
    SetProgressText(FindResourceText(caption));
    // Taken before ApplyDestination can add channels; NameResultChannels needs the old count to
    // tell new channels from those that were there.
    const std::uint32_t channelsAtEntry = destination->GetDimensions().channels;

    // Every check runs before the destination changes: a refused operation leaves a recording
    // the user chose as it was.
    DestinationPlan plan;
    if (!PlanDestination(plan, *destination, *source, second, false))
        return FailPrepare();
    // Create() comes between plan and allocation, so that a job that can't start fails before the
    // destination's memory is replaced.
    if (!Create()) {
        (void)ReportError(ImageOperationError::kStartFailedFlags | GetStartFailedMessage());
        return FailPrepare();
    }
    // Folder and disk use are set before ApplyDestination allocates, so that they are in place
    // when the memory is claimed. A null folder becomes an empty text.
    destination->SetTemporaryFolder(temporaryFolder != nullptr ? temporaryFolder : "");
    destination->SetUseDisk(useDisk);
    if (!ApplyDestination(plan, *destination, *source))
        return FailPrepare();
    // Extraction can reduce a source of scan type 5. One stack left gives type 0; several stacks
    // with a single plane give type 3; four stacks of three planes change nothing here.
    if (OperationType == OpExtractSlices && source->m_scanType == 5) {
        const ImageDimensions d = destination->GetDimensions();
        if (d.stacks < 2)
            destination->m_scanType = 0;
        else if (d.planes < 2)
            destination->m_scanType = 3;
    }
    // Has to follow ApplyDestination, as the renderer's target is prepared against the allocated
    // destination. The renderer is looked up again and tested again.
    if (OperationType == OpReconstruction3d) {
        IRender3d* renderer = FindRender3d();
        if (renderer == nullptr ||
            !renderer->PrepareRender3d(Render3d.get(), m_renderTarget, *destination, *source))
            return FailPrepare();
    }
    NoteResultInRecording(*destination);
    NameResultChannels(*destination, *source, channelsAtEntry);
    const bool copiesStamps = OperationType != OpSubregionCopy &&
                              OperationType != OpExtractSlices && OperationType != OpExtractRegions;
    if (copiesStamps && mode != 0)
        (void)CopyTimeStamps(destination, source);
    // Set last, so a failed preparation doesn't set it. Run() clears it on every way out.
    m_busy = true;
    return true;
}

// Writes the final dimensions, so it must be called after allocation. The tree lock is held until
// the function returns and covers all five fields and the summary; an image without a recording is
// passed over.
void CImageOperationJob::NoteResultInRecording(CImageContainer& destination) const {
    COleRecording* recording = RecordingOfImage(destination);
    if (recording == nullptr)
        return;
    const ImageDimensions d = destination.GetDimensions();
    CTreeLock lock(recording->GetTreeLockTarget());
    recording->m_imagesWidth = static_cast<std::int32_t>(d.samples);
    recording->m_imagesHeight = static_cast<std::int32_t>(d.lines);
    recording->m_imagesNumberPlanes = static_cast<std::int32_t>(d.planes);
    recording->m_imagesNumberStacks = static_cast<std::int32_t>(d.stacks);
    recording->m_imagesNumberChannels = static_cast<std::int32_t>(d.channels);
    if (const char* suffix = GetHistorySuffix())
        (void)recording->m_processingSummary.Append(suffix);
}

// Cases that return have settled their names and colours, or leave the destination's alone. Those
// that break go on to the colour table below, where it is either reset or extended by new
// channels.
void CImageOperationJob::NameResultChannels(CImageContainer& destination, CImageContainer& source,
                                            std::uint32_t channelsAtEntry) const {
    const std::int32_t type = OperationType;
    const bool preview = Target.Preview != 0;
    switch (type) {
    case OpProjection:
    case OpDuplicate:
    case OpContrastBrightness:
    case OpInterpolateContrastBrightness:
    case OpExtractSlices:
    case OpExtractRegions:
        (void)CopyChannelNamesAndColors(&destination, &source, -1, -1);
        return;
    case OpStereoImages:
        // A split result keeps the source's channels one for one and takes their names; a combined
        // one doesn't, and goes on to the reset.
        if (Stereo.Splitted != 0) {
            (void)CopyChannelNamesAndColors(&destination, &source, -1, -1);
            return;
        }
        break;
    case OpCopy:
        (void)CopyChannelNamesAndColors(&destination, &source, Target.DestinationChannel,
                                        Target.SourceChannel);
        return;
    case OpSubregionCopy:
        return;
    case OpFilter:
        // A filter preview holds a single channel, so channel 0 takes the name and colour of the
        // channel being filtered.
        if (preview)
            (void)CopyChannelNamesAndColors(&destination, &source, 0, Filter.Channel);
        return;
    case OpChannelShift:
        if (preview)
            (void)CopyChannelNamesAndColors(&destination, &source, -1, -1);
        return;
    default:
        break;
    }
    CChannelColorTable* colors = destination.GetChannelColorTable();
    if (colors == nullptr)
        return;
    const std::uint32_t channels = destination.GetDimensions().channels;
    // Past this point remain only two-operand types that write into an existing destination, where
    // the old channels' names and colours must survive.
    if (!IsTwoOperandType(type) || Target.DestinationMode != 0) {
        colors->Reset(static_cast<std::int32_t>(channels));
        return;
    }
    if (static_cast<std::uint32_t>(Target.DestinationChannel) < channelsAtEntry)
        return; // the channel written keeps its name and colour
    // New channels: "Calc" names and the first primary no old channel shows, else white.
    std::uint32_t used = 0;
    // Collects the bits of all old colours. With 0x0000FF and 0x00FF00 in use the sum is 0x00FFFF,
    // so the first new channel gets 0xFF0000 and a second one white. A single shared bit rules a
    // primary out: a dark 0x000080 already blocks 0x0000FF.
    for (std::uint32_t c = 0; c < channelsAtEntry; ++c)
        used |= colors->GetChannelColor(static_cast<std::int32_t>(c));
    constexpr std::uint32_t kPrimaries[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (std::uint32_t c = channelsAtEntry; c < channels; ++c) {
        std::uint32_t colour = 0xFFFFFF;
        for (const std::uint32_t primary : kPrimaries)
            if ((used & primary) == 0) {
                colour = primary;
                break;
            }
        // Adds the colour just given, so that two channels created together don't get the same
        // primary.
        used |= colour;
        (void)colors->MakeUniqueName(static_cast<std::int32_t>(c),
                                     StringId::kCalculatedChannelPrefix);
        (void)colors->SetChannelColor(static_cast<std::int32_t>(c), colour);
    }
}

// A negative index on either side means the whole table: channel i goes to channel i for as many
// channels as the destination has. Otherwise just the one pair is copied.
bool CImageOperationJob::CopyChannelNamesAndColors(CImageContainer* destination,
                                                   CImageContainer* source,
                                                   std::int32_t destinationChannel,
                                                   std::int32_t sourceChannel) {
    if (destination == nullptr || source == nullptr)
        return false;
    // Copying a channel onto itself, or the whole table of an image onto itself, has nothing to do
    // and counts as success.
    if (destination == source && destinationChannel == sourceChannel)
        return true;
    CChannelColorTable* into = destination->GetChannelColorTable();
    CChannelColorTable* from = source->GetChannelColorTable();
    if (into == nullptr || from == nullptr)
        return false;
    CSafeString name;
    const auto copyOne = [&](std::int32_t d, std::int32_t s) {
        // A name that can't be read leaves the destination's name in place, while the colour is
        // copied either way.
        if (from->GetChannelName(name, s))
            (void)into->SetChannelName(d, name.GetString());
        (void)into->SetChannelColor(d, from->GetChannelColor(s));
    };
    if (destinationChannel < 0 || sourceChannel < 0) {
        const auto channels = static_cast<std::int32_t>(destination->GetDimensions().channels);
        for (std::int32_t i = 0; i < channels; ++i)
            copyOne(i, i);
        // The mono setting belongs to the whole table, so copying a single channel leaves it
        // alone.
        into->SetMono(from->IsMono());
        return true;
    }
    copyOne(destinationChannel, sourceChannel);
    return true;
}

bool CImageOperationJob::CopyTimeStamps(CImageContainer* destination, CImageContainer* source) {
    if (destination == nullptr || source == nullptr)
        return false;
    // In-place operations already have their stamps, and copying the list onto itself is avoided.
    if (destination == source)
        return true;
    return destination->GetTimeStamps().CopyRange(source->GetTimeStamps(), 0, -1, 1);
}

// ---- the run ------------------------------------------------------------------------------

double CImageOperationJob::ProgressStep(const ImageDimensions& d) const {
    // The step is one divided by the number of progress steps the kernel makes. Doubles keep the
    // product from overflowing: 3 channels, 100 stacks and 50 planes of 2048 by 2048 make about
    // 6.3e10, beyond 32 bits.
    const double c = d.channels;
    const double t = d.stacks;
    const double z = d.planes;
    const double y = d.lines;
    const double x = d.samples;
    switch (FindImageOperationRow(OperationType).step) {
    case ProgressStepKind::kPerStackPlane:
        return Inverse(t * y * x);
    case ProgressStepKind::kPerAngle:
        return Inverse(c * t * y * x * Projection.NumberAngles);
    case ProgressStepKind::kStereo: {
        // Zero angles count as one, so the bar still moves. Without splitting, the factor 0.5
        // spreads progress over twice t * y * x * n steps: for 1 stack, 10 lines, 10 samples and 4
        // angles, 800 steps of 0.00125.
        const double n = Stereo.NumberAngles != 0 ? Stereo.NumberAngles : 1;
        return Stereo.Splitted != 0 ? Inverse(c * t * y * x * n) : 0.5 * Inverse(t * y * x * n);
    }
    case ProgressStepKind::kPerBox: {
        // The samples of the box as the copy clips it, so that the progress ends at 1.
        const CImageContainer* source = SourceImage();
        const CImageContainer* destination = DestinationImage();
        if (source == nullptr || destination == nullptr)
            return 0.0;
        // The qualified name is needed because the job's member SubregionCopy hides the type of
        // that name in here.
        const ostra::SubregionCopy box = ClipSubregionCopy(
            SubregionCopyOf(SubregionCopy, Target.DestinationChannel, Target.SourceChannel), d,
            source->GetDimensions());
        double samples = 1.0;
        // A box clipped away to nothing has a size of 0 or less on some axis, which makes the
        // product 0 and the step 0. A box of 100 by 50 by 2 by 1 gives 10000 samples and a step of
        // 0.0001.
        for (const std::int32_t n : box.size)
            samples *= n > 0 ? n : 0;
        return Inverse(samples);
    }
    case ProgressStepKind::kPerChannelSample:
        return Inverse(c * t * z * y * x);
    case ProgressStepKind::kPerSample:
        return Inverse(t * z * y * x);
    }
    return 0.0;
}

// Hands the images to the kernel of the type and returns its KernelResult unchanged. Only kernels
// from the table receive the second source; the cases named here work on one. A new type with a
// kernel in the table needs no case.
std::int32_t CImageOperationJob::Dispatch(CImageContainer& destination, CImageContainer& source,
                                          CImageContainer* secondSource) {
    switch (OperationType) {
    case OpCopy:
        return CopyChannel(*this, OperandOf(destination), Target.DestinationChannel,
                           OperandOf(source), Target.SourceChannel);
    case OpSubregionCopy:
        return CopySubregion(
            *this, SubregionCopyOf(SubregionCopy, Target.DestinationChannel, Target.SourceChannel),
            destination, source);
    case OpDuplicate:
        return DuplicateImage(*this, OperandOf(destination), OperandOf(source));
    case OpContrastBrightness: {
        // The display settings come from the source, since those are what gets worked into the
        // samples; without a table there is nothing to apply.
        CChannelDisplayTable* display = source.GetChannelDisplayTable();
        if (display == nullptr) {
            (void)ReportError(ImageOperationError::kLowMemory);
            return KernelResult::kFailed;
        }
        return ApplyContrastBrightness(*this, OperandOf(destination), OperandOf(source), *display);
    }
    case OpReconstruction3d: {
        // Draws into the target that Prepare set up, so Prepare must have succeeded first. A
        // renderer no longer found gives kInvalid.
        IRender3d* renderer = FindRender3d();
        return renderer != nullptr ? renderer->RenderVolume(Render3d.get(), *this, m_renderTarget,
                                                            destination, source)
                                   : KernelResult::kInvalid;
    }
    default: {
        const ImageOperationKernel kernel = FindImageOperationKernel(OperationType);
        return kernel.run != nullptr ? kernel.run(*this, destination, source, secondSource)
                                     : KernelResult::kInvalid;
    }
    }
}

// Reads the plane count again once the kernel has finished, since Prepare noted the count as it
// was before the run. The lock guards the write, as in NoteResultInRecording.
void CImageOperationJob::NotePlanesInRecording(CImageContainer& destination) const {
    COleRecording* recording = RecordingOfImage(destination);
    if (recording == nullptr)
        return;
    const auto planes = static_cast<std::int32_t>(destination.GetDimensions().planes);
    CTreeLock lock(recording->GetTreeLockTarget());
    recording->m_imagesNumberPlanes = planes;
}

// Returns 1 when the kernel finished or was stopped and 0 on a refusal or failure.
std::uint32_t CImageOperationJob::Run() {
    // Held for the run: the slots keep the images until the after-run hook lets them go.
    CImageContainer* destination = DestinationImage();
    CImageContainer* source = SourceImage();
    CImageContainer* second = SecondSourceImage();
    // Clears m_busy itself, because the early returns never reach the clearing at the end.
    const auto refuse = [this] {
        (void)ReportError(ImageOperationError::kInvalidParameterQuietFlags |
                          GetInvalidParameterMessage());
        m_busy = false;
        return 0u;
    };
    if (destination == nullptr || source == nullptr || destination->IsEmpty(true))
        return refuse();
    if (IsTwoOperandType(OperationType) && second == nullptr)
        return refuse();
    if (!ImageOperationJobIsType(OperationType))
        return refuse();
    const ImageDimensions d = destination->GetDimensions();
    SetStep(0.0);
    m_jobFlag2 = 1; // the windows of the destination follow the run
    // The step depends on the destination's dimensions and the type, so it is set just before the
    // kernel starts counting.
    SetStep(ProgressStep(d));
    // Starts as a failure, so that an exception, which skips the assignment below, ends in a
    // return of 0.
    std::int32_t result = KernelResult::kFailed;
    // No exception leaves this function: lack of memory gets its own message, everything else the
    // operation's invalid-parameter message.
    try {
        result = Dispatch(*destination, *source, second);
    } catch (const std::bad_alloc&) {
        (void)ReportError(ImageOperationError::kLowMemory);
    } catch (...) {
        (void)ReportError(ImageOperationError::kInvalidParameterFlags |
                          GetInvalidParameterMessage());
    }
    // Stands behind the handlers, so both flags are cleared after an exception as well.
    m_jobFlag2 = 0;
    m_busy = false;
    // A stop is no error, so it returns 1, but the recording's plane count is not updated for it.
    if (result == KernelResult::kStopped)
        return 1;
    if (result != KernelResult::kDone)
        return 0;
    NotePlanesInRecording(*destination);
    return 1;
}

} // namespace ostra
