// CSaveImageDialog: "Save Image and Parameter", which asks for a recording's name, description,
// notes and user, the image database to save into and whether the file is compressed and the
// second image set saved too. Its decisions are those of CSaveImageForm; on OK the recording
// holds its new texts and image path, and the form the paths for the saving job.
//
// Without a person at the screen the run answers from the presets; an OK answered so runs the OK
// handling as a click would, and ends with Cancel when that does not save (nobody is there to
// correct it). A file rule matching the caption names the image file, as the file question would,
// and a recording without a name after it.
#pragma once

#include <data-server/files/conversion/save_image_form.h>
#include <data-server/ui/extended_dialog.h>

#include <platform/ui/file_dialog.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class COleRecording;

constexpr int kSaveImageTemplate = 4055;
constexpr unsigned kSaveNameEdit = 9185;
constexpr unsigned kSaveDescriptionEdit = 9186;
constexpr unsigned kSaveNotesEdit = 9187;
constexpr unsigned kSaveDatabaseList = 9188;
constexpr unsigned kSaveNewDatabase = 9189;
constexpr unsigned kSaveOpenDatabase = 9190;
constexpr unsigned kSaveCompressCheck = 9191;
constexpr unsigned kSaveUserEdit = 9192;
constexpr unsigned kSaveSecondSetCheck = 1867;

class CSaveImageDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // The databases the list offers: the open ones (the current one at `current`, -1 for none)
    // and the recently used ones.
    struct Databases {
        std::vector<std::string> open;
        int current = -1;
        std::vector<std::string> recent;
    };
    // Asks for an image file name when none could be made; empty when the user cancelled.
    using FileNameQuestion = std::function<std::string()>;
    // Opens or creates an image database (the user chooses its file): the databases to list
    // afterwards, nothing when none was opened.
    using DatabaseAction = std::function<std::optional<Databases>()>;
    // The save dialog of that question: image files, ".kyr" added to a name typed without one.
    static platform::FileDialogOptions ImageFileDialogOptions();

    // `recording` is the document's recording (null: the dialog reports and ends with Cancel).
    CSaveImageDialog(QWidget* parent, COleRecording* recording, Databases databases);

    // Set before DoModal.
    bool m_saveAs = false;
    bool m_optionEnabled = false;
    std::string m_optionCaption;
    FileNameQuestion m_askFileName;
    // "Open MDB" and "New MDB"; each button is enabled when its action is set.
    DatabaseAction m_openDatabase;
    DatabaseAction m_newDatabase;

    CSaveImageForm& Form() { return m_form; }

    // IDOK only when the recording is ready to be saved, also when the presets answered it.
    int DoModal() override;
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    void fillDatabaseList(const std::string& requested);
    // Runs the action and, when it opened a database, lists the databases again with the
    // opened one selected.
    void onDatabaseAction(const DatabaseAction& action);
    std::string selectedDatabase() const;
    bool isChecked(unsigned id) const;
    void setChecked(unsigned id, bool on);
    void onOk();
    // OK's handling: the id that ends the dialog, none while it stays open.
    std::optional<int> acceptOk();
    // The preset image file of a run without a person, when a file rule names one.
    std::optional<std::string> presetImageFile() const;
    // The non-native file dialog for a .kyr name in the database's folder.
    std::string askFileNameWithDialog();

    COleRecording* m_recording;
    Databases m_databases;
    CSaveImageForm m_form;
    // OK's handling ended with the recording ready to be saved.
    bool m_saved = false;
};

} // namespace ostra
