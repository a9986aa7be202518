// File dialogs on QFileDialog, answered from presets when nobody is at the screen.
#include <platform/ui/file_dialog.h>

#include <platform/ui/first_screen.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace platform {
namespace {

QString descriptionWithoutPatterns(QString description) {
    description = description.trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
    }
    return description;
}

QString qtPatterns(const QString& patterns) {
    QStringList out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out.join(QLatin1Char(' '));
}

enum class Mode { Open, Save };

std::optional<std::string> runFileDialog(Mode mode, const FileDialogOptions& options,
                                         QWidget* parent, const ModalHandle& handle) {
    const char* kind = mode == Mode::Open ? "open" : "save";
    if (isNonInteractive()) {
        auto rule = takePresetFilePath(options.caption, options.filter);
        std::optional<std::string> path = rule ? *rule : std::nullopt;
        logDialog({kind, options.caption, options.filter, path ? IDOK : IDCANCEL,
                   path.value_or(std::string())});
        return path;
    }
    QFileDialog dialog(parent, QString::fromStdString(options.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filter.empty())
        dialog.setNameFilter(qtFilterFromWindows(options.filter));
    if (!options.defaultSuffix.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultSuffix));
    if (!options.initialPath.empty()) {
        const QString initial = QString::fromStdString(options.initialPath);
        if (QFileInfo(initial).isDir())
            dialog.setDirectory(initial);
        else
            dialog.selectFile(initial);
    }
    if (options.centredOnFirstScreen)
        centreOnFirstScreen(dialog);
    if (runModal(dialog, handle) != IDOK)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    return files.front().toStdString();
}

} // namespace

QString qtFilterFromWindows(std::string_view filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), qsizetype(filter.size())).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = qtPatterns(parts[i + 1]);
        if (parts[i].trimmed().isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        QString description = descriptionWithoutPatterns(parts[i]);
        if (description.isEmpty())
            description = patterns;
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::string> getOpenFileName(const FileDialogOptions& options, QWidget* parent,
                                           const ModalHandle& handle) {
    return runFileDialog(Mode::Open, options, parent, handle);
}

std::optional<std::string> getSaveFileName(const FileDialogOptions& options, QWidget* parent,
                                           const ModalHandle& handle) {
    return runFileDialog(Mode::Save, options, parent, handle);
}

} // namespace platform
