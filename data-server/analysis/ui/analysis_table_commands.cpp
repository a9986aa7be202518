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

bool AnalysisTableView::ExportTable(std::string& text) {
    if (!m_table)
        return false;
    LockDocument();
    const bool exported = m_table->ExportText(text);
    UnlockDocument();
    return exported;
}

void AnalysisTableView::CopyAnalysisTable() {
    std::string text;
    if (!ExportTable(text) || text.empty())
        return;
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    if (!clipboard.Open(this)) {
        ReportError(AnalysisError::kLowMemory);
        return;
    }
    const bool taken =
        clipboard.Empty() && clipboard.SetData(kTextMimeType, QByteArray::fromStdString(text));
    clipboard.Close();
    if (!taken)
        ReportError(AnalysisError::kLowMemory);
}

void AnalysisTableView::SaveAnalysisTable() {
    std::string text;
    if (!ExportTable(text))
        return;
    platform::FileDialogOptions options;
    options.caption = AnalysisTableFile::kCaption;
    options.filter = AnalysisTableFile::kFilter;
    options.initialPath = AnalysisTableFile::kInitialName;
    options.defaultSuffix = AnalysisTableFile::kDefaultSuffix;
    const std::optional<std::string> path =
        RunExtendedFileDialog(nullptr, FileDialogKind::Export, FileDialogMode::Save, options, this);
    if (!path)
        return;
    (void)SaveTableTextFile(*path, text);
}

} // namespace ostra
