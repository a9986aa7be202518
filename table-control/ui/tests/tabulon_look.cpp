// `tabulon_look`: a dialog with a 5 x 4 editable table (one drop-down list, one disabled field)
// and a read-only table with a selected line, for a look on a display and for trying the keys;
// "Properties..." opens the property page on the editable table, made by class as a container does.
#include "table-control/interface/table_interface.h"
#include "table-control/ui/table_control.h"
#include "table-control/ui/table_property_page.h"
#include "table-control/ui/table_widget.h"

#include <platform/ui/application.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shows two tables in one dialog and reports their events in a label and on standard output. The
// editable one belongs to a control created through the class registry, the read-only one is
// constructed directly, and both get their lines and titles from Fill. Fill needs the column count
// set beforehand; it writes texts such as "r2c1", counted from 0, and titles counted from 1. The
// Properties button creates a page from the same registry and gives it the control, so registry
// and control must live until the event loop ends.
void Fill(tabulon::CTableView& view, int lines, int columns) {
    for (int line = 0; line < lines; ++line) {
        std::vector<std::string> texts;
        for (int column = 0; column < columns; ++column) {
            texts.push_back("r" + std::to_string(line) + "c" + std::to_string(column));
        }
        (void)view.AppendLine(texts.data(), columns);
    }
    for (int column = 0; column < columns; ++column) {
        (void)view.SetTitleText(column, "Column " + std::to_string(column + 1));
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Table"));
    auto* layout = new QVBoxLayout(&dialog);

    platform::ClassRegistry registry;
    (void)tabulon::RegisterTableClasses(registry);
    // Gives an empty result when the class cannot be created; the program then ends with 1 before
    // any window is shown.
    auto control = registry.createObject(tabulon::kTableProgId);
    if (!control) {
        return 1;
    }
    auto* editable = tabulon::TableWidgetOf(control->get());
    editable->setParent(&dialog);
    editable->setObjectName(QStringLiteral("editable"));
    editable->setMinimumSize(420, 180);
    tabulon::CTableView& edit = editable->Table();
    edit.SetEditable(true);
    edit.SetTitleAsButtons(false);
    edit.SetScrollable(true);
    (void)edit.SetNumberOfColumns(4);
    (void)edit.SetNumberOfRows(5);
    // Seven lines in five rows leave two outside the view, so there is something to scroll.
    Fill(edit, 7, 4);
    (void)edit.ScrollToTop(false);
    (void)edit.CellAsComboBox(1, 2, true);
    for (const char* entry : {"slow", "medium", "fast"}) {
        // AddComboBoxString takes a pointer to a std::string, hence the named copy of each
        // literal. Entries count from 0, so the selection 1 set below is "medium".
        const std::string text = entry;
        (void)edit.AddComboBoxString(1, 2, &text);
    }
    (void)edit.SetCurSel(1, 2, 1);
    (void)edit.EnableField(2, 1, false);

    auto* readOnly = new tabulon::CTableWidget(&dialog);
    readOnly->setObjectName(QStringLiteral("readonly"));
    readOnly->setMinimumSize(420, 150);
    tabulon::CTableView& list = readOnly->Table();
    list.SetLineSelectable(true);
    list.SetTitleTextColor(tabulon::TableRgb(0, 0, 0)); // on the button face
    (void)list.SetNumberOfColumns(3);
    (void)list.SetNumberOfRows(4);
    // Three lines in four rows leave one row empty, where a click below the last line can be
    // tried.
    Fill(list, 3, 3);
    (void)list.HighlightLine(1);

    auto* events = new QLabel(QStringLiteral("events"), &dialog);
    events->setObjectName(QStringLiteral("events"));
    // Copies the label pointer, and the handlers below copy this lambda in turn, so none of them
    // refers to a local variable.
    auto show = [events](const QString& text) {
        events->setText(text);
        std::printf("%s\n", text.toUtf8().constData());
        // Output to a pipe is held back in a buffer; flushing lets a reader see each event as it
        // happens.
        std::fflush(stdout);
    };
    QObject::connect(editable, &tabulon::CTableWidget::ReturnPressed,
                     [show](int line) { show(QStringLiteral("ReturnPressed %1").arg(line)); });
    QObject::connect(
        editable, &tabulon::CTableWidget::ComboSelChanged, [show](int line, int column, int index) {
            // Each arg() fills the lowest-numbered marker left, so the order of the calls is line,
            // column, index.
            show(QStringLiteral("ComboSelChanged %1 %2 %3").arg(line).arg(column).arg(index));
        });
    QObject::connect(readOnly, &tabulon::CTableWidget::ReturnPressed, [show](int line) {
        show(QStringLiteral("read-only ReturnPressed %1").arg(line));
    });
    auto* properties = new QPushButton(QStringLiteral("Properties..."), &dialog);
    // Captures the registry, the control and the dialog by reference, which holds because clicks
    // arrive only while app.exec() runs inside main.
    QObject::connect(properties, &QPushButton::clicked, [&] {
        auto pageObject = registry.createInstance(tabulon::kTablePageProgId);
        // Null both when creation failed and when the object is of another class; the click then
        // does nothing.
        auto* holder =
            pageObject ? dynamic_cast<tabulon::CTablePageObject*>(pageObject->get()) : nullptr;
        if (holder == nullptr) {
            return;
        }
        QDialog frame(&dialog);
        frame.setWindowTitle(QStringLiteral("Table Properties"));
        auto* frameLayout = new QVBoxLayout(&frame);
        tabulon::CTablePPG* page = holder->Page();
        // Moves the page into the frame, so that it shows inside it instead of as a window of its
        // own.
        page->setParent(&frame);
        frameLayout->addWidget(page);
        auto* buttons = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, &frame);
        frameLayout->addWidget(buttons);
        // Only the editable table's control is listed, so the page does not touch the read-only
        // table.
        const std::vector<platform::ComPtr<platform::IDispatch>> objects{*control};
        (void)page->SetObjects(&objects);
        // Naming the page as context ends the connection when the page is destroyed.
        QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, page,
                         [page] { (void)page->Apply(); });
        // Ok applies first and then closes, whatever Apply returns. Cancel closes without applying
        // but does not undo an earlier Apply.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &frame, [page, &frame] {
            (void)page->Apply();
            frame.accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &frame, &QDialog::reject);
        // Blocks in its own event loop until the frame closes, which keeps the page object, the
        // frame and the object list alive while the buttons can be pressed.
        frame.exec();
    });
    auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(editable);
    layout->addWidget(readOnly);
    layout->addWidget(events);
    layout->addWidget(properties);
    layout->addWidget(close);
    dialog.show();
    return app.exec();
}
