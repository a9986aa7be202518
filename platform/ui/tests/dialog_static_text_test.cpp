// Static texts of dialog descriptions: the mnemonic "&" underlines and is not shown, "&&" shows
// one "&", a text too large for its item is drawn in a font that fits, and the label's key
// reaches the next item that takes the focus.
#include <platform/ui/dialog_static_text.h>
#include <platform/ui/dialog_template.h>

#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

namespace platform {
namespace {

TEST(StripMnemonic, MarksTheFirstSingleAmpersandAndHalvesDoubles) {
    const struct {
        const char* text;
        const char* shown;
        int mnemonic;
    } cases[] = {
        {"&Start :", "Start :", 0}, {"Rese&t", "Reset", 4}, {"a&&b", "a&b", -1},
        {"&&&File", "&File", 1},    {"x&", "x", -1},        {"plain", "plain", -1},
        {"&a &b", "a b", 0},        {"", "", -1},
    };
    for (const auto& c : cases) {
        int mnemonic = -2;
        EXPECT_EQ(StripMnemonic(c.text, &mnemonic), QString(c.shown)) << c.text;
        EXPECT_EQ(mnemonic, c.mnemonic) << c.text;
    }
}

// The columns in which the label drew anything other than its background.
std::pair<int, int> InkColumns(DialogStaticText& label) {
    const QImage shot = label.grab().toImage();
    const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
    int left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != paper) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(DialogStaticText, DrawsTheMnemonicUnderlinedAndDoubleAmpersandsOnce) {
    QWidget host;
    auto label = [&](const char* text, std::uint32_t style) {
        auto* l = new DialogStaticText(text, style, &host);
        l->setGeometry(0, 0, 160, 40);
        return l;
    };
    // "a&&b" is drawn as the literal text "a&b".
    EXPECT_EQ(label("a&&b", SS_LEFT)->grab().toImage(),
              label("a&b", SS_LEFT | SS_NOPREFIX)->grab().toImage());
    // The mnemonic's "&" takes no room: the ink spans what "Start" spans.
    EXPECT_EQ(InkColumns(*label("&Start", SS_LEFT)), InkColumns(*label("Start", SS_LEFT)));
    EXPECT_NE(label("&Start", SS_LEFT)->grab().toImage(), label("Start", SS_LEFT)->grab().toImage())
        << "the S is underlined";
    // Without a prefix the "&" is shown.
    EXPECT_GT(InkColumns(*label("&Start", SS_LEFT | SS_NOPREFIX)).second,
              InkColumns(*label("Start", SS_LEFT)).second);
}

TEST(DialogStaticText, ATextTooLargeForItsItemIsDrawnInAFontThatFits) {
    QWidget host;
    QFont font = host.font();
    font.setPixelSize(14);
    host.setFont(font);
    auto* small = new DialogStaticText("Intensity Screen", SS_LEFT, &host);
    small->setGeometry(0, 0, 45, 32);
    const int flags = StaticTextFlags(SS_LEFT);
    const QFont shown = small->ShownFont();
    EXPECT_LT(shown.pixelSize(), 14);
    const QRect needed =
        QFontMetrics(shown).boundingRect(QRect(0, 0, 45, 1000), flags, small->text());
    EXPECT_LE(needed.width(), 45);
    EXPECT_LE(needed.height(), 32);
    // The largest that fits: one pixel more does not.
    QFont larger = shown;
    larger.setPixelSize(shown.pixelSize() + 1);
    const QRect over =
        QFontMetrics(larger).boundingRect(QRect(0, 0, 45, 1000), flags, "Intensity Screen");
    EXPECT_TRUE(over.width() > 45 || over.height() > 32);

    auto* roomy = new DialogStaticText("&Close", SS_LEFT, &host);
    roomy->setGeometry(0, 40, 200, 40);
    EXPECT_EQ(roomy->ShownFont().pixelSize(), 14) << "a text that fits keeps its font";
    // Without word wrap the words stay on one line.
    EXPECT_FALSE(StaticTextFlags(SS_LEFTNOWORDWRAP) & Qt::TextWordWrap);
    EXPECT_TRUE(StaticTextFlags(SS_CENTER) & Qt::AlignHCenter);
}

TEST(DialogStaticText, ItsMnemonicReachesTheNextItemThatTakesTheFocus) {
    DialogTemplate t;
    t.cx = 100;
    t.cy = 40;
    t.items.push_back({kStaticClass, "&Name :", -1, 2, 2, 30, 9, WS_CHILD | WS_VISIBLE, 0, {}});
    t.items.push_back({kStaticClass, "", 11, 2, 12, 30, 9, WS_CHILD | WS_VISIBLE, 0, {}});
    t.items.push_back(
        {kEditClass, "", 12, 40, 2, 50, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, {}});
    t.items.push_back({kStaticClass, "a&&b", 13, 2, 24, 30, 9, WS_CHILD | WS_VISIBLE, 0, {}});
    QWidget host;
    createDialogItems(host, t);
    auto* name = qobject_cast<QLabel*>(host.findChildren<QLabel*>().value(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "&Name :") << "the text is kept as written";
    EXPECT_EQ(name->buddy(), findControl(&host, 12));
    EXPECT_EQ(qobject_cast<QLabel*>(findControl(&host, 13))->buddy(), nullptr)
        << "no mnemonic, no buddy";
}

} // namespace
} // namespace platform
