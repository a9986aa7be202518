// Controls made at run time, access by id with deferred positioning, layout helpers, command
// forwarding from a bar to its owner, and mouse forwarding.
#include <data-server/ui/control_layout.h>
#include <data-server/ui/extended_dialog_bar.h>
#include <data-server/ui/extended_dialog_view.h>
#include <data-server/ui/ui_texts.h>

#include "toolkit_fixture.h"

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/ui_resources.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace ostra {
namespace {

// The owner of bars and views: records the commands that reach it.
class RecordingFrame : public QWidget, public CommandReceiver {
public:
    std::vector<std::pair<unsigned, int>> commands;
    int onCommand(unsigned id, int notification, QWidget*) override {
        commands.emplace_back(id, notification);
        return 7;
    }
};

// A bar with one run-time button and one bound numeric field, laid out in a row.
class ButtonBar : public CExtendedDialogBar {
public:
    static constexpr unsigned kButton = 500, kField = 501;
    std::int32_t value = 4;
    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override {
        if (!CExtendedDialogBar::Create(parent, style, barId))
            return false;
        controlManager().CreateButtonInOwner(kButton, 0, platform::BS_PUSHBUTTON);
        controlManager().CreateNumericEditInOwner(kField, 0);
        return controlManager().BindLongToOwner(&value, kField, 0, 0, 1, 1, 0, 10, 1, 5);
    }
    QSize CalcLayoutSize(int width, int height) override {
        controlManager().MoveItem(this, kButton, QRect(0, 0, 40, 20));
        controlManager().MoveItem(this, kField, QRect(45, 0, 40, 20));
        return QSize(std::max(width, 90), std::max(height, 22));
    }
};

class ControlAccess : public testing::ToolkitTest {};

TEST_F(ControlAccess, ABatchChangesNothingUntilItEnds) {
    CExtendedDialog dialog(testing::kFieldDialog, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    CDialogControlManager& m = dialog.controlManager();
    const QRect before = m.GetItemRect(&dialog, testing::kEdit);
    m.BeginDeferPositions(&dialog);
    EXPECT_TRUE(m.MoveItem(&dialog, testing::kEdit, QRect(50, 60, 30, 10)));
    EXPECT_TRUE(m.ShowItem(&dialog, testing::kEdit, false));
    EXPECT_EQ(m.GetItemRect(&dialog, testing::kEdit), before);
    EXPECT_TRUE(m.IsItemVisible(&dialog, testing::kEdit));
    m.EndDeferPositions(&dialog);
    EXPECT_EQ(m.GetItemRect(&dialog, testing::kEdit), QRect(50, 60, 30, 10));
    EXPECT_FALSE(m.IsItemVisible(&dialog, testing::kEdit));

    EXPECT_TRUE(m.OffsetItem(&dialog, testing::kEdit, 5, -10));
    EXPECT_EQ(m.GetItemRect(&dialog, testing::kEdit), QRect(55, 50, 30, 10));
    EXPECT_TRUE(m.ShowAndEnableItem(&dialog, testing::kEdit, false));
    EXPECT_FALSE(m.IsItemEnabled(&dialog, testing::kEdit));
    // Missing controls answer quietly.
    EXPECT_FALSE(m.MoveItem(&dialog, 4242, QRect()));
    EXPECT_EQ(m.GetItemRect(&dialog, 4242), QRect());
    EXPECT_EQ(m.ComboGetCount(&dialog, 4242), -1);
    EXPECT_FALSE(m.GetDlgItemTextString(&dialog, 4242).has_value());
}

TEST_F(ControlAccess, ListAndComboItemsKeepTheirIndicesAndData) {
    QWidget host;
    CDialogControlManager m;
    ASSERT_NE(m.CreateListBox(&host, nullptr, 10, 0), nullptr);
    ASSERT_NE(m.CreateComboBox(&host, nullptr, 11, 0), nullptr);
    EXPECT_EQ(m.ListAddString(&host, 10, "alpha"), 0);
    EXPECT_EQ(m.ListAddResourceString(&host, 10, kTextProductName), 1);
    EXPECT_EQ(m.ListGetCurSel(&host, 10), -1);
    EXPECT_EQ(m.ListGetCurSelData(&host, 10), 0);
    EXPECT_TRUE(m.ListSetCurSel(&host, 10, 1));
    EXPECT_EQ(m.ListGetCurSelData(&host, 10), std::intptr_t(kTextProductName));
    EXPECT_EQ(m.ListGetCurSelText(&host, 10), "KYR 710");
    EXPECT_EQ(m.ListFindString(&host, 10, -1, "AL"), 0);
    EXPECT_EQ(m.ListFindString(&host, 10, -1, "zz"), -1);
    EXPECT_TRUE(m.ListResetContent(&host, 10));
    EXPECT_EQ(m.ListAddString(&host, 10, "again"), 0);

    EXPECT_EQ(m.ComboAddString(&host, 11, "one"), 0);
    EXPECT_EQ(m.ComboAddString(&host, 11, "two"), 1);
    EXPECT_EQ(m.ComboFindStringExact(&host, 11, -1, "TWO"), 1);
    EXPECT_EQ(m.ComboFindStringExact(&host, 11, -1, "tw"), -1);
    EXPECT_TRUE(m.ComboSetCurSel(&host, 11, -1));
    EXPECT_EQ(m.ComboGetCurSel(&host, 11), -1);
    EXPECT_FALSE(m.ComboGetCurSelText(&host, 11).has_value());
    EXPECT_EQ(m.ComboGetItemText(&host, 11, 0), "one");
    EXPECT_TRUE(m.ComboSetItemHeight(&host, 11, 1, 30));
    EXPECT_FALSE(m.ComboSetItemHeight(&host, 11, 5, 30));
    EXPECT_TRUE(m.ComboResetContent(&host, 11));
    EXPECT_EQ(m.ComboGetCount(&host, 11), 0);
}

TEST_F(ControlAccess, AStaticShowsARegisteredIconAndHandsBackThePreviousOne) {
    QImage first(32, 32, QImage::Format_RGB32), second(32, 32, QImage::Format_RGB32);
    first.fill(Qt::red);
    second.fill(Qt::blue);
    platform::registerIconResource(8801, first);
    platform::registerIconResource(8802, second);
    QWidget host;
    auto* label = new QLabel(&host);
    platform::setControlId(*label, 40);
    CDialogControlManager m;
    EXPECT_TRUE(m.SetItemIcon(&host, 40, 8801).isNull());
    EXPECT_EQ(m.SetItemIcon(&host, 40, 8802).pixel(0, 0), first.pixel(0, 0));
    EXPECT_EQ(label->pixmap().toImage().pixel(0, 0), second.pixel(0, 0));
}

TEST_F(ControlAccess, MeasuringAndPlacingRules) {
    QWidget window;
    QRect r;
    ASSERT_TRUE(MeasureListBox(&window, 3, 2, r));
    const QFontMetrics metrics(window.font());
    EXPECT_EQ(r, QRect(0, 0, 3 * metrics.horizontalAdvance('C'), 2 * (metrics.height() + 1) + 1));
    ASSERT_TRUE(MeasureCheckBox(&window, "", r));
    EXPECT_EQ(r, QRect(0, 0, 15, 15));
    ASSERT_TRUE(MeasureCheckBox(&window, "Check", r));
    EXPECT_EQ(r.width(), metrics.horizontalAdvance("Check") + 20);
    ASSERT_TRUE(GetSpinSize(&window, r));
    EXPECT_EQ(r, QRect(0, 0, 18, 30));
    QRect v, h;
    ASSERT_TRUE(GetSliderSizes(&window, &v, &h));
    EXPECT_EQ(v, QRect(0, 0, 27, 100));
    EXPECT_EQ(h, QRect(0, 0, 100, 27));

    const QRect a(0, 0, 10, 5), b(0, 0, 40, 1), c(0, 0, 25, 9);
    EXPECT_EQ(GetMaxRectWidth({&a, &b, &c}), 40);
    EXPECT_EQ(GetMaxRectHeight({&a, &b, &c}), 9);
    EXPECT_EQ(GetMaxRectWidth({}), 0);
    EXPECT_EQ(GetMaxRectWidth({&a, nullptr, &b}), 10);

    QSlider slider(&window);
    PositionSlider(&slider, QRect(0, 0, 20, 100), true);
    EXPECT_EQ(slider.orientation(), Qt::Vertical);
    EXPECT_FALSE(slider.isHidden());
    PositionSlider(&slider, QRect(0, 0, 100, 20), true);
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    PositionSlider(&slider, QRect(), true);
    EXPECT_TRUE(slider.isHidden());

    QComboBox combo(&window);
    combo.addItems({"a", "b"});
    ASSERT_TRUE(MeasureComboBox(&combo, "longer text", r));
    EXPECT_EQ(r.width(), QFontMetrics(combo.font()).horizontalAdvance("longer text") + 28);
    PositionComboBox(&combo, QRect(5, 5, 80, 20));
    EXPECT_EQ(combo.geometry(), QRect(5, 6, 80, 20));
}

TEST_F(ControlAccess, ABarForwardsItsRunTimeControlsCommandsToItsOwner) {
    RecordingFrame frame;
    ButtonBar bar;
    ASSERT_TRUE(bar.Create(&frame, platform::WS_VISIBLE, 77));
    frame.show();
    bar.resize(100, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.lastClientSize(), QSize(100, 30));
    auto* button = qobject_cast<QPushButton*>(platform::findControl(&bar, int(ButtonBar::kButton)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(bar.controlManager().GetItemRect(&bar, ButtonBar::kButton), QRect(0, 0, 40, 20));
    button->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0], std::make_pair(ButtonBar::kButton, BN_CLICKED));

    // A control the bar did not make at run time is not forwarded.
    auto* other = new QPushButton(&bar);
    platform::setControlId(*other, 600);
    bar.routeCommand(600, BN_CLICKED, other);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.commands.size(), 1u);

    // A value changed through the bar's binding reaches the owner with notification 0.
    auto* field = qobject_cast<QLineEdit*>(platform::findControl(&bar, int(ButtonBar::kField)));
    ASSERT_NE(field, nullptr);
    QTest::keyPress(field, Qt::Key_Up);
    QTest::keyRelease(field, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.value, 5);
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[1], std::make_pair(ButtonBar::kField, 0));

    EXPECT_EQ(bar.controlManager().SendCommandToOwner(button, ButtonBar::kButton, 0), 7);
    EXPECT_EQ(bar.controlManager().SendCommandToOwner(button, 0, 0), 0);
}

TEST_F(ControlAccess, BarLayoutSizesFollowTheDockingMode) {
    RecordingFrame frame;
    CExtendedDialogBar base;
    ASSERT_TRUE(base.Create(&frame, 0, 5));
    EXPECT_TRUE(base.isHidden()); // created without WS_VISIBLE
    EXPECT_EQ(base.GetLayoutHeight(), 0);

    struct SizeRecorder : CExtendedDialogBar {
        QSize asked;
        QSize CalcLayoutSize(int w, int h) override {
            asked = QSize(w, h);
            return asked;
        }
    } bar;
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK), QSize(350, 55));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZ), QSize(1, 0));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_VERTDOCK), QSize(55, 350));
    EXPECT_EQ(bar.CalcDynamicLayout(0, 0), QSize(0, 1));
    bar.SetLength(200);
    EXPECT_EQ(bar.asked, QSize(55, 200));
}

TEST_F(ControlAccess, AViewForwardsOnlyItsRunTimeControls) {
    RecordingFrame frame;
    CExtendedDialogView view(&frame);
    view.controlManager().setCommandTarget(&frame);
    QWidget* button =
        view.controlManager().CreateButtonInOwner(30, kTextProductName, platform::BS_PUSHBUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(button)->text(), "KYR 710");
    qobject_cast<QPushButton*>(button)->click();
    view.routeCommand(31, BN_CLICKED, button);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0].first, 30u);
}

TEST_F(ControlAccess, MouseForwardingReachesTheParentInItsCoordinates) {
    struct Parent : QWidget {
        QPoint last;
        int presses = 0;
        void mousePressEvent(QMouseEvent* e) override {
            ++presses;
            last = e->position().toPoint();
        }
    } parent;
    parent.resize(200, 200);
    QPushButton child(&parent);
    child.setGeometry(30, 40, 50, 20);
    new CMouseForwardingControl(child);
    QTest::mousePress(&child, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&child, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(parent.presses, 1);
    EXPECT_EQ(parent.last, QPoint(35, 46));
    EXPECT_FALSE(child.isDown()); // the button handled press and release itself first
}

} // namespace
} // namespace ostra
