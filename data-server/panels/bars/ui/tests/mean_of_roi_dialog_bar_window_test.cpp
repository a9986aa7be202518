// The mean-of-ROIs bar's window offscreen in a frame: the five region rows and their scroll bar,
// a row check box that switches its region, the channel buttons and the thresholds' ranges and
// coupling in the fields, the colour swatches, and Cancel at the save question.
#include <data-server/panels/bars/ui/mean_of_roi_dialog_bar_window.h>

#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/controls/ui/drop_down_picker.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/image_container.h>
#include <data-server/ui/binding_host.h>

#include <platform/base/answers.h>
#include <platform/mapping/tests/private_runtime_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <vector>

namespace ostra {
namespace {

namespace MeanBar = MeanOfRoiBarId;

// Collects in one list both the ids routed to onCommand and the ids SetUp's command target
// appends, so a test can look for a command whichever way it came.
class MeanOfRoiFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        commands.push_back(std::int32_t(id));
        return 1;
    }
    std::vector<std::int32_t> commands;
};

class ChannelNames final : public CImagePipe {
public:
    // Lends a pointer to the member table, so the table has to outlive every reader; the fixture
    // declares names before bar, which destroys bar first.
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

// The bar's window with the list name a user would type.
class NamedMeanOfRoiWindow final : public CMeanOfRoiDialogBarWindow {
public:
    using CMeanOfRoiDialogBarWindow::CMeanOfRoiDialogBarWindow;
    std::string typedName = "Cells";

protected:
    // Takes the place of the name prompt. Returning true stands for an accepted name, so
    // OnAddRoiList can run through without anyone typing.
    bool AskListName(std::string& name) override {
        name = typedName;
        return true;
    }
};

class MeanOfRoiWindow : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void SetUp() override {
        PrivateRuntimeFolderTest::SetUp();
        platform::setNonInteractive(true);
        // Cleared here and again in TearDown, so that an answer one test left unused cannot reply
        // to a question in the next.
        platform::clearPresets();
        std::filesystem::create_directories(testing::pathIn(folder, "program/ROIS"));
        bar.SetCommandTarget([this](std::int32_t id) { frame.commands.push_back(id); });
        bar.ImagePipe().SetPeer(&names);
        window = new NamedMeanOfRoiWindow(bar);
        // The window becomes the frame's central widget just below, so the frame deletes it and
        // TearDown must not.
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        frame.resize(420, 900);
        // isVisible() is true only when all ancestors are shown too, so the row and scroll bar
        // checks depend on the frame being on screen.
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    void TearDown() override {
        platform::clearPresets();
        // Null in tests that never called useChannels; deleting null does nothing.
        delete image;
        PrivateRuntimeFolderTest::TearDown();
    }
    // Adds rectangles to the model alone; the tests then tell the bar through SetRoiModel or
    // OnRoiModelChanged. Region i spans x from 2 + 10i to 8 + 10i and y from 3 to 7. Each call
    // starts again at i = 0, so draw(5) followed by draw(2) puts regions 5 and 6 exactly over
    // regions 0 and 1.
    void draw(int regions) {
        for (int i = 0; i < regions; ++i) {
            const OverlayPoint points[] = {{2.0 + 10 * i, 3}, {8.0 + 10 * i, 7}};
            ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
        }
    }
    int visibleChecks() const {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            n += window->RowCheck(r)->isVisible() ? 1 : 0;
        return n;
    }
    // Null when the id has no control or the control is not a line edit; type() uses the result
    // unchecked, so pass it only ids of fields.
    QLineEdit* field(std::int32_t id) const {
        return qobject_cast<QLineEdit*>(platform::findControl(window, int(id)));
    }
    // Imitates a person's edit. setText clears the modified flag, so the flag is set after it, and
    // the lost-focus notification is then routed by hand because the field never really had the
    // focus.
    void type(std::int32_t id, const char* text) {
        QLineEdit* edit = field(id);
        edit->setText(text);
        edit->setModified(true);
        window->routeCommand(unsigned(id), EN_KILLFOCUS, edit);
    }
    // Builds an image with one sample type per channel, names the channels Dye0, Dye1 and so on,
    // and only then hands them to the bar. Call it once per test, since image keeps just the last
    // holder. A failed ASSERT leaves this helper but not the test that called it.
    void useChannels(std::vector<std::int32_t> types) {
        image = new ImageHolder;
        ASSERT_TRUE(
            image->container->Allocate(std::uint32_t(types.size()), 1, 1, 4, 4, types, 0, nullptr));
        for (std::size_t c = 0; c < types.size(); ++c)
            ASSERT_TRUE(names.table.SetChannelName(int(c), ("Dye" + std::to_string(c)).c_str()));
        ASSERT_TRUE(bar.SetChannels(std::uint32_t(types.size()), image->container));
    }

    // The container is given back with Release, not delete, because it counts its references.
    struct ImageHolder {
        ImageHolder() : container(new CImageContainer) {}
        ~ImageHolder() { container->Release(); }
        CImageContainer* container;
    };

    // Declared before the three environment settings, which build their paths from it, and
    // therefore destroyed after them.
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv data{"XDG_DATA_HOME", testing::pathIn(folder, "user").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    platform::testing::ClassicPalette palette;
    ChannelNames names;
    CVectorOverlayModel model;
    CMeanOfRoiDialogBar bar;
    ImageHolder* image = nullptr;
    // Declared after bar and model, so it is destroyed first and takes the window with it while
    // the bar the window refers to still exists.
    MeanOfRoiFrame frame;
    NamedMeanOfRoiWindow* window = nullptr; // owned by the frame
};

TEST_F(MeanOfRoiWindow, FiveRowsFollowTheRegionsAndTheScrollBarShowsBeyondFive) {
    bar.SetRoiModel(&model);
    EXPECT_EQ(visibleChecks(), 0);
    EXPECT_FALSE(window->RowScrollBar()->isVisible());
    draw(5);
    bar.SetRoiModel(&model);
    EXPECT_EQ(visibleChecks(), 5);
    EXPECT_FALSE(window->RowScrollBar()->isVisible());
    // The rectangle runs from x = 2 to x = 8, which makes 6.
    EXPECT_EQ(window->CellText(0, 2), "6") << "the width";

    draw(2);
    model.SetCurrentElement(6);
    (void)model.MoveElement(6, 1, 0);
    bar.OnRoiModelChanged();
    EXPECT_TRUE(window->RowScrollBar()->isVisible());
    // Labels are 1-based. With seven regions and five rows, showing current element 6 in the last
    // row makes element 2 the first visible, hence "3" to "7" and a scroll value of 2.
    EXPECT_EQ(window->RowCheck(0)->text(), "3");
    EXPECT_EQ(window->RowCheck(4)->text(), "7");
    EXPECT_EQ(window->RowScrollBar()->value(), 2);
    EXPECT_EQ(window->RowScrollBar()->pageStep(), 5);
    window->RowScrollBar()->setValue(0);
    EXPECT_EQ(bar.Rows().FirstVisible(), 0);
    EXPECT_EQ(window->RowCheck(0)->text(), "1");

    // A click on a row's box switches its region off and tells the display.
    frame.commands.clear();
    // Aims 6 pixels from the left edge, at the box itself, since the middle of a wide check box
    // can lie beyond the part that reacts. The list was scrolled back to 0, so row 1 is element 1.
    QTest::mouseClick(window->RowCheck(1), Qt::LeftButton, {},
                      QPoint(6, window->RowCheck(1)->height() / 2));
    platform::testing::ProcessPostedEvents();
    EXPECT_FALSE(model.IsElementEnabled(1));
    EXPECT_NE(std::find(frame.commands.begin(), frame.commands.end(), MeanBar::kRedrawRois),
              frame.commands.end());
    EXPECT_NE(std::find(frame.commands.begin(), frame.commands.end(), MeanBar::kRecompute),
              frame.commands.end());
}

TEST_F(MeanOfRoiWindow, ChannelsNameTheirButtonsAndNarrowTheThresholdFields) {
    useChannels({SampleType::k8Bit, SampleType::k12Bit, SampleType::k8Bit});
    CKyrToolbarControl* channels = window->StripWindow(MeanOfRoiStrip::kChannels);
    ASSERT_EQ(channels->ButtonCount(), 3);
    EXPECT_EQ(channels->Button(1).Label(), "Dye1");
    EXPECT_TRUE(channels->Button(0).IsChecked());

    // 8-bit: 0 to 255.
    type(MeanBar::kHighEdit, "250");
    EXPECT_EQ(bar.GetHighThreshold(0), 250);
    type(MeanBar::kHighEdit, "300");
    EXPECT_EQ(bar.GetHighThreshold(0), 250) << "out of the channel's range";
    // 240 is valid under the upper threshold of 250; entering 100 as the upper one then leaves the
    // pair crossed, and the value just typed wins.
    type(MeanBar::kLowEdit, "240");
    type(MeanBar::kHighEdit, "100");
    EXPECT_EQ(bar.GetLowThreshold(0), 100) << "the lower threshold drops to the upper one";
    EXPECT_EQ(field(MeanBar::kLowEdit)->text(), "100");

    // 12-bit: 0 to 4095.
    ASSERT_TRUE(bar.Strip(MeanOfRoiStrip::kChannels).SetCheckByIndex(1, true));
    // The check was set in code, so the handler is called by hand; from here the fields edit
    // channel 1.
    bar.OnChannelButton();
    type(MeanBar::kLowEdit, "4000");
    EXPECT_EQ(bar.GetLowThreshold(1), 4000);
    EXPECT_EQ(bar.GetHighThreshold(1), 4000) << "the upper threshold rises to the lower one";
    EXPECT_EQ(field(MeanBar::kHighEdit)->text(), "4000");
    // Only channels 0 to 2 exist. An index beyond them answers with the widest limits instead of
    // failing.
    EXPECT_EQ(bar.GetLowThreshold(5), 0);
    EXPECT_EQ(bar.GetHighThreshold(5), 0x7FFFFFFF);

    // A single channel leaves nothing to choose, so the strip loses its buttons.
    ASSERT_TRUE(bar.SetChannels(1, image->container));
    EXPECT_EQ(window->StripWindow(MeanOfRoiStrip::kChannels)->ButtonCount(), 0);
}

TEST_F(MeanOfRoiWindow, AutomaticColourShowsTheAutoSwatchAndColoursEachRegion) {
    draw(3);
    bar.SetRoiModel(&model);
    // A fixed colour goes in first, so the three different colours below can only come from the
    // switch to automatic.
    bar.SetRoiColor(0x00FFFF);
    bar.SetRoiColor(CMeanOfRoiDialogBar::kAutomaticColor);
    EXPECT_EQ(model.GetElementColor(0), 0x0000FFu);
    EXPECT_EQ(model.GetElementColor(1), 0x00FF00u);
    EXPECT_EQ(model.GetElementColor(2), 0xFF0000u);
    // Both pictures are converted to one format before comparing, because QImage equality also
    // compares the format.
    const QImage automatic =
        CreateSwatchBitmap(CMeanOfRoiDialogBarWindow::kRoiSwatchWidth,
                           CMeanOfRoiDialogBarWindow::kRoiSwatchHeight, kAutomaticColor, false);
    EXPECT_EQ(window->ButtonPicture(MeanBar::kRoiColor).convertToFormat(QImage::Format_RGB32),
              automatic.convertToFormat(QImage::Format_RGB32));
    bar.SetThresholdLowColor(0x00FF00);
    EXPECT_EQ(window->ButtonPicture(MeanBar::kLowColor).pixelColor(10, 5), QColor(0, 255, 0));
    bar.SetLineWidth(5);
    EXPECT_FALSE(window->ButtonPicture(MeanBar::kLineWidth).isNull());

    // A press opens one picker of its kind under the button; a second press replaces it.
    ASSERT_TRUE(window->OnCommand(unsigned(MeanBar::kLowColor), 0, nullptr));
    // QPointer turns null when its widget is destroyed. No events are processed after the second
    // press, so the old picker has to be gone by the time OnCommand returns.
    QPointer<CDropDownPicker> first = window->OpenPicker(MeanBar::kLowColor);
    ASSERT_TRUE(first);
    EXPECT_EQ(window->OpenPicker(MeanBar::kRoiColor), nullptr);
    ASSERT_TRUE(window->OnCommand(unsigned(MeanBar::kLowColor), 0, nullptr));
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(window->OpenPicker(MeanBar::kLowColor), nullptr);
}

TEST_F(MeanOfRoiWindow, CancelAtTheSaveQuestionPutsTheListChoiceBack) {
    bar.SetRoiModel(&model);
    draw(2);
    bar.OnRoiModelChanged();
    bar.OnAddRoiList(); // "Cells"
    ASSERT_EQ(window->ListBox()->count(), 1);
    // The third region makes the drawing differ from the saved "Cells", which is what raises the
    // save question when a list is chosen.
    draw(1);
    bar.OnRoiModelChanged();
    platform::presetAnswer("Do you want to save it?", platform::IDCANCEL, 1);
    window->ListBox()->setCurrentRow(0);
    EXPECT_EQ(model.GetNumberElements(), 3);
    EXPECT_EQ(window->ListBox()->currentRow(), -1) << "back to no choice";
    EXPECT_EQ(bar.IsEnabled(MeanBar::kRemoveList), 0);

    platform::presetAnswer("Do you want to save it?", platform::IDNO, 1);
    // The cancel put the row back to -1, so choosing row 0 is a change again; setting a row that
    // is already current would emit no signal. Answering No drops the third region and loads the
    // two saved ones.
    window->ListBox()->setCurrentRow(0);
    EXPECT_EQ(model.GetNumberElements(), 2) << "the saved list";
    EXPECT_EQ(bar.IsEnabled(MeanBar::kRemoveList), 1);
}

TEST_F(MeanOfRoiWindow, AToolClickedWhileTheBarRedrawsKeepsItsCheck) {
    // The strip posts its command; a change of the bar drawn before it is delivered (a scan's
    // report enabling the table buttons) must not take the click back.
    CKyrToolbarControl* tools = window->StripWindow(MeanOfRoiStrip::kTools);
    ASSERT_TRUE(tools);
    QRect rect;
    ASSERT_TRUE(tools->GetButtonRectById(MeanBar::kRectangle, rect));
    QTest::mouseClick(tools, Qt::LeftButton, {}, rect.center());
    // Passes the opposite of the present state, so the call is a real change whichever way the
    // table button starts.
    bar.EnableTable(bar.IsEnabled(MeanBar::kShowTable) == 0);
    platform::testing::ProcessPostedEvents();
    EXPECT_TRUE(bar.IsRectangleTool());
    EXPECT_FALSE(bar.IsSelectionTool());
    EXPECT_NE(tools->GetCheck(MeanBar::kRectangle), 0);
}

} // namespace
} // namespace ostra
