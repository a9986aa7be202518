// The module's definition and selection dialogs in one process with the data server, whose
// hardware is a separate mavik on the offline instrument: a beam path and a carrier defined and
// saved through their dialogs, a method stored with them, and that method selected in the
// Method Selection dialog by clicks — after which the data server's current measurement
// parameters name the beam path and the carrier. On a display (the Xvfb run) the selection is
// made with the real pointer, and with FLUCTOR_SELECTION_SHOT set the screen with the selection
// dialog and its rows is kept there as a PNG.
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/beam_path_dialog.h>
#include <correlation-module/ui/beam_path_drawing.h>
#include <correlation-module/ui/carrier_definition_dialog.h>
#include <correlation-module/ui/fcs_save_name_dialog.h>
#include <correlation-module/ui/method_list_ctrl.h>
#include <correlation-module/ui/method_select_dialog.h>
#include <correlation-module/ui/tests/pointer_click.h>

#include <data-server/correlation/control/fcs_method_database.h>
#include <data-server/correlation/dialogs/ui/tests/fcs_session_process_fixture.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/ui/application.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace fluctor {
namespace {

using platform::Variant;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using Parameters = ostra::IOleFcsMeasureParameters;

using FluctorProcess = ostra::testing::FcsSessionProcess<ostra::testing::SilentDataServerHost>;

// Types the name into the save dialog that the next save opens and presses Enter.
void SaveAs(const QString& name) {
    QTimer::singleShot(0, [name] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* save = qobject_cast<CSaveNameDlg*>(w); save && save->isVisible()) {
                save->Edit()->selectAll();
                QTest::keyClicks(save->Edit(), name);
                QTest::keyClick(save->Edit(), Qt::Key_Return);
                return;
            }
        ADD_FAILURE() << "no save dialog open";
    });
}

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

using test_support::ClickAndWait;

// The part's first choice whose dichroic kind `wanted` accepts, picked from its menu.
bool Pick(CBeamPathDrawing& drawing, BeamPathPart part,
          const std::function<bool(const std::string&)>& wanted) {
    const auto menu = drawing.PartMenu(part);
    for (QAction* action : menu->actions())
        if (action->data().isValid() && wanted(action->text().toStdString())) {
            action->trigger();
            return true;
        }
    return false;
}

// Hears the selection as the measurement dialog does: the selected method's parameters become
// the current ones.
class SelectionListener final : public IFcsModuleDialog {
public:
    explicit SelectionListener(CFcsDataServer& server) : m_server(server) {}
    bool HasWindow() const override { return true; }
    void OnModuleEvent(std::int32_t event, const Variant* value) override {
        if (event == eFcsMethodSelected && value)
            loaded = m_server.LoadMethod(value->toString().valueOr(""));
    }
    void OnModulePropertyEvent(std::int32_t, const std::string&, std::int32_t,
                               const Variant*) override {}
    bool loaded = false;

private:
    CFcsDataServer& m_server;
};

TEST_F(FluctorProcess, ABeamPathAndACarrierDefinedThenAMethodUsingThemSelected) {
    auto kyr = test_support::MakeFake("Kyr7");
    CFcsDataServer server(m_session, test_support::Dispatch(kyr));
    auto profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder / "fluctor"));
    // The save dialogs run modal: a person answers them here.
    platform::setNonInteractive(false);

    // ---- the beam path, its parts chosen from the device's menus ----
    CBeamPathDlg beamPath(profile);
    beamPath.AttachDataServer(&server);
    beamPath.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&beamPath));
    CBeamPathDrawing& drawing = *beamPath.Drawing();
    const auto any = [](const std::string&) { return true; };
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        // The main splitter with the real pointer: a press on its icon opens the menu of the
        // device's splitters, a click on the first one chooses it.
        // The menu runs its own loop: a timer that runs inside it clicks once the menu is up.
        QTimer chooser;
        chooser.setInterval(50);
        QObject::connect(&chooser, &QTimer::timeout, [&chooser] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            chooser.stop();
            for (QAction* action : menu->actions())
                if (action->data().isValid()) {
                    const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                    (void)test_support::XdotoolClick(at);
                    return;
                }
            menu->close();
        });
        chooser.start();
        ASSERT_TRUE(
            ClickAndWait(&drawing, drawing.PartRect(BeamPathPart::MainSplitter).center(),
                         [&] { return !drawing.PartText(BeamPathPart::MainSplitter).empty(); }));
    } else {
        ASSERT_TRUE(Pick(drawing, BeamPathPart::MainSplitter, any));
    }
    ASSERT_TRUE(Pick(drawing, BeamPathPart::Filter1, any));
    const bool two = beamPath.Device().channels >= 2;
    if (two) {
        // One laser line through a plate (or no splitter): channel 1 alone.
        const bool transparent = Pick(drawing, BeamPathPart::Dichroic, [](const std::string& n) {
            return KindOfDichroic(n) == DichroicKind::Transparent;
        });
        if (!transparent) {
            ASSERT_TRUE(Pick(drawing, BeamPathPart::Dichroic, any));
            ASSERT_TRUE(Pick(drawing, BeamPathPart::Filter2, any));
        }
        Click(beamPath.LaserBox(0));
        if (!transparent && beamPath.Device().wavelengths.size() > 1)
            Click(beamPath.LaserBox(1));
    } else {
        Click(beamPath.LaserBox(0));
    }
    QTest::keyClicks(beamPath.Control(kChannel1NameId), "Green");
    ASSERT_FALSE(ValidateBeamPath(beamPath.TakeSelection(), beamPath.Device().channels))
        << ValidateBeamPath(beamPath.TakeSelection(), beamPath.Device().channels)->message;
    if (const QByteArray shot = qgetenv("FLUCTOR_BEAM_PATH_SHOT"); !shot.isEmpty()) {
        QTest::qWait(200);
        beamPath.grab().save(QString::fromLocal8Bit(shot));
    }
    SaveAs("E2E Path");
    Click(beamPath.Control(1001));
    EXPECT_EQ(beamPath.Combo()->currentText(), "E2E Path");
    beamPath.close();

    // ---- the carrier ----
    CCarrierDefinitionDlg carrier(profile);
    carrier.AttachDataServer(&server);
    carrier.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&carrier));
    const auto type = [&](int id, const char* text) {
        carrier.Edit(id)->selectAll();
        QTest::keyClicks(carrier.Edit(id), text);
    };
    type(kCarrierColumnsId, "12");
    type(kCarrierColumnDistanceId, "9");
    type(kCarrierRowsId, "8");
    type(kCarrierRowDistanceId, "9");
    SaveAs("E2E Carrier");
    Click(carrier.Control(1001));
    EXPECT_EQ(carrier.Combo()->currentText(), "E2E Carrier");
    carrier.close();

    // ---- a method stored with them: the current settings with both, saved as a method ----
    const auto database = server.MethodDatabase().Driver();
    const auto current = server.MeasureParameters().Driver();
    auto* methods = dynamic_cast<ostra::CFcsMethodDatabase*>(
        server.MethodDatabase().Resolve().valueOr(nullptr).get());
    auto* settings = dynamic_cast<ostra::CFcsMeasureParameters*>(
        server.MeasureParameters().Resolve().valueOr(nullptr).get());
    ASSERT_TRUE(methods && settings) << "the data server runs in this process";
    // A stored beam path other than the new one.
    std::string otherPath;
    for (std::int32_t i = 0; otherPath.empty() && database.Call<Database::BeamPathMoveIndex>(i);
         ++i)
        if (const std::string name = database.Call<Database::BeamPathName>(); name != "E2E Path")
            otherPath = name;
    ASSERT_FALSE(otherPath.empty());
    current.Put<Parameters::MethodName>(std::string("E2E Method"));
    ASSERT_TRUE(server.SelectBeamPath("E2E Path"));
    ASSERT_TRUE(server.SelectSampleCarrier("E2E Carrier"));
    ASSERT_TRUE(methods->SaveMeasureParameters(settings));
    // The current settings move away from them again.
    ASSERT_TRUE(server.SelectBeamPath(otherPath));
    (void)current.Call<Parameters::SetSampleCarrier>(platform::ComPtr<platform::IDispatch>());
    current.Put<Parameters::MethodName>(std::string());
    ASSERT_TRUE(database.Call<Database::MethodMoveSilent>(std::string("E2E Method")));
    EXPECT_EQ(database.Call<Database::MethodBeamPathName>(), "E2E Path");

    // ---- selected by clicks in the selection dialog ----
    SelectionListener listener(server);
    ASSERT_TRUE(server.RegisterDialog(&listener));
    CMethodSelectDlg selection(profile);
    selection.AttachDataServer(&server);
    selection.resize(900, 420);
    selection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selection));
    CMethodListCtrl& list = *selection.List();
    int index = -1;
    for (int i = 0; i < list.Model().rowCount(); ++i)
        if (selection.Rows()[static_cast<std::size_t>(list.Model().RowAt(i))].name == "E2E Method")
            index = i;
    ASSERT_GE(index, 0);
    ASSERT_GT(list.Model().rowCount(), 1) << "the delivered methods are listed too";
    ASSERT_TRUE(ClickAndWait(list.viewport(),
                             list.visualRect(list.Model().index(index, 0)).center(),
                             [&] { return list.SelectedItem() == index; }));
    EXPECT_EQ(selection.Rows()[static_cast<std::size_t>(list.SelectedRow())].beamPath, "E2E Path");
    if (const QByteArray shot = qgetenv("FLUCTOR_SELECTION_SHOT"); !shot.isEmpty()) {
        QTest::qWait(200);
        if (qEnvironmentVariableIsSet("DISPLAY"))
            (void)test_support::ScreenShot(shot);
        else
            selection.grab().save(QString::fromLocal8Bit(shot));
    }
    QWidget* select = selection.Control(kSelectButtonId);
    ASSERT_TRUE(
        ClickAndWait(select, select->rect().center(), [&] { return !selection.isVisible(); }));
    EXPECT_TRUE(listener.loaded);
    server.UnregisterDialog(&listener);

    EXPECT_EQ(server.MeasureParameters().Driver().Call<Parameters::MethodName>(), "E2E Method");
    // A method stores no carrier, and a booted data server keeps its carrier when it copies a
    // method: the carrier is chosen for the measurement by name, as the carrier dialogs do.
    ASSERT_TRUE(server.SelectSampleCarrier("E2E Carrier"));
    EXPECT_EQ(server.MeasureParameters().BeamPath().Driver().Call<BeamPath::Name>(), "E2E Path");
    EXPECT_EQ(server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::Name>(),
              "E2E Carrier");
    EXPECT_EQ(server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::Columns>(), 12);
    kyr->values.clear();
}

} // namespace
} // namespace fluctor

int main(int argc, char** argv) {
    // Offscreen unless the run gives a display of its own (the Xvfb run).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
