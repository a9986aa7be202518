// The Method Optimization window over a scripted data server: its pages in place of their
// placeholders, the radio row, a refusal on a hidden page showing that page with its box, the
// fit table's refused cell, and closing.
#include <correlation-module/tests/develop_fixture.h>
#include <correlation-module/ui/develop_conf_page.h>
#include <correlation-module/ui/develop_evaluate_page.h>
#include <correlation-module/ui/develop_meas_page.h>
#include <correlation-module/ui/method_develop_frame.h>
#include <correlation-module/ui/tests/noninteractive_fixture.h>

#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/ui/fcs_dialog_opener_ui.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace fluctor {
namespace {

// Clicks the radio row and the buttons of a Method Optimization window, types into its fields, and
// checks the page in front, the message boxes and what reached the scripted server. The fixture
// attaches the server and shows the window before a test body runs, so the tests begin on the
// instrumentation page. Input is put on one page and the window is switched to another before
// "Save" or "Measure", which shows that a refusal brings the right page back. The last test leaves
// the fixture's window aside and has an FcsDoc make its own over the same server.
class DevelopFrameTest : public test_support::NonInteractiveTest,
                         protected test_support::DevelopServer {
protected:
    // The server base and the members are complete before this body runs. The wait is an EXPECT
    // because a fatal ASSERT returns from its function, which a constructor does not allow.
    DevelopFrameTest() {
        frame.AttachDataServer(fake.server.get());
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Goes by the model's page number, not by what is on the screen, so tests check isVisible()
    // separately.
    QWidget* Current() const { return frame.PageWidget(frame.Model()->VisiblePage()); }

    platform::testing::TempFolder folder;
    std::shared_ptr<CFluctorProfile> profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(folder.path() / "fluctor"));
    // Declared last because members are initialised in order: the frame needs the profile, and the
    // profile needs the folder. Destruction runs the other way, so the window goes first.
    CMethodDevelopFrame frame{profile};
};

TEST_F(DevelopFrameTest, ThePagesTakeThePlaceholdersAndTheRadioRowSwitchesThem) {
    ASSERT_NE(frame.Model(), nullptr);
    EXPECT_EQ(frame.windowTitle().toStdString().find("Method Optimization"), 0u);
    for (int page = 0; page < kDevelopPageCount; ++page) {
        QWidget* widget = frame.PageWidget(page);
        ASSERT_NE(widget, nullptr);
        // Page ids run on from the first template's: page 2 must carry kDevelopConfTemplate + 2,
        // and the same id must find it through the frame.
        EXPECT_EQ(widget->property("fcsControlId").toInt(), kDevelopConfTemplate + page);
        EXPECT_EQ(frame.Control(kDevelopConfTemplate + page), widget);
    }
    EXPECT_TRUE(frame.ConfPage()->isVisible());
    auto* name = qobject_cast<QLineEdit*>(frame.ConfPage()->Control(kConfNameEdit));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Method A");
    EXPECT_TRUE(frame.ConfPage()->Control(kConfChannel1Box)->isEnabled());

    QTest::mouseClick(frame.PageRadio(kResultPage), Qt::LeftButton);
    EXPECT_EQ(frame.Model()->VisiblePage(), kResultPage);
    EXPECT_TRUE(frame.EvaluatePage()->isVisible());
    EXPECT_FALSE(frame.ConfPage()->isVisible());
    EXPECT_TRUE(frame.PageRadio(kResultPage)->isChecked());
    EXPECT_EQ(frame.EvaluatePage()->Table().GetCell(0, 0), "1");
}

TEST_F(DevelopFrameTest, ARefusalOnAHiddenPageShowsThatPageWithItsBox) {
    QTest::mouseClick(frame.PageRadio(kAnalysisPage), Qt::LeftButton);
    auto* measure = qobject_cast<QLineEdit*>(frame.MeasPage()->Control(kMeasTimeEdit));
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->text(), "10");
    measure->clear();
    // Has the form of a number but exceeds the largest double, about 1.8e308.
    QTest::keyClicks(measure, "1e999");
    // Leaving the page raises no objection; the bad text waits there, hidden, until "Save".
    QTest::mouseClick(frame.PageRadio(kInstrumentationPage), Qt::LeftButton);
    ASSERT_EQ(Current(), frame.ConfPage());

    // Set after the page switch, so that the last check tests "Save" alone: a refused save must
    // leave this 10.0 in place.
    fake.current->Set(Parameters::MeasureTime.id, Variant(10.0));
    QTest::mouseClick(frame.Button(kDevelopSave), Qt::LeftButton);
    EXPECT_EQ(Current(), frame.MeasPage());
    EXPECT_TRUE(frame.MeasPage()->isVisible());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "Please enter an integer.");
    EXPECT_EQ(fake.current->Value(Parameters::MeasureTime.id).toR8().valueOr(0), 10.0);
}

TEST_F(DevelopFrameTest, ACellWithAUnitIsRefusedWithItsRowsMessage) {
    QTest::mouseClick(frame.PageRadio(kResultPage), Qt::LeftButton);
    // The two escapes are the UTF-8 bytes of the micro sign. The "s" can follow directly because
    // it is not a hex digit; a letter from a to f would be read into the escape.
    frame.EvaluatePage()->Table().SetCellText(0, 0, "2 \xC2\xB5s");
    QTest::mouseClick(frame.PageRadio(kInstrumentationPage), Qt::LeftButton);
    // A chamber is chosen so that the cell, not a missing position, is what stops "Measure".
    frame.Model()->Meas().SelectChamber(0);
    QTest::mouseClick(frame.Button(kDevelopMeasure), Qt::LeftButton);
    EXPECT_EQ(Current(), frame.EvaluatePage());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), FcsFormat(IDS_INVALID_CELL, FcsString(IDS_CELL_COMPONENTS)));
    // The refusal comes before any measurement is started.
    EXPECT_TRUE(measuredAt.empty());
}

TEST_F(DevelopFrameTest, CloseHidesTheWindowAndForgetsANameTheDatabaseLacks) {
    // Written straight to the server's current parameters, past the name edit on the page.
    fake.current->Set(Parameters::MethodName.id, Variant("Never stored"));
    QTest::mouseClick(frame.Button(kDevelopClose), Qt::LeftButton);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(Stored(Parameters::MethodName), "");
    EXPECT_EQ(writeAllowed, 0);
    // The window stays and opens again where it was.
    frame.ShowAgain();
    frame.show();
    EXPECT_EQ(writeAllowed, 1);
    EXPECT_EQ(frame.Model()->VisiblePage(), kInstrumentationPage);
}

TEST_F(DevelopFrameTest, TheDocumentMakesOneWindowAndShowsItAgainAfterClosing) {
    frame.hide();
    // The opener is set outside the fixture's objects, so the test ends by setting an empty one.
    InstallFcsDialogs();
    auto root = test_support::MakeFake("Kyr7");
    // The document reaches the fixture's scripted server through this object, which is why
    // writeAllowed below follows the document's window too.
    root->SetObject(kyr7vba::IKyr7::ExternalOstraObject.id, test_support::Dispatch(fake.ostra));
    auto document = platform::makeCom<FcsDoc>(profile);
    ASSERT_TRUE(document->SetKyrObject(test_support::Dispatch(root)));
    ASSERT_TRUE(document->MethodDevelopment());
    auto* made = dynamic_cast<CMethodDevelopFrame*>(document->DevelopmentFrame());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isVisible());
    ASSERT_NE(made->Model(), nullptr);
    // Moves off the starting page, so that the page found after reopening proves the state was
    // kept.
    QTest::mouseClick(made->PageRadio(kAnalysisPage), Qt::LeftButton);
    QTest::mouseClick(made->Button(kDevelopClose), Qt::LeftButton);
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(writeAllowed, 0);
    ASSERT_TRUE(document->MethodDevelopment());
    EXPECT_EQ(document->DevelopmentFrame(), made) << "the same window, shown again";
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(writeAllowed, 1);
    EXPECT_EQ(made->Model()->VisiblePage(), kAnalysisPage);
    // From here the pointer in "made" must not be followed; the document is asked instead.
    EXPECT_TRUE(document->SetKyrObject(nullptr));
    EXPECT_EQ(document->DevelopmentFrame(), nullptr) << "the window goes with the connection";
    SetFcsDialogOpener({});
    root->values.clear();
}

} // namespace
} // namespace fluctor
