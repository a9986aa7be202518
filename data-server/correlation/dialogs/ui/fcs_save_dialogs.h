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
class COptionsStore;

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
// task and sample comment went into every data set of the document, and the directory is the
// remembered correlation directory.
class CFcsSaveDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // `folders`: the session's folder memory, whose correlation directory is used when no recent
    // one is stored, and which OK moves to the directory chosen (null: the working folder).
    CFcsSaveDialog(QWidget* parent, CFcsDocument* document, COptionsStore* folders);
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
    void browse();
    // Runs `body` inside the correlation directory's switch: the remembered directory is made
    // current before, and what is current after becomes the remembered one.
    template <class Body>
    void inCorrelationDirectory(Body body);

    CFcsDocument* m_document;
    COptionsStore* m_folders;
    std::string m_directory;
    std::string m_task;
    std::string m_sampleComment;
    bool m_text = false;
    std::vector<std::string> m_recent;
};

constexpr int kFcsExportFileTemplate = 4094;

// The export's file dialog: a save dialog in the correlation directory with the rows to export
// below its file list ("Selected Rows", "Current Row", "All"). The rows start as the profile
// holds them and go back to it whatever the user answers.
class CFcsExportFileDialog {
public:
    CFcsExportFileDialog(QWidget* parent, COptionsStore* folders);
    // True when the user confirmed; `path` then holds the file chosen. `suggested` is proposed.
    bool DoModal(const std::string& suggested, std::string& path);
    bool ExportSelected() const { return m_rows.selected; }
    bool ExportCurrent() const { return m_rows.current; }

private:
    // The rows' radio buttons, made in the file dialog's panel.
    void makeRows(QWidget& panel);

    QWidget* m_parent;
    COptionsStore* m_folders;
    FcsExportRows m_rows;
};

} // namespace ostra
