/*
 * Runs three dialogs: one edits a method's texts, one picks task, directory and format for saving
 * a correlation document, and one asks for an export file and which rows go into it. The first two
 * are template dialogs that fill their fields in OnInitDialog and check them when OK arrives in
 * OnCommand, staying open if the check fails. The export dialog instead adds its row buttons to
 * the common file dialog. The save and export dialogs share the correlation folder kept by the
 * options store, and both read their last choices at the start and write them back.
 */
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/core/working_folder.h>
#include <data-server/correlation/dialogs/fcs_save_rules.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/files/dialogs/ui/choose_directory_dialog.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>
#include <data-server/options/options_store.h>

#include <platform/base/answers.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace ostra {

namespace {

// The templates must be registered before a dialog is built from them, so the constructors call
// this first. The flag makes every later call return at once.
void registerTemplates() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate method;
    method.cx = 250;
    method.cy = 120;
    method.title = "Save Method";
    method.items = {
        {kStaticClass, "Name :", -1, 7, 9, 50, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveMethodName), 60, 7, 125, 12, tab, 0, {}},
        {kStaticClass, "Category :", -1, 7, 27, 50, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveMethodCategory), 60, 25, 125, 12, tab, 0, {}},
        {kStaticClass, "Comment :", -1, 7, 45, 50, 8, visible, 0, {}},
        {kEditClass,
         "",
         int(kSaveMethodComment),
         60,
         43,
         125,
         60,
         tab | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
         0,
         {}},
        {kButtonClass, "&OK", int(kIdOk), 193, 7, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 193, 25, 50, 14, tab, 0, {}},
    };
    registerDialogTemplate(kSaveMethodTemplate, method);

    DialogTemplate save;
    save.cx = 280;
    save.cy = 150;
    save.title = "Save";
    // WS_GROUP stands on the first format button only, which puts both in one group where choosing
    // one clears the other. The file name is a static item with an id of its own, because
    // showFileName keeps rewriting it.
    save.items = {
        {kStaticClass, "&Task :", -1, 7, 9, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kFcsSaveTask), 70, 7, 145, 12, tab, 0, {}},
        {kStaticClass, "&Sample Comment :", -1, 7, 27, 60, 8, visible, 0, {}},
        {kEditClass,
         "",
         int(kFcsSaveSampleComment),
         70,
         25,
         145,
         36,
         tab | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
         0,
         {}},
        {kStaticClass, "&Directory :", -1, 7, 70, 60, 8, visible, 0, {}},
        {kComboBoxClass, "", int(kFcsSaveDirectory), 70, 68, 128, 80, tab, 0, {}},
        {kButtonClass, "...", int(kFcsSaveBrowse), 202, 68, 13, 12, tab, 0, {}},
        {kStaticClass, "Filename :", int(kFcsSaveFileName), 7, 88, 266, 16, visible, 0, {}},
        {kButtonClass,
         "ANSI-Text Format",
         int(kFcsSaveAnsiText),
         7,
         110,
         90,
         10,
         tab | WS_GROUP | BS_AUTORADIOBUTTON,
         0,
         {}},
        {kButtonClass,
         "&Binary Format",
         int(kFcsSaveBinary),
         7,
         124,
         90,
         10,
         tab | BS_AUTORADIOBUTTON,
         0,
         {}},
        {kButtonClass, "&OK", int(kIdOk), 223, 7, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 223, 25, 50, 14, tab, 0, {}},
    };
    registerDialogTemplate(kFcsSaveTemplate, save);

    // Below the export's file list.
    DialogTemplate rows;
    // This template has no title, as it is not a window of its own: makeRows places its items in a
    // panel of the file dialog.
    rows.cx = 180;
    rows.cy = 50;
    rows.items = {
        {kButtonClass,
         "Selected Rows",
         int(FcsExportRows::kSelectedRows),
         7,
         7,
         100,
         10,
         tab | WS_GROUP | BS_AUTORADIOBUTTON,
         0,
         {}},
        {kButtonClass,
         "Current Row",
         int(FcsExportRows::kCurrentRow),
         7,
         21,
         100,
         10,
         tab | BS_AUTORADIOBUTTON,
         0,
         {}},
        {kButtonClass,
         "All",
         int(FcsExportRows::kAll),
         7,
         35,
         100,
         10,
         tab | BS_AUTORADIOBUTTON,
         0,
         {}},
    };
    registerDialogTemplate(kFcsExportFileTemplate, rows);
}

// A string-table text with its one argument.
std::string resourceText(std::uint32_t id, const std::string& argument) {
    // If the text cannot be formatted the result is an empty string, not an error.
    CSafeString text;
    return text.FormatResource(id, argument.c_str()) ? std::string(text.View()) : std::string();
}

// The error text of the last system call, as the reports append it.
std::string systemText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

// The method is kept as a plain pointer, not owned, and must outlive the dialog. Null is accepted
// here and reported in OnInitDialog.
CSaveMethodDialog::CSaveMethodDialog(QWidget* parent, CFcsMeasureParameters* method)
    : CExtendedDialog((registerTemplates(), kSaveMethodTemplate), parent), m_method(method) {}

bool CSaveMethodDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    if (!m_method)
        return ReportInternalError(StringId::kFcsSaveMethodDialogError);
    // The name and category are limited to 255 characters of typing; the comment gets no limit
    // here.
    controlManager().SetEditLimit(this, kSaveMethodName, 255);
    controlManager().SetEditLimit(this, kSaveMethodCategory, 255);
    const FcsMethodValues& held = m_method->Held();
    SetItemText(kSaveMethodName, std::string(held.methodName.View()).c_str());
    SetItemText(kSaveMethodComment, std::string(held.methodComment.View()).c_str());
    SetItemText(kSaveMethodCategory, std::string(held.methodCategory.View()).c_str());
    return true;
}

bool CSaveMethodDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kIdOk) {
        // The dialog closes only if the texts were accepted and applied to the method. Otherwise
        // it stays open with what was typed, and the base class does not see the OK.
        if (m_method && ApplySaveMethodTexts(*m_method, GetItemText(kSaveMethodName).value_or(""),
                                             GetItemText(kSaveMethodComment).value_or(""),
                                             GetItemText(kSaveMethodCategory).value_or("")))
            EndDialog(int(kIdOk));
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

// The start directory is the options store's correlation folder or, without a store, the current
// working folder. OnInitDialog replaces it when there are recent directories. Document and store
// are not owned.
CFcsSaveDialog::CFcsSaveDialog(QWidget* parent, CFcsDocument* document, COptionsStore* folders)
    : CExtendedDialog((registerTemplates(), kFcsSaveTemplate), parent), m_document(document),
      m_folders(folders),
      m_directory(folders ? folders->FileDialogFolder(FileDialogKind::Fcs) : GetWorkingFolder()) {}

// Runs `body` between the store's begin and end calls for the correlation folder, so a working
// folder set inside counts for that folder. Without a store the body simply runs in the current
// folder.
template <class Body>
void CFcsSaveDialog::inCorrelationDirectory(Body body) {
    if (m_folders)
        (void)m_folders->BeginFileDialog(FileDialogKind::Fcs);
    body();
    if (m_folders)
        (void)m_folders->EndFileDialog(FileDialogKind::Fcs);
}

bool CFcsSaveDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // Returns true although it failed: the error has been reported and the dialog ended with
    // kIdCancel, so there is nothing left to set up.
    if (!m_document || !m_document->GetSessionRoot()) {
        (void)ReportInternalError(StringId::kInternalProgramError);
        EndDialog(int(kIdCancel));
        return true;
    }
    // A drop-down combo box: the directory may also be typed. The file-name line follows every
    // change of task or directory, typed or chosen.
    if (auto* combo =
            qobject_cast<QComboBox*>(platform::findControl(this, int(kFcsSaveDirectory)))) {
        combo->setEditable(true);
        // Connected before the fields are filled, so the texts set further down pass through these
        // handlers as well and keep the members and the file-name line in step.
        connect(combo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            m_directory = text.toStdString();
            showFileName();
        });
    }
    if (auto* task = qobject_cast<QLineEdit*>(platform::findControl(this, int(kFcsSaveTask)))) {
        connect(task, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_task = text.toStdString();
            showFileName();
        });
    }
    m_recent = ReadFcsRecentDirectories();
    for (const std::string& directory : m_recent)
        controlManager().ComboAddString(this, kFcsSaveDirectory, directory.c_str());
    // The first recent directory wins over the folder chosen in the constructor.
    if (!m_recent.empty())
        m_directory = m_recent.front();
    CFcsDataContainer* container = m_document->GetDataContainer();
    const std::int32_t sets = container ? container->GetNumberDataSets() : 0;
    // A missing container counts as zero sets. onOk uses the container without a null check and
    // relies on the dialog having ended here.
    if (sets < 1) {
        (void)ReportUserInputError(StringId::kFcsNoMeasureParameters);
        EndDialog(int(kIdCancel));
        return true;
    }
    // The fields start from the last data set: with three sets, index 2 is read.
    CSafeString task, comment;
    (void)container->GetMeasureTask(sets - 1, task);
    (void)container->GetMeasureSampleComment(sets - 1, comment);
    m_task = task.View();
    m_sampleComment = comment.View();
    m_text = ReadFcsTextFormChoice();
    controlManager().SetEditLimit(this, kFcsSaveTask, 100);
    SetItemText(kFcsSaveTask, m_task.c_str());
    SetItemText(kFcsSaveSampleComment, m_sampleComment.c_str());
    SetItemText(kFcsSaveDirectory, m_directory.c_str());
    // Exactly one of the two buttons is set, from the stored choice.
    SetCheck(kFcsSaveAnsiText, m_text ? 1 : 0);
    SetCheck(kFcsSaveBinary, m_text ? 0 : 1);
    // Setting a field to the text it already has sends no change signal, so the line is written
    // once here in any case.
    showFileName();
    return true;
}

// Built from the members and not from the controls, so m_directory and m_task must be up to date
// before a call.
std::string CFcsSaveDialog::GetFileName() const {
    return FcsSaveFileName(m_directory, m_task);
}

void CFcsSaveDialog::showFileName() {
    SetItemText(kFcsSaveFileName, GetFileName().c_str());
}

// `directory` goes in as typed and, when the function gets to its end, comes out absolute and
// normalised; the caller has to go on with the changed text.
bool CFcsSaveDialog::checkDirectory(std::string& directory) {
    std::error_code error;
    // Typed paths are taken as the data server takes them: relative ones below its folder.
    const std::filesystem::path path = ResolveLocalPath(directory.empty() ? "." : directory);
    if (!std::filesystem::is_directory(path, error)) {
        const std::string question = resourceText(StringId::kNotAValidDirectoryCreate, directory);
        if (ShowMessageText(question, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES) {
            std::filesystem::create_directories(path, error);
            // Looks at the disk again after creating, so a path that still is no directory is
            // reported even if no error was set.
            if (error || !std::filesystem::is_directory(path, error))
                return ReportUserInputError(StringId::kCannotCreateDirectory, directory.c_str());
        }
    }
    // From "/data/x/../fcs/" this makes "/data/fcs/", and the step below drops the last slash. The
    // length test keeps the root "/" from becoming empty.
    directory = std::filesystem::absolute(path, error).lexically_normal().string();
    if (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    return true;
}

// Checks everything before it stores anything outside the dialog: a refused task, directory or
// file leaves the data sets, the recent list and the format choice as they were.
bool CFcsSaveDialog::onOk() {
    m_task = GetItemText(kFcsSaveTask).value_or("");
    m_sampleComment = GetItemText(kFcsSaveSampleComment).value_or("");
    std::string directory = GetItemText(kFcsSaveDirectory).value_or(m_directory);
    // The task becomes a file name in the directory: nothing that leaves it.
    if (!CheckFcsTaskName(m_task) || !checkDirectory(directory))
        return false;
    // The cleaned-up directory has to be in the member before the name is shown and built, as
    // GetFileName reads it there.
    m_directory = directory;
    showFileName();
    const std::string file = GetFileName();
    std::error_code error;
    // An existing file is only asked about and not touched here; any answer but Yes returns to the
    // open dialog.
    if (std::filesystem::exists(file, error)) {
        const std::string question = resourceText(StringId::kExportFileExists, file);
        if (ShowMessageText(question, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return false;
    } else {
        // A name that cannot be created is refused here, not when the job writes.
        const int probe = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // The probe really creates the file and then removes it. O_EXCL makes the open fail if the
        // file has appeared since the check above, so the unlink can only hit the empty file made
        // here.
        if (probe < 0) {
            const std::string message =
                resourceText(StringId::kFcsInvalidFileName, file) + "\n" + systemText(errno);
            (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, message.c_str());
            return false;
        }
        ::close(probe);
        ::unlink(file.c_str());
    }
    CFcsDataContainer* container = m_document->GetDataContainer();
    // Task and comment go to every set, although the fields were filled from the last one alone.
    for (std::int32_t set = 0, n = container->GetNumberDataSets(); set < n; ++set) {
        (void)container->SetMeasureSampleComment(set, m_sampleComment.c_str());
        (void)container->SetMeasureTask(set, m_task.c_str());
    }
    m_recent = WithFcsRecentDirectory(m_recent, m_directory);
    WriteFcsRecentDirectories(m_recent);
    // The binary button need not be read: in the pair, text not set means binary.
    m_text = GetCheck(kFcsSaveAnsiText) != 0;
    WriteFcsTextFormChoice(m_text);
    // Made current inside the switch, the directory becomes the remembered one.
    inCorrelationDirectory([&] { (void)SetWorkingFolder(m_directory); });
    return true;
}

// Lets the user pick a directory and puts it in the field. Cancelling leaves field and member
// alone, and a pick reaches the recent list only through onOk.
void CFcsSaveDialog::browse() {
    std::string directory = GetItemText(kFcsSaveDirectory).value_or(m_directory);
    bool picked = false;
    inCorrelationDirectory([&] {
        // The pick starts in the typed directory.
        (void)SetWorkingFolder(ResolveLocalPath(directory).string());
        CChooseDirectoryDialog chooser(this);
        // checkDirectory runs only after a real pick and, like the chooser, works on the local
        // copy, so m_directory changes only when both succeed.
        picked = chooser.ChooseDirectory(directory) && checkDirectory(directory);
    });
    if (picked) {
        m_directory = directory;
        SetItemText(kFcsSaveDirectory, m_directory.c_str());
        showFileName();
    }
}

bool CFcsSaveDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    switch (id) {
    case kIdOk:
        // When onOk refuses, the dialog stays open with the entries in place.
        if (onOk())
            EndDialog(int(kIdOk));
        return true;
    case kFcsSaveBrowse:
        browse();
        return true;
    default:
        return CExtendedDialog::OnCommand(id, notification, control);
    }
}

// This class does not go through the template dialog's constructor, so it registers the templates
// itself. The row choice is read once here and lives in m_rows until DoModal writes it.
CFcsExportFileDialog::CFcsExportFileDialog(QWidget* parent, COptionsStore* folders)
    : m_parent(parent), m_folders(folders), m_rows(ReadFcsExportRows()) {
    registerTemplates();
}

// Called back by the file dialog to fill its extra panel. If the template or a button is missing,
// that part is left out and the stored choice stands.
void CFcsExportFileDialog::makeRows(QWidget& panel) {
    const std::optional<platform::DialogTemplate> rows =
        platform::LoadDialogTemplateCopy(kFcsExportFileTemplate);
    if (!rows)
        return;
    platform::createDialogItems(panel, *rows);
    for (const std::int32_t id :
         {FcsExportRows::kSelectedRows, FcsExportRows::kCurrentRow, FcsExportRows::kAll}) {
        auto* button = qobject_cast<QAbstractButton*>(platform::findControl(&panel, id));
        if (!button)
            continue;
        // Checked before the signal is connected, so showing the stored choice does not count as a
        // new one.
        button->setChecked(id == m_rows.CheckedButton());
        // A change from "Current Row" to "All" sends two signals, off for one and on for the
        // other; only the second may set the choice. With the panel as context, the connection
        // ends when the panel is destroyed.
        QObject::connect(button, &QAbstractButton::toggled, &panel, [this, id](bool on) {
            if (on)
                m_rows.Choose(id);
        });
    }
}

bool CFcsExportFileDialog::DoModal(const std::string& suggested, std::string& path) {
    platform::FileDialogOptions options;
    CSafeString title;
    options.caption = title.LoadString(StringId::kExportCaption) ? title.View() : "Export";
    options.filter = "All Files (*.*)|*.*|Fcs Data Files (*.fcs)|*.fcs||";
    options.initialPath = suggested;
    // The callback holds `this`, so the object has to live as long as the file dialog, which runs
    // within this call.
    options.extraControls = [this](QWidget& panel) { makeRows(panel); };
    const std::optional<std::string> chosen = RunExtendedFileDialog(
        m_folders, FileDialogKind::Fcs, FileDialogMode::Save, options, m_parent);
    // Kept whatever the answer.
    WriteFcsExportRows(m_rows);
    // A cancel leaves `path` unchanged.
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

} // namespace ostra
