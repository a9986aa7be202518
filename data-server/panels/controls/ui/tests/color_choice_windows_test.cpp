// The colour fields in a bar and the one-choice popups: what a click on a field tells the bar,
// the palette dropped down from a button, and a colour list too short to choose from.
#include <data-server/panels/controls/ui/color_field_window.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/line_width_picker.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include "fake_color_pipes.h"
#include "strip_fixture.h"

#include <platform/ui/ole_color.h>

namespace ostra {
namespace {

using testing::Drain;
using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr unsigned kFieldId = 1242;
constexpr unsigned kAnswer = 1289;

// An owner that reads a picker's value while handling its answer, as a bar does.
class AnswerReader final : public QWidget, public CommandReceiver {
public:
    explicit AnswerReader(QWidget* parent) : QWidget(parent) {}
    int onCommand(unsigned id, int, QWidget* sender) override {
        answers.push_back(id);
        if (auto* picker = dynamic_cast<CDropDownPicker*>(sender))
            value = picker->Value();
        return 1;
    }
    std::vector<unsigned> answers;
    std::int32_t value = -2;
};

class ColorChoice : public testing::StripTest {
protected:
    // The anchor of the popups: a 30 x 20 rectangle of the bar at (20, 20), in screen coordinates.
    QRect Anchor() const { return QRect(bar->mapToGlobal(QPoint(20, 20)), QSize(30, 20)); }
};

TEST_F(ColorChoice, FieldClickSelectsAndTellsTheBarButPreviewAndGapsDoNothing) {
    CColorSelectWindow field;
    ASSERT_TRUE(CreateBarChildWindow(field, bar, kFieldId));
    QRect natural;
    field.CalcSize(natural);
    field.setGeometry(natural.translated(10, 10));
    EXPECT_EQ(field.SelectedColor(), 0x0000FFu); // red at first

    for (QPoint nothing : {QPoint(10, 10), QPoint(34, 6)}) { // preview, gap
        Press(&field, nothing);
        Release(&field, nothing);
    }
    Drain();
    EXPECT_TRUE(bar->commands.empty());
    EXPECT_EQ(field.SelectedIndex(), kColorFieldInitialIndex);

    Press(&field, QPoint(50, 50));
    Release(&field, QPoint(50, 50));
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
    EXPECT_EQ(bar->commands[0].id, kFieldId);
    EXPECT_EQ(field.SelectedColor(), 0x000000u);

    field.SelectColor(0x00FF00);
    EXPECT_EQ(field.SelectedIndex(), 0);
    field.SelectColor(0x000000);
    EXPECT_EQ(field.SelectedIndex(), 20);
    // The preview shows the selected colour inside its frame.
    const QImage shot = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(12, 12), 0xFF000000u);
}

TEST_F(ColorChoice, PaletteOpensBesideItsButtonAndHandsBackTheChosenColour) {
    AnswerReader owner(bar);
    QPointer<CColorPaletteWindow> palette = new CColorPaletteWindow(&owner);
    ASSERT_TRUE(CDropDownPicker::Create(*palette, &owner, kAnswer, 0x00FF00, Anchor()));
    EXPECT_EQ(palette->size(), QSize(276, 142));
    EXPECT_EQ(palette->geometry().topLeft(), Anchor().topRight() + QPoint(1, 0));
    EXPECT_EQ(palette->SelectedIndex(), 2); // the current colour
    const QPoint blue = palette->ItemRect(12).center();
    Press(palette, blue);
    Release(palette, blue);
    EXPECT_EQ(owner.answers, std::vector<unsigned>{kAnswer});
    EXPECT_EQ(owner.value, 0xFF0000);                       // read while the answer was handled
    EXPECT_TRUE(WaitFor([&] { return palette.isNull(); })); // the popup goes after its answer
}

TEST_F(ColorChoice, AnyKeyClosesThePickerWithTheValueUnchanged) {
    AnswerReader owner(bar);
    QPointer<CLineWidthPicker> widths = new CLineWidthPicker(&owner);
    ASSERT_TRUE(CDropDownPicker::Create(*widths, &owner, kAnswer, 4, Anchor()));
    EXPECT_EQ(widths->SelectedIndex(), 3);
    QTest::keyClick(widths->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(owner.answers, std::vector<unsigned>{kAnswer});
    EXPECT_EQ(owner.value, 4);
}

TEST_F(ColorChoice, RegionColourPickerOffersTheAutomaticColourFirst) {
    CRoiColorPicker picker(bar);
    EXPECT_EQ(picker.ItemCount(), 20);
    EXPECT_EQ(picker.ItemValue(0), kAutomaticColor);
    EXPECT_EQ(picker.ItemValue(1), 0x00FFFF);
    EXPECT_EQ(picker.ItemValue(19), 0x000000);
}

TEST_F(ColorChoice, ColourListOfOneColourIsRefused) {
    testing::FakeColorList colors;
    colors.colors = {0x0000FF};
    QPointer<CColorListPopup> list = new CColorListPopup(bar);
    EXPECT_FALSE(list->Create(bar, 7, 0, colors, Anchor()));
    EXPECT_FALSE(list->isVisible());
    delete list.data();
    colors.colors.push_back(0x00FF00);
    list = new CColorListPopup(bar);
    EXPECT_TRUE(list->Create(bar, 7, 0, colors, Anchor()));
    EXPECT_EQ(list->size(), QSize(114, 40)); // two 50 x 30 cells
    delete list.data();
}

TEST(ZoomWindow, BlankFaceOfEightyPixels) {
    CToolbarZoomWindow zoom;
    QRect size;
    ASSERT_TRUE(zoom.CalcSize(size));
    EXPECT_EQ(size.size(), QSize(80, 80));
}

} // namespace
} // namespace ostra
