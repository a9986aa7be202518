/*
 * Keeps a report in two forms: the text as received, from which copying and printing start, and a
 * version with plain line feeds for the read-only edit. SetReport fills both and stores the method
 * name, which reaches the caption when OnInitDialog runs, so it belongs before the dialog is
 * opened. Printing lays the text out anew for the printer and wraps long lines, whereas the edit
 * scrolls them sideways.
 */
#include <correlation-module/ui/method_details_dialog.h>

#include <platform/ui/clipboard.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/print_surface.h>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace fluctor {
namespace {

constexpr int kMethodDetailsDialogCloseButtonId = 1183;
constexpr int kCopyButtonId = 1184;
constexpr int kPrintButtonId = 1185;

// Shared by the edit and the printout, so columns align in both. The TypeWriter hint steers Qt to
// another monospaced family if this one has to be substituted.
QFont ReportFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

} // namespace

CMethodDetailsDlg::CMethodDetailsDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kMethodDetailsTemplate, std::move(profile), parent),
      m_edit(new QPlainTextEdit(this)) {
    setWindowTitle(tr("Method Details"));
    SetControlId(m_edit, kReportEditId);
    m_edit->setReadOnly(true);
    m_edit->setFont(ReportFont());
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setMinimumSize(620, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit, 1);
    layout->addLayout(
        MakeButtonRow({{tr("&Copy All"), kCopyButtonId, [this] { OnCopyAll(); }},
                       {tr("&Print..."), kPrintButtonId, [this] { OnPrint(); }}},
                      {tr("Close"), kMethodDetailsDialogCloseButtonId, [this] { accept(); }}));
}

void CMethodDetailsDlg::SetReport(const std::string& text, const std::string& methodName) {
    m_text = text;
    m_methodName = methodName;
    // The edit shows lines; the report's CR LF is its own line end.
    m_edit->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), "\n"));
}

void CMethodDetailsDlg::OnInitDialog() {
    SetCaptionSuffix(m_methodName);
}

// Copies m_text and not the edit's content, so the CR LF line ends survive and a selection in the
// edit plays no part.
void CMethodDetailsDlg::OnCopyAll() {
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    if (!clipboard.Open(this))
        return;
    // Emptied only once the clipboard is open, so a failed Open leaves the earlier content alone.
    clipboard.Empty();
    clipboard.SetData(QStringLiteral("text/plain"), QByteArray::fromStdString(m_text));
    clipboard.Close();
}

void CMethodDetailsDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // OnPrint hands over the entire text, so the dialog offers neither a page range nor a
    // selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto surface = platform::createPrinterSurface(printer, kMethodDetailsDocumentName);
    if (!surface)
        return; // a printer that cannot start the document prints nothing
    (void)PrintReport(**surface, QString::fromStdString(m_text));
}

platform::Status CMethodDetailsDlg::PrintReport(platform::PrintSurface& surface,
                                                const QString& text) {
    QPainter& painter = surface.painter();
    QTextDocument document;
    // Text has to be measured for the painter's device: a 9 point font covers more pixels at
    // printer resolution than on the screen, and screen metrics would put the line and page breaks
    // in the wrong places.
    document.documentLayout()->setPaintDevice(painter.device());
    document.setDefaultFont(ReportFont());
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(QString(text).replace(QStringLiteral("\r\n"), "\n"));
    const QSize page = surface.pageSize();
    // The page size sets the wrap width and splits the layout into pages, so pageCount is
    // meaningful only after this.
    document.setPageSize(QSizeF(page));
    const int pages = std::max(1, document.pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            if (auto next = surface.newPage(); !next)
                return next;
        painter.save();
        // The document is one tall strip of pages. With a page height of 1000, page index 2 covers
        // 2000 to 3000 and is shifted up by 2000 to land at 0 to 1000; save and restore keep the
        // shifts from adding up.
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
    }
    return surface.endDoc();
}

} // namespace fluctor
