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

using Self = OstraRecordingDoc;
using I = IOstraRecordingDoc;
using S = ostra::IRecordingDocument;

// A new `Child` bound to the object the document's member `ServerRow` returns.
template <const platform::MemberInfo& Row, const platform::MemberInfo& ServerRow, class Child>
platform::DispatchEntry ChildObjectEntry() {
    return platform::bind<Row>([](Self& self) {
        const COstraRecordingDoc& helper = self.GetHelper();
        if (!helper.Bound())
            return platform::ComPtr<platform::IDispatch>();
        return BoundObject<Child>(helper.SharedRoot(), helper.Item().Call<ServerRow>());
    });
}

// The document a Source argument stands for: an OstraRecordingDoc of this server that is bound.
platform::ComPtr<platform::IDispatch> DocumentOf(const platform::Variant& source) {
    auto object = source.toDispatch();
    if (!object)
        return {};
    const auto* document = dynamic_cast<const OstraRecordingDoc*>(object->get());
    if (document == nullptr || !document->GetHelper().Bound())
        return {};
    return document->GetHelper().Item().GetDispatch();
}

platform::DispatchEntry CopySubregionEntry() {
    constexpr std::size_t kSource = 9;
    static_assert(std::string_view(I::CopySubregion.params[kSource].name) == "Source" &&
                  std::string_view(S::CopySubregion.params[kSource].name) == "Source");
    return platform::DispatchEntry(
        I::CopySubregion,
        [](platform::IDispatch& self, const platform::MemberInfo&,
           std::span<platform::Variant> slots, platform::Variant* result) -> platform::Status {
            const COstraRecordingDoc& helper = static_cast<Self&>(self).GetHelper();
            platform::Variant answer(false);
            // The server gets the source's own document, held for the length of the call.
            const platform::ComPtr<platform::IDispatch> source = DocumentOf(slots[kSource]);
            if (helper.Bound() && source) {
                std::vector<platform::Variant> args;
                args.reserve(slots.size());
                for (std::size_t i = 0; i < slots.size(); ++i)
                    args.push_back(i == kSource ? platform::Variant(source)
                                                : platform::Variant::byRef(slots[i]));
                answer = ForwardSlots(helper.Item().GetDispatch(), RecordingDocumentFace::kName,
                                      S::CopySubregion, platform::InvokeKind::Method, args,
                                      I::CopySubregion.result);
            }
            if (result != nullptr)
                *result = std::move(answer);
            return {};
        },
        nullptr);
}

platform::DispatchEntry GetSubregionEntry() {
    constexpr std::size_t kBytesPerPixel = 13;
    return platform::DispatchEntry(
        I::GetSubregion,
        [](platform::IDispatch& self, const platform::MemberInfo&,
           std::span<platform::Variant> slots, platform::Variant* result) -> platform::Status {
            const COstraRecordingDoc& helper = static_cast<Self&>(self).GetHelper();
            platform::Variant answer;
            // Without a place for the pixel size the caller could not read the data.
            if (helper.Bound() && slots[kBytesPerPixel].isByRef())
                answer = ForwardSlots(helper.Item().GetDispatch(), RecordingDocumentFace::kName,
                                      S::GetSubregion, platform::InvokeKind::Method, slots,
                                      I::GetSubregion.result);
            if (result != nullptr)
                *result = std::move(answer);
            return {};
        },
        nullptr);
}

} // namespace

const platform::DispatchMap& OstraRecordingDoc::dispatchMap() {
    constexpr UnboundAnswer kMinusOne = kUnboundMinusOne;
    static const platform::DispatchMap map(
        "IOstraRecordingDoc", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ForwardedProperty<Self, I::VoxelSizeX, S::GetVoxelSizeX, S::SetVoxelSizeX>(),
            ForwardedProperty<Self, I::VoxelSizeY, S::GetVoxelSizeY, S::SetVoxelSizeY>(),
            ForwardedProperty<Self, I::VoxelSizeZ, S::GetVoxelSizeZ, S::SetVoxelSizeZ>(),
            ForwardedProperty<Self, I::OriginX, S::GetOriginX, S::SetOriginX>(),
            ForwardedProperty<Self, I::OriginY, S::GetOriginY, S::SetOriginY>(),
            ForwardedProperty<Self, I::OriginZ, S::GetOriginZ, S::SetOriginZ>(),
            ForwardedProperty<Self, I::ColorPalette, S::GetColorPalette, S::SetColorPalette>(),
            ForwardedProperty<Self, I::Mono, S::GetMono, S::SetMono>(),
            ChildObjectEntry<I::Recording, S::Recording, OstraRecording>(),
            ForwardedCall<Self, I::Title, S::Title>(),
            ForwardedCall<Self, I::CloseAllWindows, S::CloseAllWindows>(),
            ForwardedCall<Self, I::SwitchToLineScanDiagram, S::SwitchToLinescanDiagram>(),
            ForwardedCall<Self, I::GetCurrentMousePosition, S::GetCurrentMousePosition>(),
            ForwardedCall<Self, I::IsMousePointerOverWindow, S::IsMousePointerOverWindow>(),
            ForwardedCall<Self, I::EnableImageWindowEvent, S::EnableImageWindowEvent>(),
            ForwardedCall<Self, I::GetCurrentDisplayMode, S::GetCurrentDisplayMode, kMinusOne>(),
            ForwardedCall<Self, I::SwitchToDisplayMode, S::SwitchToDisplayMode>(),
            ForwardedCall<Self, I::CanSwitchToDisplayMode, S::CanSwitchToDisplayMode>(),
            ForwardedCall<Self, I::GetFrameWindowHandle, S::GetFrameWindowHandle>(),
            ForwardedCall<Self, I::RedrawImage, S::RedrawImage>(),
            ForwardedCall<Self, I::SetHotSpot, S::SetHotSpot>(),
            ForwardedCall<Self, I::GetHotSpot, S::GetHotSpot>(),
            ForwardedCall<Self, I::GetDimensionX, S::GetDimensionX, kMinusOne>(),
            ForwardedCall<Self, I::GetDimensionY, S::GetDimensionY, kMinusOne>(),
            ForwardedCall<Self, I::GetDimensionZ, S::GetDimensionZ, kMinusOne>(),
            ForwardedCall<Self, I::GetDimensionTime, S::GetDimensionTime, kMinusOne>(),
            ForwardedCall<Self, I::GetDimensionChannels, S::GetDimensionChannels, kMinusOne>(),
            ForwardedCall<Self, I::IsDataTypeAnimation, S::IsDataTypeAnimation>(),
            ForwardedCall<Self, I::SetDataTypeAnimation, S::SetDataTypeAnimation>(),
            ForwardedCall<Self, I::IsDataTypeOriginalData, S::IsDataTypeOriginalData>(),
            ForwardedCall<Self, I::SetDataTypeOriginalData, S::SetDataTypeOriginalData>(),
            ForwardedCall<Self, I::IsDataTypeCalculatedData, S::IsDataTypeCalculatedData>(),
            ForwardedCall<Self, I::SetDataTypeCalculatedData, S::SetDataTypeCalculatedData>(),
            ForwardedCall<Self, I::IsScanTypeLineScan, S::IsScanTypeLineScan>(),
            ForwardedCall<Self, I::IsScanTypeMeanOfRoi, S::IsScanTypeMeanOfRoi>(),
            ForwardedCall<Self, I::SetTitle, S::SetTitle>(),
            ForwardedCall<Self, I::RecalculateLayout, S::RecalculateLayout>(),
            ForwardedCall<Self, I::GetNumberEvents, S::GetNumberEvents>(),
            ForwardedCall<Self, I::GetEventTime, S::GetEventTime>(),
            ForwardedCall<Self, I::GetEventType, S::GetEventType>(),
            ForwardedCall<Self, I::GetEventDescription, S::GetEventDescription>(),
            ForwardedCall<Self, I::AddEvent, S::AddEvent>(),
            ForwardedCall<Self, I::RemoveEvent, S::RemoveEvent>(),
            ForwardedCall<Self, I::IsBusy, S::IsBusy>(),
            ForwardedCall<Self, I::ExtractLine, S::ExtractLine>(),
            ForwardedCall<Self, I::SaveToDatabase, S::SaveToDatabase, kMinusOne>(),
            ChildObjectEntry<I::VectorOverlay, S::VectorOverlay, OstraVectorOverlay>(),
            CopySubregionEntry(),
            ForwardedCall<Self, I::BringToTop, S::BringToTop>(),
            ForwardedCall<Self, I::NeverAgainScanToTheImage, S::NeverAgainScanToTheImage>(),
            ForwardedCall<Self, I::ShowToolbars, S::ShowToolbars>(),
            ForwardedCall<Self, I::Export, S::Export>(),
            ForwardedCall<Self, I::IsValid, S::IsValid>(),
            ForwardedCall<Self, I::EnableCrop, S::EnableCrop>(),
            ForwardedCall<Self, I::EnableReuse, S::EnableReuse>(),
            ForwardedProperty<Self, I::ScanLine, S::ScanLine, S::ScanLine>(),
            ForwardedProperty<Self, I::ChannelColor, S::GetChannelColor, S::SetChannelColor>(),
            ForwardedProperty<Self, I::ChannelName, S::GetChannelName, S::SetChannelName>(),
            ForwardedProperty<Self, I::TimeStamp, S::GetTimeStamp, S::SetTimeStamp>(),
            GetSubregionEntry(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
