// report_views_window: a sample report in the report view beside its page preview on an A4 PDF
// printer, for a person to look at until the correlation report frames host the two views.
//
//   report_views_window [--shot file.png]   (--shot: grabs the window once shown and exits)
#include <data-server/printing/documentation/ui/docu_editor_view.h>
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_printer.h>
#include <data-server/printing/documentation/docu_table.h>

#include <platform/ui/print_target.h>

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QSplitter>
#include <QTimer>

#include <string>

namespace {

void FillSampleReport(ostra::CDocuEditor& editor) {
    std::string text = "Correlation report of a sample measurement\r\n\r\n";
    for (int i = 1; i <= 40; ++i)
        text += "Run " + std::to_string(i) + ": count rate " + std::to_string(1000 + 13 * i) +
                " kHz, diffusion time " + std::to_string(40 + i % 7) + " us\r\n";
    editor.ReplaceSelection(text);
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 300, 150), QColor(230, 240, 255));
        painter.setPen(QPen(QColor(0, 0, 160), 3));
        for (int x = 0; x < 290; x += 10)
            painter.drawLine(x, 140 - x * x / 700, x + 10, 140 - (x + 10) * (x + 10) / 700);
    }
    editor.MoveCaretToEnd();
    editor.SetSelection(-1, 2, -1, 2);
    editor.InsertPicture(30, 10, picture);
    ostra::CDocuTable table;
    table.SetSize(8, 3);
    table.SetHeading(0, "Channel");
    table.SetHeading(1, "Rate\r\nkHz");
    table.SetHeading(2, "Quality");
    table.SetAlignment(1, ostra::CDocuTable::kRight);
    for (int r = 0; r < 8; ++r) {
        table.SetCell(r, 0, std::to_string(r + 1).c_str());
        table.SetCell(r, 1, std::to_string(1000 + 7 * r).c_str());
        table.SetCell(r, 2, r % 2 ? "good" : "fair");
    }
    editor.MoveCaretToEnd();
    editor.InsertTable(&table);
    editor.ReplaceSelection("\r\nEnd of the report\r\n");
    editor.SetSelection(2, 0, 4, 12, true);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString shot = argc > 2 && QString::fromLocal8Bit(argv[1]) == "--shot"
                             ? QString::fromLocal8Bit(argv[2])
                             : QString();
    ostra::CDocuEditor editor;
    QSplitter window;
    auto* view = new ostra::CDocuEditorView(editor, &window);
    auto* preview = new ostra::CDocuPreviewView(editor, &window);
    window.addWidget(view);
    window.addWidget(preview);
    window.resize(1100, 700);
    window.setWindowTitle("Report view and page preview");
    FillSampleReport(editor);
    std::unique_ptr<platform::PrintTarget> target =
        platform::PrintTarget::pdf(QDir::temp().filePath("report_views_window.pdf"),
                                   QPageSize(QPageSize::A4), QPageLayout::Portrait, 300);
    ostra::TargetDocuPrinter printer(*target);
    preview->SetPrinter(&printer);
    preview->ShowPage(0);
    window.show();
    view->setFocus();
    if (!shot.isEmpty())
        QTimer::singleShot(500, &window, [&] {
            window.grab().save(shot);
            app.quit();
        });
    return app.exec();
}
