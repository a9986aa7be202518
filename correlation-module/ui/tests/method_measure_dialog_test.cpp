// The Method Measurement dialog on a real window over a scripted data server: the document opens
// its one dialog modeless, the controls follow the carrier and image-position modes, a click on a
// chamber marks it in the stored distribution, a refused Start focuses its control with the
// message a person sees, and each opening re-reads the data server.
#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/measurement_fixture.h>
#include <correlation-module/ui/fcs_dialog_opener_ui.h>
#include <correlation-module/ui/method_measure_dialog.h>
#include <correlation-module/ui/tests/noninteractive_fixture.h>

#include <correlation-module/byte_array_variant.h>
#include <correlation-module/fcs_strings.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace fluctor {
namespace {

using platform::Variant;
using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;
using BeamPath = ostra::IOleFcsBeamPath;
using Ostra = ostra::IOstra;

// Members are built in declaration order and destroyed in reverse, so the temp folder outlives the
// profile store made on its path, and the dialog goes before the fake server it was attached to.
// Keep m_dialog last.
class MethodMeasureDialogTest : public test_support::NonInteractiveTest {
protected:
    MethodMeasureDialogTest() {
        // SetUpMeasurement scripts the database and hands back the plate object, which the fixture
        // holds so that a test can read the distribution from the object itself instead of asking
        // the dialog.
        m_plate = test_support::SetUpMeasurement(m_db);
        m_dialog.AttachDataServer(m_db.server.get());
    }
    // Closes a window a test left open while the fakes and the base fixture's preset-answer mode
    // are still in place; this body runs before either is torn down.
    ~MethodMeasureDialogTest() override { m_dialog.reject(); }

    // Reads the plate fake, so a mark counts only when the dialog has written it through to the
    // data server's side.
    std::vector<std::int32_t> Stored() { return test_support::StoredDistribution(*m_plate); }

    platform::testing::TempFolder m_folder;
    test_support::FakeMethodDatabase m_db;
    platform::ComPtr<test_support::FakeObject> m_plate;
    // The profile's store lives in this test's own temp folder, so settings are not shared from
    // one test to the next.
    std::shared_ptr<CFluctorProfile> m_profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder.path()));
    CMethodMeasureDlg m_dialog{m_profile};
};

TEST_F(MethodMeasureDialogTest, ACarrierShowsItsMapAndAClickOnAChamberMarksIt) {
    ASSERT_TRUE(m_dialog.CreateModeless());
    ASSERT_NE(m_dialog.Model(), nullptr);
    EXPECT_TRUE(m_dialog.windowTitle().endsWith(" - Method A"));
    EXPECT_TRUE(m_dialog.MapArea()->isVisible());
    EXPECT_FALSE(m_dialog.PositionTableWidget()->isVisible());
    EXPECT_FALSE(m_dialog.Control(kMeasureKyrCheck)->isVisible()) << "no scanning head";
    EXPECT_FALSE(m_dialog.Control(kMeasureDirectoryCombo)->isEnabled()) << "auto save is off";

    // Chambers count from 0: chamber 4 is the fifth, so the click below has to turn the fifth of
    // the six stored entries to 1 and leave the others at 0. Taking the pixel from the map's own
    // geometry keeps the test independent of the drawn size.
    const MapPoint centre = m_dialog.Model()->Map().ChamberCentrePixels(4);
    QTest::mouseMove(m_dialog.MapArea(), QPoint(centre.x, centre.y));
    QTest::mouseClick(m_dialog.MapArea(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0}));
}

TEST_F(MethodMeasureDialogTest, TheKyrBoxSwitchesToThePositionTable) {
    // -1 in 16 bits is the COM form of true. It is set before the window is created, because
    // opening is when the dialog reads the server; without it the box stays hidden, as the
    // previous test expects.
    m_db.ostra->Set(Ostra::IsFcsKyr.id, Variant(std::int16_t{-1}));
    ASSERT_TRUE(m_dialog.CreateModeless());
    auto* kyr = qobject_cast<QCheckBox*>(m_dialog.Control(kMeasureKyrCheck));
    // The cast gives null for a missing or different control, and the && stops before that null is
    // used.
    ASSERT_TRUE(kyr && kyr->isVisible());
    QTest::mouseClick(kyr, Qt::LeftButton);
    EXPECT_TRUE(m_dialog.PositionTableWidget()->isVisible());
    EXPECT_FALSE(m_dialog.MapArea()->isVisible());
    EXPECT_FALSE(m_dialog.Control(kMeasureAddPosition)->isEnabled()) << "not picking";
    // The mode has to reach the current carrier as well as the screen. A value that is missing or
    // not readable as a boolean falls back to false and fails the check.
    EXPECT_TRUE(m_db.currentCarrier->Value(Carrier::KyrPositions.id).toBool().valueOr(false));
}

TEST_F(MethodMeasureDialogTest, ARefusedTaskFocusesTheEditAndEachOpeningRereadsTheServer) {
    ASSERT_TRUE(m_dialog.CreateModeless());
    auto* task = qobject_cast<QLineEdit*>(m_dialog.Control(kMeasureTaskEdit));
    ASSERT_NE(task, nullptr);
    // LPT3 is a reserved device name on Windows and cannot serve as an ordinary file name, so
    // Start has to turn it down.
    task->setText("LPT3");
    m_dialog.OnStart();
    EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(FcsString(IDS_INVALID_TASK_NAME))});
    // The refusal comes before the server is asked to measure: one box, no start call.
    EXPECT_EQ(m_db.ostra->CallsTo(Ostra::FcsStartMeasure.id), 0);

    m_dialog.accept();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.Model(), nullptr) << "Close ends the window's rules, not the object";
    // Changed while the window is closed, so the new name can only show up if the second
    // CreateModeless reads the server again and does not reuse what the first opening loaded.
    m_db.current->Set(Parameters::MethodName.id, Variant("Method B"));
    ASSERT_TRUE(m_dialog.CreateModeless());
    ASSERT_NE(m_dialog.Model(), nullptr);
    EXPECT_EQ(m_dialog.Model()->MethodName(), "Method B");
}

TEST_F(MethodMeasureDialogTest, TheDocumentKeepsOneDialogAndShowsItAgain) {
    // The opener is a setting outside the fixture, so it is put in before the document needs a
    // dialog and replaced by an empty one at the end, or it would carry over into later tests.
    InstallFcsDialogs();
    auto root = test_support::MakeFake("Kyr7");
    // The document finds its data server through this property of the root object, so it ends up
    // on the same scripted server as the fixture.
    root->SetObject(kyr7vba::IKyr7::ExternalOstraObject.id, test_support::Dispatch(m_db.ostra));
    auto document = platform::makeCom<FcsDoc>(m_profile);
    ASSERT_TRUE(document->SetKyrObject(test_support::Dispatch(root)));
    ASSERT_TRUE(document->Measure());
    // A plain pointer kept only to compare identity. After the document is disconnected below it
    // is not used again, since the dialog goes with the connection.
    IFcsModuleDialog* first = document->MeasurementDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasWindow());
    ASSERT_TRUE(document->Measure());
    EXPECT_EQ(document->MeasurementDialog(), first);
    EXPECT_EQ(document->GetMeasuringMethodName(), "Method A");
    EXPECT_TRUE(document->SetKyrObject(nullptr));
    EXPECT_EQ(document->MeasurementDialog(), nullptr) << "the dialog goes with the connection";
    SetFcsDialogOpener({});
    root->values.clear();
}

} // namespace
} // namespace fluctor
