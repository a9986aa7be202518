// File dialogs on QFileDialog, answered from presets when nobody is at the screen.
#include <platform/ui/file_dialog.h>

#include <platform/ui/first_screen.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QStringList>

#include <algorithm>

namespace platform {
namespace {

// Asks for file paths, either through a QFileDialog or, in a non-interactive run, from preset
// answers. The three public functions differ only in the Mode they hand to runFileDialog, which
// returns a list that is empty on Cancel; the single-file ones reduce it to its first path.
// Filters arrive as description and pattern pairs parted by "|" and are rewritten into Qt's form
// before the dialog gets them.
QString descriptionWithoutPatterns(QString description) {
    description = description.trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
    }
    return description;
}

// Qt parts patterns by spaces and writes "all files" as "*": "*.txt; *.*" becomes "*.txt *". Names
// without an extension match "*" but not "*.*".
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

enum class Mode { Open, OpenSeveral, Save };

// A preset answer of several paths, one per line.
std::vector<std::string> presetPaths(const std::string& answer, Mode mode) {
    // The single-file modes take the answer whole, line breaks included.
    if (mode != Mode::OpenSeveral)
        return {answer};
    std::vector<std::string> paths;
    // A missing line break gives npos, which min turns into the end of the text. For "a\nb" the
    // starts are 0, 2 and 4, and 4 is past the size 3, so the loop ends; blank lines add nothing.
    for (std::size_t start = 0; start <= answer.size();) {
        const std::size_t end = std::min(answer.find('\n', start), answer.size());
        if (end > start)
            paths.push_back(answer.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

// The panel of the caller's controls, below everything the dialog has.
void addExtraControls(QFileDialog& dialog, const FileDialogOptions& options) {
    if (!options.extraControls)
        return;
    auto* panel = new QWidget(&dialog);
    options.extraControls(*panel);
    // The size the callback leaves the panel with becomes its minimum, so the dialog's layout
    // cannot squeeze the controls.
    panel->setMinimumSize(panel->size());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
        dialog.layout()->addWidget(panel);
}

std::vector<std::string> runFileDialog(Mode mode, const FileDialogOptions& options, QWidget* parent,
                                       const ModalHandle& handle) {
    const char* kind = mode == Mode::Save ? "save" : "open";
    if (isNonInteractive()) {
        auto rule = takePresetFilePath(options.caption, options.filter);
        // No rule and a rule without a path both end as Cancel: IDCANCEL in the log and an empty
        // list.
        std::optional<std::string> path = rule ? *rule : std::nullopt;
        logDialog({kind, options.caption, options.filter, path ? IDOK : IDCANCEL,
                   path.value_or(std::string())});
        return path ? presetPaths(*path, mode) : std::vector<std::string>{};
    }
    QFileDialog dialog(parent, QString::fromStdString(options.caption));
    // Qt's own dialog has a widget layout, which addExtraControls needs to place the panel; a
    // native dialog would not show it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == Mode::Save          ? QFileDialog::AnyFile
                       : mode == Mode::OpenSeveral ? QFileDialog::ExistingFiles
                                                   : QFileDialog::ExistingFile);
    if (!options.filter.empty())
        dialog.setNameFilter(qtFilterFromWindows(options.filter));
    if (!options.defaultSuffix.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultSuffix));
    if (!options.initialPath.empty()) {
        const QString initial = QString::fromStdString(options.initialPath);
        // A folder is opened as the starting place; anything else, also a file that does not exist
        // yet, is preselected by name.
        if (QFileInfo(initial).isDir())
            dialog.setDirectory(initial);
        else
            dialog.selectFile(initial);
    }
    addExtraControls(dialog, options);
    // Done after the panel is added, so the dialog is complete when it is centred.
    if (options.centredOnFirstScreen)
        centreOnFirstScreen(dialog);
    if (runModal(dialog, handle) != IDOK)
        return {};
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles())
        if (!file.isEmpty())
            paths.push_back(file.toStdString());
    if (mode != Mode::OpenSeveral && paths.size() > 1)
        paths.resize(1);
    return paths;
}

std::optional<std::string> firstPath(std::vector<std::string> paths) {
    if (paths.empty())
        return std::nullopt;
    return std::move(paths.front());
}

} // namespace

// Takes the parts in pairs: "Text (*.txt)|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All
// (*)". A last part without a partner is dropped, such as the empty one after a closing "|".
QString qtFilterFromWindows(std::string_view filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), qsizetype(filter.size())).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = qtPatterns(parts[i + 1]);
        // A closing "||" leaves a pair of empty parts, which would otherwise show up as an extra
        // "* (*)" entry.
        if (parts[i].trimmed().isEmpty() && patterns.isEmpty())
            continue;
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        // Patterns the description already shows in brackets are cut off, since the entry gets its
        // own list in brackets, the one Qt filters by.
        QString description = descriptionWithoutPatterns(parts[i]);
        if (description.isEmpty())
            description = patterns;
        // Both values go into one arg call, so a "%2" inside a description stays as text; chained
        // calls would replace it.
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::string> getOpenFileName(const FileDialogOptions& options, QWidget* parent,
                                           const ModalHandle& handle) {
    return firstPath(runFileDialog(Mode::Open, options, parent, handle));
}

std::optional<std::string> getSaveFileName(const FileDialogOptions& options, QWidget* parent,
                                           const ModalHandle& handle) {
    return firstPath(runFileDialog(Mode::Save, options, parent, handle));
}

std::vector<std::string> getOpenFileNames(const FileDialogOptions& options, QWidget* parent,
                                          const ModalHandle& handle) {
    return runFileDialog(Mode::OpenSeveral, options, parent, handle);
}

} // namespace platform
