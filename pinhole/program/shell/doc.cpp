// The document's life: construction, the marker files, closing, the engine's end, the database's
// close and the fatal-error box.
#include <pinhole/program/shell/doc.h>

#include <pinhole/shared/server_folder.h>

#include <platform/base/answers.h>

#include <cerrno>
#include <cstring>

namespace irisett {

namespace {

constexpr const char* kAdjustmentInProcess =
    "Adjustment is in process.\nPlease [ S T O P ] it and try it again.";
constexpr const char* kAbortAdjustmentCaption = "Abort Adjustment";
// How long the hardware is given after the shutdown before the engine goes.
constexpr std::int64_t kShutdownSettleMs = 500;
// The longest text of the fatal-error box, the frame included.
constexpr std::size_t kFatalBoxCharacters = 512;

std::string FatalBoxText(std::string_view caller, int code, std::string_view message) {
    return std::string(caller) +
           "\n\nFile  : ???\nLine : ???\nError Number   : " + std::to_string(code) +
           "\nError Message : " + std::string(message) + "\nOK to terminate.";
}

} // namespace

CDoc::CDoc(IDocView& view, ProgramState& program, IServerBinding& binding, platform::Clock& clock)
    : m_view(view), m_program(program), m_binding(binding), m_clock(clock) {
    makeEngine = [this] {
        return std::make_unique<CPinholeAdjuster>(m_view, m_program, m_binding);
    };
}

CDoc::~CDoc() {
    m_BeamPaths.clear();
    m_History.clear();
    m_pPlacement.reset();
    ReleaseEngine();
    DisconnectDatabase();
}

void CDoc::Report(LineList list, std::string_view text, Colour colour) {
    ReportLine(m_view, list, text, colour);
}

bool CDoc::OnNewDocument() {
    m_strHardwareFolder = pinhole::GetHardwareServerFolder();
    m_bNoMarker = pinhole::FindHardwareFile(m_strHardwareFolder, kMarkerFileSet).empty() &&
                  pinhole::FindHardwareFile(m_strHardwareFolder, kMarkerFileSrv).empty();
    return true;
}

bool CDoc::CanCloseFrame() {
    if (!m_view.IsAdjustmentBusy())
        return true;
    (void)m_view.MessageBox(kAdjustmentInProcess, kAbortAdjustmentCaption,
                            platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

void CDoc::ReleaseEngine() {
    if (!m_pEngine)
        return;
    // Whatever the engine changed goes back whenever it reached the data server, whether or not
    // an adjustment ran.
    if (m_pEngine->m_pOstra && m_pEngine->m_pOstra->IsBound()) {
        WaitCursorScope wait(m_view);
        m_pEngine->Shutdown();
        m_clock.sleepMilliseconds(kShutdownSettleMs);
    }
    m_pEngine.reset();
}

void CDoc::DisconnectDatabase() {
    if (!m_pDatabase)
        return;
    m_pDatabase->CloseDatabase();
    m_pDatabase.reset();
}

bool CDoc::FatalSystemError(std::string_view text) {
    if (text.size() + FatalBoxText("", 0, "").size() > kFatalBoxCharacters)
        return false;
    const int code = errno;
    const char* message = code != 0 ? std::strerror(code) : nullptr;
    const std::string box =
        FatalBoxText(text, code, message != nullptr ? message : "FormatMessage() failed!");
    const int answer =
        m_view.MessageBox(box, "Error", platform::MB_OKCANCEL | platform::MB_ICONERROR);
    if (answer == platform::IDCANCEL)
        return true;
    // The program ends as a close ends it: the engine puts back what it changed.
    m_view.EndProgram(1);
    return false;
}

bool CDoc::AddDistinct(std::int32_t* values, std::int32_t size, std::int32_t value) {
    for (std::int32_t i = 0; i < size; ++i)
        if (values[i] == value)
            return true;
    for (std::int32_t i = 0; i < size; ++i)
        if (values[i] == 0) {
            values[i] = value;
            return true;
        }
    return false;
}

} // namespace irisett
