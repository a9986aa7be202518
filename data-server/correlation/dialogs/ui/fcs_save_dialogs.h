// The windows of the correlation "Save Method" and "Save" dialogs. Their rules live in
// fcs_save_rules.h; these only show and collect.
#pragma once

#include <data-server/correlation/dialogs/fcs_save_rules.h>
#include <data-server/ui/extended_dialog.h>

#include <string>
#include <vector>

namespace ostra {

class CFcsDocument;
class CFcsMeasureParameters;

constexpr int kSaveMethodTemplate = 4086;
constexpr unsigned kSaveMethodName = 1992;
constexpr unsigned kSaveMethodCategory = 1993;
constexpr unsigned kSaveMethodComment = 1994;

// Names the measure parameters before they are stored in the method database: IDOK means the
// name, comment and category hold the texts entered.
class CSaveMethodDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CSaveMethodDialog(QWidget* parent, CFcsMeasureParameters* method);
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    CFcsMeasureParameters* m_method;
};

constexpr int kFcsSaveTemplate = 4093;
constexpr unsigned kFcsSaveTask = 2063;
constexpr unsigned kFcsSaveSampleComment = 2064;
constexpr unsigned kFcsSaveDirectory = 1913;
constexpr unsigned kFcsSaveBrowse = 2065;
constexpr unsigned kFcsSaveFileName = 2066;
constexpr unsigned kFcsSaveAnsiText = 1919;
constexpr unsigned kFcsSaveBinary = 1920;

// Chooses directory, file name (from the measurement task) and form of a correlation data
// file. After IDOK, GetFileName gives directory + task + ".fcs" and IsTextForm the form; the
// task and sample comment went into every data set of the document.
class CFcsSaveDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // `currentDirectory`: the correlation directory, used when no recent one is stored.
    CFcsSaveDialog(QWidget* parent, CFcsDocument* document, std::string currentDirectory);
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    std::string GetFileName() const;
    bool IsTextForm() const { return m_text; }
    const std::string& GetDirectory() const { return m_directory; }

private:
    void showFileName();
    // The directory check: false when the user's directory cannot be used (reported).
    bool checkDirectory(std::string& directory);
    bool onOk();

    CFcsDocument* m_document;
    std::string m_directory;
    std::string m_task;
    std::string m_sampleComment;
    bool m_text = false;
    std::vector<std::string> m_recent;
};

constexpr int kFcsExportRowsTemplate = 4094;

// The rows an export writes: "Selected Rows", "Current Row" or "All".
class CFcsExportRowsDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CFcsExportRowsDialog(QWidget* parent, const FcsExportRows& rows);
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    const FcsExportRows& Rows() const { return m_rows; }

private:
    FcsExportRows m_rows;
};

// Asks which rows to export, starting from `rows`; the choice goes to the profile whether the
// user confirms or cancels. True on OK.
bool AskFcsExportRows(QWidget* parent, FcsExportRows& rows);

} // namespace ostra
