// A strip of twelve picture buttons in a real bar of a frame: the faces it shows where the layout
// puts them, and the commands its owner and the frame receive.
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <data-server/panels/controls/ui/toolbar_button.h>

#include "strip_fixture.h"

#include <platform/ui/ui_resources.h>

#include <QMouseEvent>

#include <set>

namespace ostra {
namespace {

using platform::SysColor;
using platform::testing::ClassicPalette;
using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr std::uint32_t kOn = ButtonState::kEnabled;
constexpr std::uint32_t kOnChecked = ButtonState::kEnabled | ButtonState::kChecked;

// Two rows of six: a radio pair, three toggles, three push buttons (two disabled), three more.
const ToolbarButtonSpec kTwelve[] = {
    {9201, 6004, 0, ButtonStyle::kRadio, kOnChecked},
    {9202, 6006, 0, ButtonStyle::kRadio, kOn},
    {9203, 6130, 0, ButtonStyle::kToggle, kOnChecked},
    {9204, 6131, 0, ButtonStyle::kToggle, kOn},
    {9205, 6132, 0, ButtonStyle::kToggle, kOn},
    {9206, 6105, 0, ButtonStyle::kPush, kOn},
    {9207, 6106, 0, ButtonStyle::kPush, 0},
    {9208, 6107, 0, ButtonStyle::kPush, 0},
    {9209, 6047, 0, ButtonStyle::kRadio, kOn},
    {9210, 6048, 0, ButtonStyle::kRadio, kOnChecked},
    {9211, 6049, 0, ButtonStyle::kRadio, kOn},
    {9212, 6133, 0, ButtonStyle::kPush, kOn},
};

// The colours of a picture other than the key colour.
std::set<QRgb> DrawnColours(int bitmapId) {
    const QImage picture = platform::loadBitmapResource(bitmapId);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != kPictureKeyColor)
                colours.insert(picture.pixel(x, y));
    return colours;
}

class TwelveButtons : public testing::StripTest {};

TEST_F(TwelveButtons, FacesShowWhereTheLayoutPutsThem) {
    MakeStrip(kTwelve, 2, 6, false);
    QRect natural;
    ASSERT_TRUE(strip->CalcLayoutSize(natural));
    EXPECT_EQ(natural.size(), QSize(162, 54)); // 27-pixel cells around 20-pixel pictures
    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = ClassicPalette::rgb(SysColor::BtnHighlight);
    const QRgb face = ClassicPalette::rgb(SysColor::BtnFace);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(kTwelve[i].commandId);
        QRect r;
        ASSERT_TRUE(strip->GetButtonRect(i, r));
        EXPECT_EQ(r.topLeft(), QPoint(i % 6 * 27, i / 6 * 27));
        r.translate(strip->pos());
        const bool checked = kTwelve[i].state & ButtonState::kChecked;
        const bool enabled = kTwelve[i].state & ButtonState::kEnabled;
        const QRgb topLeft = shot.pixel(r.topLeft());
        const QRgb bottomRight = shot.pixel(r.bottomRight());
        EXPECT_EQ(topLeft, checked ? 0xFF000000 : highlight);
        EXPECT_EQ(bottomRight, checked ? highlight : 0xFF000000);
        if (checked) // the dithered face shows at the inner corner
            EXPECT_NE(shot.pixel(r.left() + 2, r.top() + 2), shot.pixel(r.left() + 3, r.top() + 2));
        else
            EXPECT_EQ(shot.pixel(r.left() + 2, r.top() + 2), face);
        // A disabled button shows none of its picture's colours, an enabled one all of them.
        std::set<QRgb> shown;
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.left() + 2; x < r.right() - 1; ++x)
                shown.insert(shot.pixel(x, y));
        for (QRgb colour : DrawnColours(kTwelve[i].bitmapId)) {
            if (colour == face || colour == highlight || colour == 0xFF000000 ||
                colour == 0xFF808080)
                continue; // colours the frame and emboss use as well
            EXPECT_EQ(shown.count(colour) == 1, enabled) << std::hex << colour;
        }
    }
}

TEST_F(TwelveButtons, OwnerAndFrameReceiveTheQueuedCommands) {
    MakeStrip(kTwelve, 2, 6, false);
    // A click handled right here: its command is queued, not yet sent.
    const QPointF at = Centre(9202);
    QMouseEvent press(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, strip->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(strip.get(), &press);
    QCoreApplication::sendEvent(strip.get(), &release);
    EXPECT_TRUE(bar->commands.empty());
    for (std::int32_t id : {9207, 9212}) { // the disabled one sends nothing
        Press(strip.get(), Centre(id));
        Release(strip.get(), Centre(id));
    }
    ASSERT_TRUE(WaitFor([&] { return frame.commands.size() == 2; }));
    EXPECT_EQ(BarCommandIds(), (std::vector<unsigned>{9202, 9212}));
    EXPECT_EQ(frame.commands[0].id, 9202u);
    EXPECT_EQ(frame.commands[1].id, 9212u);
    EXPECT_EQ(strip->GetCheckedInGroup(9201), 9202);
    EXPECT_EQ(strip->GetCheckedInGroup(9210), 9210); // the other radio group is untouched
}

} // namespace
} // namespace ostra
