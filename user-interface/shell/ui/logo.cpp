// The splash window: its pictures and texts, its place, the gradient and the reveal.
#include <user-interface/shell/ui/logo.h>

#include <user-interface/shell/ui/arial_font.h>

#include <user-interface/shell/splash.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/window_pos.h>

#include <platform/ui/forms/screen.h>
#include <platform/ui/twips.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kyr710 {
namespace {

// Shows a frameless splash: two picture boxes on one spot at the left and layered captions at the
// right, over a gradient that is painted once into an image and reused. Loading fills both boxes
// and the gradient, so it must come before RevealPicture2, which carries tiles of the hidden
// second picture into the visible first one. A RevealBox keeps its picture scaled to its own size,
// so drawing it needs no further scaling.
constexpr platform::OleColor kGrey = 0x00C0C0C0;
constexpr platform::OleColor kWhite = 0x00FFFFFF;
constexpr platform::OleColor kDarkGrey = 0x00808080;
constexpr const char* kMaker = "Vebo Halmo";
constexpr const char* kMakerLine = "Microscope Systems";
constexpr const char* kNotice = "\u00a9 Vebo Halmo Microscope Systems. All rights reserved.";

platform::Label* Caption(QWidget* parent, const char* text, QFont font, platform::OleColor colour,
                         int left, int top, int width, int height) {
    auto* label = new platform::Label(parent, QString::fromUtf8(text));
    // The design's size, made smaller where the screen's fonts would not fit the name in.
    const int room = platform::twipsToPixels(width);
    // The size falls in half points until the text fits on one line or is no longer above 8. From
    // 12 it can reach 8, from 27.75 it can reach 7.75; text still too wide then is left so.
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setForeColor(colour);
    // The gradient and the captions beneath show through, which the layered names need.
    label->setAttribute(Qt::WA_TranslucentBackground);
    platform::placeTwips(*label, left, top, width, height);
    return label;
}

} // namespace

RevealBox::RevealBox(QWidget* parent) : QWidget(parent) {}

// The box must have its size before this call, since the picture is stretched to it without
// keeping proportions. A null picture empties the box.
void RevealBox::setPicture(const QImage& picture) {
    m_image = picture.isNull()
                  ? QImage()
                  : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    update();
}

void RevealBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
}

// Keeps the stored image as large as the box, because paintEvent draws it unscaled from the
// corner.
void RevealBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_image.isNull() && m_image.size() != size())
        m_image = m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Logo::Logo(ShellForms& forms, bool correlationOnly)
    : m_forms(forms), m_correlationOnly(correlationOnly) {
    setObjectName("Logo");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    platform::setBackColor(*this, kGrey);
    setTwipsSize(9315, 4785);
    BuildControls();
}

void Logo::BuildControls() {
    Picture2 = new RevealBox(this);
    Picture2->setObjectName("Picture2");
    platform::placeTwips(*Picture2, 120, 120, 6045, 4515);
    // This box stays hidden and serves only as the source of the reveal's tiles.
    Picture2->hide();
    Picture1 = new RevealBox(this);
    Picture1->setObjectName("Picture1");
    platform::placeTwips(*Picture1, 120, 120, 6060, 4560);
    // The maker's name three times, a few twips apart: a shadow and its light.
    const QFont name = Arial(27.75, true);
    const platform::OleColor shades[] = {kDarkGrey, kGrey, kWhite};
    // Later labels lie on top, so the order runs from shadow to light: dark grey at 6360, 660,
    // grey at 6330, 630 and white at 6300, 600.
    for (int i = 0; i < 3; ++i)
        Label1.add(i, Caption(this, kMaker, name, shades[i], 6300 + 30 * (2 - i),
                              600 + 30 * (2 - i), 2880, 720));
    const QFont line = Arial(12, true);
    // The grey copy is made first and 30 twips lower and further right, so it lies under the white
    // one as a shadow.
    Label2.add(0, Caption(this, kMakerLine, line, kGrey, 6330, 1380, 2900, 360));
    Label2.add(1, Caption(this, kMakerLine, line, kWhite, 6300, 1350, 2900, 360));
    Label3 = Caption(this, kNotice, Arial(8.25, false), kWhite, 6300, 4200, 2900, 480);
    Label3->setWordWrap(true);
    Label3->setAlignment(1);
}

void Logo::onLoad() {
    SetFormIcon(*this);
    StyleControls(*this);
    // Without a primary screen a fixed size of 1280 by 1024 stands in, so a place can still be
    // worked out.
    const QRect screen = QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1280, 1024);
    const PixelPoint place =
        SplashPosition(screen.width(), screen.height(), frameSize().width(), frameSize().height());
    // The place is counted from the screen's corner, so the screen's origin is added: 300 on a
    // screen that begins at 1920 becomes 2220.
    move(screen.left() + place.x, screen.top() + place.y);
    Picture1->setPicture(
        ShellPicture(m_correlationOnly ? picture::kHalmoLogoFcs : picture::kHalmoLogo));
    Picture2->setPicture(ShellPicture(picture::kHalmoReveal));
    // The image takes the window's present size and is not remade in paintEvent.
    m_gradient = QImage(size(), QImage::Format_RGB32);
    PaintGradient(m_gradient);
    update();
}

void Logo::paintEvent(QPaintEvent* event) {
    // Before the load there is no gradient, and the form paints itself in the usual way.
    if (m_gradient.isNull()) {
        platform::Form::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_gradient);
}

void Logo::RevealPicture2(int tile, int paceMs, int budgetMs) {
    RevealParameters parameters;
    // The boxes differ a little, so only the area they share is revealed: at 96 dpi they are 404
    // by 304 and 403 by 301 pixels, which gives 403 by 301.
    parameters.width = std::min(Picture1->width(), Picture2->width());
    parameters.height = std::min(Picture1->height(), Picture2->height());
    parameters.tile = tile;
    parameters.paceMs = paceMs;
    parameters.budgetMs = budgetMs;
    // The sleeps around the reveal let nothing run: each tile is painted the moment it lands.
    RevealPicture(Picture1->canvas(), Picture2->image(), parameters,
                  [this](const QRect& block) { Picture1->repaint(block); });
}

// A DispatchException ends here and does not reach the two event handlers that call this.
void Logo::SavePosition() {
    // Stored under the window's name, never read back.
    try {
        WindowPos(m_forms.Functions().State())
            .SaveFormPosition("Logo", twipsGeometry().left(), twipsGeometry().top(),
                              formWindowState() == WindowState::Normal);
    } catch (const platform::DispatchException&) {
    }
}

void Logo::onDeactivate() {
    SavePosition();
}

void Logo::onLostFocus() {
    SavePosition();
}

} // namespace kyr710
