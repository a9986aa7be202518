// The folder chooser on Qt's file dialog.
#include <data-server/ui/settings/directory_chooser.h>

#include <platform/ui/noninteractive.h>

#include <QFileDialog>

namespace ostra {

// Gets the folder from a preset rule or from Qt's dialog and turns both into one optional string,
// so callers need not know who answered.
std::optional<std::string> ChooseDirectory(QWidget* parent, const std::string& caption,
                                           const std::string& startFolder) {
    std::optional<std::string> chosen;
    if (platform::isNonInteractive()) {
        if (auto preset = platform::takePresetFilePath(caption, ""))
            chosen = *preset;
    } else {
        const QString folder = QFileDialog::getExistingDirectory(
            parent, QString::fromStdString(caption), QString::fromStdString(startFolder));
        // Qt reports a cancelled dialog as an empty string; chosen then stays nullopt.
        if (!folder.isEmpty())
            chosen = folder.toStdString();
    }
    if (platform::isNonInteractive())
        platform::logDialog({"open", caption, startFolder, chosen ? 1 : 2, chosen.value_or("")});
    return chosen;
}

} // namespace ostra
