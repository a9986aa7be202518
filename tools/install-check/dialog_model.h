// The "Check Installation" dialog apart from its window: the source file, the report file, the
// two checks, the report and whether it can be saved, and what each button does to them.
//
// States: Save is disabled at the start, enabled by each Run that checked, and disabled by a
// Save that wrote the report. Another source file empties the report but leaves Save as it is.
#pragma once

#include <optional>
#include <string>

namespace setupvet {

class CSetupvetApp;
class SetupvetWindows;

class SetupvetDialogModel {
public:
    // The start: the application's ini path as the source, a default report path, both checks
    // on, nothing reported, Save disabled.
    SetupvetDialogModel(CSetupvetApp& app, SetupvetWindows& windows);

    // After the file dialog of Browse (source): the chosen file, or nothing when cancelled.
    void BrowsedSource(const std::optional<std::string>& chosen);
    // The file the report's Browse starts with: <program folder>/Report_<dd>_<mm>_<yyyy>.txt.
    std::string ReportBrowseStart() const;
    void BrowsedReport(const std::optional<std::string>& chosen);
    // Run: checks the source when it opens alone and is not empty; a box otherwise.
    void Run();
    // Save: writes the report file; on success the report is emptied and Save disabled.
    void Save();
    // Close or Enter: asks whether to save a report that is shown. Escape closes without it.
    void Close();

    void SetCheckVersions(bool on) { m_checkVersions = on; }
    void SetCheckSizes(bool on) { m_checkSizes = on; }
    bool CheckVersions() const { return m_checkVersions; }
    bool CheckSizes() const { return m_checkSizes; }
    const std::string& SourcePath() const { return m_sourcePath; }
    const std::string& ReportPath() const { return m_reportPath; }
    const std::string& Report() const { return m_report; }
    bool SaveEnabled() const { return m_saveEnabled; }

private:
    CSetupvetApp& m_app;
    SetupvetWindows& m_windows;
    std::string m_sourcePath;
    std::string m_reportPath;
    std::string m_report;
    bool m_checkVersions = true;
    bool m_checkSizes = true;
    bool m_saveEnabled = false;
};

} // namespace setupvet
