// The root's document, database, calculation and dialog members: one table row for each member
// that passes its call on to the data server's root, and handlers for those with steps of their
// own (the document by position, the document count and the server's own dialogs).
#include <automation/object-model/root/root_document_members.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>
#include <automation/object-model/data-server-objects/ostra_channel_colors.h>
#include <automation/object-model/data-server-objects/ostra_fluorescense_database.h>
#include <automation/object-model/data-server-objects/ostra_guided_mode_database.h>
#include <automation/object-model/data-server-objects/ostra_mru_list.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/root_document_forwarding.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace kyr7vba {

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::MemberInfo;
using platform::Variant;
using V = platform::VarType;
using I = IKyr7;
using S = ostra::IOstra;

// How a member reports itself to the macro recorder before it acts.
enum class Recorded {
    None,
    // Kyr7.<member> [argument]
    Method,
    // Kyr7.<member> TRUE|FALSE
    MethodTruthValue,
    // Set RecordingDoc = Kyr7.<member>(<arguments>)
    DocumentAssignment,
};

// Hands out what the data server returned as a new automation object bound to it.
using ResultWrapper = ComPtr<IDispatch> (*)(const std::shared_ptr<IKyrRoot>&, ComPtr<IDispatch>);

struct ForwardingRow {
    const MemberInfo* member;
    const MemberInfo* server;
    Recorded recorded;
    bool needsLogin;
    ResultWrapper wrap = nullptr;
    // The member name recorded when it is not the member's own: a modeless calculation is
    // recorded as its modal twin, so that a replayed macro waits for the result.
    const char* recordedName = nullptr;
    // Between the arguments of a recorded document assignment.
    const char* separator = ", ";
    // The full record check follows the call, whatever the data server answered.
    bool checkRecordAfter = false;
};

constexpr bool kLogin = true;
constexpr bool kAnyState = false;
constexpr ResultWrapper kDocument = &BoundObject<OstraRecordingDoc>;

// clang-format off
constexpr ForwardingRow kForwardingRows[] = {
    // Documents and image windows.
    {&I::OstraRecordingActiveDocObject, &S::ActiveRecordingDocument, Recorded::DocumentAssignment, kLogin, kDocument},
    {&I::DuplicateOstraRecordingDocObject, &S::DuplicateRecordingDocument, Recorded::DocumentAssignment, kLogin, kDocument},
    {&I::OpenRecording, &S::OpenRecording, Recorded::DocumentAssignment, kLogin, kDocument},
    {&I::ImportRecording, &S::ImportRecording, Recorded::DocumentAssignment, kLogin, kDocument},
    {&I::SaveRecording, &S::SaveRecording, Recorded::Method, kLogin},
    {&I::SaveRecordingAs, &S::SaveRecordingAs, Recorded::Method, kLogin},
    {&I::ExportRecording, &S::ExportRecording, Recorded::Method, kLogin},
    {&I::CreateBackupRecording, &S::CreateBackupRecording, Recorded::None, kLogin, &BoundObject<OstraRecording>},
    {&I::MakeNewImageDocument, &S::MakeNewImageDocument, Recorded::None, kAnyState, kDocument},
    {&I::MakeNewLinescanImageDocument, &S::MakeNewLinescanImageDocument, Recorded::None, kAnyState, kDocument},
    {&I::CloseAllImageWindows, &S::CloseAllImageWindows, Recorded::MethodTruthValue, kLogin},
    {&I::FullScreen, &S::FullScreen, Recorded::Method, kAnyState},
    {&I::MultiImagePrintWindow, &S::MultiImagePrintWindow, Recorded::None, kAnyState},
    {&I::TestGrid, &S::TestGrid, Recorded::Method, kLogin},
    // Databases.
    {&I::OpenDatabase, &S::OpenDatabase, Recorded::Method, kLogin},
    {&I::NewDatabase, &S::NewDatabase, Recorded::Method, kLogin},
    {&I::MruDatabases, &S::MRUDatabases, Recorded::None, kLogin, &BoundObject<OstraMruList>},
    {&I::GuidedModeDatabase, &S::GuidedModeDatabase, Recorded::None, kLogin, &BoundObject<OstraGuidedModeDatabase>},
    {&I::OpenGuidedModeDatabase, &S::OpenGuidedModeDatabase, Recorded::None, kAnyState},
    {&I::ExportToGuidedMode, &S::ExportToGuidedMode, Recorded::Method, kLogin},
    {&I::ReuseFromGuidedMode, &S::ReuseFromGuidedMode, Recorded::Method, kLogin, nullptr, nullptr, ", ", true},
    {&I::ImageDatabaseForReadAccess, &S::ImageDatabaseForReadAccess, Recorded::None, kAnyState, &BoundObject<OstraGuidedModeDatabase>},
    {&I::OpenFluorescenceDatabase, &S::OpenFluorescenceDatabase, Recorded::DocumentAssignment, kLogin, &BoundObject<OstraFluorescenseDatabase>, nullptr, ","},
    {&I::ChannelColors, &S::PredefinedChannelColors, Recorded::None, kLogin, &BoundObject<OstraChannelColors>},
    {&I::CloseAllDatabaseWindows, &S::CloseAllDatabaseWindows, Recorded::None, kAnyState},
    // Calculations: the modeless dialogs, then the modal calculations.
    {&I::CalculateProjection, &S::CalculateProjectionModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateProjectionDlg.name},
    {&I::CalculateDepthCoding, &S::CalculateDepthCodingModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateDepthCodingDlg.name},
    {&I::CalculateStereoImage, &S::CalculateStereoImageModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateStereoImageDlg.name},
    {&I::CalculateRatio, &S::CalculateRatioModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateRatioDlg.name},
    {&I::CalculateAdd, &S::CalculateAddModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateAddDlg.name},
    {&I::CalculateSubtract, &S::CalculateSubtractModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateSubtractDlg.name},
    {&I::CalculateMultiply, &S::CalculateMultiplyModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateMultiplyDlg.name},
    {&I::CalculateDivide, &S::CalculateDivideModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateDivideDlg.name},
    {&I::CalculateFilter, &S::CalculateFilterModlessDialog, Recorded::Method, kLogin, nullptr, I::CalculateFilterDlg.name},
    {&I::DisplayChannelCopy, &S::DisplayChannelCopyModlessDialog, Recorded::Method, kLogin, nullptr, I::DisplayChannelCopyDlg.name},
    {&I::InterpolateContrast, &S::InterpolateContrastModlessDialog, Recorded::Method, kLogin},
    {&I::CalculatePixelShiftDialog, &S::CalculatePixelShiftModlessDialog, Recorded::Method, kAnyState},
    {&I::CalculateProjectionDlg, &S::CalculateProjection, Recorded::None, kLogin, kDocument},
    {&I::CalculateDepthCodingDlg, &S::CalculateDepthCoding, Recorded::None, kLogin, kDocument},
    {&I::CalculateStereoImageDlg, &S::CalculateStereoImage, Recorded::None, kLogin, kDocument},
    {&I::CalculateRatioDlg, &S::CalculateRatio, Recorded::None, kLogin, kDocument},
    {&I::CalculateAddDlg, &S::CalculateAdd, Recorded::None, kLogin, kDocument},
    {&I::CalculateSubtractDlg, &S::CalculateSubtract, Recorded::None, kLogin, kDocument},
    {&I::CalculateMultiplyDlg, &S::CalculateMultiply, Recorded::None, kLogin, kDocument},
    {&I::CalculateDivideDlg, &S::CalculateDivide, Recorded::None, kLogin, kDocument},
    {&I::CalculateFilterDlg, &S::CalculateFilter, Recorded::None, kLogin, kDocument},
    {&I::DisplayChannelCopyDlg, &S::DisplayChannelCopy, Recorded::None, kLogin, kDocument},
    // Dialogs and hardware of the data server.
    {&I::OptionsDialog, &S::OptionsDialog, Recorded::Method, kAnyState},
    {&I::CameraDlg, &S::CameraDialog, Recorded::Method, kAnyState},
    {&I::CloseAllDialogs, &S::CloseAllDialogs, Recorded::None, kAnyState},
    {&I::Reboot, &S::Reboot, Recorded::Method, kLogin},
};
// clang-format on

const std::shared_ptr<CKyrLinks>& LinksOf(platform::IDispatch& self) {
    return static_cast<CKyr&>(self).Links();
}

void Record(CKyrLinks& links, const ForwardingRow& row, std::span<Variant> slots) {
    const char* name = row.recordedName != nullptr ? row.recordedName : row.member->name;
    std::string arguments;
    for (std::size_t i = 0; i < slots.size() && i < row.member->paramCount; ++i) {
        if (i > 0)
            arguments += row.separator;
        arguments += RecordedArgument(slots[i], row.member->params[i].type,
                                      row.recorded == Recorded::MethodTruthValue);
    }
    switch (row.recorded) {
    case Recorded::None:
        return;
    case Recorded::Method:
    case Recorded::MethodTruthValue:
        RecordRootMethod(links, name, arguments);
        return;
    case Recorded::DocumentAssignment:
        RecordDocumentAssignment(links, name, arguments);
        return;
    }
}

platform::MemberHandler ForwardingHandler(const ForwardingRow& row) {
    return [&row](IDispatch& self, const MemberInfo&, std::span<Variant> slots,
                  Variant* result) -> platform::Status {
        const std::shared_ptr<CKyrLinks>& links = LinksOf(self);
        Record(*links, row, slots);
        Variant answer = UnboundResult(row.member->result, kUnboundEmpty);
        if (DataServerReachable(*links, row.needsLogin)) {
            answer = CallDataServer(*links, *row.server, slots,
                                    row.wrap != nullptr ? V::Dispatch : row.member->result);
            if (row.wrap != nullptr)
                answer = Variant(row.wrap(links, answer.toDispatch().valueOr(nullptr)));
            if (row.checkRecordAfter)
                (void)CheckRecordData(links);
        }
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    };
}

// The document at `index` (counted from 0) of the data server's open documents; `success`
// becomes 1 only when one is handed out. A missing status variable gives nothing at all.
ComPtr<IDispatch> RecordingDocumentAt(const std::shared_ptr<CKyrLinks>& links, std::int32_t index,
                                      Variant& success) {
    (void)links->GetMacro()->RecordGetObjectByIndex(kMacroRecordingDocVar, kMacroRootVar,
                                                    I::OstraRecordingDocObject.name, index);
    if (success.isMissing())
        return nullptr;
    success.deref() = Variant(std::int16_t{0});
    if (!DataServerReachable(*links, kLogin))
        return nullptr;
    const auto& documents = links->dataServer.RecordingDocuments();
    // An index equal to the count still asks: the data server answers it with no document.
    if (index < 0 || index > documents.Call<ostra::IRecordingDocuments::Count>())
        return nullptr;
    ComPtr<IDispatch> document =
        DocumentResult(links, documents.Call<ostra::IRecordingDocuments::Item>(Variant(index)));
    if (document)
        success.deref() = Variant(std::int16_t{1});
    return document;
}

platform::DispatchEntry RecordingDocumentAtEntry() {
    return platform::DispatchEntry(
        I::OstraRecordingDocObject,
        [](IDispatch& self, const MemberInfo&, std::span<Variant> slots,
           Variant* result) -> platform::Status {
            const std::int32_t index = slots[0].deref().toI4().valueOr(-1);
            ComPtr<IDispatch> document = RecordingDocumentAt(LinksOf(self), index, slots[1]);
            if (result != nullptr)
                *result = Variant(document);
            return {};
        },
        nullptr);
}

std::int32_t RecordingDocCount(const CKyrLinks& links) {
    if (!DataServerReachable(links, kLogin))
        return 0;
    return links.dataServer.RecordingDocuments().Call<ostra::IRecordingDocuments::Count>();
}

// Runs `open` on the server's dialog entries; false when there are none.
template <class Open>
bool WithDialogs(CKyr& self, Open open) {
    CDialogEntries* dialogs = self.Links()->DialogEntries();
    return dialogs != nullptr && open(*dialogs);
}

} // namespace

std::vector<platform::DispatchEntry>
WithDocumentMembers(std::vector<platform::DispatchEntry> entries) {
    using platform::bind;
    for (const ForwardingRow& row : kForwardingRows)
        entries.emplace_back(*row.member, ForwardingHandler(row), nullptr);
    entries.push_back(RecordingDocumentAtEntry());
    entries.push_back(
        bind<I::RecordingDocCount>([](CKyr& self) { return RecordingDocCount(*self.Links()); }));
    entries.push_back(bind<I::ShowLaserDialog>([](CKyr& self) {
        return WithDialogs(self, [](CDialogEntries& d) { return d.ShowLaserDialog(); });
    }));
    entries.push_back(bind<I::ShowStageControlDialog>([](CKyr& self, std::int32_t show) {
        return WithDialogs(
            self, [show](CDialogEntries& d) { return d.ShowStageControlDialog(show != 0); });
    }));
    entries.push_back(bind<I::ShowScannerCalibDialog>([](CKyr& self) {
        return WithDialogs(self,
                           [](CDialogEntries& d) { return d.ShowScannerCalibrationDialog(); });
    }));
    entries.push_back(bind<I::DoPasswordCheckDialog>([](CKyr& self) {
        return WithDialogs(self, [](CDialogEntries& d) { return d.DoPasswordCheckDialog(); });
    }));
    return entries;
}

} // namespace kyr7vba
