// The slider wrappers on the control pack's slider and the position and fit-parameter tables on
// the real table control, called by DISPID.
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_position_table.h>
#include <correlation-module/tests/fake_fcs_objects.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/fcs_pack_wrappers.h>
#include <correlation-module/ui/fcs_sliders.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <table-control/interface/table_interface.h>
#include <table-control/ui/table_control.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace fluctor {
namespace {

using platform::ComPtr;
using platform::Variant;
using test_support::Dispatch;
using test_support::MakeFake;
using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;
using Ostra = ostra::IOstra;

// An editable table of `columns` columns, as a dialog template places it.
void Shape(const ComPtr<tabulon::CTableControl>& control, std::int32_t columns) {
    // The checks stand in a void function because a fatal check cannot be used in a constructor,
    // and PositionTableTest calls this from its own.
    const ComPtr<platform::IDispatch> table(control);
    ASSERT_TRUE(platform::putProperty(table, tabulon::ITable::Editable.id, std::int32_t{1}).ok());
    ASSERT_TRUE(platform::putProperty(table, tabulon::ITable::NumberOfColumns.id, columns).ok());
    ASSERT_TRUE(
        platform::putProperty(table, tabulon::ITable::LineSelectable.id, std::int32_t{1}).ok());
}

class SliderTest : public testing::Test {
protected:
    SliderTest() {
        // Setup is given the number 2001 and not the label itself, so the id must be set before a
        // test calls it.
        CFcsModuleDialog::SetControlId(text, 2001);
        CFcsModuleDialog::SetControlId(slider, 2000);
    }
    // The dialog is the parent of the label and the slider and deletes them, hence the plain
    // pointers. It is declared first because both need it when they are built.
    CFcsModuleDialog dialog{100, nullptr};
    QLabel* text = new QLabel(&dialog);
    platform::PackSlider* slider = new platform::PackSlider(&dialog);
};

TEST_F(SliderTest, PowerSliderSetsTheScaleAndShowsPercent) {
    CPowerSlider power(slider);
    power.Setup(&dialog, 2001);
    // The scale has 18 steps, 0 to 17, and the label already shows the lowest one after Setup.
    EXPECT_EQ(slider->min(), 0);
    EXPECT_EQ(slider->max(), 17);
    EXPECT_EQ(text->text(), "0.1 %");
    // Powers are fractions and the label shows percent: 0.01 is step 5, "1 %". 0.0005 and 2.0 lie
    // outside the scale and end at steps 0 and 17; 0.004 is no step and goes to step 3, "0.5 %".
    struct Case {
        double power;
        double position;
        const char* text;
    } const cases[] = {
        {0.01, 5, "1 %"}, {0.0005, 0, "0.1 %"}, {2.0, 17, "100 %"}, {0.004, 3, "0.5 %"}};
    for (const Case& c : cases) {
        power.SetValue(c.power);
        power.ShowValue();
        EXPECT_EQ(slider->value(), c.position) << c.power;
        EXPECT_EQ(text->text(), c.text) << c.power;
    }
    // The last case left the slider at step 3, so the value read is that step's 0.005 and not the
    // 0.004 that was set.
    EXPECT_EQ(power.GetValue(), 0.005);
}

TEST_F(SliderTest, PositionSliderRunsSymmetricallyWithItsSign) {
    CPositionSlider position(slider);
    // The length 120 is split evenly around zero, giving -60 to 60.
    position.Setup(&dialog, 2001, 120, +1);
    EXPECT_EQ(slider->min(), -60);
    EXPECT_EQ(slider->max(), 60);
    EXPECT_EQ(text->text(), "0.000");
    position.Setup(&dialog, 2001, 120, -1);
    // SetPosition takes the slider's raw position while GetValue and SetValue apply the sign. With
    // -1, position 10 reads as -10, and setting 25 puts the slider at -25.
    position.SetPosition(10);
    position.ShowValue();
    EXPECT_EQ(position.GetValue(), -10);
    EXPECT_EQ(text->text(), "-10.000");
    position.SetValue(25);
    EXPECT_EQ(slider->value(), -25);
    EXPECT_FALSE(position.SetProperty(99, 1)); // not a member of the slider
}

TEST_F(SliderTest, EventsComeFromAPersonsActionsOnly) {
    CBSlider wrapped(slider);
    // A maximum of 100 leaves room for the positions 10, 20 and 40 used below.
    wrapped.SetProperty(CBSlider::kDispMax, 100);
    std::vector<platform::DispId> fired;
    for (const platform::DispId event : {CBSlider::kEventChanged, CBSlider::kEventScrolling})
        ASSERT_TRUE(wrapped.Connect(event, [&fired, event](ControlEventArgs args) {
            EXPECT_TRUE(args.empty());
            fired.push_back(event);
        }));
    // An event that the slider does not have is refused when connecting, not silently accepted.
    EXPECT_FALSE(wrapped.Connect(-600, [](ControlEventArgs) {}));
    wrapped.SetPosition(40); // a handler that sets the position starts no loop
    EXPECT_TRUE(fired.empty());
    slider->simulateDrag({10, 20});
    // Each of the two positions of the drag fires event 2, and its end fires event 1 once.
    const std::vector<platform::DispId> dragged{2, 2, 1};
    EXPECT_EQ(fired, dragged);
}

// The pack's buttons and frame through their wrappers: the DISPIDs they take and the events
// they fire with the arguments the dialogs read; nothing once the dialog destroyed the widget.
TEST(PackWrappers, MembersAndEventsByDispid) {
    // Held by pointer so that the widgets can be destroyed while the wrappers still exist.
    auto dialog = std::make_unique<QWidget>();
    auto* push = new platform::PackButton(dialog.get());
    auto* option = new platform::PackOptionButton(dialog.get());
    auto* frame = new platform::PackFrame(dialog.get());
    frame->setGeometry(0, 0, 200, 100);
    dialog->show();
    std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>> fired;
    // The number given here is the one recorded, whatever event is connected. The option button's
    // clicks are recorded as 1, which tells them from the push button's -600.
    const auto record = [&fired](platform::DispId event) {
        return [&fired, event](ControlEventArgs args) {
            std::vector<std::int32_t> values;
            for (const Variant& arg : args)
                values.push_back(arg.toI4().valueOr(-99));
            fired.emplace_back(event, values);
        };
    };
    const CButton1 button(push);
    const COptionButton optionButton(option);
    const CFrameEvents frameEvents(frame);
    ASSERT_TRUE(button.Connect(kEventClick, record(kEventClick)));
    ASSERT_TRUE(optionButton.Connect(kEventClick, record(1)));
    for (const platform::DispId event : {-605, -606, -607})
        ASSERT_TRUE(frameEvents.Connect(event, record(event)));
    // Each class accepts only its own events and members: the button has no -605, the frame has no
    // click, and the option button has no member 9.
    EXPECT_FALSE(button.Connect(-605, record(0)));
    EXPECT_FALSE(frameEvents.Connect(kEventClick, record(0)));
    EXPECT_FALSE(optionButton.SetProperty(9, true));

    QTest::mouseClick(push, Qt::LeftButton);
    // Setting the value by code fires a click as well, unlike the slider's position. This is the
    // first of the two entries {1, {}} below; the mouse click makes the second.
    EXPECT_TRUE(optionButton.SetProperty(COptionButton::kDispValue, true));
    EXPECT_TRUE(option->value());
    QTest::mouseClick(option, Qt::LeftButton); // released again
    EXPECT_FALSE(option->value());
    QTest::mousePress(frame, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    // The frame's arguments are button, shift state, x and y: Shift is held for the press (1) and
    // not for the release (0). Event -606 is connected too but is absent, as the pointer does not
    // move in between.
    const std::vector<std::pair<platform::DispId, std::vector<std::int32_t>>> expected{
        {-600, {}}, {1, {}}, {1, {}}, {-605, {1, 1, 30, 40}}, {-607, {1, 0, 30, 40}}};
    EXPECT_EQ(fired, expected);

    // The wrappers outlive their widgets. From here on their calls answer false.
    dialog.reset();
    EXPECT_FALSE(optionButton.SetProperty(COptionButton::kDispValue, false));
    EXPECT_FALSE(button.Connect(kEventClick, record(kEventClick)));
}

// Joins a real table control to fake server objects. The carrier is reached as the dialogs reach
// it, from the application object through the current measure parameters.
class PositionTableTest : public testing::Test {
protected:
    PositionTableTest() {
        m_ostra->SetObject(Ostra::FcsMeasureParameters.id, Dispatch(m_current));
        m_current->SetObject(Parameters::SampleCarrier.id, Dispatch(m_carrier));
        // The control gets its four columns (number, X, Y, Z) before Setup works on it.
        Shape(control, 4); // as the dialog's template makes it
        table.Setup(&server);
    }
    // Drops the references between the fakes while the members still exist.
    ~PositionTableTest() override {
        m_ostra->values.clear();
        m_current->values.clear();
    }
    // Reads the used rows only, so a deleted row shows as a shorter list.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < table.GetUsedCount(); ++row)
            texts.push_back(table.GetCell(row, column));
        return texts;
    }

    ComPtr<test_support::FakeObject> m_ostra = MakeFake("Ostra");
    ComPtr<test_support::FakeObject> m_current = MakeFake("CurrentParameters");
    ComPtr<test_support::FakeObject> m_carrier = MakeFake("Carrier");
    CFcsDataServer server{Dispatch(m_ostra), Dispatch(MakeFake("Kyr7"))};
    ComPtr<tabulon::CTableControl> control = platform::makeCom<tabulon::CTableControl>();
    // Wraps the control declared above it, so the order of the two must stay.
    CPositionTable table{ComPtr<platform::IDispatch>(control)};
};

TEST_F(PositionTableTest, AppendDeleteAndRenumber) {
    table.AppendPosition(1, 2, 3);
    table.AppendPosition(10.25, -20, 30);
    table.AppendPosition(100, 200, 300);
    // The row appended last becomes the selected one; rows count from 0.
    EXPECT_EQ(table.GetSelected(), 2);
    // Coordinates are shown with one decimal. 10.25 is an exact tie in binary and appears as
    // "10.2", not "10.3".
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1.0", "10.2", "100.0"}));
    table.HighlightLine(1);
    EXPECT_TRUE(table.DeleteSelected());
    // Row 1 was removed from the middle, and the former third row now carries the number 2 while
    // keeping its Y of 200.0.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"2.0", "200.0"}));
    EXPECT_TRUE(table.DeleteAll());
    // The result tells whether there was anything to delete, so a second call on the empty table
    // gives false.
    EXPECT_FALSE(table.DeleteAll());
    EXPECT_FALSE(table.DeleteSelected());
}

TEST_F(PositionTableTest, ReadCellTakesANumberWithAUnit) {
    table.AppendPosition(0, 0, 0);
    // C2 B5 is the micro sign in UTF-8. The second escape ends before the "s" because that is no
    // hexadecimal digit.
    table.SetCellText(0, 1, "12.5 \xC2\xB5s");
    table.SetCellText(0, 2, "");
    double value = 7;
    EXPECT_EQ(table.ReadCell(0, 1, value), CellNumber::WithUnit);
    EXPECT_EQ(value, 12.5);
    // An empty cell is refused and leaves the caller's variable alone: 12.5 is still the number
    // from the cell before.
    EXPECT_EQ(table.ReadCell(0, 2, value), CellNumber::Refused);
    EXPECT_EQ(value, 12.5);
    // The cell holds a plain zero, which counts as a number and is written to the variable, unlike
    // the refused cell.
    EXPECT_EQ(table.ReadCell(0, 3, value), CellNumber::Number);
    EXPECT_EQ(value, 0);
}

TEST_F(PositionTableTest, CarrierRoundTripInMetresAndEqualCountsLeaveTheTable) {
    table.AppendPosition(1.5, -2, 3);
    table.AppendPosition(4, 5, 6);
    // The emptied Z cell of the second row is written to the carrier as 0; the row itself still
    // counts.
    table.SetCellText(1, 3, "");
    table.WriteToCarrier();
    EXPECT_EQ(m_carrier->Value(Carrier::NumberSamplePositions.id).toI4().valueOr(-1), 2);
    // The table holds micrometres and the carrier metres, so 1.5 becomes 1.5e-6.
    EXPECT_DOUBLE_EQ(m_carrier->Value(Carrier::SamplePositionX.id, 0).toR8().valueOr(-1), 1.5e-6);
    EXPECT_DOUBLE_EQ(m_carrier->Value(Carrier::SamplePositionY.id, 0).toR8().valueOr(-1), -2e-6);
    EXPECT_DOUBLE_EQ(m_carrier->Value(Carrier::SamplePositionZ.id, 1).toR8().valueOr(-1), 0);

    // As many positions as rows: the table stays, though the coordinates differ.
    m_carrier->Set(Carrier::SamplePositionX.id, 0, Variant(9e-6));
    table.ReadFromCarrier();
    EXPECT_EQ(table.GetCell(0, 1), "1.5");

    // The count now differs from the table's two rows, so the table is rebuilt. The 9e-6 that was
    // passed over before appears as "9.0", and the first row is selected.
    m_carrier->Set(Carrier::NumberSamplePositions.id, Variant(std::int32_t{1}));
    table.ReadFromCarrier();
    EXPECT_EQ(table.GetUsedCount(), 1);
    EXPECT_EQ(table.GetCell(0, 1), "9.0");
    EXPECT_EQ(table.GetSelected(), 0);

    // A hostile count is an empty list, not a loop of two thousand million calls.
    m_carrier->Set(Carrier::NumberSamplePositions.id, Variant(std::int32_t{0x7fffffff}));
    table.ReadFromCarrier();
    EXPECT_EQ(table.GetUsedCount(), 0);
}

TEST(FitParameterTable, FourteenRowsComboFirstRowAndFormats) {
    ComPtr<tabulon::CTableControl> control = platform::makeCom<tabulon::CTableControl>();
    CFitParameterTable table{ComPtr<platform::IDispatch>(control)};
    // One column only, yet column 1 can be written and read once Setup(2) has run.
    Shape(control, 1);
    table.Setup(2);
    EXPECT_EQ(table.GetNumberOfUsedLines(), kFitParameterRows);
    table.SetValue(7, 1, 0.12345);
    table.SetValue(0, 0, 2);
    table.SetValue(9, 0, -1);
    // Column 1 shows three decimals, while column 0 shows the 2 as a whole number and leaves the
    // cell empty for -1.
    EXPECT_EQ(table.GetCell(7, 1), "0.123");
    EXPECT_EQ(table.GetCell(0, 0), "2");
    EXPECT_EQ(table.GetCell(9, 0), "");
}

TEST(TableWrapper, FailingCallThrowsNamingTheMember) {
    ComPtr<tabulon::CTableControl> control = platform::makeCom<tabulon::CTableControl>();
    const CTable table{ComPtr<platform::IDispatch>(control)};
    try {
        table.DeleteLine(5);
        FAIL() << "no exception";
    } catch (const platform::DispatchException& e) {
        EXPECT_EQ(e.source(), "ITable.DeleteLine") << e.what();
    }
    // A wrapper without a control does not throw but answers with neutral values: no lines, and -1
    // for the selection, since 0 would mean the first line.
    const CTable unbound;
    EXPECT_EQ(unbound.GetNumberOfUsedLines(), 0);
    EXPECT_EQ(unbound.GetSelectedLine(), -1);
}

} // namespace
} // namespace fluctor
