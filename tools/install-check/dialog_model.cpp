// The rules of the "Check Installation" dialog.
#include <tools/install-check/dialog_model.h>

#include <tools/install-check/file_access.h>
#include <tools/install-check/setupvet_app.h>
#include <tools/install-check/setupvet_strings.h>

#include <platform/base/answers.h>

namespace setupvet {

SetupvetDialogModel::SetupvetDialogModel(CSetupvetApp& app, SetupvetWindows& windows)
    : m_app(app), m_windows(windows), m_sourcePath(app.IniPath()) {
    (void)m_app.DefaultReportPath(m_reportPath);
}

void SetupvetDialogModel::BrowsedSource(const std::optional<std::string>& chosen) {
    const std::string before = m_sourcePath;
    if (chosen) {
        m_sourcePath = *chosen;
    }
    if (m_sourcePath != before) {
        m_report.clear();
    }
}

std::string SetupvetDialogModel::ReportBrowseStart() const {
    return m_app.ProgramDirectory() + "/" + localTimeText(m_app.Clock(), "Report_%d_%m_%Y.txt");
}

void SetupvetDialogModel::BrowsedReport(const std::optional<std::string>& chosen) {
    if (chosen && !chosen->empty()) {
        m_reportPath = *chosen;
    }
}

void SetupvetDialogModel::Run() {
    if (m_sourcePath.empty()) {
        (void)m_windows.MessageBox(loadString(string_id::noSource), platform::MB_OK);
        return;
    }
    const bool usable = [&] {
        const auto source = OpenFile::forReading(m_sourcePath, OpenFile::Sharing::Exclusive);
        return source && source->size() > 0;
    }();
    if (!usable) {
        (void)m_windows.MessageBox(formatString(string_id::sourceNotOpened, {m_sourcePath}),
                                   platform::MB_OK);
        return;
    }
    m_app.SetIniPath(m_sourcePath);
    m_report.clear();
    (void)m_app.CheckFiles(m_report, m_checkVersions, m_checkSizes);
    (void)m_app.DefaultReportPath(m_reportPath);
    m_saveEnabled = true;
}

void SetupvetDialogModel::Save() {
    if (m_app.SaveReport(m_reportPath, m_report)) {
        m_report.clear();
        m_saveEnabled = false;
    }
}

void SetupvetDialogModel::Close() {
    if (!m_report.empty() && m_windows.MessageBox(loadString(string_id::askSave),
                                                  platform::MB_YESNO) == platform::IDYES) {
        Save();
    }
}

} // namespace setupvet
