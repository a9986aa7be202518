// The session root's scan and new-document members, and its status and load windows: before a
// scan a running correlation measurement is stopped, then the session commands do the work. Nothing
// a command throws reaches the client: it is reported and the member answers null or FALSE.
#include <data-server/session/session_root.h>

#include <data-server/core/error_report.h>

#include <data-server/session/session_member_guard.h>

namespace ostra {

namespace {

// How long a scan waits for a correlation measurement to stop.
constexpr std::int32_t kCorrelationStopMs = 10000;

// Image window types of new documents: an XY window, a line scan.
constexpr std::int32_t kXyWindow = 2;
// Goes with a height of one line; see MakeNewLinescanImageDocument.
constexpr std::int32_t kLineScanWindow = 20;

using Document = platform::ComPtr<platform::IDispatch>;

} // namespace

// The common path of the scan starts: stop the correlation measurement, get the commands, run the
// given one. Guarded surrounds all three steps, so an exception from the stop is also reported and
// answered with a null document.
template <class Command>
static Document RunScanCommand(COstraSessionRoot& root, Command&& command) {
    // The stop's result is dropped on purpose of the flow here: the scan command runs even if the
    // measurement did not confirm its end within the 10000 ms.
    return Guarded(Document(), [&]() -> Document {
        (void)root.StopCorrelationMeasurement(kCorrelationStopMs);
        // Fetched after the stop, which therefore happens even in a session that turns out to have
        // no commands.
        ISessionCommands* commands = root.GetSessionCommands();
        return commands ? command(*commands) : nullptr;
    });
}

// The flag tells the command whether the scan gets a visible window; StartInvisibleScan runs the
// same command with false.
Document COstraSessionRoot::StartScan() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartScan(true); });
}
Document COstraSessionRoot::StartInvisibleScan() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartScan(false); });
}
// The continuous pair works like the single-scan pair, with the flag again choosing between
// visible and invisible.
Document COstraSessionRoot::StartContinuousScan() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartContinuousScan(true); });
}
Document COstraSessionRoot::StartInvisibleContinuousScan() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartContinuousScan(false); });
}
Document COstraSessionRoot::StartFastScan() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartFastScan(); });
}
// Goes through the same path as the starts, so opening a scan window also stops a running
// correlation measurement.
Document COstraSessionRoot::NewScanWindow() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.NewScanWindow(); });
}
// The order is captured by reference, which holds because the command runs before this member
// returns. A command kept for later would need a copy.
Document COstraSessionRoot::StartAutoBC(std::int32_t multiplexOrder) {
    return RunScanCommand(*this,
                          [&](ISessionCommands& c) { return c.StartAutoBC(multiplexOrder); });
}
Document COstraSessionRoot::StartScanMeanOfRois() {
    return RunScanCommand(*this, [](ISessionCommands& c) { return c.StartScanMeanOfRois(); });
}

// Uses Guarded directly and not RunScanCommand, so setting a marker leaves a correlation
// measurement running.
std::int16_t COstraSessionRoot::SetMarker(std::int32_t number) {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->SetMarker(number) ? -1 : 0;
    });
}

// The sizes are passed in the order x, y, z, t, channels, data type, and swapping two would still
// compile, as they share one type. They go on unchecked. A null answer means no commands, a
// command that made nothing, or an exception.
Document COstraSessionRoot::MakeNewImageDocument(std::int32_t x, std::int32_t y, std::int32_t z,
                                                 std::int32_t t, std::int32_t channels,
                                                 std::int32_t dataType, std::int16_t visible) {
    return Guarded(Document(), [&]() -> Document {
        ISessionCommands* commands = GetSessionCommands();
        return commands ? commands->MakeNewImageDocument({x, y, z, t, channels, dataType},
                                                         kXyWindow, visible != 0)
                        : nullptr;
    });
}

Document COstraSessionRoot::MakeNewLinescanImageDocument(std::int32_t x, std::int32_t z,
                                                         std::int32_t t, std::int32_t channels,
                                                         std::int32_t dataType,
                                                         std::int16_t visible) {
    return Guarded(Document(), [&]() -> Document {
        ISessionCommands* commands = GetSessionCommands();
        // A line scan has no y size, so 1 is filled in: x=512, z=1, t=100 with 2 channels gives
        // sizes 512, 1, 1, 100, 2. The window type is what else separates it from
        // MakeNewImageDocument.
        return commands ? commands->MakeNewImageDocument({x, 1, z, t, channels, dataType},
                                                         kLineScanWindow, visible != 0)
                        : nullptr;
    });
}

// Only reads what the commands remember; no scan is started and no measurement stopped. Null when
// there are no commands.
Document COstraSessionRoot::GetLastScanDestination() {
    return Guarded(Document(), [&]() -> Document {
        ISessionCommands* commands = FindSessionCommands();
        return commands ? commands->LastScanDestination() : nullptr;
    });
}

Document COstraSessionRoot::OpenRecording(std::string databasePath, std::int32_t recordId) {
    return Guarded(Document(), [&]() -> Document {
        // Tested before the commands are fetched, so a refused path has no effect on the session.
        // ImportRecording tests its file name in the same way.
        if (RefuseZeroByte(databasePath))
            return nullptr;
        ISessionCommands* commands = GetSessionCommands();
        return commands ? commands->OpenRecording(databasePath, recordId) : nullptr;
    });
}

// The client gets the document that the import produced, or null when the name was refused or the
// import failed.
Document COstraSessionRoot::ImportRecording(std::string fileName) {
    return Guarded(Document(), [&]() -> Document {
        if (RefuseZeroByte(fileName))
            return nullptr;
        ISessionCommands* commands = GetSessionCommands();
        return commands ? commands->ImportRecording(fileName) : nullptr;
    });
}

// Behind both save members; only the saveAs flag differs. No recording is named, as the null
// argument shows, so the choice of what to save is the command's.
static std::int16_t RunSaveCommand(COstraSessionRoot& root, bool saveAs) {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = root.GetSessionCommands();
        return commands && commands->SaveRecording(nullptr, saveAs) ? -1 : 0;
    });
}

std::int16_t COstraSessionRoot::SaveRecording() {
    return RunSaveCommand(*this, false);
}
std::int16_t COstraSessionRoot::SaveRecordingAs() {
    return RunSaveCommand(*this, true);
}
// FALSE covers a missing command object, an export that didn't take place and an exception that
// was caught.
std::int16_t COstraSessionRoot::ExportRecording() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->ExportRecording() ? -1 : 0;
    });
}

void COstraSessionRoot::CloseAllDialogs() {
    // Guarded needs a value to answer with, so the lambda returns a 0 that nobody reads. An
    // exception while closing is reported here and doesn't reach the client.
    Guarded(0, [&] {
        if (ISessionCommands* commands = FindSessionCommands())
            commands->CloseDialogs();
        return 0;
    });
}

// ---- line and range selections ----------------------------------------------------------

// The selection scans stop a correlation measurement themselves; the document they scanned into
// is the commands' last destination.
Document COstraSessionRoot::ScanPlaneAndSelectHorizontal(double x, double y) {
    // Scans first and asks for the destination afterwards; in the other order the client would get
    // the document of the scan before. A selection scan that fails gives null and not that older
    // document.
    return Guarded(Document(), [&]() -> Document {
        if (!m_rootPipes.Selection().ScanPlaneAndSelectHorizontal(x, y))
            return nullptr;
        ISessionCommands* commands = FindSessionCommands();
        return commands ? commands->LastScanDestination() : nullptr;
    });
}

// Follows the same two steps as the horizontal selection, with the range's upper, lower and
// current positions handed on in that order.
Document COstraSessionRoot::ScanVerticalPlaneAndSelectRange(double upper, double lower,
                                                            double current) {
    return Guarded(Document(), [&]() -> Document {
        if (!m_rootPipes.Selection().ScanVerticalPlaneAndSelectRange(upper, lower, current))
            return nullptr;
        ISessionCommands* commands = FindSessionCommands();
        return commands ? commands->LastScanDestination() : nullptr;
    });
}

// This and the accessors below keep nothing in the root: values are read from and written to the
// selection object in m_rootPipes, which the two selection scans above use as well.
double COstraSessionRoot::GetSelectedHorizontalLineX() {
    return m_rootPipes.Selection().GetSelectedHorizontalLineX();
}
double COstraSessionRoot::GetSelectedHorizontalLineY() {
    return m_rootPipes.Selection().GetSelectedHorizontalLineY();
}
double COstraSessionRoot::GetSelectedUpperPosition() {
    return m_rootPipes.Selection().GetSelectedUpperPosition();
}
// Upper, lower and current are set one at a time, and no order between them is checked here.
void COstraSessionRoot::SetSelectedUpperPosition(double position) {
    m_rootPipes.Selection().SetSelectedUpperPosition(position);
}
double COstraSessionRoot::GetSelectedLowerPosition() {
    return m_rootPipes.Selection().GetSelectedLowerPosition();
}
void COstraSessionRoot::SetSelectedLowerPosition(double position) {
    m_rootPipes.Selection().SetSelectedLowerPosition(position);
}
double COstraSessionRoot::GetSelectedCurrentPosition() {
    return m_rootPipes.Selection().GetSelectedCurrentPosition();
}
// Changes the stored selection through the selection object; the scan members above are not called
// from here.
void COstraSessionRoot::SetSelectedCurrentPosition(double position) {
    m_rootPipes.Selection().SetSelectedCurrentPosition(position);
}

// TRUE only when the commands exist and the call itself answers true.
std::int16_t COstraSessionRoot::DspLoadDisplay() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->DspLoadDisplay() ? -1 : 0;
    });
}

// One member for both directions: nonzero shows the dialog, 0 hides it. The answer tells whether
// the command succeeded, not whether the dialog is now visible.
std::int16_t COstraSessionRoot::ShowStatusDialog(std::int16_t show) {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->ShowStatusDialog(show != 0) ? -1 : 0;
    });
}

// FALSE also when the session has no commands, so it reads as not visible and not as an error.
std::int16_t COstraSessionRoot::IsStatusDialogVisible() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->IsStatusDialogVisible() ? -1 : 0;
    });
}

// Opens the dialog through OpenCameraDialog; the cooled camera has its own member, CameraControl,
// with a different command.
std::int16_t COstraSessionRoot::CameraDialog() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->OpenCameraDialog() ? -1 : 0;
    });
}

// Runs without stopping a scan or a correlation measurement, like the other window members here.
std::int16_t COstraSessionRoot::MultiImagePrintWindow() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        ISessionCommands* commands = GetSessionCommands();
        return commands && commands->MultiImagePrintWindow() ? -1 : 0;
    });
}

} // namespace ostra
