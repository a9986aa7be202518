// The session's side of the ratio, arithmetic, copy and filter dialogs: the recordings they offer,
// the operations they run, and opening them modal or modeless with sources and destination preset.
#include <data-server/module/session_commands.h>

#include <data-server/image-operations/dialogs/copy_dialog.h>
#include <data-server/image-operations/dialogs/depth_coding_dialog.h>
#include <data-server/image-operations/dialogs/filter_dialog.h>
#include <data-server/image-operations/dialogs/interpolate_cb_dialog.h>
#include <data-server/image-operations/dialogs/pixel_shift_dialog.h>
#include <data-server/image-operations/dialogs/projection_dialog.h>
#include <data-server/image-operations/dialogs/stereo_image_dialog.h>
#include <data-server/image-operations/dialogs/two_source_dialogs.h>
#include <data-server/image-operations/image_operation_job.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <typeindex>

namespace ostra {

namespace {

// The value that GetWidestSampleType gives for 12-bit data.
constexpr std::int32_t kTwelveBitSampleType = 2;

// Null for an operation without a dialog here; both callers test for it. The dialog comes without
// sources, which PresetTarget fills in.
std::unique_ptr<CCalculationDialog> MakeCalculationDialog(std::int32_t operation) {
    switch (operation) {
    case OpRatio:
        return std::make_unique<COfflineRatioDialog>();
    case OpAdd:
        return std::make_unique<CArithAddDialog>();
    case OpSubtract:
        return std::make_unique<CArithSubtractDialog>();
    case OpMultiply:
        return std::make_unique<CArithMultiplyDialog>();
    case OpDivide:
        return std::make_unique<CArithDivideDialog>();
    case OpCopy:
        return std::make_unique<CCalculateCopyDialog>();
    case OpFilter:
        return std::make_unique<CFilterDialog>();
    case OpChannelShift:
        return std::make_unique<CPixelShiftDialog>();
    case OpInterpolateContrastBrightness:
        return std::make_unique<CInterpolateCbDialog>();
    case OpProjection:
        return std::make_unique<CProjectionDialog>();
    case OpDepthCoding:
        return std::make_unique<CDepthCodingDialog>();
    case OpStereoImages:
        return std::make_unique<CStereoImageDialog>();
    default:
        return nullptr;
    }
}

// A missing document or one without an image counts as not 12-bit, so callers need no test of
// their own.
bool HoldsTwelveBitData(CRecordingDocument* document) {
    CImageContainer* image = document ? document->GetImageContainer() : nullptr;
    return image && image->GetWidestSampleType() == kTwelveBitSampleType;
}

// The sources are the active recording and, for two, the one opened before it; the destination
// is a new recording of 12-bit results when the first source holds 12-bit data (the filter
// writes into its source).
void PresetTarget(CCalculationDialog& dialog, const std::vector<CRecordingDocument*>& all,
                  CRecordingDocument* active) {
    // Previews are left out, so they are neither a source nor counted as the recording opened
    // before.
    std::vector<CRecordingDocument*> offered;
    std::copy_if(all.begin(), all.end(), std::back_inserter(offered),
                 [](CRecordingDocument* d) { return d->GetPreviewFlag() == 0; });
    // With nothing to offer, the target keeps the values the dialog was made with.
    if (offered.empty())
        return;
    // An active recording that is null or a preview is not in the list, and the last one offered
    // takes its place: with A, B, C offered and a preview active, C is chosen.
    auto second = std::find(offered.begin(), offered.end(), active);
    if (second == offered.end())
        second = offered.end() - 1;
    if (!dialog.HasSecondSource) {
        dialog.Target.SourceDocument = *second;
        dialog.Target.DestinationMode = HoldsTwelveBitData(*second) ? 2 : 1;
        // Called here in the case of one source; the case of two sources returns without it.
        dialog.PrepareTarget();
        return;
    }
    // The neighbour before the chosen recording is the first source. With A, B, C offered and B
    // active, the sources are A and B; with A active there is none before it, and A serves as
    // both.
    CRecordingDocument* first = second == offered.begin() ? *second : *(second - 1);
    dialog.Target.SourceDocument = first;
    dialog.Target.SecondSourceDocument = *second;
    dialog.Target.DestinationMode = HoldsTwelveBitData(first ? first : *second) ? 2 : 1;
}

} // namespace

// Returns a list of plain pointers, empty without a recording set; a recording closed later leaves
// its pointer in a list fetched earlier.
std::vector<CRecordingDocument*> CSessionCommands::GetRecordingDocuments() {
    return m_documents ? m_documents->GetDocuments() : std::vector<CRecordingDocument*>{};
}

// Null is allowed and gives false, as does a session without a recording set.
bool CSessionCommands::IsRecordingDocument(const CRecordingDocument* document) {
    return document && m_documents && m_documents->IsRecordingDocument(*document);
}

std::vector<const void*> CSessionCommands::FrameWindowsOf(CRecordingDocument& document) {
    return m_frameWindows ? m_frameWindows(document) : std::vector<const void*>{};
}

CRecordingDocument* CSessionCommands::RunArithmetic(ArithmeticOperation operation,
                                                    const ImageOperationTarget& target,
                                                    const ArithmeticParameters& block) {
    switch (operation) {
    case ArithmeticOperation::Add:
        return RunAdd(target, block);
    case ArithmeticOperation::Subtract:
        return RunSubtract(target, block);
    case ArithmeticOperation::Multiply:
        return RunMultiply(target, block);
    case ArithmeticOperation::Divide:
        return RunDivide(target, block);
    }
    // Reached only by a value outside the enumeration, as each named operation returns above.
    return nullptr;
}

// The membership test also covers a missing recording set, so m_documents is not null when it is
// used.
void CSessionCommands::CloseRecording(CRecordingDocument& document) {
    if (IsRecordingDocument(&document))
        m_documents->DeleteDocument(document);
}

// The entry is found by the address of the calculation it holds, not by its class. A dialog that
// is not in the list is left alone.
void CSessionCommands::CloseDialog(CCalculationDialog& dialog) {
    const auto at = std::find_if(m_dialogs.begin(), m_dialogs.end(), [&](const OpenDialogEntry& e) {
        return e.dialog->Calculation() == &dialog;
    });
    if (at != m_dialogs.end())
        (void)RemoveDialog(*at->dialog);
}

// Runs from start to finish in one call: make the dialog, preset it, show it, run the operation.
// Null can mean no session, no way to show dialogs, an unknown operation, a cancelled dialog or an
// operation without a result.
platform::ComPtr<platform::IDispatch>
CSessionCommands::RunCalculationDialog(std::int32_t operation) {
    if (!CheckSession() || !m_runCalculationModal)
        return nullptr;
    std::unique_ptr<CCalculationDialog> dialog = MakeCalculationDialog(operation);
    if (!dialog)
        return nullptr;
    PresetTarget(*dialog, m_documents->GetDocuments(), m_documents->GetActiveDocument());
    if (!m_runCalculationModal(*dialog, *this))
        return nullptr;
    // Prepared again after the dialog closes, since the choices in it may differ from the presets.
    dialog->PrepareTarget();
    CRecordingDocument* result = dialog->StartOperation();
    // The caller gets a counted reference to the automation object of the result, not the document
    // itself.
    return result ? platform::ComPtr<platform::IDispatch>(result->GetOleRecordingDocument())
                  : nullptr;
}

bool CSessionCommands::OpenCalculationDialog(std::int32_t operation) {
    if (!CheckSession() || !m_makeCalculationModeless)
        return false;
    // Serves to reject an unknown operation and to supply the class for the lookup below; it is
    // never shown. typeid of the object gives the actual dialog class, so OpAdd and OpSubtract
    // have different keys and can be open side by side.
    const std::unique_ptr<CCalculationDialog> probe = MakeCalculationDialog(operation);
    if (!probe)
        return false;
    // One modeless dialog of each class.
    return OpenDialog(typeid(*probe), [&](CSessionCommands& commands) {
        // A new dialog, because the probe stays in place until this method ends. The same
        // operation has already given a dialog above, so the result is used without a null test.
        std::unique_ptr<CCalculationDialog> dialog = MakeCalculationDialog(operation);
        // The sources are read at the moment the dialog is made, so they follow the recording that
        // is active then.
        PresetTarget(*dialog, m_documents->GetDocuments(), m_documents->GetActiveDocument());
        return m_makeCalculationModeless(std::move(dialog), commands);
    });
}

} // namespace ostra
