// The "Save Image and Parameter" dialog.
#include <data-server/files/conversion/ui/save_image_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/noninteractive.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>

namespace ostra {
namespace {

// Lays out and runs the dialog that saves a recording, as a layer of controls over CSaveImageForm,
// which makes the decisions. OnInitDialog fills the controls from the form and the recording;
// acceptOk reads them back, passes them to the form and asks for a file name if the form wants
// one. It returns the dialog's result, or nothing while the dialog has to stay open. A click
// reaches it through OnCommand and onOk, a preset OK through DoModal, and m_saved keeps DoModal
// from saving a second time.
constexpr const char* kCaption = "Save Image and Parameter";
// Pairs of shown text and pattern, separated by bars and closed by two bars.
constexpr const char* kFileFilter = "KYR - Files (*.kyr)|*.kyr|All Files (*.*)|*.*||";

void registerSaveImageTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 300;
    t.cy = 200;
    t.title = kCaption;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    // The four numbers after the id are x, y, width and height. The background panel covers the
    // whole 300 by 200 and is the one item without WS_VISIBLE.
    t.items = {
        {kStaticClass, "", int(kBackgroundPanelIds[0]), 0, 0, 300, 200, WS_CHILD, 0, {}},
        {kStaticClass, "&Name :", -1, 7, 9, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveNameEdit), 70, 7, 160, 12, tab, 0, {}},
        {kStaticClass, "&Description :", -1, 7, 25, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveDescriptionEdit), 70, 23, 160, 12, tab, 0, {}},
        {kStaticClass, "No&tes :", -1, 7, 41, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveNotesEdit), 70, 39, 160, 30, tab, 0, {}},
        {kStaticClass, "&User :", -1, 7, 75, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kSaveUserEdit), 70, 73, 160, 12, tab, 0, {}},
        {kStaticClass, "Data&base (MDB):", -1, 7, 91, 60, 8, visible, 0, {}},
        {kListBoxClass, "", int(kSaveDatabaseList), 70, 89, 160, 50, tab, 0, {}},
        {kButtonClass,
         "Compress &Files :",
         int(kSaveCompressCheck),
         7,
         145,
         120,
         10,
         tab | BS_AUTOCHECKBOX,
         0,
         {}},
        {kButtonClass, "", int(kSaveSecondSetCheck), 7, 160, 120, 10, tab | BS_AUTOCHECKBOX, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 240, 7, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 240, 25, 50, 14, tab, 0, {}},
        {kButtonClass, "O&pen\nMDB", int(kSaveOpenDatabase), 240, 89, 50, 22, tab, 0, {}},
        {kButtonClass, "Ne&w\nMDB", int(kSaveNewDatabase), 240, 115, 50, 22, tab, 0, {}},
    };
    registerDialogTemplate(kSaveImageTemplate, t);
}

} // namespace

// The comma expression registers the template before the base class receives its id. The
// constructor's body would be too late, as bases are initialized before it runs.
CSaveImageDialog::CSaveImageDialog(QWidget* parent, COleRecording* recording, Databases databases)
    : CExtendedDialog((registerSaveImageTemplate(), kSaveImageTemplate), parent),
      m_recording(recording), m_databases(std::move(databases)) {}

// A control that is missing or is no button counts as not checked.
bool CSaveImageDialog::isChecked(unsigned id) const {
    const auto* box = qobject_cast<QAbstractButton*>(platform::findControl(this, int(id)));
    return box != nullptr && box->isChecked();
}

void CSaveImageDialog::setChecked(unsigned id, bool on) {
    if (auto* box = qobject_cast<QAbstractButton*>(platform::findControl(this, int(id))))
        box->setChecked(on);
}

bool CSaveImageDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // Everything further down dereferences the recording, so the dialog reports the error and ends
    // as cancelled before any control is filled.
    if (m_recording == nullptr) {
        ReportError(ConversionError::kCannotCreateSaveDialog);
        EndDialog(int(kIdCancel));
        return true;
    }
    // Set before the texts are filled in, so that QLineEdit also cuts proposed texts that are too
    // long. The notes have no limit here.
    const std::pair<unsigned, std::size_t> limits[] = {
        {kSaveNameEdit, CSaveImageForm::kNameLength},
        {kSaveDescriptionEdit, CSaveImageForm::kDescriptionLength},
        {kSaveUserEdit, CSaveImageForm::kUserLength},
    };
    for (const auto& [id, length] : limits)
        if (auto* edit = qobject_cast<QLineEdit*>(platform::findControl(this, int(id))))
            edit->setMaxLength(int(length));
    if (m_saveAs)
        setWindowTitle(QString::fromStdString(LoadUiText(StringId::kSaveImageAsCaption)));

    const SaveImageTexts texts = m_form.ProposeTexts(CSaveImageForm::TextsOf(*m_recording));
    SetItemText(kSaveNameEdit, texts.name.c_str());
    SetItemText(kSaveDescriptionEdit, texts.description.c_str());
    SetItemText(kSaveNotesEdit, texts.notes.c_str());
    SetItemText(kSaveUserEdit, texts.user.c_str());
    fillDatabaseList(CSaveImageForm::DatabaseOf(*m_recording));

    setChecked(kSaveCompressCheck, m_form.m_compress);
    setChecked(kSaveSecondSetCheck, m_form.m_saveSecondSet);
    ShowAndEnableItem(kSaveSecondSetCheck, m_optionEnabled);
    if (!m_optionCaption.empty())
        SetItemText(kSaveSecondSetCheck, m_optionCaption.c_str());
    // Without a callback the button could do nothing, so it is disabled.
    EnableItem(kSaveOpenDatabase, static_cast<bool>(m_openDatabase));
    EnableItem(kSaveNewDatabase, static_cast<bool>(m_newDatabase));
    return true;
}

void CSaveImageDialog::fillDatabaseList(const std::string& requested) {
    auto* list = qobject_cast<QListWidget*>(platform::findControl(this, int(kSaveDatabaseList)));
    if (list == nullptr) {
        ReportError(ConversionError::kCannotFillDatabaseList);
        return;
    }
    const DatabaseChoice choice = CSaveImageForm::ListDatabases(
        m_databases.open, m_databases.current, m_databases.recent, requested);
    list->clear();
    for (const std::string& item : choice.items)
        list->addItem(QString::fromStdString(item));
    // With no databases the row is -1 and no item is current. selectedDatabase then returns an
    // empty path, which the form answers with a message, and the dialog stays open.
    list->setCurrentRow(choice.selected);
}

// The action returns the new lists, or nothing when they have not changed. The dialog is brought
// to the front in both cases, hence before the result is looked at.
void CSaveImageDialog::onDatabaseAction(const DatabaseAction& action) {
    if (!action)
        return;
    std::optional<Databases> databases = action();
    // The file dialog took the activation: this dialog comes to the top again.
    raise();
    activateWindow();
    if (!databases)
        return;
    m_databases = std::move(*databases);
    // No path is requested, so the selection follows the current database in the new lists.
    fillDatabaseList({});
}

std::string CSaveImageDialog::selectedDatabase() const {
    const auto* list =
        qobject_cast<QListWidget*>(platform::findControl(this, int(kSaveDatabaseList)));
    const QListWidgetItem* item = list != nullptr ? list->currentItem() : nullptr;
    return item != nullptr ? item->text().toStdString() : std::string();
}

bool CSaveImageDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // OK is not passed to the base class, because a refused name has to keep the dialog open.
    // Cancel and the rest go there.
    if (id == kIdOk) {
        onOk();
        return true;
    }
    if (id == kSaveOpenDatabase || id == kSaveNewDatabase) {
        onDatabaseAction(id == kSaveOpenDatabase ? m_openDatabase : m_newDatabase);
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

int CSaveImageDialog::DoModal() {
    // Cleared for each run, so that an earlier save with the same object does not hide a preset OK
    // that still has to be handled.
    m_saved = false;
    const int result = CExtendedDialog::DoModal();
    if (result != int(kIdOk) || m_saved)
        return result;
    // The presets answered OK before its handling could run: it runs now, and its outcome is
    // the dialog's; a dialog that would stay open has nobody to correct it.
    return acceptOk().value_or(int(kIdCancel));
}

void CSaveImageDialog::onOk() {
    if (const std::optional<int> end = acceptOk())
        EndDialog(*end);
}

// The path for a run without a user, looked up under the window title; the save-as title is thus
// looked up as itself. No rule, a rule without a path and an empty path all count as no preset,
// and only a path that is used is logged.
std::optional<std::string> CSaveImageDialog::presetImageFile() const {
    if (!platform::isNonInteractive())
        return std::nullopt;
    const std::string caption = windowTitle().toStdString();
    const auto rule = platform::takePresetFilePath(caption, {});
    if (!rule || !*rule || (*rule)->empty())
        return std::nullopt;
    platform::logDialog({"save", caption, {}, 1, **rule});
    return **rule;
}

std::optional<int> CSaveImageDialog::acceptOk() {
    if (m_recording == nullptr)
        return int(kIdCancel);
    const bool headless = platform::isNonInteractive();
    // The check boxes go into the form before the names are judged, so the form keeps them even
    // when OK is refused.
    m_form.m_compress = isChecked(kSaveCompressCheck);
    m_form.m_saveSecondSet = isChecked(kSaveSecondSetCheck);
    SaveImageTexts texts{
        GetItemText(kSaveNameEdit).value_or(""), GetItemText(kSaveDescriptionEdit).value_or(""),
        GetItemText(kSaveNotesEdit).value_or(""), GetItemText(kSaveUserEdit).value_or("")};
    const std::optional<std::string> preset = presetImageFile();
    // The preset stands for what a person would have typed: a recording without a name is
    // named after the file.
    if (preset && texts.name.empty()) {
        // The stem drops folder and extension: "/out/cells.kyr" gives "cells". The edit is updated
        // too, so the control agrees with what is saved.
        texts.name = std::filesystem::path(*preset).stem().string();
        SetItemText(kSaveNameEdit, texts.name.c_str());
    }
    CSaveImageForm::Outcome outcome = m_form.Accept(texts, selectedDatabase(), *m_recording);
    // Accept has to run first, since it checks the texts and the database; the preset then
    // replaces the file it chose. After a refusal or a failure the preset is not applied.
    if (preset && (outcome == CSaveImageForm::Outcome::kSaved ||
                   outcome == CSaveImageForm::Outcome::kAskFileName))
        outcome = m_form.AcceptFileName(*preset, *m_recording);
    // An empty path means that the file question was cancelled, which cancels the whole dialog.
    // Without a user, a refused name leaves the loop as kStayOpen.
    while (outcome == CSaveImageForm::Outcome::kAskFileName) {
        const std::string path = m_askFileName ? m_askFileName() : askFileNameWithDialog();
        if (path.empty())
            return int(kIdCancel);
        outcome = m_form.AcceptFileName(path, *m_recording);
        // A refused name asks again; presets would only give the same name once more.
        if (outcome == CSaveImageForm::Outcome::kStayOpen && !headless)
            outcome = CSaveImageForm::Outcome::kAskFileName;
    }
    switch (outcome) {
    case CSaveImageForm::Outcome::kSaved:
        m_saved = true;
        return int(kIdOk);
    case CSaveImageForm::Outcome::kFailed:
        return int(kIdCancel);
    case CSaveImageForm::Outcome::kStayOpen:
    // The loop above ends only with another outcome, so this label is here to complete the switch.
    case CSaveImageForm::Outcome::kAskFileName:
        break;
    }
    // Nobody could correct the entries, so a refusal becomes Cancel; with a user, the empty result
    // keeps the dialog open.
    if (headless)
        return int(kIdCancel);
    return std::nullopt;
}

platform::FileDialogOptions CSaveImageDialog::ImageFileDialogOptions() {
    platform::FileDialogOptions options;
    options.filter = kFileFilter;
    options.defaultSuffix = "kyr";
    return options;
}

std::string CSaveImageDialog::askFileNameWithDialog() {
    platform::FileDialogOptions options = ImageFileDialogOptions();
    // The question starts in the folder of the database held by the form, so it relies on Accept
    // having run before.
    options.initialPath = std::filesystem::path(m_form.GetDatabasePath()).parent_path().string();
    return platform::getSaveFileName(options, this).value_or(std::string());
}

} // namespace ostra
