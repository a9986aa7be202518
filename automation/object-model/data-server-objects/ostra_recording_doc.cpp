// The members of OstraRecordingDoc, each passed through to the data server's document member;
// the scan set-up and the overlay handed out as objects of their own.
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>

#include <automation/interface/ostra_recording_doc_rows.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_vector_overlay.h>

#include <span>
#include <vector>

namespace kyr7vba {

namespace {

using DocumentObject = OstraRecordingDoc;
using DocumentMembers = IOstraRecordingDoc;
using DocumentRows = ostra::IRecordingDocument;

// A new `Child` bound to the object the document's member `ServerRow` returns.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow, class Child>
platform::DispatchEntry ChildObjectEntry() {
    // Both rows are template arguments, so the lambda captures nothing and each pair of rows gets
    // an entry of its own. Reads from the macro side come in with the document as `self`.
    return platform::bind<Row>([](DocumentObject& self) {
        const COstraRecordingDoc& helper = self.GetHelper();
        // An unbound document has no server item to ask. It answers with a null object, so the
        // test has to come before Item() is used.
        if (!helper.Bound())
            return platform::ComPtr<platform::IDispatch>();
        // The child is given the shared root along with the server's object, so it can reach the
        // root by itself. Reading the member twice gives two child objects, each bound to what the
        // server returned for that read.
        return BoundObject<Child>(helper.SharedRoot(), helper.Item().Call<ServerRow>());
    });
}

// The document a Source argument stands for: an OstraRecordingDoc of this server that is bound.
platform::ComPtr<platform::IDispatch> DocumentOf(const platform::Variant& source) {
    // A variant that holds no object ends here with an empty pointer, which CopySubregion turns
    // into the answer False.
    auto object = source.toDispatch();
    if (!object)
        return {};
    // The cast tells this server's own wrapper from a foreign object. It gives null for a foreign
    // object and also for a null pointer inside the variant, so both cases fall to the next test.
    const auto* document = dynamic_cast<const OstraRecordingDoc*>(object->get());
    // The null test has to stand first, because GetHelper() is called through the pointer.
    if (document == nullptr || !document->GetHelper().Bound())
        return {};
    // Hands back the data server's document and not the wrapper around it, since this is what the
    // server's member is given as its source.
    return document->GetHelper().Item().GetDispatch();
}

// Written out by hand because one argument must be exchanged on the way: the macro passes a
// wrapper object, while the server's member gets the document behind it. The other arguments go
// through as they came.
platform::DispatchEntry CopySubregionEntry() {
    // Counted from zero, so this is the tenth parameter of the member.
    constexpr std::size_t kSource = 9;
    // Ties the index to both parameter tables at compile time. If either row is reordered, the
    // build stops here instead of the wrong argument being exchanged at run time.
    static_assert(std::string_view(DocumentMembers::CopySubregion.params[kSource].name) ==
                      "Source" &&
                  std::string_view(DocumentRows::CopySubregion.params[kSource].name) == "Source");
    // The lambda uses kSource only as a constant value, so it needs no capture.
    return platform::DispatchEntry(
        DocumentMembers::CopySubregion,
        [](platform::IDispatch& self, const platform::MemberInfo&,
           std::span<platform::Variant> slots, platform::Variant* result) -> platform::Status {
            // The downcast is not checked at run time. It holds because this entry is put only
            // into the map of OstraRecordingDoc, so `self` is an object of that class.
            const COstraRecordingDoc& helper = static_cast<DocumentObject&>(self).GetHelper();
            // False stands unless the server is really called, so an unbound document and an
            // unusable Source give the same answer.
            platform::Variant answer(false);
            // The server gets the source's own document, held for the length of the call.
            const platform::ComPtr<platform::IDispatch> source = DocumentOf(slots[kSource]);
            // Both ends are needed: the target document to call and a source document to hand
            // over. With either missing, the server is not called at all.
            if (helper.Bound() && source) {
                std::vector<platform::Variant> args;
                args.reserve(slots.size());
                // Slot 9 becomes a variant holding the server's document. The others, slot 8 for
                // example, become references to the caller's own slots, so a value the server
                // writes through one can reach the caller. The slots outlive `args`, which keeps
                // these references valid during the call.
                for (std::size_t i = 0; i < slots.size(); ++i)
                    args.push_back(i == kSource ? platform::Variant(source)
                                                : platform::Variant::byRef(slots[i]));
                // The call is described by the server's row, but the answer takes the result type
                // of the macro interface's row, which is what the caller expects.
                answer = ForwardSlots(helper.Item().GetDispatch(), RecordingDocumentFace::kName,
                                      DocumentRows::CopySubregion, platform::InvokeKind::Method,
                                      args, DocumentMembers::CopySubregion.result);
            }
            // A caller that ignores the return value may pass no place for it, so the pointer is
            // tested before the answer is moved out.
            if (result != nullptr)
                *result = std::move(answer);
            // The status is the same whether or not the server was called, so a refusal shows only
            // in the answer.
            return {};
        },
        nullptr);
}

// Has its own entry because of a precondition on one argument. No argument is exchanged here, so
// the caller's slots go to the server as they are, without the copy that CopySubregion builds.
platform::DispatchEntry GetSubregionEntry() {
    // Counted from zero, so the fourteenth parameter. The number has to be kept in step with the
    // interface row by hand.
    constexpr std::size_t kBytesPerPixel = 13;
    return platform::DispatchEntry(
        DocumentMembers::GetSubregion,
        [](platform::IDispatch& self, const platform::MemberInfo&,
           std::span<platform::Variant> slots, platform::Variant* result) -> platform::Status {
            const COstraRecordingDoc& helper = static_cast<DocumentObject&>(self).GetHelper();
            // Starts as an empty variant and not as False, so an unbound document or a pixel size
            // passed by value gives the caller an empty value in place of image data.
            platform::Variant answer;
            // Without a place for the pixel size the caller could not read the data.
            if (helper.Bound() && slots[kBytesPerPixel].isByRef())
                answer = ForwardSlots(helper.Item().GetDispatch(), RecordingDocumentFace::kName,
                                      DocumentRows::GetSubregion, platform::InvokeKind::Method,
                                      slots, DocumentMembers::GetSubregion.result);
            if (result != nullptr)
                *result = std::move(answer);
            return {};
        },
        nullptr);
}

} // namespace

// The map belongs to the class and not to one document, so its entries keep no state of a document
// and get the object as `self` with each call.
const platform::DispatchMap& OstraRecordingDoc::dispatchMap() {
    // Used by the entries for the display mode, the five dimensions and SaveToDatabase, which so
    // answer minus one while unbound; the other forwarded calls keep the default of ForwardedCall.
    // It must be constexpr to serve as a template argument.
    constexpr UnboundAnswer kMinusOne = kUnboundMinusOne;
    // Built on the first call and kept until the program ends, which makes the returned reference
    // lasting. Members are paired by their rows, so the two names may differ, as with
    // SwitchToLineScanDiagram and SwitchToLinescanDiagram. ScanLine names one server row for both
    // reading and writing, while the other properties have a Get row and a Set row.
    static const platform::DispatchMap map(
        "IOstraRecordingDoc", platform::InterfaceRows(DocumentMembers::kRows),
        std::vector<platform::DispatchEntry>{
            ForwardedProperty<DocumentObject, DocumentMembers::VoxelSizeX,
                              DocumentRows::GetVoxelSizeX, DocumentRows::SetVoxelSizeX>(),
            ForwardedProperty<DocumentObject, DocumentMembers::VoxelSizeY,
                              DocumentRows::GetVoxelSizeY, DocumentRows::SetVoxelSizeY>(),
            ForwardedProperty<DocumentObject, DocumentMembers::VoxelSizeZ,
                              DocumentRows::GetVoxelSizeZ, DocumentRows::SetVoxelSizeZ>(),
            ForwardedProperty<DocumentObject, DocumentMembers::OriginX, DocumentRows::GetOriginX,
                              DocumentRows::SetOriginX>(),
            ForwardedProperty<DocumentObject, DocumentMembers::OriginY, DocumentRows::GetOriginY,
                              DocumentRows::SetOriginY>(),
            ForwardedProperty<DocumentObject, DocumentMembers::OriginZ, DocumentRows::GetOriginZ,
                              DocumentRows::SetOriginZ>(),
            ForwardedProperty<DocumentObject, DocumentMembers::ColorPalette,
                              DocumentRows::GetColorPalette, DocumentRows::SetColorPalette>(),
            ForwardedProperty<DocumentObject, DocumentMembers::Mono, DocumentRows::GetMono,
                              DocumentRows::SetMono>(),
            ChildObjectEntry<DocumentMembers::Recording, DocumentRows::Recording, OstraRecording>(),
            ForwardedCall<DocumentObject, DocumentMembers::Title, DocumentRows::Title>(),
            ForwardedCall<DocumentObject, DocumentMembers::CloseAllWindows,
                          DocumentRows::CloseAllWindows>(),
            ForwardedCall<DocumentObject, DocumentMembers::SwitchToLineScanDiagram,
                          DocumentRows::SwitchToLinescanDiagram>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetCurrentMousePosition,
                          DocumentRows::GetCurrentMousePosition>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsMousePointerOverWindow,
                          DocumentRows::IsMousePointerOverWindow>(),
            ForwardedCall<DocumentObject, DocumentMembers::EnableImageWindowEvent,
                          DocumentRows::EnableImageWindowEvent>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetCurrentDisplayMode,
                          DocumentRows::GetCurrentDisplayMode, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::SwitchToDisplayMode,
                          DocumentRows::SwitchToDisplayMode>(),
            ForwardedCall<DocumentObject, DocumentMembers::CanSwitchToDisplayMode,
                          DocumentRows::CanSwitchToDisplayMode>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetFrameWindowHandle,
                          DocumentRows::GetFrameWindowHandle>(),
            ForwardedCall<DocumentObject, DocumentMembers::RedrawImage,
                          DocumentRows::RedrawImage>(),
            ForwardedCall<DocumentObject, DocumentMembers::SetHotSpot, DocumentRows::SetHotSpot>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetHotSpot, DocumentRows::GetHotSpot>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetDimensionX,
                          DocumentRows::GetDimensionX, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetDimensionY,
                          DocumentRows::GetDimensionY, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetDimensionZ,
                          DocumentRows::GetDimensionZ, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetDimensionTime,
                          DocumentRows::GetDimensionTime, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetDimensionChannels,
                          DocumentRows::GetDimensionChannels, kMinusOne>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsDataTypeAnimation,
                          DocumentRows::IsDataTypeAnimation>(),
            ForwardedCall<DocumentObject, DocumentMembers::SetDataTypeAnimation,
                          DocumentRows::SetDataTypeAnimation>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsDataTypeOriginalData,
                          DocumentRows::IsDataTypeOriginalData>(),
            ForwardedCall<DocumentObject, DocumentMembers::SetDataTypeOriginalData,
                          DocumentRows::SetDataTypeOriginalData>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsDataTypeCalculatedData,
                          DocumentRows::IsDataTypeCalculatedData>(),
            ForwardedCall<DocumentObject, DocumentMembers::SetDataTypeCalculatedData,
                          DocumentRows::SetDataTypeCalculatedData>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsScanTypeLineScan,
                          DocumentRows::IsScanTypeLineScan>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsScanTypeMeanOfRoi,
                          DocumentRows::IsScanTypeMeanOfRoi>(),
            ForwardedCall<DocumentObject, DocumentMembers::SetTitle, DocumentRows::SetTitle>(),
            ForwardedCall<DocumentObject, DocumentMembers::RecalculateLayout,
                          DocumentRows::RecalculateLayout>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetNumberEvents,
                          DocumentRows::GetNumberEvents>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetEventTime,
                          DocumentRows::GetEventTime>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetEventType,
                          DocumentRows::GetEventType>(),
            ForwardedCall<DocumentObject, DocumentMembers::GetEventDescription,
                          DocumentRows::GetEventDescription>(),
            ForwardedCall<DocumentObject, DocumentMembers::AddEvent, DocumentRows::AddEvent>(),
            ForwardedCall<DocumentObject, DocumentMembers::RemoveEvent,
                          DocumentRows::RemoveEvent>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsBusy, DocumentRows::IsBusy>(),
            ForwardedCall<DocumentObject, DocumentMembers::ExtractLine,
                          DocumentRows::ExtractLine>(),
            ForwardedCall<DocumentObject, DocumentMembers::SaveToDatabase,
                          DocumentRows::SaveToDatabase, kMinusOne>(),
            ChildObjectEntry<DocumentMembers::VectorOverlay, DocumentRows::VectorOverlay,
                             OstraVectorOverlay>(),
            CopySubregionEntry(),
            ForwardedCall<DocumentObject, DocumentMembers::BringToTop, DocumentRows::BringToTop>(),
            ForwardedCall<DocumentObject, DocumentMembers::NeverAgainScanToTheImage,
                          DocumentRows::NeverAgainScanToTheImage>(),
            ForwardedCall<DocumentObject, DocumentMembers::ShowToolbars,
                          DocumentRows::ShowToolbars>(),
            ForwardedCall<DocumentObject, DocumentMembers::Export, DocumentRows::Export>(),
            ForwardedCall<DocumentObject, DocumentMembers::IsValid, DocumentRows::IsValid>(),
            ForwardedCall<DocumentObject, DocumentMembers::EnableCrop, DocumentRows::EnableCrop>(),
            ForwardedCall<DocumentObject, DocumentMembers::EnableReuse,
                          DocumentRows::EnableReuse>(),
            ForwardedProperty<DocumentObject, DocumentMembers::ScanLine, DocumentRows::ScanLine,
                              DocumentRows::ScanLine>(),
            ForwardedProperty<DocumentObject, DocumentMembers::ChannelColor,
                              DocumentRows::GetChannelColor, DocumentRows::SetChannelColor>(),
            ForwardedProperty<DocumentObject, DocumentMembers::ChannelName,
                              DocumentRows::GetChannelName, DocumentRows::SetChannelName>(),
            ForwardedProperty<DocumentObject, DocumentMembers::TimeStamp,
                              DocumentRows::GetTimeStamp, DocumentRows::SetTimeStamp>(),
            GetSubregionEntry(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
