// CImageOperationJob: one image operation of the data server (ratio, arithmetic, copy, contrast,
// filter, projection and the others of ImageOperationType) carried out on a worker thread of its
// own into a recording: a new one the session makes, one the user chose, or a calculation
// dialog's preview recording.
//
// The caller creates the job, fills Target, the operation's parameter block and OperationType,
// and hands it to the session (CSessionCommands::ExecuteImageOperation), which calls Prepare on
// the user-interface thread and then starts the thread; Run dispatches to the operation's kernel.
//
// States (the object slots and the thread are what changes):
//   built --Prepare--> prepared (operands in the slots, destination sized, thread suspended)
//   prepared --Start--> running --Run returns--> ended (slots released, work marked done)
//   built --Prepare fails--> ended without a thread run (slots released)
// The job lives while a reference to it does: the creator's, the destination document's pending
// list's and the thread's own while it runs.
//
// Invariants:
//  1. The slots hold counted references of the images a prepared job works on; the thread
//     reads the images only through them, so nothing it uses goes while it runs.
//  2. Prepare changes an existing destination (mode 0) only after every check has passed.
//  3. OperationType and Target are not changed once Prepare has been called.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/image_operation_types.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/recording/image_dimensions.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;
class CRecordingDocument;
class CRender3dJobParameters;

// Operands and destination of a job, filled by its caller (callers copy it whole).
struct ImageOperationTarget {
    // 0 the existing DestinationDocument; 1 a new recording with 8-bit result channels; 2 the
    // same with 12-bit ones; 3 and 4 the calculation dialog's preview recording as
    // DestinationDocument (8-bit and 12-bit results), always with Preview set.
    std::int32_t DestinationMode = 1;
    CRecordingDocument* SourceDocument = nullptr;       // not owned
    CRecordingDocument* SecondSourceDocument = nullptr; // not owned; operations 3-7
    CRecordingDocument* DestinationDocument = nullptr;  // not owned; modes 0, 3 and 4
    std::int32_t SourceChannel = 0;
    std::int32_t SecondSourceChannel = 0;
    std::int32_t DestinationChannel = 0;
    std::int32_t Preview = 0; // non-zero: one plane into the dialog's preview recording
};

class CImageOperationJob final : public CSharedObjectThread {
public:
    // The object slots of the three images.
    static constexpr int kSourceSlot = 0;
    static constexpr int kSecondSourceSlot = 1;
    static constexpr int kDestinationSlot = 2;

    // Target cleared (mode 1, no preview), every block loaded from the profile, OperationType
    // OpCopy; one reference, the creator's.
    CImageOperationJob();

    // On the caller's thread, once, before the start: binds the operands, sizes the destination,
    // carries names, colours and time stamps over and makes the thread, suspended. The second
    // source may be null, the titles and the folder too. False: reported, the job must not
    // start, and an existing destination is as it was.
    bool Prepare(CImageContainer* destination, CImageContainer* source,
                 CImageContainer* secondSource, const char* sourceTitle,
                 const char* secondSourceTitle, const char* temporaryFolder, bool useDisk);

    // The result's title: the operation's title and the source titles; empty for a title id of
    // 0 without a source title. False (reported) when memory runs out.
    bool BuildHistoryText(std::uint32_t titleId, const char* sourceTitle,
                          const char* secondSourceTitle);

    // Destination preparation: checks, size, geometry, channels (zero-filled) of the result;
    // `quiet` shows nothing. False: reported.
    bool PrepareDestination(CImageContainer* destination, CImageContainer* source,
                            CImageContainer* secondSource, bool quiet);
    // Channel names and colours of `source` into `destination`: channel s into channel d, or
    // every channel when either is negative (with the mono flag).
    static bool CopyChannelNamesAndColors(CImageContainer* destination, CImageContainer* source,
                                          std::int32_t destinationChannel,
                                          std::int32_t sourceChannel);
    // Every time stamp and event of `source` into `destination`.
    static bool CopyTimeStamps(CImageContainer* destination, CImageContainer* source);

    // The lookups of OperationType in the operation table: a text or null, string ids or 0.
    const char* GetHistorySuffix() const;
    std::uint32_t GetOperationTitle() const;
    std::uint32_t GetProgressCaption() const;
    std::uint32_t GetInvalidParameterMessage() const;
    std::uint32_t GetStartFailedMessage() const;

    // The images of the slots (no reference added), or null.
    CImageContainer* SourceImage() const;
    CImageContainer* SecondSourceImage() const;
    CImageContainer* DestinationImage() const;

    ImageOperationTarget Target;
    FilterParameters Filter;
    ProjectionParameters Projection;
    DepthCodingParameters DepthCoding;
    StereoParameters Stereo;
    RatioParameters Ratio;
    std::array<ArithmeticParameters, kArithmeticOperationCount> Arithmetic;
    InterpolateParameters Interpolate;
    GalleryExtractParameters GalleryExtract;
    ChannelShiftParameters ChannelShift;
    RegionExtractParameters RegionExtract;
    SubregionCopyParameters SubregionCopy;
    // The 3-D renderer's block; made and owned by the renderer, held here for the job's life.
    std::shared_ptr<CRender3dJobParameters> Render3d;
    CSafeString HistoryText;
    std::int32_t OperationType = OpCopy;

protected:
    ~CImageOperationJob() override;
    std::uint32_t Run() override;

private:
    // The result's dimensions, working channels and channel count at entry, worked out and
    // checked before anything of the destination changes.
    struct DestinationPlan;
    bool PlanDestination(DestinationPlan& plan, CImageContainer& destination,
                         CImageContainer& source, CImageContainer* secondSource, bool quiet);
    bool ApplyDestination(const DestinationPlan& plan, CImageContainer& destination,
                          CImageContainer& source);
    // The report of an invalid parameter, with the quiet flag when asked.
    bool RefuseParameters(bool quiet) const;
    bool BindOperands(CImageContainer& source, CImageContainer* secondSource);
    void AdoptScanAndDataType(CImageContainer& destination, const CImageContainer& source) const;
    bool TakeSourceRecording(CImageContainer& destination, CImageContainer& source,
                             const char* sourceTitle, const char* secondSourceTitle,
                             bool dropSecondTitle);
    void NoteResultInRecording(CImageContainer& destination) const;
    void NameResultChannels(CImageContainer& destination, CImageContainer& source,
                            std::uint32_t channelsAtEntry) const;
    bool FailPrepare();
    double ProgressStep(const ImageDimensions& d) const;
    // Runs the operation's kernel: a kernel result.
    std::int32_t Dispatch(CImageContainer& destination, CImageContainer& source,
                          CImageContainer* secondSource);
    void NotePlanesInRecording(CImageContainer& destination) const;

    void* m_renderTarget = nullptr; // made by the 3-D renderer for OpReconstruction3d
};

} // namespace ostra
