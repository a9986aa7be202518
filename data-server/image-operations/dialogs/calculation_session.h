// ICalculationSession: what a calculation dialog asks of the session that opened it: the
// recordings to offer, whether a stored recording is still one of them, the windows that show a
// recording, the operations it runs, and closing a preview recording or the dialog itself.
#pragma once

#include <data-server/image-operations/operation_parameters.h>

#include <vector>

namespace ostra {

class CCalculationDialog;
class CRecordingDocument;
struct ImageOperationTarget;

class ICalculationSession {
public:
    virtual ~ICalculationSession() = default;

    // The session's recording documents, in the order they were opened.
    virtual std::vector<CRecordingDocument*> GetRecordingDocuments() = 0;
    // Whether `document` (may be null or closed) is still one of the session's recordings.
    virtual bool IsRecordingDocument(const CRecordingDocument* document) = 0;
    // The frame windows that show `document`, as opaque handles the dialog's window compares with
    // the windows under the mouse; none without windows.
    virtual std::vector<const void*> FrameWindowsOf(CRecordingDocument& /*document*/) { return {}; }
    // Each runs one job on a copy of the target and of the block: the destination recording, or
    // null after a report.
    virtual CRecordingDocument* RunRatio(const ImageOperationTarget& target,
                                         const RatioParameters& block) = 0;
    virtual CRecordingDocument* RunArithmetic(ArithmeticOperation operation,
                                              const ImageOperationTarget& target,
                                              const ArithmeticParameters& block) = 0;
    virtual CRecordingDocument* RunCopy(const ImageOperationTarget& target) = 0;
    virtual CRecordingDocument* RunFilter(const ImageOperationTarget& target,
                                          const FilterParameters& block) = 0;
    // The one-source operations of the channel shift and the interpolation dialogs; a session
    // that offers neither runs nothing.
    virtual CRecordingDocument* RunChannelShift(const ImageOperationTarget& /*target*/,
                                                const ChannelShiftParameters& /*block*/) {
        return nullptr;
    }
    virtual CRecordingDocument*
    RunInterpolateContrastBrightness(const ImageOperationTarget& /*target*/,
                                     const InterpolateParameters& /*block*/) {
        return nullptr;
    }
    // The volume renderings of the projection, depth-coding and stereo dialogs; a session that
    // offers none runs nothing.
    virtual CRecordingDocument* RunProjection(const ImageOperationTarget& /*target*/,
                                              const ProjectionParameters& /*block*/) {
        return nullptr;
    }
    virtual CRecordingDocument* RunDepthCoding(const ImageOperationTarget& /*target*/,
                                               const DepthCodingParameters& /*block*/) {
        return nullptr;
    }
    virtual CRecordingDocument* RunStereoImages(const ImageOperationTarget& /*target*/,
                                                const StereoParameters& /*block*/) {
        return nullptr;
    }
    // Closes a recording of the session (the dialog's preview).
    virtual void CloseRecording(CRecordingDocument& document) = 0;
    // The modeless dialog is done: its window is destroyed and the dialog deleted, possibly at
    // once, so the caller touches nothing of it afterwards.
    virtual void CloseDialog(CCalculationDialog& dialog) = 0;
};

} // namespace ostra
