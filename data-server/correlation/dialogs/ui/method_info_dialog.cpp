// The method information dialog.
#include <data-server/correlation/dialogs/ui/method_info_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/correlation/dialogs/method_info_text.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/ui/clipboard.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/print_target.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ostra {

namespace {

// Shows a method's text in a read-only field and hands that same text to the clipboard and the
// printer. The constructor registers the template; OnInitDialog then prepares the field and fills
// it from m_method, so SetMethod has to come before the dialog opens, or
// BuildMethodInformationText has to be called again afterwards. CopyAll and PrintOn read the field
// back through Text and do not build the text anew. Print sets up the job, and PrintOn paints the
// pages that PaginateText has cut.
constexpr int kMethodInfoDialogFontHeight = 14;
// The screen's resolution that the font height is meant for.
constexpr double kScreenDpi = 96.0;

void RegisterMethodInfoTemplate() {
    using namespace platform;
    // A template already found under this number is kept, so opening the dialog again registers
    // nothing.
    if (LoadDialogTemplateCopy(MethodInfoIds::kTemplate))
        return;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    DialogTemplate info;
    info.cx = 380;
    info.cy = 260;
    info.title = "Method Information";
    info.items = {
        {kEditClass,
         "",
         int(MethodInfoIds::kText),
         7,
         7,
         366,
         224,
         stop | ES_MULTILINE | ES_AUTOVSCROLL,
         0,
         {}},
        {kButtonClass, "Close", int(kIdOk), 7, 238, 50, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "Copy All", int(MethodInfoIds::kCopyAll), 261, 238, 50, 14, stop, 0, {}},
        {kButtonClass, "Print...", int(MethodInfoIds::kPrint), 323, 238, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(MethodInfoIds::kTemplate, info);
}

// `line` broken at blanks into pieces no wider than `width`.
void WrapLine(const QString& line, const QFontMetricsF& metrics, double width,
              std::vector<std::string>& out) {
    QString rest = line;
    while (metrics.horizontalAdvance(rest) > width && rest.size() > 1) {
        // Each piece takes at least one character, even one wider than the width; otherwise rest
        // would not shrink and the loop would not end.
        int fit = 1;
        while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width)
            ++fit;
        // The search starts at index fit, one past the last character that fits, so a blank right
        // behind a fitting word counts as the break. With "alpha beta" and room for five
        // characters, fit is 5, the blank is found at 5, and the pieces are "alpha" and "beta".
        const int blank = rest.lastIndexOf(QLatin1Char(' '), fit);
        // A blank at index 0 is passed over, since cutting there would give an empty piece; the
        // line is then cut after fit characters. Only a blank that serves as the break is dropped
        // from the text.
        const int cut = blank > 0 ? blank : fit;
        out.push_back(rest.left(cut).toStdString());
        rest = rest.mid(blank > 0 ? cut + 1 : cut);
    }
    out.push_back(rest.toStdString());
}

} // namespace

std::vector<std::vector<std::string>>
PaginateText(const std::string& text, const QFontMetricsF& metrics, double width, double height) {
    QString all = QString::fromUtf8(text);
    // The pairs go first: replacing lone CRs before them would turn each CR LF into two line
    // breaks.
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'));
    std::vector<std::string> wrapped;
    // Empty text still yields one empty line, and so one page, because only a last line with
    // others before it is dropped.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The break at the very end of the text makes no line of its own.
        if (i + 1 == lines.size() && lines[i].isEmpty() && i > 0)
            break;
        WrapLine(lines[i], metrics, width, wrapped);
    }
    // A height of 100 with a line spacing of 16 gives 6 lines. The minimum of 1 matters for the
    // loop below, which would never advance with a step of 0.
    const auto perPage =
        static_cast<std::size_t>(std::max(1.0, std::floor(height / metrics.lineSpacing())));
    std::vector<std::vector<std::string>> pages;
    for (std::size_t first = 0; first < wrapped.size(); first += perPage) {
        const std::size_t last = std::min(wrapped.size(), first + perPage);
        pages.emplace_back(wrapped.begin() + static_cast<std::ptrdiff_t>(first),
                           wrapped.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return pages;
}

// The comma expression registers the template before the base constructor receives its number.
CMethodInfoDialog::CMethodInfoDialog(QWidget* parent)
    : CExtendedDialog((RegisterMethodInfoTemplate(), MethodInfoIds::kTemplate), parent),
      m_font("Courier New") {
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_font.setPixelSize(kMethodInfoDialogFontHeight);
    m_font.setWeight(QFont::Normal);
}

bool CMethodInfoDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    if (QWidget* field = platform::findControl(this, int(MethodInfoIds::kText))) {
        field->setFont(m_font);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
            edit->setReadOnly(true);
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
    }
    (void)BuildMethodInformationText();
    return true;
}

bool CMethodInfoDialog::BuildMethodInformationText() {
    if (!m_method)
        return false;
    const std::string text =
        ostra::BuildMethodInformationText(*m_method, m_method->GetBeamPathObject());
    if (!SetItemText(MethodInfoIds::kText, text.c_str()))
        return ReportLowMemory();
    if (auto* edit =
            qobject_cast<QPlainTextEdit*>(platform::findControl(this, int(MethodInfoIds::kText)))) {
        // Moving the cursor to the start leaves nothing selected and puts a long text at its
        // beginning.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(0);
        edit->setTextCursor(cursor);
    }
    return true;
}

std::string CMethodInfoDialog::Text() const {
    return GetItemText(MethodInfoIds::kText).value_or(std::string());
}

bool CMethodInfoDialog::CopyAll() {
    const std::string text = Text();
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    if (!clipboard.Open(this))
        return false;
    (void)clipboard.Empty();
    // The result is kept until after Close, so the clipboard is released whether or not the data
    // was accepted.
    const bool set =
        clipboard.SetData(QStringLiteral("text/plain"), QByteArray::fromStdString(text));
    clipboard.Close();
    return set;
}

bool CMethodInfoDialog::Print(platform::PrintTarget* target) {
    // Owns the default target until the function returns; a target passed in stays the caller's.
    std::unique_ptr<platform::PrintTarget> own;
    if (!target) {
        own = platform::defaultPrintTarget();
        target = own.get();
    }
    if (!target || !platform::runPrintSetupDialog(*target, this))
        return false;
    auto surface = target->startJob(QString::fromUtf8(MethodInfoIds::kPrintDocumentName), this);
    if (!surface)
        return false;
    const int pages = PrintOn(**surface);
    // endDoc runs even when no page was painted, so an opened job is always ended; success needs
    // both a good end and at least one page.
    return (*surface)->endDoc().ok() && pages > 0;
}

int CMethodInfoDialog::PrintOn(platform::PrintSurface& surface) {
    QFont font = m_font;
    // Scales the screen height to the surface's resolution: at 600 dpi, 14 * 600 / 96 is 87.5,
    // rounded to 88 pixels. The result is kept at 1 or more because a pixel size has to be
    // positive.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(kMethodInfoDialogFontHeight *
                                                 surface.resolution() / kScreenDpi))));
    const QFontMetricsF metrics(font, nullptr);
    const QSize page = surface.pageSize();
    const auto pages = PaginateText(Text(), metrics, page.width(), page.height());
    int printed = 0;
    for (const auto& lines : pages) {
        // A new page is asked for only between pages, as the first is painted on the surface as it
        // was opened. If that fails, the pages painted so far are the count returned.
        if (printed > 0 && !surface.newPage().ok())
            break;
        QPainter& painter = surface.painter();
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText places the baseline, so the first line sits one ascent below the top edge and
        // is not cut off.
        double y = metrics.ascent();
        for (const std::string& line : lines) {
            painter.drawText(QPointF(0.0, y), QString::fromStdString(line));
            y += metrics.lineSpacing();
        }
        ++printed;
    }
    return printed;
}

bool CMethodInfoDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // Copying and printing leave the dialog open whatever their result; other commands, "Close"
    // among them, go to the base class.
    if (id == MethodInfoIds::kCopyAll) {
        (void)CopyAll();
        return true;
    }
    if (id == MethodInfoIds::kPrint) {
        (void)Print();
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
