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

// The view's report, with the document's exclusion of a failed channel.
class DocEngineReport : public IAdjustReport {
public:
    DocEngineReport(CDoc& doc, IDocView& view) : m_doc(doc), m_view(view) {}

    void AddLine(LineList list, std::string_view text, Colour colour) override {
        m_view.AddLine(list, text, colour);
    }
    void Beep() override { m_view.Beep(); }
    void Warn(std::string_view text) override { m_view.Warn(text); }
    void StartProgress(std::string_view text, std::int32_t range) override {
        m_view.StartProgress(text, range);
    }
    void SetProgress(std::int32_t position, std::string_view text) override {
        m_view.SetProgress(position, text);
    }
    void EndProgress() override { m_view.EndProgress(); }
    void SetPane(std::string_view text) override { m_view.SetPane(text); }
    void ShowFilter(FilterText which, std::string_view text) override {
        m_view.ShowFilter(which, text);
    }
    void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) override {
        m_view.ShowLaser(wavelength, name, state);
    }
    void ShowIntensity(double intensity) override { m_view.ShowIntensity(intensity); }
    void ShowFocus(double micrometres) override { m_view.ShowFocus(micrometres); }
    void ShowPinholeX(std::int32_t position) override { m_view.ShowPinholeX(position); }
    void ShowPinholeY(std::int32_t position) override { m_view.ShowPinholeY(position); }
    void ShowAiry(double airyUnits) override { m_view.ShowAiry(airyUnits); }
    void ShowLine(const pinhole::NumVector& line, std::int32_t n) override {
        m_view.ShowLine(line, n);
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        return m_view.AskYesNo(text, caption);
    }
    void ExcludeFailedChannels(std::int32_t channel, std::string_view reason) override {
        m_doc.ExcludeFailedChannels(channel, reason);
    }
    std::optional<std::array<std::string, 4>> BeamPathSplitters(std::int32_t path,
                                                                std::int32_t channel) override {
        const BeamPathList& paths = m_doc.BeamPaths();
        if (path < 0 || static_cast<std::size_t>(path) >= paths.size() || channel < 0 ||
            static_cast<std::size_t>(channel) >= kPathChannels)
            return std::nullopt;
        const CBeamPath& beam = *paths[static_cast<std::size_t>(path)];
        const auto c = static_cast<std::size_t>(channel);
        return std::array<std::string, 4>{beam.Text(c, PathText::HT), beam.Text(c, PathText::NT1),
                                          beam.Text(c, PathText::NT2), beam.Text(c, PathText::NT3)};
    }
    void InvalidateBeamPath(std::int32_t path) override { m_doc.InvalidateBeamPath(path); }
    bool MaintenanceMode() override { return !m_doc.m_bNoMarker; }
    void ShowPlotMessage(std::string_view text, std::int32_t pointSize, Colour colour) override {
        m_view.ShowPlotMessage(text, pointSize, colour);
    }
    void HidePlotMessage() override { m_view.HidePlotMessage(); }

private:
    CDoc& m_doc;
    IDocView& m_view;
};

std::string FatalBoxText(std::string_view caller, int code, std::string_view message) {
    return std::string(caller) +
           "\n\nFile  : ???\nLine : ???\nError Number   : " + std::to_string(code) +
           "\nError Message : " + std::string(message) + "\nOK to terminate.";
}

} // namespace

CDoc::CDoc(IDocView& view, ProgramState& program, IServerBinding& binding, platform::Clock& clock)
    : m_view(view), m_engineReport(std::make_unique<DocEngineReport>(*this, view)),
      m_program(program), m_binding(binding), m_clock(clock) {
    makeEngine = [this] {
        return std::make_unique<CPinholeAdjuster>(*m_engineReport, m_program, m_binding, m_clock);
    };
}

CDoc::~CDoc() {
    m_BeamPaths.clear();
    m_ChannelList.clear();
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

void CDoc::InvalidateBeamPath(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_BeamPaths.size())
        m_BeamPaths[static_cast<std::size_t>(index)]->m_bValid = false;
}

void CDoc::ExcludeFailedChannels(std::int32_t channel, std::string_view reason) {
    const std::string number = std::to_string(channel + 1);
    Report(LineList::Error,
           "Hardware failure on channel " + number + " (" + std::string(reason) + ")", kDarkRed);
    Report(LineList::Error, "Channel " + number + " will be excluded from adjustment", kDarkRed);
    const CChannelEntry* adjusted = m_pEngine ? m_pEngine->m_pEntry : nullptr;
    for (const auto& entry : m_ChannelList) {
        if (entry.get() == adjusted)
            entry->m_strRemark = std::string(reason);
        if (entry->m_lChannel == channel)
            entry->m_bAdjust = false;
    }
    m_bChannelExcluded = true;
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
