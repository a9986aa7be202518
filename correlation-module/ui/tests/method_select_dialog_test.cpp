// The Method Selection and Method Details dialogs on real windows over a scripted method
// database: the messages of an empty list, sorting by real clicks on the column heads, a press
// right of the last column, the deletions a person may and may not make, the report copied to
// the clipboard and printed on as many pages as it needs.
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/method_details_dialog.h>
#include <correlation-module/ui/method_list_ctrl.h>
#include <correlation-module/ui/method_select_dialog.h>
#include <correlation-module/ui/tests/noninteractive_fixture.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/fcs_module_dialog.h>
#include <correlation-module/fluctor_app.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>

namespace fluctor {
namespace {

using Parameters = ostra::IOleFcsMeasureParameters;
using platform::Variant;

class MethodSelectTest : public test_support::NonInteractiveTest {
protected:
    // Server and document are attached before show, so the window never appears without them.
    // Tests put their methods into the fake before calling this. The document may be null, which
    // leaves the dialog without a measurement window to consult.
    std::unique_ptr<CMethodSelectDlg> Open(FcsDoc* document = nullptr) {
        auto dialog = std::make_unique<CMethodSelectDlg>(m_profile);
        dialog->AttachDataServer(m_fake.server.get());
        dialog->SetDocument(document);
        dialog->show();
        return dialog;
    }
    // RowsInOrder gives indices into Rows() in the order the list displays them, so the result
    // follows the current sorting and not the storage order.
    std::vector<std::string> Names(const CMethodSelectDlg& dialog) const {
        std::vector<std::string> names;
        for (int row : dialog.List()->RowsInOrder())
            names.push_back(dialog.Rows()[static_cast<std::size_t>(row)].name);
        return names;
    }
    static void ClickHead(CMethodListCtrl& list, int column) {
        QHeaderView* head = list.header();
        // The middle of the column head in viewport coordinates: a section starting at 100 and 80
        // wide is clicked at 140. Staying in the middle keeps the press off the section borders,
        // where a drag would resize the column.
        const QPoint at(head->sectionViewportPosition(column) + head->sectionSize(column) / 2,
                        head->height() / 2);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
    }
    // Selects by a real click, so the list's own mouse handling is part of what is tested. Here i
    // is the displayed position and RowAt(i) the index into Rows(); mixing them up would click the
    // wrong method once the list is sorted. A name that is not listed records a failure, but the
    // test carries on.
    void Select(CMethodSelectDlg& dialog, const std::string& name) {
        CMethodListCtrl& list = *dialog.List();
        for (int i = 0; i < list.Model().rowCount(); ++i)
            if (dialog.Rows()[static_cast<std::size_t>(list.Model().RowAt(i))].name == name) {
                const QRect cell = list.visualRect(list.Model().index(i, 0));
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }

    platform::testing::TempFolder m_folder;
    std::shared_ptr<CFluctorProfile> m_profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder.path()));
    test_support::FakeMethodDatabase m_fake;
};

TEST_F(MethodSelectTest, AnEmptyDatabaseGivesAnEmptyListAndEveryButtonSaysNoMethodIsSelected) {
    auto dialog = Open();
    EXPECT_EQ(dialog->List()->Model().rowCount(), 0);
    dialog->OnSelect();
    dialog->OnDelete();
    dialog->OnInfo();
    const std::string none = "There is no method selected.";
    // One box for each of the three calls and nothing else, so the delete question is not asked
    // when there is nothing to delete.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{none, none, none}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MethodSelectTest, ColumnHeadClicksSortAndAPressRightOfTheColumnsSelectsTheRow) {
    // Names and dates are chosen so that each order differs. By name, ignoring case, it is alpha,
    // beta, Gamma; a plain byte comparison would put Gamma first. By date the first click gives
    // the newest first, 46003, 46002, 46001, and the second click reverses it.
    m_fake.AddMethod("beta", "P", 46001.0);
    m_fake.AddMethod("Gamma", "P", 46003.0);
    m_fake.AddMethod("alpha", "P", 46002.0);
    auto dialog = Open();
    // Wide enough to leave free space right of the last column for the press below; the events are
    // then processed so that the geometry read afterwards is the settled one.
    dialog->resize(1100, 400);
    QApplication::processEvents();
    CMethodListCtrl& list = *dialog->List();
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"alpha", "beta", "Gamma"}));
    ClickHead(list, kMethodColumnModified);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"Gamma", "alpha", "beta"}));
    ClickHead(list, kMethodColumnModified);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"beta", "alpha", "Gamma"}));
    ClickHead(list, kMethodColumnName);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"alpha", "beta", "Gamma"}));

    const QRect second = list.visualRect(list.Model().index(1, kMethodColumnStatus));
    // 40 pixels past the status column at the height of the second row. The two assertions that
    // follow prove the point is inside the viewport yet over no cell, otherwise the click would
    // test an ordinary selection.
    const QPoint emptyArea(second.right() + 40, second.center().y());
    ASSERT_LT(emptyArea.x(), list.viewport()->width());
    ASSERT_FALSE(list.indexAt(emptyArea).isValid());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, emptyArea);
    // SelectedItem is the displayed position, while SelectedRow is the index into Rows(); both
    // have to lead to beta, second in the name order.
    EXPECT_EQ(list.SelectedItem(), 1);
    EXPECT_EQ(dialog->Rows()[static_cast<std::size_t>(list.SelectedRow())].name, "beta");
}

TEST_F(MethodSelectTest, SelectingMakesTheMethodCurrentAndTellsEveryDialog) {
    m_fake.AddMethod("Dye A", "P");
    m_fake.AddMethod("Dye B", "P");
    // Differs from the stored "Dye B" only in case: the caption repeats the current name as the
    // server has it, while the highlighted row carries the list's spelling.
    m_fake.current->Set(Parameters::MethodName.id, Variant("dye b"));
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Method Selection - dye b");
    EXPECT_EQ(dialog->Rows()[static_cast<std::size_t>(dialog->List()->SelectedRow())].name,
              "Dye B"); // highlighted ignoring case
    struct Listener : IFcsModuleDialog {
        bool HasWindow() const override { return true; }
        // Keeps each event with its value as text; an event without a value is kept with an empty
        // string.
        void OnModuleEvent(std::int32_t event, const Variant* value) override {
            heard.emplace_back(event, value ? value->toString().valueOr("") : "");
        }
        void OnModulePropertyEvent(std::int32_t, const std::string&, std::int32_t,
                                   const Variant*) override {}
        std::vector<std::pair<std::int32_t, std::string>> heard;
    } other;
    // The server is given the address of a local object, so it is unregistered before the test
    // leaves this scope. Registering after Open keeps the opening itself out of the record, and
    // the comparison then demands exactly one event.
    m_fake.server->RegisterDialog(&other);
    Select(*dialog, "Dye A");
    dialog->OnSelect();
    m_fake.server->UnregisterDialog(&other);
    EXPECT_EQ(other.heard,
              (std::vector<std::pair<std::int32_t, std::string>>{{eFcsMethodSelected, "Dye A"}}));
    EXPECT_EQ(m_fake.current->Value(Parameters::MethodName.id).toString().valueOr(""), "Dye A");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // A double click on a row selects it as well.
    auto again = Open();
    CMethodListCtrl& list = *again->List();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                       list.visualRect(list.Model().index(1, 0)).center());
    // Runs the event loop until the window has closed, returning as soon as it does and giving up
    // after 20 seconds. Position 1 in the name order is Dye B.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again->isVisible(); }, 20000));
    EXPECT_EQ(m_fake.current->Value(Parameters::MethodName.id).toString().valueOr(""), "Dye B");
}

// A measurement dialog whose window is open.
struct OpenMeasurementDialog : IFcsModuleDialog {
    // Reports an open window, the state in which the method being measured is protected from
    // deletion.
    bool HasWindow() const override { return true; }
    void OnModuleEvent(std::int32_t, const Variant*) override {}
    void OnModulePropertyEvent(std::int32_t, const std::string&, std::int32_t,
                               const Variant*) override {}
};

TEST_F(MethodSelectTest, ARefusedDeleteShowsTheServersReasonAndDeletingTheCurrentClearsIt) {
    m_fake.AddMethod("Measured", "P");
    m_fake.AddMethod("Current", "P");
    m_fake.current->Set(Parameters::MethodName.id, Variant("Measured"));
    auto dialog = Open();
    // Answers the question box by its caption. The one preset serves both deletions in this test.
    platform::presetAnswer("Delete method", platform::IDYES);

    m_fake.refuseDeletes = true;
    Select(*dialog, "Current");
    dialog->OnDelete();
    EXPECT_EQ(dialog->List()->Model().rowCount(), 2);
    // Asserted before the entries are indexed. The question is logged first and the server's
    // refusal second, so the user had agreed and it was the server that said no.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0], "Delete method ?\n\nCurrent");
    EXPECT_NE(Boxes()[1].find("3200"), std::string::npos) << Boxes()[1];
    EXPECT_EQ(m_fake.methods.size(), 2u);

    // Deleting the current method clears its name and the caption suffix.
    m_fake.refuseDeletes = false;
    // The row clicked before is still selected after the refusal, so the next OnDelete acts on
    // "Current" without a new click. The caption suffix is set by hand because the dialog opened
    // while "Measured" was the current method.
    m_fake.current->Set(Parameters::MethodName.id, Variant("Current"));
    dialog->SetCaptionSuffix("Current");
    dialog->OnDelete();
    EXPECT_EQ(dialog->List()->Model().rowCount(), 1);
    EXPECT_EQ(dialog->List()->SelectedRow(), -1);
    // The fallback "x" tells a name that was cleared to an empty string from one that is missing
    // or unreadable, which would fail here.
    EXPECT_EQ(m_fake.current->Value(Parameters::MethodName.id).toString().valueOr("x"), "");
    EXPECT_EQ(dialog->windowTitle(), "Method Selection");
}

TEST_F(MethodSelectTest, TheMethodTheMeasurementDialogShowsCannotBeDeleted) {
    // A document connected to the fake data server through a scripted root.
    auto root = test_support::MakeFake("Kyr7");
    root->SetObject(kyr7vba::IKyr7::ExternalOstraObject.id, test_support::Dispatch(m_fake.ostra));
    auto document = platform::makeCom<FcsDoc>(m_profile);
    ASSERT_TRUE(document->SetKyrObject(test_support::Dispatch(root)));
    OpenMeasurementDialog measurement;
    // The document is handed the address of a local object that is destroyed before the document
    // is, so the pointer is taken back at the end of the test.
    document->SetMeasurementDialog(&measurement);
    m_fake.AddMethod("Measured", "P");
    m_fake.current->Set(Parameters::MethodName.id, Variant("Measured"));
    auto dialog = std::make_unique<CMethodSelectDlg>(m_profile);
    // The dialog takes the server from the document, so the dialog, the document and the fake all
    // see the same current method.
    dialog->AttachDataServer(document->DataServer());
    dialog->SetDocument(document.get());
    dialog->show();
    // With Yes preset, a question would let the deletion go ahead. The log holding only the
    // refusal shows that the check comes before the question.
    platform::presetAnswer("Delete method", platform::IDYES);
    Select(*dialog, "Measured");
    dialog->OnDelete();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"This method is used in Measurement Dialog and "
                                                 "can therefore not be deleted."}));
    EXPECT_EQ(m_fake.methods.size(), 1u);
    // Taken down in order of use: first the dialog, which was given the document and its server,
    // then the document's pointer to the local measurement dialog, then the connection itself.
    dialog.reset();
    document->SetMeasurementDialog(nullptr);
    document->SetKyrObject({});
    root->values.clear();
}

// ---- the report ----

class RecordingClipboard final : public platform::CClipboard {
public:
    QByteArray text;

protected:
    // Receives what would go to the system clipboard and keeps only the plain-text bytes, so the
    // test neither changes nor depends on the real clipboard. The data object is freed on return.
    void Publish(std::unique_ptr<QMimeData> data) override { text = data->data("text/plain"); }
};

TEST_F(MethodSelectTest, DetailsCopyAllPutsTheTextOnTheClipboardAndALongReportPrintsOnTwoPages) {
    CMethodDetailsDlg details(m_profile);
    details.AttachDataServer(m_fake.server.get());
    details.SetReport("Method                   Dye A\r\n", "Dye A");
    details.show();
    EXPECT_EQ(details.windowTitle(), "Method Details - Dye A");
    RecordingClipboard clipboard;
    // The replacement is set globally by address, so it is removed straight after the copy, before
    // the local object ends.
    platform::CClipboard::SetCurrent(&clipboard);
    details.OnCopyAll();
    platform::CClipboard::SetCurrent(nullptr);
    // Compared byte for byte: the padding between the columns and the CR LF line end have to
    // survive the copy.
    EXPECT_EQ(clipboard.text, "Method                   Dye A\r\n");

    QString longText;
    // 120 short lines are more than one page holds at this size but fit on two, so the printing
    // has to break the page exactly once.
    for (int i = 0; i < 120; ++i)
        longText += QStringLiteral("   Line %1 of a long comment\r\n").arg(i);
    const QString path = QString::fromStdString((m_folder.path() / "details.pdf").string());
    // 210 by 297 is an A4 sheet in millimetres. The result is checked before use because it wraps
    // a pointer: the first * below unwraps it, the second reaches the surface.
    auto surface = platform::createPdfSurface(path, QSizeF(210, 297), 300);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(CMethodDetailsDlg::PrintReport(**surface, longText).ok());
    EXPECT_EQ((*surface)->pageCount(), 2);
    QFile pdf(path);
    // The surface still exists here, so PrintReport itself has to have finished the file for it to
    // be read complete.
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Counts the page objects in the file, independently of what the surface reports. The line
    // break in the pattern keeps the "/Type /Pages" node of the page tree from being counted.
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 2);
}

} // namespace
} // namespace fluctor
