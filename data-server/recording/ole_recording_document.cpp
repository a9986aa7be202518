// The automation object of a recording document.
#include <data-server/recording/ole_recording_document.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/display_mode.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/line_extraction.h>
#include <data-server/recording/recording_document.h>

#include <platform/automation/safe_array.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ostra {
namespace {

namespace E = ErrorCode;
// Serves a recording document to automation clients by translating their calls into calls on the
// document, its window manager, its image container or its session. The dispatch map binds
// interface members to methods; a method then asks Served for the document or Container for the
// image, and these report the error themselves when there is none. The method is left to return a
// neutral value such as 0, false, an empty string or an empty variant. The object can outlive its
// document, so m_document is looked at afresh on each call. Saving, copying and exporting are
// passed on to the document's session.
constexpr ErrorCodeWord kNoAccessToImageData = E::kInternal | StringId::kNoAccessToImageData;
constexpr ErrorCodeWord kNoAccessToVectorOverlay =
    E::kInternal | StringId::kNoAccessToVectorOverlay;
constexpr ErrorCodeWord kInvalidSourceOperand = E::kUserInput | StringId::kInvalidSourceOperand;
constexpr ErrorCodeWord kOleDocumentSessionRootNotAvailable =
    E::kBoxOk | E::kInternal | StringId::kSessionRootNotAvailable;
constexpr ErrorCodeWord kOleDocumentInvalidParameter =
    E::kBoxOk | E::kUserInput | StringId::kInvalidOleParameter;

// Automation's true has all bits set, so that a client's bitwise Not turns it into 0 and back.
// Flags coming in are compared with 0 instead, so a client that passes 1 is understood as well.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

std::int16_t AutomationBool(bool value) {
    return value ? kTrue : kFalse;
}

// Codes compared with the container's m_scanType: 2 and 7 both count as a line scan, 6 alone as
// the mean-of-ROI type.
constexpr std::int32_t kOleScanTypeLine = 2;
constexpr std::int32_t kOleScanTypeMeanOfRoi = 6;
constexpr std::int32_t kOleScanTypeLineTime = 7;

// A palette is three tables of this many bytes laid one after another, 768 bytes in all.
constexpr std::size_t kPaletteEntries = 256;
constexpr double kSmallestVoxelSize = 1e-20;
constexpr double kLargestVoxelSize = 1.0;

// Event types as clients number them (enumEventType) and as the event list stores them.
struct EventTypeRow {
    std::int32_t client;
    std::int32_t stored;
};
// Searched in both directions: GetEventType goes from the stored code to the client's, AddEvent
// from the client's to the stored one. A type without a row here reads as 0 and cannot be added,
// so a new event type needs its row before clients can use it.
constexpr EventTypeRow kEventTypes[] = {
    {eEventTypeMarker, EventType::kMarker},
    {eEventTypeTimerChange, EventType::kTimerChange},
    {eEventTypeBleachStart, EventType::kBleachStart},
    {eEventTypeBleachStop, EventType::kBleachStop},
    {eEventTypeTrigger, EventType::kTrigger},
};

// Automation has signed 32-bit counts here. A count of 3000000000 would turn negative if simply
// cast, so it is answered as 2147483647.
std::int32_t ToInt32(std::uint32_t value) {
    return std::int32_t(std::min<std::uint32_t>(value, INT32_MAX));
}

// Origins and times that would poison later arithmetic, sorting and stored files.
bool RefuseNotFinite(double value) {
    // The result reads the other way round from the test: true means the value was refused and the
    // error already reported, so a caller only has to return its failure value.
    if (std::isfinite(value))
        return false;
    (void)ReportError(kOleDocumentInvalidParameter);
    return true;
}

} // namespace

const platform::DispatchMap& COleRecordingDocument::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    using O = COleRecordingDocument;
    using I = IRecordingDocument;
    // Built on the first call and then shared by all objects of the class; the language guarantees
    // that a local static is initialised once even when threads race for it. ScanLine is bound as
    // a property with a getter and a setter, the other members as plain methods. A new interface
    // member needs its bind line here as well as its method.
    static const platform::DispatchMap map(
        "IRecordingDocument", kIRecordingDocumentRows,
        {
            bind<I::Recording>(&O::Recording),
            bind<I::Title>(&O::Title),
            bind<I::CloseAllWindows>(&O::CloseAllWindows),
            bind<I::SwitchToLinescanDiagram>(&O::SwitchToLinescanDiagram),
            bindProperty<I::ScanLine>(&O::GetScanLine, &O::PutScanLine),
            bind<I::GetCurrentMousePosition>(&O::GetCurrentMousePosition),
            bind<I::IsMousePointerOverWindow>(&O::IsMousePointerOverWindow),
            bind<I::EnableImageWindowEvent>(&O::EnableImageWindowEvent),
            bind<I::GetCurrentDisplayMode>(&O::GetCurrentDisplayMode),
            bind<I::SwitchToDisplayMode>(&O::SwitchToDisplayMode),
            bind<I::CanSwitchToDisplayMode>(&O::CanSwitchToDisplayMode),
            bind<I::GetFrameWindowHandle>(&O::GetFrameWindowHandle),
            bind<I::RedrawImage>(&O::RedrawImage),
            bind<I::SetHotSpot>(&O::SetHotSpot),
            bind<I::IsValid>(&O::IsValid),
            bind<I::GetHotSpot>(&O::GetHotSpot),
            bind<I::GetDimensionX>(&O::GetDimensionX),
            bind<I::GetDimensionY>(&O::GetDimensionY),
            bind<I::GetDimensionZ>(&O::GetDimensionZ),
            bind<I::GetDimensionTime>(&O::GetDimensionTime),
            bind<I::GetDimensionChannels>(&O::GetDimensionChannels),
            bind<I::GetVoxelSizeX>(&O::GetVoxelSizeX),
            bind<I::SetVoxelSizeX>(&O::SetVoxelSizeX),
            bind<I::GetVoxelSizeY>(&O::GetVoxelSizeY),
            bind<I::SetVoxelSizeY>(&O::SetVoxelSizeY),
            bind<I::GetVoxelSizeZ>(&O::GetVoxelSizeZ),
            bind<I::SetVoxelSizeZ>(&O::SetVoxelSizeZ),
            bind<I::GetOriginX>(&O::GetOriginX),
            bind<I::SetOriginX>(&O::SetOriginX),
            bind<I::GetOriginY>(&O::GetOriginY),
            bind<I::SetOriginY>(&O::SetOriginY),
            bind<I::GetOriginZ>(&O::GetOriginZ),
            bind<I::SetOriginZ>(&O::SetOriginZ),
            bind<I::IsDataTypeAnimation>(&O::IsDataTypeAnimation),
            bind<I::SetDataTypeAnimation>(&O::SetDataTypeAnimation),
            bind<I::IsDataTypeOriginalData>(&O::IsDataTypeOriginalData),
            bind<I::SetDataTypeOriginalData>(&O::SetDataTypeOriginalData),
            bind<I::IsDataTypeCalculatedData>(&O::IsDataTypeCalculatedData),
            bind<I::SetDataTypeCalculatedData>(&O::SetDataTypeCalculatedData),
            bind<I::IsScanTypeLineScan>(&O::IsScanTypeLineScan),
            bind<I::IsScanTypeMeanOfRoi>(&O::IsScanTypeMeanOfRoi),
            bind<I::SetTitle>(&O::SetTitle),
            bind<I::RecalculateLayout>(&O::RecalculateLayout),
            bind<I::GetChannelColor>(&O::GetChannelColor),
            bind<I::SetChannelColor>(&O::SetChannelColor),
            bind<I::GetChannelName>(&O::GetChannelName),
            bind<I::SetChannelName>(&O::SetChannelName),
            bind<I::GetColorPalette>(&O::GetColorPalette),
            bind<I::SetColorPalette>(&O::SetColorPalette),
            bind<I::GetTimeStamp>(&O::GetTimeStamp),
            bind<I::SetTimeStamp>(&O::SetTimeStamp),
            bind<I::GetNumberEvents>(&O::GetNumberEvents),
            bind<I::GetEventTime>(&O::GetEventTime),
            bind<I::GetEventType>(&O::GetEventType),
            bind<I::GetEventDescription>(&O::GetEventDescription),
            bind<I::AddEvent>(&O::AddEvent),
            bind<I::RemoveEvent>(&O::RemoveEvent),
            bind<I::ExtractLine>(&O::ExtractLine),
            bind<I::IsBusy>(&O::IsBusy),
            bind<I::SaveToDatabase>(&O::SaveToDatabase),
            bind<I::VectorOverlay>(&O::VectorOverlay),
            bind<I::CopySubregion>(&O::CopySubregion),
            bind<I::BringToTop>(&O::BringToTop),
            bind<I::NeverAgainScanToTheImage>(&O::NeverAgainScanToTheImage),
            bind<I::ShowToolbars>(&O::ShowToolbars),
            bind<I::GetMono>(&O::GetMono),
            bind<I::SetMono>(&O::SetMono),
            bind<I::Export>(&O::Export),
            bind<I::EnableCrop>(&O::EnableCrop),
            bind<I::EnableReuse>(&O::EnableReuse),
            bind<I::GetSubregion>(&O::GetSubregion),
        });
    return map;
}

// The usual first step of a method that works on the document. A null return has already been
// reported, so callers do not report again. The pointer carries no reference of its own: a caller
// doing something that may let the document go has to take one, as CloseAllWindows does.
CRecordingDocument* COleRecordingDocument::Served() {
    if (!m_document)
        (void)ReportError(kNoAccessToImageData);
    return m_document;
}

// A document can be served and yet belong to no session, which has its own error. As with Served,
// null means already reported.
IDocumentSession* COleRecordingDocument::Session(CRecordingDocument& document) {
    IDocumentSession* session = document.GetSession();
    if (!session)
        (void)ReportError(kOleDocumentSessionRootNotAvailable);
    return session;
}

// Two things can be missing, the document or its image, and both give the same error. Served has
// reported the first case, so returning at once keeps it to a single report.
CImageContainer* COleRecordingDocument::Container() {
    CRecordingDocument* document = Served();
    if (!document)
        return nullptr;
    CImageContainer* container = document->GetImageContainer();
    if (!container)
        (void)ReportError(kNoAccessToImageData);
    return container;
}

// ---- document and windows ----

platform::ComPtr<platform::IDispatch> COleRecordingDocument::Recording() {
    // The recording is given out only while the document has an image. The check also proves that
    // m_document is set, which is why the next line can use it directly.
    if (!Container())
        return {};
    return platform::ComPtr<platform::IDispatch>(m_document->GetAcquisitionParameters());
}

std::string COleRecordingDocument::Title() {
    CRecordingDocument* document = Served();
    return document ? document->GetTitle() : std::string();
}

// The windows are released first, then the session is asked to close the document. The session is
// fetched directly and not through Session, so a document without one is no error here and the
// answer is still true.
std::int16_t COleRecordingDocument::CloseAllWindows() {
    CRecordingDocument* document = Served();
    if (!document)
        return kFalse;
    // Closing may let the document go; it detaches this object on the way.
    document->AddRef();
    document->GetWindowManager().ReleaseAll();
    if (IDocumentSession* session = document->GetSession())
        session->CloseDocument(*document);
    // Gives back the reference taken above. From here on the document may be gone, so nothing
    // after this line may touch it, and the local pointer is used throughout because m_document
    // may have been cleared by the closing.
    document->Release();
    return kTrue;
}

std::int16_t COleRecordingDocument::SwitchToLinescanDiagram() {
    CRecordingDocument* document = Served();
    return AutomationBool(document && document->GetWindowManager().EnsureLineScanOnlyWindow());
}

platform::Variant COleRecordingDocument::GetScanLine(std::int32_t channel, std::int32_t stack,
                                                     std::int32_t plane, std::int32_t line,
                                                     std::int32_t& samplesPerLine,
                                                     std::int32_t& bytesPerPixel) {
    // The document fills the variant and the two by-reference sizes. Its result is dropped: a
    // client recognises a failure by what the variant holds, which is empty when no document is
    // served; the sizes then keep the caller's values.
    platform::Variant result;
    if (CRecordingDocument* document = Served())
        (void)document->GetScanLine(channel, stack, plane, line, &samplesPerLine, &bytesPerPixel,
                                    result);
    return result;
}

void COleRecordingDocument::PutScanLine(std::int32_t channel, std::int32_t stack,
                                        std::int32_t plane, std::int32_t line,
                                        std::int32_t& samplesPerLine, std::int32_t& bytesPerPixel,
                                        const platform::Variant& value) {
    // A property setter returns nothing, so the document's result is not passed on to the client.
    // Unlike in the getter, the line length and pixel size are inputs here.
    if (CRecordingDocument* document = Served())
        (void)document->PutScanLine(channel, stack, plane, line, samplesPerLine, bytesPerPixel,
                                    value);
}

std::int16_t COleRecordingDocument::GetCurrentMousePosition(std::int32_t& c, std::int32_t& t,
                                                            std::int32_t& z, std::int32_t& y,
                                                            std::int32_t& x) {
    CRecordingDocument* document = Served();
    ImageVoxel voxel;
    // The five outputs are written only after a position was found; otherwise the client's
    // variables keep what they held, and the returned flag has to be checked before they are used.
    if (!document || !document->GetWindowManager().GetCurrentMousePosition(voxel))
        return kFalse;
    c = voxel.channel;
    t = voxel.time;
    z = voxel.z;
    y = voxel.y;
    x = voxel.x;
    return kTrue;
}

std::int16_t COleRecordingDocument::IsMousePointerOverWindow() {
    CRecordingDocument* document = Served();
    return AutomationBool(document && document->GetWindowManager().IsCursorOverFrame());
}

std::int16_t COleRecordingDocument::EnableImageWindowEvent(std::int32_t event,
                                                           std::int16_t enable) {
    CRecordingDocument* document = Served();
    if (!document)
        return kFalse;
    // True only says that the request reached the window manager; the event number is handed on
    // without a check here.
    document->GetWindowManager().EnableImageWindowEvent(event, enable != 0);
    return kTrue;
}

std::int32_t COleRecordingDocument::GetCurrentDisplayMode() {
    CRecordingDocument* document = Served();
    // The window manager knows window types, clients know display modes, so the type is translated
    // on the way out. Without a document the mode is eDisplayModeNone.
    return document ? DisplayModeOfWindowType(document->GetWindowManager().GetCurrentWindowType())
                    : eDisplayModeNone;
}

std::int16_t COleRecordingDocument::SwitchToDisplayMode(std::int32_t mode) {
    CRecordingDocument* document = Served();
    return AutomationBool(document && document->GetWindowManager().SwitchToDisplayMode(mode));
}

std::int16_t COleRecordingDocument::CanSwitchToDisplayMode(std::int32_t mode) {
    CRecordingDocument* document = Served();
    return AutomationBool(document && document->GetWindowManager().CanSwitchToDisplayMode(mode));
}

std::int32_t COleRecordingDocument::GetFrameWindowHandle() {
    CRecordingDocument* document = Served();
    return document ? document->GetWindowManager().GetFrameWindowHandle() : 0;
}

std::int16_t COleRecordingDocument::RedrawImage() {
    CRecordingDocument* document = Served();
    if (!document)
        return kFalse;
    document->GetWindowManager().RedrawActiveWindow();
    return kTrue;
}

std::int16_t COleRecordingDocument::SetHotSpot(std::int32_t c, std::int32_t t, std::int32_t z,
                                               std::int32_t y, std::int32_t x) {
    CRecordingDocument* document = Served();
    return AutomationBool(document && document->GetWindowManager().SetHotSpot({c, t, z, y, x}));
}

std::int16_t COleRecordingDocument::IsValid() {
    // Looks at the pointer directly and not through Served, so a client can ask whether the
    // document is still there without causing an error report.
    return AutomationBool(m_document != nullptr);
}

std::int16_t COleRecordingDocument::GetHotSpot(std::int32_t& c, std::int32_t& t, std::int32_t& z,
                                               std::int32_t& y, std::int32_t& x) {
    CRecordingDocument* document = Served();
    ImageVoxel voxel;
    // Same rule as for the mouse position: the outputs change only when there is a hot spot to
    // give.
    if (!document || !document->GetWindowManager().GetHotSpot(voxel))
        return kFalse;
    c = voxel.channel;
    t = voxel.time;
    z = voxel.z;
    y = voxel.y;
    x = voxel.x;
    return kTrue;
}

std::int16_t COleRecordingDocument::SetTitle(const std::string& title) {
    CRecordingDocument* document = Served();
    // The document is tested first, so a missing one is reported and the title is then not
    // examined at all. A refused title leaves the old one in place.
    if (!document || RefuseZeroByte(title))
        return kFalse;
    document->SetTitle(title);
    return kTrue;
}

std::int16_t COleRecordingDocument::RecalculateLayout() {
    CRecordingDocument* document = Served();
    if (!document)
        return kFalse;
    document->GetWindowManager().RelayoutWindows();
    return kTrue;
}

std::int16_t COleRecordingDocument::IsBusy() {
    CRecordingDocument* document = Served();
    // False also comes back when no document is served, so a client waiting for the end of an
    // operation does not wait forever on a document that was closed.
    return AutomationBool(document && document->IsOperationRunning());
}

// This method and the two after it test the pointer themselves, so on a detached object they do
// nothing and report nothing, where the methods going through Served would report an error.
std::int16_t COleRecordingDocument::BringToTop() {
    return AutomationBool(m_document && m_document->GetWindowManager().BringToTop());
}

void COleRecordingDocument::NeverAgainScanToTheImage() {
    if (m_document)
        m_document->NeverAgainScanToTheImage();
}

void COleRecordingDocument::ShowToolbars(std::int16_t show) {
    if (m_document)
        m_document->GetWindowManager().SetBarsVisible(show != 0);
}

// ---- image geometry ----

std::int32_t COleRecordingDocument::Dimension(std::uint32_t ImageDimensions::*count) {
    // The member pointer names which count to read, so one body serves five methods: GetDimensionX
    // passes the samples, GetDimensionTime the stacks. Without an image the answer is 0, and a
    // count too large for the client is capped.
    CImageContainer* container = Container();
    return container ? ToInt32(container->GetDimensions().*count) : 0;
}

std::int32_t COleRecordingDocument::GetDimensionX() {
    return Dimension(&ImageDimensions::samples);
}

std::int32_t COleRecordingDocument::GetDimensionY() {
    return Dimension(&ImageDimensions::lines);
}

std::int32_t COleRecordingDocument::GetDimensionZ() {
    return Dimension(&ImageDimensions::planes);
}

std::int32_t COleRecordingDocument::GetDimensionTime() {
    return Dimension(&ImageDimensions::stacks);
}

std::int32_t COleRecordingDocument::GetDimensionChannels() {
    return Dimension(&ImageDimensions::channels);
}

double COleRecordingDocument::GetVoxelSizeX() {
    return GetVoxelSizeAxis(0);
}

double COleRecordingDocument::GetVoxelSizeY() {
    return GetVoxelSizeAxis(1);
}

double COleRecordingDocument::GetVoxelSizeZ() {
    return GetVoxelSizeAxis(2);
}

double COleRecordingDocument::GetVoxelSizeAxis(std::size_t axis) {
    CImageContainer* container = Container();
    // The zeros are the answer when there is no container. The container hands out all three sizes
    // at once and the axis picks one; it must be 0, 1 or 2, for x, y and z, as it is not checked.
    std::array<double, 3> sizes{};
    if (container)
        container->GetVoxelSize(sizes[0], sizes[1], sizes[2]);
    return sizes[axis];
}

// The container keeps voxel sizes within its limits, a value that is not a number included.
std::int16_t COleRecordingDocument::SetVoxelSizeAxis(std::size_t axis, double size) {
    // The range test below is a negated "is inside" and not two "is outside" tests, because
    // comparisons with NaN are false: NaN fails the inner test and is refused along with 0,
    // negative sizes and anything above 1. Both limits themselves are accepted.
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // Metres from 1e-20 to 1: anything else would be taken as the default size.
    if (!(size >= kSmallestVoxelSize && size <= kLargestVoxelSize)) {
        (void)ReportError(kOleDocumentInvalidParameter);
        return kFalse;
    }
    // The container takes the three sizes only together, so the present ones are read first and
    // one is replaced. Setting y to 2e-7 thus writes x and z back as they were; leaving out the
    // read would write 0 for them.
    std::array<double, 3> sizes{};
    container->GetVoxelSize(sizes[0], sizes[1], sizes[2]);
    sizes[axis] = size;
    container->SetVoxelSize(sizes[0], sizes[1], sizes[2]);
    return kTrue;
}

std::int16_t COleRecordingDocument::SetVoxelSizeX(double size) {
    return SetVoxelSizeAxis(0, size);
}

std::int16_t COleRecordingDocument::SetVoxelSizeY(double size) {
    return SetVoxelSizeAxis(1, size);
}

std::int16_t COleRecordingDocument::SetVoxelSizeZ(double size) {
    return SetVoxelSizeAxis(2, size);
}

double COleRecordingDocument::GetOriginAxis(std::size_t axis) {
    CImageContainer* container = Container();
    // As with the voxel sizes, the zeros stand in for a missing container, and the axis must lie
    // between 0 and 2.
    std::array<double, 3> origin{};
    if (container)
        container->GetOrigin(origin[0], origin[1], origin[2]);
    return origin[axis];
}

std::int16_t COleRecordingDocument::SetOriginAxis(std::size_t axis, double value) {
    CImageContainer* container = Container();
    // An origin has no range of its own: zero and negative positions are valid, and only infinite
    // values and NaN are refused. The container is tested first, so one failed call gives one
    // report.
    if (!container || RefuseNotFinite(value))
        return kFalse;
    // Read, replace one, write back, so that the other two axes keep their origins.
    std::array<double, 3> origin{};
    container->GetOrigin(origin[0], origin[1], origin[2]);
    origin[axis] = value;
    container->SetOrigin(origin[0], origin[1], origin[2]);
    return kTrue;
}

double COleRecordingDocument::GetOriginX() {
    return GetOriginAxis(0);
}

double COleRecordingDocument::GetOriginY() {
    return GetOriginAxis(1);
}

double COleRecordingDocument::GetOriginZ() {
    return GetOriginAxis(2);
}

std::int16_t COleRecordingDocument::SetOriginX(double origin) {
    return SetOriginAxis(0, origin);
}

std::int16_t COleRecordingDocument::SetOriginY(double origin) {
    return SetOriginAxis(1, origin);
}

std::int16_t COleRecordingDocument::SetOriginZ(double origin) {
    return SetOriginAxis(2, origin);
}

// ---- data and scan types ----

std::int16_t COleRecordingDocument::IsDataType(std::int32_t type) {
    CImageContainer* container = Container();
    // A missing image answers false for each of the types, so false does not prove that the image
    // has another type.
    return AutomationBool(container && container->m_dataType == type);
}

std::int16_t COleRecordingDocument::SetDataType(std::int32_t type) {
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // Replaces whatever type was there. SetDataTypeCalculatedData does not use this helper because
    // it has to spare one type.
    container->m_dataType = type;
    return kTrue;
}

std::int16_t COleRecordingDocument::IsDataTypeAnimation() {
    return IsDataType(CImageContainer::kDataAnimation);
}

std::int16_t COleRecordingDocument::SetDataTypeAnimation() {
    return SetDataType(CImageContainer::kDataAnimation);
}

std::int16_t COleRecordingDocument::IsDataTypeOriginalData() {
    return IsDataType(CImageContainer::kDataAcquired);
}

std::int16_t COleRecordingDocument::SetDataTypeOriginalData() {
    return SetDataType(CImageContainer::kDataAcquired);
}

std::int16_t COleRecordingDocument::IsDataTypeCalculatedData() {
    return IsDataType(CImageContainer::kDataCalculated);
}

std::int16_t COleRecordingDocument::SetDataTypeCalculatedData() {
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // An animation stays an animation even when its data is marked as calculated. The call still
    // succeeds, so after a true answer IsDataTypeCalculatedData can be false; original data does
    // change to calculated.
    if (container->m_dataType != CImageContainer::kDataAnimation)
        container->m_dataType = CImageContainer::kDataCalculated;
    return kTrue;
}

std::int16_t COleRecordingDocument::IsScanTypeLineScan() {
    CImageContainer* container = Container();
    return AutomationBool(container && (container->m_scanType == kOleScanTypeLine ||
                                        container->m_scanType == kOleScanTypeLineTime));
}

std::int16_t COleRecordingDocument::IsScanTypeMeanOfRoi() {
    CImageContainer* container = Container();
    return AutomationBool(container && container->m_scanType == kOleScanTypeMeanOfRoi);
}

void COleRecordingDocument::EnableCrop(std::int16_t enable) {
    // The flag is stored as 1 or 0, so the client's -1 for true becomes 1.
    if (CImageContainer* container = Container())
        container->m_cropEnabled = enable != 0 ? 1 : 0;
}

void COleRecordingDocument::EnableReuse(std::int16_t enable) {
    if (CImageContainer* container = Container())
        container->m_reuseEnabled = enable != 0 ? 1 : 0;
}

// ---- channel colours, names and the palette ----

std::int32_t COleRecordingDocument::GetChannelColor(std::int32_t channel) {
    CImageContainer* container = Container();
    // Colours are unsigned in the table but signed for clients. The cast keeps the bits, so
    // 0x80FF0000 reaches the client as -2130771968, and SetChannelColor casts it back to the same
    // colour. The 0 returned without an image is also a possible colour value.
    return container ? std::int32_t(container->GetChannelColorTable()->GetChannelColor(channel))
                     : 0;
}

std::int16_t COleRecordingDocument::SetChannelColor(std::int32_t channel, std::int32_t color) {
    CImageContainer* container = Container();
    return AutomationBool(container && container->GetChannelColorTable()->SetChannelColor(
                                           channel, std::uint32_t(color)));
}

std::string COleRecordingDocument::GetChannelName(std::int32_t channel) {
    CImageContainer* container = Container();
    CSafeString name;
    // A failed lookup gives an empty string, which a client cannot tell from a channel whose name
    // is empty.
    if (!container || !container->GetChannelColorTable()->GetChannelName(name, channel))
        return {};
    return name.GetString();
}

std::int16_t COleRecordingDocument::SetChannelName(std::int32_t channel, const std::string& name) {
    CImageContainer* container = Container();
    return AutomationBool(container &&
                          container->GetChannelColorTable()->SetChannelName(channel, name.c_str()));
}

std::int16_t COleRecordingDocument::GetMono() {
    CImageContainer* container = Container();
    return AutomationBool(container && container->GetChannelColorTable()->IsMono());
}

void COleRecordingDocument::SetMono(std::int16_t mono) {
    // Nonzero switches mono on, whichever true value the client uses. There is no return value, so
    // a missing image shows only in the error report.
    if (CImageContainer* container = Container())
        container->GetChannelColorTable()->SetMono(mono != 0);
}

platform::Variant COleRecordingDocument::GetColorPalette() {
    CImageContainer* container = Container();
    if (!container)
        return {};
    // One block takes all three tables: bytes 0 to 255 are the first, 256 to 511 the second, 512
    // to 767 the third. The client gets them as a single byte array in the layout that
    // SetColorPalette expects, so a palette read from one document can be set on another.
    std::array<std::uint8_t, 3 * kPaletteEntries> tables{};
    if (!container->GetPaletteDisplayTable()->GetPalette(
            tables.data(), tables.data() + kPaletteEntries, tables.data() + 2 * kPaletteEntries))
        return {};
    return platform::Variant(platform::SafeArray::fromBytes(tables));
}

std::int16_t COleRecordingDocument::SetColorPalette(const platform::Variant& palette) {
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // Script clients often pass a variant that refers to another one, so the reference is followed
    // before looking for the array. Only a one-dimensional array of bytes is accepted; an array of
    // integers or variants is turned away with false and no error report, since its memory could
    // not be read as palette bytes.
    const platform::SafeArray* array = palette.deref().array();
    if (!array || array->dimensions() != 1 || array->elementType() != platform::VarType::UI1)
        return kFalse;
    const auto bytes = array->data<std::uint8_t>();
    // The three tables are read by address below, so a shorter array would be read past its end.
    // 767 bytes are refused, 768 accepted, and of 1000 bytes the last 232 are ignored.
    if (bytes.size() < 3 * kPaletteEntries)
        return kFalse;
    return AutomationBool(container->GetPaletteDisplayTable()->SetPalette(
        bytes.data(), bytes.data() + kPaletteEntries, bytes.data() + 2 * kPaletteEntries));
}

// ---- time stamps and events ----

double COleRecordingDocument::GetTimeStamp(std::int32_t index) {
    CImageContainer* container = Container();
    // The 0.0 for a missing image or stack can also be a real stamp, so a client should compare
    // its index with GetDimensionTime first.
    if (!container)
        return 0.0;
    // A stack the image does not have has no time.
    if (index < 0 || std::uint32_t(index) >= container->GetDimensions().stacks) {
        (void)ReportError(kOleDocumentInvalidParameter);
        return 0.0;
    }
    return container->GetStackTime(std::uint32_t(index));
}

std::int16_t COleRecordingDocument::SetTimeStamp(std::int32_t index, double stamp) {
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // The index must name a stack of the image, and the stack count must fit the signed count that
    // the table takes. These tests come before the one on the stamp, so a bad index returns false
    // without a report while a stamp that is not finite is reported.
    const std::uint32_t stacks = container->GetDimensions().stacks;
    if (index < 0 || std::uint32_t(index) >= stacks || stacks > std::uint32_t(INT32_MAX) ||
        RefuseNotFinite(stamp))
        return kFalse;
    // Resizing the table clears it: the stamps there are carried over.
    CTimeStampsAndEvents& table = container->GetTimeStamps();
    // Copied out before the resize below, which would otherwise lose them. The table may hold
    // fewer stamps than the image has stacks, or more, so its own count sets the size here.
    std::vector<double> kept(std::size_t(table.GetTimeStampCount()));
    for (std::size_t i = 0; i < kept.size(); ++i)
        (void)table.GetTimeStamp(std::int32_t(i), kept[i]);
    // The table grows to cover each stack but never shrinks: with 3 stamps and 5 stacks it becomes
    // 5 long, with 8 stamps and 5 stacks it stays at 8. The index is below the stack count, so it
    // always falls inside the new table.
    const std::int32_t count = std::max(std::int32_t(stacks), std::int32_t(kept.size()));
    double* stamps = table.SetTimeStampCount(count, false);
    if (!stamps)
        return kFalse;
    // The old stamps go back first and the new one is written after them; the other way round, the
    // copy would overwrite it with the old value whenever the index had a stamp before.
    std::copy(kept.begin(), kept.end(), stamps);
    stamps[index] = stamp;
    return kTrue;
}

std::int32_t COleRecordingDocument::GetNumberEvents() {
    CImageContainer* container = Container();
    // Without an image there are 0 events, so a client looping over the count simply does nothing.
    return container ? container->GetTimeStamps().GetEventCount() : 0;
}

double COleRecordingDocument::GetEventTime(std::int32_t index) {
    CImageContainer* container = Container();
    return container ? container->GetTimeStamps().GetEventTime(index) : 0.0;
}

std::int32_t COleRecordingDocument::GetEventType(std::int32_t index) {
    CImageContainer* container = Container();
    if (!container)
        return 0;
    // Clients number the types differently from the event list, so the stored code is looked up
    // and never returned as it is. A code with no row in the table is answered as 0.
    const std::int32_t stored = container->GetTimeStamps().GetEventType(index);
    for (const EventTypeRow& row : kEventTypes)
        if (row.stored == stored)
            return row.client;
    return 0;
}

std::string COleRecordingDocument::GetEventDescription(std::int32_t index) {
    CImageContainer* container = Container();
    CSafeString text;
    // An event without text and a failed lookup both come back as an empty string.
    if (!container || !container->GetTimeStamps().GetEventDescription(text, index))
        return {};
    return text.GetString();
}

std::int16_t COleRecordingDocument::AddEvent(double time, std::int32_t type,
                                             const std::string& description) {
    CImageContainer* container = Container();
    if (!container)
        return kFalse;
    // The client's type is translated first. An unknown one returns false without a report and
    // before the time is looked at, whereas a time that is not finite is reported as an invalid
    // parameter.
    const auto row = std::find_if(std::begin(kEventTypes), std::end(kEventTypes),
                                  [type](const EventTypeRow& r) { return r.client == type; });
    // Events are kept sorted by time: a time that is not a number has no place among them.
    if (row == std::end(kEventTypes) || RefuseNotFinite(time))
        return kFalse;
    // The table answers with a number, and a negative one means that the event was not added;
    // clients see only true or false. Zero counts as success.
    return AutomationBool(
        container->GetTimeStamps().AddEvent(time, row->stored, description.c_str()) >= 0);
}

std::int16_t COleRecordingDocument::RemoveEvent(std::int32_t index) {
    CImageContainer* container = Container();
    return AutomationBool(container && container->GetTimeStamps().RemoveEvent(index));
}

// ---- pixels ----

platform::Variant COleRecordingDocument::ExtractLine(std::int32_t& numberValues,
                                                     std::int32_t channel, std::int32_t startX,
                                                     std::int32_t startY, std::int32_t startZ,
                                                     std::int32_t startTime, std::int32_t endX,
                                                     std::int32_t endY, std::int32_t endZ,
                                                     std::int32_t endTime) {
    // Cleared before anything can fail, so on each early return the client sees a count of 0 next
    // to the empty variant.
    numberValues = 0;
    CImageContainer* container = Container();
    if (!container)
        return {};
    std::vector<std::int32_t> values;
    // The namespace must be named, since inside the class the plain name finds this method and
    // hides the function. That function turns each voxel into its centre, for example x = 3 into
    // 3.5, and fails when no profile function is installed. A line without values is treated like
    // a failure, and the size limit keeps the count within the client's signed 32-bit number.
    if (!ostra::ExtractLine(values, container, channel, {startX, startY, startZ, startTime},
                            {endX, endY, endZ, endTime}) ||
        values.empty() || values.size() > std::size_t(INT32_MAX))
        return {};
    auto array = platform::SafeArray::create1D(platform::VarType::I4, std::uint32_t(values.size()));
    if (!array)
        return {};
    std::copy(values.begin(), values.end(), array->data<std::int32_t>().begin());
    // Set only once the array exists and is filled, so a count above 0 always comes with data. The
    // array is then moved into the variant, which spares a second copy of the values.
    numberValues = std::int32_t(values.size());
    return platform::Variant(std::move(*array));
}

platform::Variant COleRecordingDocument::GetSubregion(
    std::int32_t channel, std::int32_t startX, std::int32_t startY, std::int32_t startZ,
    std::int32_t startT, std::int32_t strideX, std::int32_t strideY, std::int32_t strideZ,
    std::int32_t strideT, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ,
    std::int32_t sizeT, std::int32_t& bytesPerPixel) {
    // Start, stride and size are each grouped in the order x, y, z, t before they go to the
    // document. As with a scan line, the document's result is dropped and the client judges by the
    // variant, which stays empty when no document is served.
    platform::Variant result;
    if (CRecordingDocument* document = Served())
        (void)document->GetSubregion(channel, {startX, startY, startZ, startT},
                                     {strideX, strideY, strideZ, strideT},
                                     {sizeX, sizeY, sizeZ, sizeT}, &bytesPerPixel, result);
    return result;
}

platform::ComPtr<platform::IDispatch> COleRecordingDocument::VectorOverlay() {
    CImageContainer* container = Container();
    if (!container)
        return {};
    // An image without an overlay is a different failure from a missing image, so it has its own
    // error; Container has already reported the other.
    CVectorOverlayModel* overlay = container->GetVectorOverlay(1);
    if (!overlay) {
        (void)ReportError(kNoAccessToVectorOverlay);
        return {};
    }
    return overlay->GetAutomationObject();
}

// ---- requests carried out by the session ----

std::int32_t COleRecordingDocument::SaveToDatabase(const std::string& database,
                                                   const std::string& name) {
    // The document comes first, then both strings, then the session, and the first obstacle ends
    // the call, so a refused name never reaches the session. 0 stands for each of these failures;
    // otherwise the session's own number is passed through unchanged.
    CRecordingDocument* document = Served();
    if (!document || RefuseZeroByte(database) || RefuseZeroByte(name))
        return 0;
    IDocumentSession* session = Session(*document);
    return session ? session->SaveToDatabase(*document, database, name) : 0;
}

std::int16_t COleRecordingDocument::CopySubregion(
    std::int32_t destChannel, std::int32_t destStartX, std::int32_t destStartY,
    std::int32_t destStartZ, std::int32_t destStartT, std::int32_t destStrideX,
    std::int32_t destStrideY, std::int32_t destStrideZ, std::int32_t destStrideT,
    const platform::ComPtr<platform::IDispatch>& source, std::int32_t srcChannel,
    std::int32_t srcStartX, std::int32_t srcStartY, std::int32_t srcStartZ, std::int32_t srcStartT,
    std::int32_t srcStrideX, std::int32_t srcStrideY, std::int32_t srcStrideZ,
    std::int32_t srcStrideT, std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ,
    std::int32_t sizeT) {
    CRecordingDocument* document = Served();
    if (!document)
        return kFalse;
    // Only a document object of this server names a source: anything else, a document object
    // whose document went included, is refused.
    const auto sourceObject = platform::comCast<COleRecordingDocument>(source);
    // Null covers two cases at once: the cast failed because the object is of another kind, or it
    // is a document object whose document has gone. Both end in the same error. The source may be
    // the destination document itself; nothing here prevents that.
    CRecordingDocument* sourceDocument = sourceObject ? sourceObject->Document() : nullptr;
    if (!sourceDocument) {
        (void)ReportError(kInvalidSourceOperand);
        return kFalse;
    }
    // Only the destination's session is asked to carry out the copy; the source document is handed
    // to it as an argument and needs no session for the checks here.
    IDocumentSession* session = Session(*document);
    if (!session)
        return kFalse;
    // The 21 client arguments become one request, with positions in the order x, y, z, t. There is
    // a single size for both sides, so source and destination differ only in channel, start and
    // stride. The values are not checked here.
    SubregionCopy copy;
    copy.destChannel = destChannel;
    copy.destStart = {destStartX, destStartY, destStartZ, destStartT};
    copy.destStride = {destStrideX, destStrideY, destStrideZ, destStrideT};
    copy.sourceChannel = srcChannel;
    copy.sourceStart = {srcStartX, srcStartY, srcStartZ, srcStartT};
    copy.sourceStride = {srcStrideX, srcStrideY, srcStrideZ, srcStrideT};
    copy.size = {sizeX, sizeY, sizeZ, sizeT};
    return AutomationBool(session->CopySubregion(*document, *sourceDocument, copy));
}

std::int16_t COleRecordingDocument::Export(std::int32_t format, const std::string& fileName,
                                           std::int16_t series, std::int16_t windowImage,
                                           std::int32_t indexZ, std::int32_t indexT,
                                           std::int16_t mono, std::int32_t channelForRed,
                                           std::int32_t channelForGreen,
                                           std::int32_t channelForBlue) {
    CRecordingDocument* document = Served();
    // The file name is examined only when there is a document to export, and the session is looked
    // up only after the name was accepted.
    if (!document || RefuseZeroByte(fileName))
        return kFalse;
    IDocumentSession* session = Session(*document);
    if (!session)
        return kFalse;
    // The client's three flags become plain booleans, any nonzero value counting as true. Format,
    // indices and channel numbers are passed on as given, so judging them is left to the session.
    // The three channels must stay in the order red, green, blue, because the request stores them
    // by position.
    DocumentExport request;
    request.format = format;
    request.fileName = fileName;
    request.series = series != 0;
    request.windowImage = windowImage != 0;
    request.indexZ = indexZ;
    request.indexT = indexT;
    request.mono = mono != 0;
    request.channelForRgb = {channelForRed, channelForGreen, channelForBlue};
    return AutomationBool(session->Export(*document, request));
}

} // namespace ostra
