// The root's document, database, calculation and dialog members: one forwarding row for each
// member that passes its call on to the data server's root, and handlers for those with steps of
// their own (the document by position, the document count and the server's own dialogs).
#include <automation/object-model/root/root_document_members.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/root_forwarding.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <cstdint>

namespace kyr7vba {

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::MemberInfo;
using platform::Variant;
using I = IKyr7;
using S = ostra::IOstra;

using R = RecordedAs;
using D = ForwardedResult;

// clang-format off
const RootForwardingRow kDocumentForwardingRows[] = {
    // Documents and image windows.
    {&I::OstraRecordingActiveDocObject, &S::ActiveRecordingDocument, nullptr, R::ObjectAssignment, kNeedsLogin, D::RecordingDoc},
    {&I::DuplicateOstraRecordingDocObject, &S::DuplicateRecordingDocument, nullptr, R::ObjectAssignment, kNeedsLogin, D::RecordingDoc},
    {&I::OpenRecording, &S::OpenRecording, nullptr, R::ObjectAssignment, kNeedsLogin, D::RecordingDoc, ", "},
    {&I::ImportRecording, &S::ImportRecording, nullptr, R::ObjectAssignment, kNeedsLogin, D::RecordingDoc},
    {&I::SaveRecording, &S::SaveRecording, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::SaveRecordingAs, &S::SaveRecordingAs, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::ExportRecording, &S::ExportRecording, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::CreateBackupRecording, &S::CreateBackupRecording, nullptr, R::Nothing, kNeedsLogin, D::Recording},
    {&I::MakeNewImageDocument, &S::MakeNewImageDocument, nullptr, R::Nothing, kNoMarks, D::RecordingDoc},
    {&I::MakeNewLinescanImageDocument, &S::MakeNewLinescanImageDocument, nullptr, R::Nothing, kNoMarks, D::RecordingDoc},
    {&I::CloseAllImageWindows, &S::CloseAllImageWindows, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::FullScreen, &S::FullScreen, nullptr, R::MethodCall, kNoMarks, D::Value},
    {&I::MultiImagePrintWindow, &S::MultiImagePrintWindow, nullptr, R::Nothing, kNoMarks, D::Value},
    {&I::TestGrid, &S::TestGrid, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    // Databases.
    {&I::OpenDatabase, &S::OpenDatabase, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::NewDatabase, &S::NewDatabase, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::MruDatabases, &S::MRUDatabases, nullptr, R::Nothing, kNeedsLogin, D::MruList},
    {&I::GuidedModeDatabase, &S::GuidedModeDatabase, nullptr, R::Nothing, kNeedsLogin, D::GuidedModeDatabase},
    {&I::OpenGuidedModeDatabase, &S::OpenGuidedModeDatabase, nullptr, R::Nothing, kNoMarks, D::Value},
    {&I::ExportToGuidedMode, &S::ExportToGuidedMode, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::ReuseFromGuidedMode, &S::ReuseFromGuidedMode, nullptr, R::MethodCall, kNeedsLogin | kChecksRecordAfter, D::Value},
    {&I::ImageDatabaseForReadAccess, &S::ImageDatabaseForReadAccess, nullptr, R::Nothing, kNoMarks, D::GuidedModeDatabase},
    {&I::OpenFluorescenceDatabase, &S::OpenFluorescenceDatabase, nullptr, R::ObjectAssignment, kNeedsLogin, D::FluorescenseDatabase},
    {&I::ChannelColors, &S::PredefinedChannelColors, nullptr, R::Nothing, kNeedsLogin, D::ChannelColors},
    {&I::CloseAllDatabaseWindows, &S::CloseAllDatabaseWindows, nullptr, R::Nothing, kNoMarks, D::Value},
    // Calculations: the modeless dialogs, then the modal calculations.
    {&I::CalculateProjection, &S::CalculateProjectionModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateProjectionDlg.name},
    {&I::CalculateDepthCoding, &S::CalculateDepthCodingModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateDepthCodingDlg.name},
    {&I::CalculateStereoImage, &S::CalculateStereoImageModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateStereoImageDlg.name},
    {&I::CalculateRatio, &S::CalculateRatioModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateRatioDlg.name},
    {&I::CalculateAdd, &S::CalculateAddModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateAddDlg.name},
    {&I::CalculateSubtract, &S::CalculateSubtractModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateSubtractDlg.name},
    {&I::CalculateMultiply, &S::CalculateMultiplyModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateMultiplyDlg.name},
    {&I::CalculateDivide, &S::CalculateDivideModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateDivideDlg.name},
    {&I::CalculateFilter, &S::CalculateFilterModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::CalculateFilterDlg.name},
    {&I::DisplayChannelCopy, &S::DisplayChannelCopyModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value, ",", I::DisplayChannelCopyDlg.name},
    {&I::InterpolateContrast, &S::InterpolateContrastModlessDialog, nullptr, R::MethodCall, kNeedsLogin, D::Value},
    {&I::CalculatePixelShiftDialog, &S::CalculatePixelShiftModlessDialog, nullptr, R::MethodCall, kNoMarks, D::Value},
    {&I::CalculateProjectionDlg, &S::CalculateProjection, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateDepthCodingDlg, &S::CalculateDepthCoding, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateStereoImageDlg, &S::CalculateStereoImage, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateRatioDlg, &S::CalculateRatio, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateAddDlg, &S::CalculateAdd, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateSubtractDlg, &S::CalculateSubtract, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateMultiplyDlg, &S::CalculateMultiply, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateDivideDlg, &S::CalculateDivide, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::CalculateFilterDlg, &S::CalculateFilter, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    {&I::DisplayChannelCopyDlg, &S::DisplayChannelCopy, nullptr, R::Nothing, kNeedsLogin, D::RecordingDoc},
    // Dialogs and hardware of the data server.
    {&I::OptionsDialog, &S::OptionsDialog, nullptr, R::MethodCall, kNoMarks, D::Value},
    {&I::CameraDlg, &S::CameraDialog, nullptr, R::MethodCall, kNoMarks, D::Value},
    {&I::CloseAllDialogs, &S::CloseAllDialogs, nullptr, R::Nothing, kNoMarks, D::Value},
    {&I::Reboot, &S::Reboot, nullptr, R::MethodCall, kNeedsLogin, D::Value},
};
// clang-format on

const std::shared_ptr<CKyrLinks>& SharedLinksOf(platform::IDispatch& self) {
    // The cast is unchecked, so this may only be used in handlers whose object is a CKyr. The
    // reference leads to the pointer the root itself holds and must not outlive the root.
    return static_cast<CKyr&>(self).Links();
}

// The document at `index` (counted from 0) of the data server's open documents; `success`
// becomes 1 only when one is handed out. A missing status variable gives nothing at all.
ComPtr<IDispatch> RecordingDocumentAt(const std::shared_ptr<CKyrLinks>& links, std::int32_t index,
                                      Variant& success) {
    (void)links->GetMacro()->RecordGetObjectByIndex(kMacroRecordingDocVar, kMacroRootVar,
                                                    I::OstraRecordingDocObject.name, index);
    // The statement has already been recorded here, so a call without a status variable still
    // leaves its line in the macro. The test has to come before the first write to `success`.
    if (success.isMissing())
        return nullptr;
    // The status is reset before anything can fail, so each later refusal, and an exception from
    // the server, leaves 0 behind. Writing through deref reaches the caller's own variable when
    // the slot refers to one.
    success.deref() = Variant(std::int16_t{0});
    // A connection and a login are needed here; the track check for scans is not asked for.
    if (!MayForward(*links, kNeedsLogin))
        return nullptr;
    // With three open documents, 0 to 2 name a document, 3 is still passed on to Item, and 4 or -1
    // is refused without asking for an item.
    const auto& documents = links->dataServer.RecordingDocuments();
    // An index equal to the count still asks: the data server answers it with no document.
    if (index < 0 || index > documents.Call<ostra::IRecordingDocuments::Count>())
        return nullptr;
    // The server's document is wrapped before it is handed out, so the script receives an
    // OstraRecordingDoc and not the server's own object.
    ComPtr<IDispatch> document = BoundObject<OstraRecordingDoc>(
        links, documents.Call<ostra::IRecordingDocuments::Item>(Variant(index)));
    // Tested after wrapping, so 1 means that a usable wrapper exists and not merely that the
    // server answered.
    if (document)
        success.deref() = Variant(std::int16_t{1});
    return document;
}

// This entry is built by hand because the second argument is an output: the handler needs the raw
// slot to write the status back. It reads both slots without looking at their number, so the
// member's row has to declare two parameters.
platform::DispatchEntry RecordingDocumentAtEntry() {
    return platform::DispatchEntry(
        I::OstraRecordingDocObject,
        [](IDispatch& self, const MemberInfo&, std::span<Variant> slots,
           Variant* result) -> platform::Status {
            // An index that cannot be converted becomes -1, which the range check refuses. The
            // recorded statement then carries -1 as well.
            const std::int32_t index = slots[0].deref().toI4().valueOr(-1);
            ComPtr<IDispatch> document = RecordingDocumentAt(SharedLinksOf(self), index, slots[1]);
            // A caller that ignores the returned object passes no result slot; the status variable
            // is set all the same.
            if (result != nullptr)
                *result = Variant(document);
            // The call itself succeeds even when no document is found. The script learns of that
            // from the status variable and the empty object, not from an error.
            return {};
        },
        nullptr);
}

// Nothing is recorded for the count, as it is a mere query.
std::int32_t RecordingDocCount(CKyrLinks& links) {
    // 0 therefore stands both for no open documents and for a server that is not connected or not
    // logged in.
    if (!MayForward(links, kNeedsLogin))
        return 0;
    return links.dataServer.RecordingDocuments().Call<ostra::IRecordingDocuments::Count>();
}

// Runs `open` on the server's dialog entries; false when there are none.
template <class Open>
bool WithDialogs(CKyr& self, Open open) {
    // The links may have no dialog entries, so the pointer is tested before use. It is borrowed
    // and must not be deleted here.
    CDialogEntries* dialogs = self.Links()->DialogEntries();
    // `open` runs at once and only when the entries exist, so the callables below may capture
    // their arguments without regard to lifetime. A false answer means either that there are no
    // entries or that the dialog call itself gave false.
    return dialogs != nullptr && open(*dialogs);
}

} // namespace

// The vector is taken by value, so a caller can move its list in and get it back extended. Entries
// already present keep their places in front.
std::vector<platform::DispatchEntry>
WithDocumentMembers(std::vector<platform::DispatchEntry> entries) {
    using platform::bind;
    // The rows of the modeless calculations are recorded under another name. CalculateProjection
    // opens the server's modeless dialog, but its statement reads Kyr7.CalculateProjectionDlg, so
    // a replayed macro runs the modal member instead. The Dlg rows record nothing themselves. Rows
    // with kNoMarks skip the login but still need a bound server, since MayForward tests that for
    // each of them.
    for (const RootForwardingRow& row : kDocumentForwardingRows)
        entries.push_back(ForwardedRootEntry(row));
    // This member has no row in the table, because a row has no means to write the status
    // argument.
    entries.push_back(RecordingDocumentAtEntry());
    entries.push_back(
        bind<I::RecordingDocCount>([](CKyr& self) { return RecordingDocCount(*self.Links()); }));
    // The four dialog members go to the links' dialog entries and not through MayForward, so they
    // make no login test here and record no statement.
    entries.push_back(bind<I::ShowLaserDialog>([](CKyr& self) {
        return WithDialogs(self, [](CDialogEntries& d) { return d.ShowLaserDialog(); });
    }));
    // The script passes a number: 0 becomes false and any other value true, so both 1 and the
    // automation TRUE of -1 ask for the dialog to be shown.
    entries.push_back(bind<I::ShowStageControlDialog>([](CKyr& self, std::int32_t show) {
        return WithDialogs(
            self, [show](CDialogEntries& d) { return d.ShowStageControlDialog(show != 0); });
    }));
    entries.push_back(bind<I::ShowScannerCalibDialog>([](CKyr& self) {
        return WithDialogs(self,
                           [](CDialogEntries& d) { return d.ShowScannerCalibrationDialog(); });
    }));
    // The dialog's own answer is passed back unchanged; false is also the answer when the links
    // have no dialog entries.
    entries.push_back(bind<I::DoPasswordCheckDialog>([](CKyr& self) {
        return WithDialogs(self, [](CDialogEntries& d) { return d.DoPasswordCheckDialog(); });
    }));
    // A parameter returned by name is moved, so the list is not copied on the way out.
    return entries;
}

} // namespace kyr7vba
