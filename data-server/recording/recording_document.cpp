// The recording document.
#include <data-server/recording/recording_document.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/pending_operation_list.h>
#include <data-server/core/string_table.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/windowless_window_manager.h>

#include <platform/automation/safe_array.h>
#include <platform/base/answers.h>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

namespace E = ErrorCode;
// Runs one recording document: its image containers, the windows that show them, the automation
// object for clients and the list of background jobs. The primary container is made on first
// demand and can be moved to a further slot, which leaves room for a new one. Clients read and
// write pixels of the primary container through one-dimensional arrays, after their indices have
// been checked against its dimensions. Saving, reuse of parameters and the showing of windows go
// through the session, which can be null and is tested before use. The modified flag and the title
// are kept in step by a trailing star.
constexpr ErrorCodeWord kSessionRootNotAvailable =
    E::kBoxOk | E::kInternal | StringId::kSessionRootNotAvailable;
constexpr ErrorCodeWord kNothingToPrint = E::kBoxOk | E::kUserInput | StringId::kNothingToPrint;
constexpr ErrorCodeWord kNoValidScanData = E::kBoxOk | E::kUserInput | StringId::kNoValidScanData;
constexpr ErrorCodeWord kInvalidOleParameter =
    E::kBoxOk | E::kUserInput | StringId::kInvalidOleParameter;
constexpr ErrorCodeWord kWrongInputDimensions =
    E::kBoxOk | E::kUserInput | StringId::kWrongInputDimensions;
constexpr ErrorCodeWord kNoValidScanDataAccess =
    E::kBoxOk | E::kInternal | StringId::kNoValidScanDataAccess;
constexpr ErrorCodeWord kNoScanParameterInformation =
    E::kInternal | StringId::kNoScanParameterInformation;
constexpr ErrorCodeWord kNoScanParameterInformationForImage =
    E::kUserInput | StringId::kNoScanParameterInformationForImage;

// Scan types of the primary container that choose the default window.
constexpr std::int32_t kScanTypeLine = 2;
constexpr std::int32_t kScanTypeMeanOfRoi = 6;
constexpr std::int32_t kScanTypeLineTime = 7;

// The window types whose switch commands the document's menu offers.
struct SwitchCommand {
    std::int32_t command;
    std::int32_t windowType;
};
// OnCommand searches these rows before it tests its other commands, so another window type needs
// just a row here. If a command number stood in two rows, the first would win.
constexpr SwitchCommand kSwitchCommands[] = {
    {59425, RecordingWindowType::kOrthogonalSections}, {59426, RecordingWindowType::kSections},
    {59429, RecordingWindowType::kPseudo3d},           {59428, RecordingWindowType::kHistogram},
    {59433, RecordingWindowType::kLineScanDiagram},    {57609, RecordingWindowType::kPrintPreview},
};
constexpr std::int32_t kPrintCommand = 57607;
constexpr std::int32_t kReuseCommand = 1009;
constexpr std::int32_t kSaveCommand = 1012;
constexpr std::int32_t kSaveAsCommand = 1013;

// The size test comes first because the subtraction is unsigned: a text of 1 character and an end
// of 2 would wrap to a huge start position, and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The element type of a line for a client: 1 byte or 2 bytes per pixel.
platform::VarType ArrayTypeOf(std::int32_t bytesPerPixel) {
    return bytesPerPixel == 1 ? platform::VarType::UI1 : platform::VarType::I2;
}

// The array a VARIANT holds directly or through a reference.
const platform::SafeArray* ArrayOf(const platform::Variant& value) {
    return value.deref().array();
}

// Bytes of one element of a client's line: 1 or 2 for the integer types, 0 for any other.
std::int32_t ElementBytes(const platform::SafeArray& array) {
    switch (array.elementType()) {
    case platform::VarType::UI1:
    case platform::VarType::I1:
        return 1;
    case platform::VarType::I2:
    case platform::VarType::UI2:
        return 2;
    default:
        // PutScanLine compares this with a width of 1 or 2, so the 0 makes it refuse arrays of
        // other element types.
        return 0;
    }
}

// The array must have passed ElementBytes with 1 or 2 first, because the default branch takes
// whatever type is left as UI2.
const void* ElementsOf(const platform::SafeArray& array) {
    switch (array.elementType()) {
    case platform::VarType::UI1:
        return array.data<std::uint8_t>().data();
    case platform::VarType::I1:
        return array.data<std::int8_t>().data();
    case platform::VarType::I2:
        return array.data<std::int16_t>().data();
    default:
        return array.data<std::uint16_t>().data();
    }
}

// A new 1-byte (UI1) or 2-byte (I2) array of `count` elements and where its elements lie.
platform::Expected<platform::SafeArray> NewLineArray(std::int32_t bytesPerPixel,
                                                     std::uint64_t count, void*& elements) {
    // The count is narrowed to 32 bits here, so a caller with a larger product must refuse it
    // first, as GetSubregion does. The elements pointer is set only when the array was created.
    auto array = platform::SafeArray::create1D(ArrayTypeOf(bytesPerPixel),
                                               static_cast<std::uint32_t>(count));
    if (array)
        elements = bytesPerPixel == 1 ? static_cast<void*>(array->data<std::uint8_t>().data())
                                      : static_cast<void*>(array->data<std::int16_t>().data());
    return array;
}

} // namespace

// A null argument is replaced by a windowless manager, so a document without a user interface runs
// through the same calls as one with windows.
CRecordingDocument::CRecordingDocument(std::unique_ptr<IRecordingWindowManager> windows)
    : m_windows(windows ? std::move(windows) : std::make_unique<CWindowlessWindowManager>()) {
    ConnectUpward(m_windows->GetPipes(), GetPipes());
}

CRecordingDocument::~CRecordingDocument() {
    // Clients can hold the automation object longer than the document lives, and it was built with
    // a reference to this document, so it is detached before anything else goes.
    if (m_automation)
        m_automation->Detach();
    // The jobs end before the containers are let go. A session that held the document handed
    // them over when it closed it; the session may be gone by now, so it is not asked here.
    m_operations.reset();
    // The windows go while the document is whole; nothing of theirs leads here on the way.
    m_windows->ReleaseAll();
    ConnectUpward(m_windows->GetPipes(), {});
    m_windows.reset();
    // Containers that others still hold outlive the document: their database pipes must not
    // lead here any more.
    LetGo(m_primary);
    for (CImageContainer* container : m_further)
        LetGo(container);
}

// Accepts null, so callers can pass an empty slot. The pipe and the display are cleared before
// Release, because the container may be gone after that call.
void CRecordingDocument::LetGo(CImageContainer* container) {
    if (!container)
        return;
    container->GetDatabasePipe().SetPeer(nullptr);
    container->SetDisplay(nullptr);
    container->Release();
}

bool CRecordingDocument::ApplyChannelColors(CImageContainer& container,
                                            const CChannelColorTable& colors) {
    // With no window manager there is nothing to recolour, and that counts as success.
    if (!m_windows)
        return true;
    const bool applied =
        m_windows->ApplyChannelColors(colors, std::int32_t(container.GetDimensions().channels));
    // The active window is redrawn even when the colours were not fully applied; the caller still
    // gets the manager's answer.
    m_windows->RedrawActiveWindow();
    return applied;
}

// The automation object is made on the first request and kept, so later callers share the same
// one.
platform::ComPtr<COleRecordingDocument> CRecordingDocument::GetOleRecordingDocument() {
    if (!m_automation)
        m_automation = platform::makeCom<COleRecordingDocument>(*this);
    return m_automation;
}

// ---- containers ----

CImageContainer* CRecordingDocument::CreateContainer() {
    // Low memory is answered with null instead of an exception, so callers must test the pointer.
    // The display and the database pipe set here lead back to this document, and LetGo has to undo
    // both.
    try {
        auto* container = new CImageContainer();
        container->GetDatabasePipe().SetPeer(&m_pipes.database);
        container->SetDisplay(this);
        container->SetAcquisitionParameters(
            std::make_shared<CContainerRecordingLink>(platform::makeCom<COleRecording>()));
        return container;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Asking for the primary container creates it. Code that only wants to know whether there is an
// image tests m_primary instead, so that the question does not leave an empty container behind.
CImageContainer* CRecordingDocument::GetImageContainer() {
    if (!m_primary)
        m_primary = CreateContainer();
    return m_primary;
}

CImageContainer* CRecordingDocument::GetFurtherImageContainer(std::int32_t slot, bool create) {
    // Slots count from 1 while the array counts from 0: slot 1 is m_further[0]. Slot 0 and slots
    // above kFurtherContainers give null.
    if (slot < 1 || slot > kFurtherContainers)
        return nullptr;
    CImageContainer*& container = m_further[static_cast<std::size_t>(slot - 1)];
    if (!container && create)
        container = CreateContainer();
    return container;
}

void CRecordingDocument::ReleaseFurtherImageContainer(std::int32_t slot) {
    if (slot < 1 || slot > kFurtherContainers)
        return;
    CImageContainer*& container = m_further[static_cast<std::size_t>(slot - 1)];
    LetGo(container);
    // The slot is cleared so that the destructor does not release the container a second time and
    // a later request with create makes a new one.
    container = nullptr;
}

// Slot 1 is emptied first, since overwriting it would lose the pointer needed to release its
// container. The primary container then changes its place without a change of its reference count,
// and the next GetImageContainer makes a new one.
void CRecordingDocument::MoveImageContainerToFurther1() {
    ReleaseFurtherImageContainer(1);
    m_further[0] = m_primary;
    m_primary = nullptr;
}

// This creates the primary container when there is none, which is why Reuse tests m_primary before
// it calls here.
COleRecording* CRecordingDocument::GetAcquisitionParameters() {
    CImageContainer* container = GetImageContainer();
    return container ? RecordingOf(container->GetAcquisitionParameters().get()) : nullptr;
}

bool CRecordingDocument::IsScanType(std::int32_t type) {
    return m_primary && m_primary->m_scanType == type;
}

// ---- windows ----

bool CRecordingDocument::ShowWindowOfType(std::int32_t type, bool flag) {
    if (!m_session) {
        (void)ReportError(kSessionRootNotAvailable);
        return false;
    }
    // A document whose window is being made must not delete itself on the way.
    m_autoDelete = false;
    if (type == RecordingWindowType::kDefault) {
        // The default window follows the scan type of the primary container: 6 gives the
        // mean-of-ROI window, 2 and 7 give the line scan diagram, and any other type, or no
        // container at all, gives the XY window.
        if (IsScanType(kScanTypeMeanOfRoi))
            type = RecordingWindowType::kMeanOfRoi;
        else if (IsScanType(kScanTypeLine) || IsScanType(kScanTypeLineTime))
            type = RecordingWindowType::kLineScanDiagram;
        else
            type = RecordingWindowType::kXy;
    }
    if (!m_windows->ShowWindowOfType(*this, type, m_session->HostingMode(), flag))
        return false;
    // The document is activated while m_autoDelete is still false, so the guard covers this call
    // too.
    m_session->ActivateDocument(*this);
    m_autoDelete = true;
    return true;
}

// Line scans of types 2 and 7 are left in the window they have, in keeping with the default choice
// in ShowWindowOfType.
void CRecordingDocument::OpenXyWindow() {
    if (!IsScanType(kScanTypeLine) && !IsScanType(kScanTypeLineTime))
        (void)m_windows->SwitchToWindowType(RecordingWindowType::kXy, true, true);
}

// Creates the primary container if needed, so the mark can be set before there is image data. From
// then on the default window is the line scan diagram and OpenXyWindow does nothing.
void CRecordingDocument::MarkAsLineScan() {
    if (CImageContainer* container = GetImageContainer())
        container->m_scanType = kScanTypeLine;
}

// The result tells whether the command was taken, not whether it succeeded: reuse and save answer
// true even when they fail. The switch commands are different and pass on the window manager's
// answer.
bool CRecordingDocument::OnCommand(std::int32_t command) {
    for (const SwitchCommand& row : kSwitchCommands)
        if (row.command == command)
            return m_windows->SwitchToWindowType(row.windowType, true, false);
    if (command == kPrintCommand) {
        if (m_windows->GetCurrentWindowType() != RecordingWindowType::kPrintPreview)
            (void)ReportError(kNothingToPrint);
        return true;
    }
    if (command == kReuseCommand) {
        (void)Reuse();
        return true;
    }
    if (command == kSaveCommand || command == kSaveAsCommand) {
        if (!m_session)
            (void)ReportError(kSessionRootNotAvailable);
        else
            (void)m_session->SaveImageAndParametersToDatabase(*this, command == kSaveAsCommand);
        return true;
    }
    return false;
}

// ---- title, modified flag, saving ----

void CRecordingDocument::SetTitle(std::string_view title) {
    std::string text(title);
    if (m_modified) {
        if (!(text.size() >= 3 && EndsWith(text, " *")))
            text += " *";
    } else {
        // The star and the blank before it are taken off one after the other: "Scan1 *" becomes
        // "Scan1 " and then "Scan1". The size tests keep a title of one character from becoming
        // empty.
        if (text.size() > 1 && text.back() == '*')
            text.pop_back();
        if (text.size() > 1 && text.back() == ' ')
            text.pop_back();
    }
    // An unchanged title ends here, so the windows are told about real changes only.
    if (text == m_title)
        return;
    m_title = std::move(text);
    if (m_windows)
        m_windows->OnTitleChanged(m_title);
}

// The flag has to be set before SetTitle runs, because SetTitle reads it to decide whether the
// star is added or removed.
void CRecordingDocument::SetModifiedFlag(bool modified) {
    m_modified = modified;
    SetTitle(std::string(m_title));
}

// True means that the caller may go on and close the document; false means that it must stay open.
bool CRecordingDocument::SaveModified() {
    if (!m_modified)
        return true;
    // A session that wants no confirmation lets the document close without a question, and nothing
    // is saved here.
    if (m_session && !m_session->ConfirmBeforeClose())
        return true;
    std::string name = !m_pathName.empty() ? m_pathName
                       : !m_title.empty()  ? m_title
                                           : std::string(FindResourceText(StringId::kUntitled));
    // The star is a mark of the title and not part of the name, so "Scan1 *" is asked about as
    // "Scan1".
    if (EndsWith(name, " *"))
        name.resize(name.size() - 2);
    std::string question(
        FindResourceText(m_blockFlag != 0 ? StringId::kSaveChangesIn : StringId::kSaveDocument));
    // Only the first placeholder is filled in. A text without one is shown unchanged.
    if (const auto at = question.find("%1"); at != std::string::npos)
        question.replace(at, 2, name);
    switch (ShowMessageText(question, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
    case platform::IDYES:
        if (!m_session) {
            (void)ReportError(kSessionRootNotAvailable);
            // The user asked to save and that cannot be done without a session, so the document
            // stays open with its changes.
            return false;
        }
        return m_session->SaveImageAndParametersToDatabase(*this, false);
    case platform::IDNO:
        return true;
    // Cancel, like any answer other than yes or no, keeps the document open.
    default:
        return false;
    }
}

void CRecordingDocument::CloseWindows() {
    if (m_windows)
        m_windows->CloseFrame();
}

// A non-zero flag keeps new scans out through AcceptsNewScan and also selects the question that
// SaveModified asks.
void CRecordingDocument::SetBlockFlag(std::int32_t flag) {
    m_blockFlag = flag;
    m_windows->Refresh();
}

bool CRecordingDocument::AcceptsNewScan() const {
    return m_blockFlag == 0 && m_available == 1 && m_previewFlag == 0;
}

// ---- pixels for clients ----

bool CRecordingDocument::IsLineOfImage(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                                       std::int32_t line) {
    if (!m_primary)
        return false;
    // Each index is tested against zero before its cast to unsigned, so the cast keeps its value.
    // Valid indices run from 0 to the extent minus 1; an extent of 0 has none.
    const ImageDimensions d = m_primary->GetDimensions();
    return channel >= 0 && static_cast<std::uint32_t>(channel) < d.channels && stack >= 0 &&
           static_cast<std::uint32_t>(stack) < d.stacks && plane >= 0 &&
           static_cast<std::uint32_t>(plane) < d.planes && line >= 0 &&
           static_cast<std::uint32_t>(line) < d.lines;
}

bool CRecordingDocument::PutScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                                     std::int32_t line, std::int32_t samplesPerLine,
                                     std::int32_t bytesPerPixel, const platform::Variant& value) {
    const platform::SafeArray* array = ArrayOf(value);
    // The comma operator drops the result of ReportError, so these returns give false whatever it
    // answers. The order of the tests decides which error a client sees when several apply.
    if (!m_primary)
        return ReportError(kNoValidScanData), false;
    // A value that is no array of one line is told as wrong input, not as a missing image.
    if (!array || array->dimensions() != 1 || (bytesPerPixel != 1 && bytesPerPixel != 2) ||
        ElementBytes(*array) != bytesPerPixel || samplesPerLine <= 0 ||
        array->elementCount() < static_cast<std::size_t>(samplesPerLine))
        return ReportError(kWrongInputDimensions), false;
    if (!IsLineOfImage(channel, stack, plane, line))
        return ReportError(kInvalidOleParameter), false;
    // The client's width stands for the sample type: 1 byte is passed on as 8 bit, 2 bytes as 12
    // bit. An array longer than samplesPerLine is accepted, and that count is what WriteLine is
    // given.
    const std::int32_t sourceType = bytesPerPixel == 1 ? SampleType::k8Bit : SampleType::k12Bit;
    if (!m_primary->WriteLine(channel, stack, plane, line, samplesPerLine, sourceType,
                              ElementsOf(*array)))
        return ReportError(kNoValidScanDataAccess), false;
    return true;
}

bool CRecordingDocument::GetScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                                     std::int32_t line, std::int32_t* samplesPerLine,
                                     std::int32_t* bytesPerPixel, platform::Variant& result) {
    if (!samplesPerLine || !bytesPerPixel)
        return ReportError(kInvalidOleParameter), false;
    if (!m_primary)
        return ReportError(kNoValidScanData), false;
    if (!IsLineOfImage(channel, stack, plane, line))
        return ReportError(kInvalidOleParameter), false;
    const ImageDimensions d = m_primary->GetDimensions();
    // The width is both input and output. A client that passes 1 or 2 gets that width; any other
    // value, such as 0, is replaced by 1 for an image with 1 byte per sample and by 2 for wider
    // samples.
    if (*bytesPerPixel != 1 && *bytesPerPixel != 2)
        *bytesPerPixel = d.GetBytesPerSample(channel) == 1 ? 1 : 2;
    *samplesPerLine = static_cast<std::int32_t>(d.samples);
    void* elements = nullptr;
    auto array = NewLineArray(*bytesPerPixel, d.samples, elements);
    if (!array)
        return ReportError(E::kLowMemory), false;
    const std::int32_t wanted = *bytesPerPixel == 1 ? SampleType::k8Bit : SampleType::k12Bit;
    if (!m_primary->ReadLine(channel, stack, plane, line, d.samples, wanted, elements))
        return ReportError(kNoValidScanDataAccess), false;
    // The result is set after the read has succeeded, so a failed call leaves the client's variant
    // as it was.
    result = platform::Variant(std::move(*array));
    return true;
}

bool CRecordingDocument::GetSubregion(std::int32_t channel, std::array<std::int32_t, 4> start,
                                      std::array<std::int32_t, 4> step,
                                      std::array<std::int32_t, 4> count,
                                      std::int32_t* bytesPerPixel, platform::Variant& result) {
    if (!bytesPerPixel)
        return ReportError(kInvalidOleParameter), false;
    if (!m_primary)
        return ReportError(kNoValidScanData), false;
    const ImageDimensions d = m_primary->GetDimensions();
    if (channel < 0 || static_cast<std::uint32_t>(channel) >= d.channels)
        return ReportError(kInvalidOleParameter), false;
    // The client's start, step and count arrays use this same axis order: samples, lines, planes,
    // stacks.
    const std::int64_t extent[4] = {d.samples, d.lines, d.planes, d.stacks};
    std::array<std::int64_t, 4> from{}, by{}, n{};
    std::int64_t elements = 1;
    for (std::size_t axis = 0; axis < 4; ++axis) {
        // A start outside the image would read outside it: refused before anything is cut.
        if (start[axis] < 0 || start[axis] >= extent[axis])
            return ReportError(kInvalidOleParameter), false;
        from[axis] = start[axis];
        by[axis] = step[axis] == 0 ? 1 : step[axis];
        // A step of 0 has already become 1 at this point, so only negative steps are refused.
        if (by[axis] < 0)
            return ReportError(kInvalidOleParameter), false;
        const std::int64_t fits = (extent[axis] - from[axis]) / by[axis];
        // A negative count asks for everything that fits, and a larger one is cut down. With fits
        // at 128, a count of -1 gives 128, 200 gives 128 and 50 stays 50. A count of 0 leaves
        // nothing to read and is refused next.
        n[axis] = count[axis] < 0 ? fits : std::min<std::int64_t>(count[axis], fits);
        if (n[axis] == 0)
            return ReportError(kInvalidOleParameter), false;
        elements *= n[axis];
    }
    // NewLineArray casts the count to 32 bits, and a larger product would give an array too small
    // for the data.
    if (elements > std::int64_t{UINT32_MAX})
        return ReportError(kInvalidOleParameter), false;
    if (*bytesPerPixel != 1 && *bytesPerPixel != 2)
        *bytesPerPixel = d.GetBytesPerSample(channel) == 1 ? 1 : 2;
    void* values = nullptr;
    auto array = NewLineArray(*bytesPerPixel, static_cast<std::uint64_t>(elements), values);
    if (!array)
        return ReportError(E::kLowMemory), false;
    const std::int32_t wanted = *bytesPerPixel == 1 ? SampleType::k8Bit : SampleType::k12Bit;
    if (!m_primary->ExtractSubregion(channel, from, by, n, wanted, values))
        return ReportError(kNoValidScanDataAccess), false;
    result = platform::Variant(std::move(*array));
    return true;
}

// ---- reuse ----

bool CRecordingDocument::Reuse() {
    // A session that forbids reuse ends the call without a message. The parameters are tested
    // before the missing session, so a document without an image reports that even when it has no
    // session.
    if (m_session && !m_session->MayReuseParameters())
        return false;
    COleRecording* parameters = m_primary ? GetAcquisitionParameters() : nullptr;
    if (!parameters)
        return ReportError(kNoScanParameterInformation), false;
    if (!parameters->HasScanTrack())
        return ReportError(kNoScanParameterInformationForImage), false;
    if (!m_session)
        return false;
    // The session checks the parameters before it applies them, so a refusal leaves the reuse
    // undone.
    if (!m_session->CheckReuseOf(*parameters))
        return false;
    return m_session->ReuseParameters(*parameters);
}

// ---- background operations ----

bool CRecordingDocument::AddPendingOperation(CSharedObjectThread* operation) {
    if (!m_operations) {
        try {
            m_operations = std::make_unique<CPendingOperationList>();
        } catch (const std::bad_alloc&) {
            return ReportLowMemory();
        }
    }
    // The list lets its ended jobs go before it takes the new one.
    const int listed = m_operations->GetCount();
    const bool added = m_operations->AddOperation(operation);
    // A job that was accepted raises the expected count by one. With 3 jobs listed and one added,
    // 4 are expected; if the list then holds 2, two jobs have ended.
    CountEndedOperations(listed + (added && operation ? 1 : 0));
    return added;
}

// The caller takes the count before a list call that may drop ended jobs and passes it in; the
// shortfall afterwards is the number that ended. Without this step those jobs would be missing
// from m_endedOperations.
void CRecordingDocument::CountEndedOperations(int listedBefore) {
    const int left = listedBefore - m_operations->GetCount();
    if (left > 0)
        m_endedOperations += static_cast<std::uint32_t>(left);
}

// Returns the first job that the list gives, or null. IsOperationRunning still asks the job
// itself, so being listed is not taken as proof that it runs.
CSharedObjectThread* CRecordingDocument::GetRunningOperation() {
    if (!m_operations)
        return nullptr;
    const int listed = m_operations->GetCount();
    CSharedObjectThread* first = m_operations->GetFirst();
    CountEndedOperations(listed);
    return first;
}

bool CRecordingDocument::IsOperationRunning() {
    const CSharedObjectThread* operation = GetRunningOperation();
    return operation && operation->IsRunning();
}

// With a session, its own list is passed to FinishAll. The destructor does not come through here,
// because it must not touch the session.
void CRecordingDocument::FinishPendingOperations() {
    if (m_operations)
        m_operations->FinishAll(m_session ? m_session->SessionPendingOperations() : nullptr);
}

// True means that nothing stands in the way any more. Only the first listed job is looked at.
bool CRecordingDocument::StopBlockingOperation(std::int32_t milliseconds) {
    constexpr std::uint32_t kScanJobKind = 110;
    CSharedObjectThread* operation = GetRunningOperation();
    if (!operation)
        return true;
    // A job of this kind is told to stop within the given time, and the answer is true whatever
    // Stop returns. Jobs of other kinds are not stopped: they count as no obstacle only when their
    // m_jobFlag is not 0.
    if (operation->m_operationKind.load() == kScanJobKind) {
        (void)operation->Stop(milliseconds);
        return true;
    }
    return operation->m_jobFlag.load() != 0;
}

} // namespace ostra
