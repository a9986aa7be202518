// Binding the command rows and opening documents.
#include <user-interface/shell/ui/command_binding.h>

#include <platform/ui/pack_controls.h>

#include <QDesktopServices>
#include <QUrl>

#include <cstdio>

namespace kyr710 {

void BindCommandRows(QObject& window, std::span<const ExpertCommand> table,
                     const std::map<std::string, QWidget*>& controls,
                     const std::map<std::string, QAction*>& items,
                     const std::function<void(const ExpertCommand&)>& run) {
    for (const ExpertCommand& command : table) {
        if (command.button != nullptr)
            if (auto* button = qobject_cast<platform::PackButton*>(Named(controls, command.button)))
                QObject::connect(button, &platform::PackButton::clicked, &window,
                                 [run, &command] { run(command); });
        if (command.menuItem != nullptr)
            if (QAction* item = Named(items, command.menuItem))
                QObject::connect(item, &QAction::triggered, &window,
                                 [run, &command] { run(command); });
    }
}

void OpenWithDesktop(const std::filesystem::path& file) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))))
        std::fprintf(stderr, "kyr710: no viewer opens %s\n", file.c_str());
}

} // namespace kyr710
