// "Copy Table" and "Save Table" of the analysis table panes.
#include <data-server/analysis/ui/analysis_table_view.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/table_text_file.h>
#include <data-server/core/error_report.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>

#include <platform/ui/clipboard.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace ostra {

namespace {

// Text for other programs: plain text in UTF-8.
const QString kTextMimeType = QStringLiteral("text/plain");

} // namespace

// The document stays locked only while the text is made. Callers then work on their own string, so
// neither the clipboard nor the file dialog runs under this lock.
bool AnalysisTableView::ExportTable(std::string& text) {
    if (!m_table)
        return false;
    LockDocument();
    const bool exported = m_table->ExportText(text);
    UnlockDocument();
    return exported;
}

std::optional<std::string> AskAnalysisTextFile(QWidget* owner) {
    platform::FileDialogOptions options;
    options.caption = AnalysisTableFile::kCaption;
    options.filter = AnalysisTableFile::kFilter;
    options.initialPath = AnalysisTableFile::kInitialName;
    options.defaultSuffix = AnalysisTableFile::kDefaultSuffix;
    return RunExtendedFileDialog(nullptr, FileDialogKind::Export, FileDialogMode::Save, options,
                                 owner);
}

bool CopyAnalysisText(QWidget* owner, const std::string& text) {
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    if (!clipboard.Open(owner)) {
        ReportError(AnalysisError::kLowMemory);
        return false;
    }
    // A failed Empty skips SetData, but both outcomes reach the Close below. Once Open has
    // succeeded there must be no return before that Close.
    const bool taken =
        clipboard.Empty() && clipboard.SetData(kTextMimeType, QByteArray::fromStdString(text));
    clipboard.Close();
    if (!taken)
        ReportError(AnalysisError::kLowMemory);
    return taken;
}

// Empty text ends the command before the clipboard is opened, so its present content stays.
void AnalysisTableView::CopyAnalysisTable() {
    std::string text;
    if (!ExportTable(text) || text.empty())
        return;
    (void)CopyAnalysisText(this, text);
}

// The text is taken before the dialog opens, so the file gets the table as it was when the command
// began. Unlike the copy, empty text still goes on to the dialog; without a path nothing is
// written.
void AnalysisTableView::SaveAnalysisTable() {
    std::string text;
    if (!ExportTable(text))
        return;
    if (const std::optional<std::string> path = AskAnalysisTextFile(this))
        (void)SaveTableTextFile(*path, text);
}

} // namespace ostra
