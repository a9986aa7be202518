// The "Choose Directory" dialog.
#include <data-server/files/dialogs/ui/choose_directory_dialog.h>

#include <data-server/core/working_folder.h>
#include <data-server/files/dialogs/folder_choice.h>

#include <platform/base/answers.h>
#include <platform/ui/first_screen.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <filesystem>

namespace ostra {
namespace {

// Besides being the window title, this text selects the preset answer and names the dialog in the
// log, so changing it also changes which preset rule applies.
constexpr const char* kCaption = "Choose Directory";

// A folder of the list as the name box shows it: absolute, normalised, without a trailing "/".
std::string FolderText(const std::string& path) {
    // Works on the text alone, without looking at the disk: "/a/b/.." becomes "/a/", and the loop
    // below then makes it "/a".
    std::string text = std::filesystem::path(path).lexically_normal().string();
    // The size check keeps the root folder "/" from becoming an empty text.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

CChooseDirectoryDialog::CChooseDirectoryDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    setWindowModality(Qt::ApplicationModal);

    m_name = new QLineEdit(this);
    auto* label = new QLabel("Directory &name:", this);
    label->setBuddy(m_name);

    m_model = new QFileSystemModel(this);
    // "." is left out but ".." stays in the list, which gives the user a way up to the parent
    // folder.
    m_model->setFilter(QDir::AllDirs | QDir::NoDot);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    connect(m_list, &QListView::activated, this, &CChooseDirectoryDialog::onFolderActivated);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChooseDirectoryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChooseDirectoryDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

void CChooseDirectoryDialog::showFolder(const std::string& folder) {
    // The list, the name box and m_shown change together here, because accept() compares the typed
    // text with m_shown to tell opening from ending.
    m_shown = FolderText(folder);
    m_list->setRootIndex(m_model->setRootPath(QString::fromStdString(m_shown)));
    m_name->setText(QString::fromStdString(m_shown));
}

void CChooseDirectoryDialog::onFolderActivated(const QModelIndex& index) {
    // Activating ".." can yield a path ending in "/..", which FolderText reduces to the parent
    // folder.
    const std::string folder = FolderText(m_model->filePath(index).toStdString());
    // A folder that cannot be entered leaves the dialog as it is, without a report; reports belong
    // to typed names.
    if (IsEnterableDirectory(folder))
        showFolder(folder);
}

void CChooseDirectoryDialog::accept() {
    const std::string typed = m_name->text().toStdString();
    const FolderChoice choice = ChooseFolderOnOk(typed, m_shown);
    switch (choice.step) {
    case FolderChoice::Step::Refuse:
        ReportInvalidTypedFolder(typed);
        return;
    case FolderChoice::Step::Open:
        showFolder(choice.folder);
        // With the text selected, the next typed name replaces the folder just opened.
        m_name->selectAll();
        return;
    case FolderChoice::Step::End:
        // ChooseDirectory reads the result from m_shown after the modal loop, so it has to be set
        // before the dialog ends.
        m_shown = choice.folder;
        QDialog::accept();
        return;
    }
}

bool CChooseDirectoryDialog::ChooseDirectory(std::string& folder) {
    if (platform::isNonInteractive()) {
        // A missing rule and a rule that holds no path both leave `chosen` empty, which is logged
        // as Cancel and leaves `folder` unchanged.
        const auto rule = platform::takePresetFilePath(kCaption, "");
        const std::optional<std::string> chosen = rule ? *rule : std::nullopt;
        platform::logDialog({"open", kCaption, folder, chosen ? platform::IDOK : platform::IDCANCEL,
                             chosen.value_or("")});
        if (chosen)
            folder = *chosen;
        return true;
    }
    const std::filesystem::path start = ResolveLocalPath(folder);
    // The start folder is shown before the dialog runs, so m_shown already holds a value when OK
    // is pressed at once.
    showFolder(IsEnterableDirectory(start) ? start.string() : GetWorkingFolder());
    platform::centreOnFirstScreen(*this);
    if (platform::runModal(*this) == platform::IDOK)
        folder = m_shown;
    return true;
}

} // namespace ostra
