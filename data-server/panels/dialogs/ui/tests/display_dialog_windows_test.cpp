// The display dialogs' windows offscreen: shown by the three conditions beside their owner and
// hidden (never destroyed) by Close; the animation dialog's buttons and bound sliders reaching
// the state the thread reads; the lookup-table editor's channel row, its long form with the
// plot, and a knot dragged with the mouse held by the plot; the thresholds dragging each other;
// the buttons' pictures, the channel buttons' names and colour bars.
#include <data-server/panels/dialogs/ui/animate_dialog_window.h>
#include <data-server/panels/dialogs/ui/lut_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>
#include <data-server/panels/dialogs/ui/render_properties_dialog_window.h>
#include <data-server/panels/dialogs/ui/topography_threshold_dialog_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace ostra {
namespace {

// Looks a control up by its numeric id and casts it to the wanted Qt class. The result is null
// when no such control is found or when it is of another class, since qobject_cast passes null on
// and checks the type. Tests that keep the pointer assert it first; the chained calls rely on the
// id being there.
template <typename T>
T* Control(QWidget& window, unsigned id) {
    return qobject_cast<T*>(platform::findControl(&window, int(id)));
}

// Gives each test a registry store of its own in a temporary folder, an owner window for the
// dialogs to stand beside, and a record of the commands they post. Tests declare the state before
// its window, so the window, which works on the state, is destroyed first, and both are gone
// before the owner.
class DialogWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings saved by a dialog land in the temporary folder, so a test neither reads nor
        // changes the user's own profile, and no test sees what another one saved.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        // A fixed place and size give ExpectBesideOwner a known rectangle: without a window frame
        // the owner covers x 40 up to, but not including, 340.
        m_owner.setGeometry(40, 60, 300, 240);
        m_owner.show();
    }
    // Drops the store before the fixture's members are destroyed, while the folder it writes to
    // still exists.
    void TearDown() override { SetProfileStore(nullptr); }
    // Meets two of the three conditions for showing a dialog, available and document active. The
    // third, SetRequested, is left to the test so that it can check the window on both sides of
    // that step. The target captures the fixture, which outlives the state because states are
    // locals of the test body.
    void Offer(CDisplayDialog& state) {
        state.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
        (void)state.SetAvailable(true);
        (void)state.SetDocumentActive(true);
    }
    // Searches all that was posted since the last clear. A test that wants to tie a command to one
    // action clears m_posted just before it, or an earlier post would satisfy the check.
    bool Posted(std::int32_t id) const {
        return std::find(m_posted.begin(), m_posted.end(), id) != m_posted.end();
    }
    // The dialog lies on one side of the owner, its top at the owner's top plus the offset.
    void ExpectBesideOwner(const QWidget& dialog) const {
        const QRect d = dialog.frameGeometry();
        const QRect o = m_owner.frameGeometry();
        // Uses left plus width because QRect::right() is one less: an owner at 40 with width 300
        // ends at 340, while right() gives 339. A dialog that starts exactly at 340 touches the
        // owner without overlapping it and passes.
        EXPECT_TRUE(d.left() >= o.left() + o.width() || d.left() + d.width() <= o.left())
            << "dialog at " << d.left() << ", owner " << o.left() << " ... " << o.right();
        EXPECT_EQ(d.top(), o.top());
    }

    // Declared first and so destroyed last, after the owner window.
    testing::TempFolder m_folder;
    QWidget m_owner;
    std::vector<std::int32_t> m_posted;
};

TEST_F(DialogWindows, AnimateShowsBesideItsOwnerAndItsControlsReachTheState) {
    namespace Cmd = AnimateCommandId;
    namespace Ctl = AnimateControlId;
    CAnimateDialog state;
    // The count is set before the window is created, and the slider range checked below comes from
    // it.
    state.SetSliceCount(20);
    CAnimateDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    // Being offered is not enough: the window stays hidden until SetRequested supplies the last
    // condition.
    EXPECT_FALSE(window.isVisible()) << "offered, not asked for";
    ASSERT_TRUE(state.SetRequested(true));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Animate");
    ExpectBesideOwner(window);

    // The step slider sets the increment the thread reads; a step moves the current slice by it.
    auto* increment = Control<QSlider>(window, Ctl::kIncrementSlider);
    ASSERT_NE(increment, nullptr);
    EXPECT_EQ(increment->maximum(), 20) << "1 ... count";
    m_posted.clear();
    // QSlider::setValue emits valueChanged just as a drag does, so this runs the path from slider
    // to state. It emits nothing if the slider already stands at that value, so a test value has
    // to differ from the current one.
    increment->setValue(3);
    EXPECT_EQ(state.GetIncrement(), 3);
    EXPECT_TRUE(Posted(Cmd::kShowCurrent));
    Control<QAbstractButton>(window, Cmd::kStepForward)->click();
    // Slices count from 1 here: the first slice plus the increment of 3 gives 4.
    EXPECT_EQ(state.GetCurrent(), 4);
    EXPECT_EQ(Control<QLineEdit>(window, Ctl::kCurrentEdit)->text(), "4");

    // The play buttons: the one pressed stays down until another is.
    Control<QAbstractButton>(window, Cmd::kForward)->click();
    EXPECT_EQ(state.GetCommand(), Cmd::kForward);
    EXPECT_TRUE(state.IsPlaying());
    EXPECT_TRUE(Control<QAbstractButton>(window, Cmd::kForward)->isChecked());
    // Stop is one of the same group of buttons: pressing it releases Forward and stays down
    // itself, so the buttons mirror the state's command.
    Control<QAbstractButton>(window, Cmd::kStop)->click();
    EXPECT_FALSE(state.IsPlaying());
    EXPECT_FALSE(Control<QAbstractButton>(window, Cmd::kForward)->isChecked());
    EXPECT_TRUE(Control<QAbstractButton>(window, Cmd::kStop)->isChecked());
    Control<QAbstractButton>(window, Cmd::kSpeed2)->click();
    // The index counts from 0, so the second speed button gives 1.
    EXPECT_EQ(state.GetSpeedIndex(), 1);
    EXPECT_FALSE(Control<QAbstractButton>(window, Cmd::kSpeed1)->isChecked());

    // The range sliders, and the views' slice shown in the current field.
    Control<QSlider>(window, Ctl::kEndSlider)->setValue(12);
    EXPECT_EQ(state.GetEnd(), 12);
    // The index from the views counts from 0 and the dialog's field from 1, hence 9 in and "10"
    // out. The value lies inside the range that now ends at 12.
    state.SetCurrentIndex(9);
    EXPECT_EQ(Control<QLineEdit>(window, Ctl::kCurrentEdit)->text(), "10");
    // A new count while the window is open has to reach the sliders as well as the state.
    state.SetSliceCount(40);
    EXPECT_EQ(Control<QSlider>(window, Ctl::kEndSlider)->maximum(), 40);

    // Not offered by the view: hidden, and shown again when it is.
    (void)state.SetAvailable(false);
    // Losing availability hides the window but leaves the request standing, so SetAvailable(true)
    // alone brings it back. Close, further down, clears the request itself.
    EXPECT_FALSE(window.isVisible());
    (void)state.SetAvailable(true);
    EXPECT_TRUE(window.isVisible());

    // Close hides, saves the settings and keeps the window for the next request.
    Control<QAbstractButton>(window, Cmd::kClose)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(state.IsRequested());
    // Reads back the step and the speed chosen above, 3 and 1, through the store installed in
    // SetUp. Both differ from the lowest values of their ranges, so an entry that was not written
    // would not pass.
    EXPECT_EQ(GetProfileLong("Animate", "Increment", 1, 1, 1000), 3);
    EXPECT_EQ(GetProfileLong("Animate", "SpeedIndex", 0, 0, 1), 1);
    // The same window object is shown again with no second CreateWindow, which holds only as long
    // as Close hides and does not destroy.
    ASSERT_TRUE(state.SetRequested(true));
    EXPECT_TRUE(window.isVisible());
    window.close(); // the title bar's close does the same
    EXPECT_FALSE(state.IsRequested());
}

// The image at the far end of a dialog's pipe. It hands out pointers to its own members, so it
// must outlive the state that uses them; the tests declare it first. The tables are public so that
// a test can prepare them and read the dialog's edits directly.
class TableImage final : public CImagePipe {
public:
    bool GetChannelDisplayTable(CChannelDisplayTable*& t) override {
        t = &table;
        return true;
    }
    // With withColours off it reports failure and also sets the pointer to null, so the dialog
    // meets an image that has no channel colours at all.
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = withColours ? &colours : nullptr;
        return withColours;
    }
    CChannelDisplayTable table;
    CChannelColorTable colours;
    // Off by default. Switching it on notifies nobody, so a test must call RefreshChannelData
    // before it looks at the buttons.
    bool withColours = false;
};

// Renders a button into an image, so that tests compare what is drawn and not just properties. An
// absent control gives a null image; two of these compare equal, so the checks that faces differ
// would fail and not pass by accident.
QImage Face(QWidget& window, unsigned id) {
    QWidget* button = platform::findControl(&window, int(id));
    return button ? button->grab().toImage() : QImage();
}

// Looks for one exact colour anywhere in the image. The mask drops the alpha byte, so opaque and
// other pixels of the same red, green and blue match. There is no tolerance: an antialiased edge
// does not count. A null image has no pixels and gives false.
bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

TEST_F(DialogWindows, ButtonsShowTheirPicturesChannelNamesAndColours) {
    {
        // The inner block destroys the animation dialog before the lookup-table editor is made,
        // and lets Cmd stand for a different namespace in each half.
        CAnimateDialog state;
        state.SetSliceCount(20);
        CAnimateDialogWindow window(state, &m_owner);
        ASSERT_TRUE(window.CreateWindow());
        Offer(state);
        ASSERT_TRUE(state.SetRequested(true));
        namespace Cmd = AnimateCommandId;
        // Each play and step button its own picture, no text; the command's button is down.
        std::vector<QImage> faces;
        for (unsigned id : {Cmd::kForward, Cmd::kBackward, Cmd::kBackAndForth, Cmd::kStop,
                            Cmd::kGoToStart, Cmd::kStepBack, Cmd::kStepForward, Cmd::kGoToEnd}) {
            EXPECT_EQ(Control<QAbstractButton>(window, id)->text(), "") << id;
            faces.push_back(Face(window, id));
        }
        // Compares each pair once, 28 pairs for the eight buttons. Index 0 is Forward, which the
        // ink check after the loop relies on.
        for (std::size_t i = 0; i < faces.size(); ++i)
            for (std::size_t j = i + 1; j < faces.size(); ++j)
                EXPECT_NE(faces[i], faces[j]) << i << " and " << j << " look alike";
        EXPECT_TRUE(HasColour(faces[0], qRgb(0, 0, 128))) << "the play ink";
        const QImage up = Face(window, Cmd::kForward);
        Control<QAbstractButton>(window, Cmd::kForward)->click();
        EXPECT_NE(Face(window, Cmd::kForward), up) << "drawn pressed while it plays";
    }
    namespace Cmd = LutEditorCommand;
    TableImage image;
    ASSERT_TRUE(image.table.SetChannelCount(2));
    image.colours.Reset(2);
    // Channel colours keep red in the lowest byte, the reverse of Qt's QRgb: 0x0000FF here is what
    // qRgb(255, 0, 0) looks for below.
    ASSERT_TRUE(image.colours.SetChannelColor(0, 0x0000FF)); // red
    ASSERT_TRUE(image.colours.SetChannelColor(1, 0x00FF00)); // green
    ASSERT_TRUE(image.colours.SetChannelName(1, "Zeta"));
    CLutEditorDialog state;
    state.ImagePipe().SetPeer(&image);
    CLutEditorDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    ASSERT_TRUE(state.SetRequested(true));
    // Without a colour table the channels show black bars.
    const QImage black = Face(window, Cmd::kFirstChannel);
    EXPECT_TRUE(HasColour(black, qRgb(0, 0, 0)));
    EXPECT_FALSE(HasColour(black, qRgb(255, 0, 0)));
    image.withColours = true;
    // The image has just begun to offer its colours without telling anyone; this call makes the
    // dialog ask again and redraw the bars.
    state.RefreshChannelData();
    const QImage first = Face(window, Cmd::kFirstChannel);
    EXPECT_TRUE(HasColour(first, qRgb(255, 0, 0))) << "channel 1's red bar";
    EXPECT_TRUE(HasColour(Face(window, Cmd::kFirstChannel + 1), qRgb(0, 255, 0)));
    EXPECT_FALSE(HasColour(Face(window, Cmd::kAllChannels), qRgb(255, 0, 0))) << "All: no bar";
    // A new name shows on the next refresh.
    const QImage named = Face(window, Cmd::kFirstChannel + 1);
    ASSERT_TRUE(image.colours.SetChannelName(1, "Omega Long"));
    state.RefreshChannelData();
    EXPECT_NE(Face(window, Cmd::kFirstChannel + 1), named);
    // Chosen, the channel's button is drawn pressed.
    Control<QAbstractButton>(window, Cmd::kFirstChannel)->click();
    // Compared with the face taken when the colour was already shown. This channel's name and
    // colour have not changed since, which leaves the pressed look as the difference.
    EXPECT_NE(Face(window, Cmd::kFirstChannel), first);

    // The long form's curve buttons show their bitmaps: each its own.
    Control<QAbstractButton>(window, Cmd::kMore)->click();
    std::vector<QImage> curves;
    for (unsigned id : {Cmd::kRamp, Cmd::kPolyline, Cmd::kSpline, Cmd::kGamma, Cmd::kResetCurve})
        curves.push_back(Face(window, id));
    for (std::size_t i = 1; i < curves.size(); ++i)
        EXPECT_NE(curves[i - 1], curves[i]);
    EXPECT_TRUE(HasColour(curves[0], qRgb(0, 0, 160))) << "the ramp drawn";
    EXPECT_FALSE(Control<QLabel>(window, LutEditorControlId::kBrightnessIcon)->pixmap().isNull());
    EXPECT_FALSE(Control<QLabel>(window, LutEditorControlId::kContrastIcon)->pixmap().isNull());
}

// Delivers a mouse event synchronously: when this returns, the widget's handler has run and the
// state can be checked. The point is in widget coordinates. The buttons are those held after the
// event, so a press and a drag pass LeftButton and a release passes NoButton.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Runs one editor through its life: short form, one channel's brightness, long form, a knot
// dragged in the plot, back and forth between the forms, and last an image with a single channel.
// Later steps build on the table and the channel left by earlier ones.
TEST_F(DialogWindows, TheLutEditorShowsItsChannelsAndDragsAKnotWithTheMouseHeld) {
    namespace Cmd = LutEditorCommand;
    namespace Id = LutEditorControlId;
    TableImage image;
    ASSERT_TRUE(image.table.SetChannelCount(2));
    CLutEditorDialog state;
    state.ImagePipe().SetPeer(&image);
    CLutEditorDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    ASSERT_TRUE(state.SetRequested(true));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Brightness and Contrast ");
    ExpectBesideOwner(window);
    // Channel button ids are consecutive, so the loop reaches all eight; just the first two belong
    // to channels of this image.
    for (unsigned c = 0; c < 8; ++c)
        EXPECT_EQ(window.IsItemVisible(Cmd::kFirstChannel + c), c < 2) << "Ch " << c + 1;
    EXPECT_TRUE(window.IsItemVisible(Cmd::kAllChannels));
    EXPECT_FALSE(window.IsItemVisible(Cmd::kRamp)) << "the short form";
    EXPECT_FALSE(window.Plot()->isVisible());

    // Channel 2's brightness from its slider; the owner hears of it.
    Control<QAbstractButton>(window, Cmd::kFirstChannel + 1)->click();
    EXPECT_TRUE(Control<QAbstractButton>(window, Cmd::kFirstChannel + 1)->isChecked());
    EXPECT_FALSE(Control<QAbstractButton>(window, Cmd::kAllChannels)->isChecked());
    m_posted.clear();
    auto* brightness = Control<QSlider>(window, Id::kBrightnessSlider);
    ASSERT_NE(brightness, nullptr);
    // Sets the slider to 80 % of its range whatever that range is. The product comes before the
    // division because 8 / 10 alone is 0 in integers. The check is a loose "above 0.7" for the
    // same reason: it does not depend on the slider's resolution.
    brightness->setValue(brightness->minimum() +
                         (brightness->maximum() - brightness->minimum()) * 8 / 10);
    EXPECT_GT(image.table.GetBrightness(1), 0.7);
    // The other channel keeps its middle value, so the edit reached the chosen channel and not
    // both.
    EXPECT_DOUBLE_EQ(image.table.GetBrightness(0), 0.5);
    EXPECT_TRUE(Posted(Cmd::kLutChanged));

    // More: the long form with the ramp and its plot; Less returns to the short form.
    Control<QAbstractButton>(window, Cmd::kMore)->click();
    EXPECT_EQ(image.table.GetCurveMode(), CurveMode::kRamp);
    EXPECT_EQ(Control<QAbstractButton>(window, Cmd::kMore)->text(), "&Less");
    EXPECT_TRUE(window.IsItemVisible(Cmd::kRamp));
    ASSERT_TRUE(window.Plot()->isVisible());
    EXPECT_EQ(window.Plot()->Picture().size(), QSize(kLutPlotWidth, kLutPlotHeight));
    const QImage before = window.Plot()->Picture();

    // The ramp's upper end, (255, 255), dragged to (200, 194) with the mouse held by the plot.
    QWidget* plot = window.Plot();
    // In the plot x is the input level, while y runs down from the top at two output levels a
    // pixel: level = (height - y) * 2 - 2. With a height of 128, y 1 gives 252, close enough to
    // the knot at 255 to take hold of it, and y 30 gives 194.
    SendMouse(plot, QEvent::MouseButtonPress, {255, 1}, Qt::LeftButton);
    EXPECT_EQ(state.DragKnot(), 1);
    // Holding the mouse keeps the moves coming to the plot when the pointer leaves it. The hold
    // must end with the release, as checked below, or other windows would get no mouse events.
    EXPECT_EQ(QWidget::mouseGrabber(), plot);
    m_posted.clear();
    SendMouse(plot, QEvent::MouseMove, {200, 30}, Qt::LeftButton);
    std::int32_t knot[2] = {0, 0};
    // The arguments are channel 1 and knot 1, the end taken hold of above; the two results are
    // input and output level. The drag writes straight to the image's table, before the button is
    // released.
    ASSERT_TRUE(image.table.GetKnot(1, 1, knot));
    EXPECT_EQ(knot[0], 200);
    EXPECT_EQ(knot[1], (kLutPlotHeight - 30) * 2 - 2);
    EXPECT_TRUE(Posted(Cmd::kLutChanged));
    EXPECT_NE(window.Plot()->Picture(), before) << "the plot is drawn anew";
    SendMouse(plot, QEvent::MouseButtonRelease, {200, 30}, Qt::NoButton);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(state.DragKnot(), -1);

    // A press far from every knot drags nothing and holds no mouse.
    SendMouse(plot, QEvent::MouseButtonPress, {20, 100}, Qt::LeftButton);
    // -1 stands for no knot. By the plot's scale this press lies at input 20 and level 54, far
    // from the end now at (200, 194).
    EXPECT_EQ(state.DragKnot(), -1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    SendMouse(plot, QEvent::MouseButtonRelease, {20, 100}, Qt::NoButton);

    Control<QAbstractButton>(window, Cmd::kMore)->click();
    EXPECT_EQ(image.table.GetCurveMode(), CurveMode::kDirect);
    EXPECT_FALSE(window.Plot()->isVisible());
    // Less had set the table to the direct curve but left the ramp's knots alone, so opening the
    // long form again brings back the dragged knot at 200 and not a fresh ramp.
    Control<QAbstractButton>(window, Cmd::kMore)->click();
    ASSERT_TRUE(image.table.GetKnot(1, 1, knot));
    EXPECT_EQ(knot[0], 200) << "the knots stayed in the table";

    // One channel: no channel buttons at all.
    ASSERT_TRUE(image.table.SetChannelCount(1));
    state.RefreshChannelData();
    for (unsigned c = 0; c < 8; ++c)
        EXPECT_FALSE(window.IsItemVisible(Cmd::kFirstChannel + c));
    EXPECT_FALSE(window.IsItemVisible(Cmd::kAllChannels));
    EXPECT_EQ(state.ValidChannel(), -1);
}

TEST_F(DialogWindows, TheThresholdsDragEachOtherAndFollowTheDataDepth) {
    namespace Ctl = TopographyThresholdControlId;
    CTopographyThresholdDialog state;
    // Gives the sliders their range, which the maximum of 256 below reflects. Levels count from 1
    // and fractions from 0: fraction = (level - 1) / (levels - 1).
    state.SetLevels(256);
    CTopographyThresholdDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    ASSERT_TRUE(state.SetRequested(true));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Threshold");
    auto* low = Control<QSlider>(window, Ctl::kLowSlider);
    auto* high = Control<QSlider>(window, Ctl::kHighSlider);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(high->maximum(), 256);

    low->setValue(101);
    EXPECT_DOUBLE_EQ(state.GetLowLevel(), 101);
    // Level 101 of 256 is (101 - 1) / 255, about 0.392. The tolerance allows for rounding in the
    // division only.
    EXPECT_NEAR(state.GetLowFraction(), 100.0 / 255, 1e-12);
    m_posted.clear();
    // The lower threshold stands at 101 and may not lie above the upper one, so it is pulled down
    // to 51. The state, the other slider and its edit field must all show the new value, though
    // the user touched just one control.
    high->setValue(51); // below the lower one, which follows
    EXPECT_DOUBLE_EQ(state.GetHighLevel(), 51);
    EXPECT_DOUBLE_EQ(state.GetLowLevel(), 51);
    EXPECT_EQ(low->value(), 51);
    EXPECT_EQ(Control<QLineEdit>(window, Ctl::kLowEdit)->text(), "51");
    EXPECT_TRUE(Posted(CTopographyThresholdDialog::kThresholdsChanged));

    // 12-bit data keep the fractions and show levels up to 4096.
    const double fraction = state.GetLowFraction();
    state.SetLevels(4096);
    EXPECT_EQ(high->maximum(), 4096);
    EXPECT_DOUBLE_EQ(state.GetLowFraction(), fraction);
    EXPECT_NEAR(low->value(), fraction * 4095 + 1, 1.0);
}

// The palette editor's counterpart of TableImage: it answers the request for the palette table
// with its own member and must likewise outlive the state.
class PaletteTable final : public CImagePipe {
public:
    bool GetPaletteDisplayTable(CChannelDisplayTable*& t) override {
        t = &table;
        return true;
    }
    CChannelDisplayTable table;
};

TEST_F(DialogWindows, ThePaletteEditorAppliesItsListAndEditsCurvesInItsPlot) {
    namespace Cmd = PaletteEditorCommand;
    // Both folders lie in the temporary one and are set before the state is made, so palettes
    // installed or saved on the machine cannot add to the list. The program folder is left empty,
    // and the four entries counted below are found without any file in it.
    const std::filesystem::path program = m_folder.path() / "program";
    std::filesystem::create_directories(program);
    const testing::ScopedEnv home("KYR_HOME", program.c_str());
    const testing::ScopedEnv data("XDG_DATA_HOME", (m_folder.path() / "data").c_str());
    PaletteTable image;
    CPaletteEditorDialog state;
    state.ImagePipe().SetPeer(&image);
    CPaletteEditorDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    ASSERT_TRUE(state.SetRequested(true));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Color Palette");
    const QRect d = window.frameGeometry();
    EXPECT_TRUE(d.left() >= m_owner.frameGeometry().right() ||
                d.right() <= m_owner.frameGeometry().left());
    QListWidget* list = window.List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), "Glow Scale");
    EXPECT_EQ(list->currentRow(), 0);

    m_posted.clear();
    // Moving the current row acts like a click in the list: the palette is applied to the image's
    // table at once. Colour 0 then gives full output at input 102, where a straight curve would
    // give 102.
    list->setCurrentRow(2);
    EXPECT_TRUE(Posted(Cmd::kPaletteShown));
    EXPECT_TRUE(Posted(Cmd::kPaletteChanged));
    EXPECT_EQ(image.table.LookupOutput(0, 102), 255);
    EXPECT_FALSE(window.IsItemVisible(Cmd::kRed)) << "no colours for a stored palette";
    EXPECT_EQ(Control<QGroupBox>(window, PaletteEditorControlId::kListPanel)->title(),
              " Color Palette List");
    EXPECT_EQ(Control<QGroupBox>(window, PaletteEditorControlId::kEditPanel)->title(), " Edit");
    EXPECT_FALSE(window.IsItemEnabled(Cmd::kRemove)) << "a built-in palette";

    // A curve kind: the radios, Reset and the curves in the plot; the list shows no choice.
    Control<QAbstractButton>(window, Cmd::kPolyline)->click();
    EXPECT_EQ(state.CurveButton(), Cmd::kPolyline);
    // Once a curve is being edited the table no longer stands for a list entry, so the row is
    // cleared to -1 and Add to list becomes available.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(window.IsItemVisible(Cmd::kRed));
    EXPECT_TRUE(window.IsItemVisible(PaletteEditorControlId::kKnotsEdit));
    EXPECT_TRUE(window.IsItemEnabled(Cmd::kAddToList));
    EXPECT_TRUE(Control<QAbstractButton>(window, Cmd::kPolyline)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(window, Cmd::kAllColours)->isChecked());
    for (unsigned id : {Cmd::kRed, Cmd::kGreen, Cmd::kBlue, Cmd::kAllColours}) {
        const auto* radio = Control<QRadioButton>(window, id);
        // The preferred width must fit the actual one, or the radio's caption would be cut off.
        EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString();
    }
    Control<QAbstractButton>(window, Cmd::kRed)->click();
    EXPECT_EQ(state.Colour(), 0);
    ASSERT_TRUE(window.Plot()->isVisible());
    const QImage before = window.Plot()->Picture();
    // Red is the chosen colour, yet blue is drawn as well: choosing a colour does not take the
    // other curves out of the plot.
    EXPECT_TRUE(HasColour(before, qRgb(255, 0, 0)) && HasColour(before, qRgb(0, 0, 255)));

    // Green ends lower; a press on it between its last two knots, far from both, makes green
    // the edited colour.
    ASSERT_TRUE(image.table.SetKnot(1, 4, 255, 100));
    // Press and release at the same point with no move between: a press on a curve's line picks
    // the colour, whereas a press on a knot would begin a drag.
    SendMouse(window.Plot(), QEvent::MouseButtonPress, {223, 55}, Qt::LeftButton);
    SendMouse(window.Plot(), QEvent::MouseButtonRelease, {223, 55}, Qt::NoButton);
    EXPECT_EQ(state.Colour(), 1);
    EXPECT_TRUE(Control<QRadioButton>(window, Cmd::kGreen)->isChecked());
    std::int32_t knot[2] = {0, 0};
    ASSERT_TRUE(image.table.GetKnot(1, 4, knot));
    EXPECT_EQ(knot[1], 100) << "nothing moved";

    // Added to the list under a typed name; the list shows it.
    state.SetNameQuestion([] { return std::optional<std::string>("Mine"); });
    Control<QAbstractButton>(window, Cmd::kAddToList)->click();
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(4)->text(), "Mine");
    list->setCurrentRow(4);
    // An entry added by the user may be removed, unlike the built-in one tried above; removing it
    // takes the list from 5 back to 4.
    EXPECT_TRUE(window.IsItemEnabled(Cmd::kRemove));
    Control<QAbstractButton>(window, Cmd::kRemove)->click();
    EXPECT_EQ(list->count(), 4);
}

TEST_F(DialogWindows, RenderPropertiesPostEachChangeKeepItInTheProfileAndStepDistancesBy12) {
    namespace Id = RenderPropertiesControlId;
    namespace Cmd = RenderPropertiesCommand;
    // As for the palettes, the folders are redirected before the state exists; with nothing in
    // them the list holds the Default model alone.
    const std::filesystem::path program = m_folder.path() / "program";
    std::filesystem::create_directories(program);
    const testing::ScopedEnv home("KYR_HOME", program.c_str());
    const testing::ScopedEnv data("XDG_DATA_HOME", (m_folder.path() / "data").c_str());
    CRenderPropertiesDialog state;
    CRenderPropertiesDialogWindow window(state, &m_owner);
    ASSERT_TRUE(window.CreateWindow());
    Offer(state);
    ASSERT_TRUE(state.SetRequested(true));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "3D Rendering");
    ASSERT_EQ(window.List()->count(), 1);
    EXPECT_EQ(window.List()->item(0)->text(), "Default");
    EXPECT_FALSE(window.IsItemVisible(Id::kLightAmbientSlider)) << "the short form";
    EXPECT_EQ(Control<QGroupBox>(window, Id::kListPanel)->title(), " Shading Model List");
    EXPECT_FALSE(window.IsItemVisible(Id::kLightPanel));
    // Kept for comparison: the long form must make the window taller, not merely show its panels.
    const int shortHeight = window.height();

    Control<QAbstractButton>(window, Cmd::kDefine)->click();
    EXPECT_TRUE(state.IsDefineMode());
    EXPECT_TRUE(window.IsItemVisible(Id::kLightAmbientSlider));
    EXPECT_TRUE(window.IsItemVisible(Id::kMaterialDiffuseColour));
    const std::pair<unsigned, const char*> panels[] = {{Id::kLightPanel, " Light"},
                                                       {Id::kMaterialPanel, " Material"},
                                                       {Id::kProjectionPanel, " Projection"}};
    // The leading space belongs to each caption and is compared exactly.
    for (auto [id, caption] : panels) {
        EXPECT_TRUE(window.IsItemVisible(id)) << caption;
        EXPECT_EQ(Control<QGroupBox>(window, id)->title(), caption);
    }
    EXPECT_FALSE(window.IsItemVisible(Id::kMaterialShininessColour)) << "always hidden";
    EXPECT_GT(window.height(), shortHeight);
    EXPECT_TRUE(Control<QAbstractButton>(window, Cmd::kDefine)->isChecked());

    // The light distance slider: one step multiplies the distance by 1.2 (positions count
    // tenths, the binding's resolution: 0.1 ... 10 lies at 0 ... 25).
    auto* distance = Control<QSlider>(window, Id::kLightDistanceSlider);
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->minimum(), 0);
    EXPECT_EQ(distance->maximum(), 25);
    m_posted.clear();
    distance->setValue(4);
    const double four = state.Properties().GetValue(CRenderProperties::kLightDistance);
    // 1.2^4 is 2.0736, so position 4 means about 0.207; position 5 gives about 0.249, and the
    // check below is on their ratio.
    EXPECT_NEAR(four, std::pow(1.2, 4) / 10, 0.001);
    distance->setValue(5);
    const double five = state.Properties().GetValue(CRenderProperties::kLightDistance);
    EXPECT_NEAR(five / four, 1.2, 0.01);
    EXPECT_TRUE(Posted(Cmd::kChanged));
    // The value is in the profile straight after the change, without closing the dialog. The key
    // must match the one the dialog writes letter for letter.
    EXPECT_NEAR(GetProfileDouble(kRenderSection, "LigthDistance", 0, 0, 10), five, 0.001);

    // Azimuth: shown in degrees, 90 at most.
    state.Properties().SetValue(CRenderProperties::kLightAzimuth, std::acos(0.0));
    window.RefreshDialogValues();
    EXPECT_EQ(Control<QLineEdit>(window, Id::kLightAzimuthEdit)->text().toDouble(), 90.0);
}

} // namespace
} // namespace ostra
