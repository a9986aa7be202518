// Drawing image-list images for the menus.
#include <support-library/controls/ui/list_images.h>

#include <support-library/controls/ui/image_looks.h>
#include <support-library/controls/ui/qt_image_store.h>
#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/ui/device_context.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace calivox::mWinAPI {

namespace {

// DrawListImage passes this for focus, while a selected image takes the default amount of blended.
constexpr double kFocusAmount = 0.25;

// trueColour counts as settled only while known is true; until then IsTrueColorDisplay asks the
// screen on each call.
struct DepthCache {
    bool known = false;
    bool trueColour = false;
};

thread_local DepthCache t_depth;

// The last step of both drawing routines. It takes a null look, so they need not test what blended
// or the scaling gave.
void drawInto(std::int32_t hdc, int x, int y, const QPixmap& look) {
    const auto context = deviceContextOf(hdc);
    QImage* target = context ? context->image() : nullptr;
    if (target == nullptr || target->isNull() || look.isNull())
        return;
    QPainter painter(target);
    painter.drawPixmap(x, y, look);
    painter.end();
    context->changed();
}

// Without a GUI application there is no palette to ask, so a fixed dark blue is used.
QColor highlight() {
    return QGuiApplication::instance() != nullptr
               ? QGuiApplication::palette().color(QPalette::Highlight)
               : QColor(Qt::darkBlue);
}

} // namespace

void DrawListImage(std::int32_t hdc, std::int32_t hIml, int index, int x, int y, bool selected,
                   bool cut) {
    const auto store = imageStoreOf(hIml);
    if (!store)
        return;
    const QPixmap cell = store->cell(index);
    const int style = ListImageStyle(selected, cut);
    QPixmap look = cell;
    // Tested ahead of focus, so an image whose style has both bits gets the stronger blend.
    if ((style & ILD_SELECTED) != 0)
        look = blended(cell, highlight());
    else if ((style & ILD_FOCUS) != 0)
        look = blended(cell, highlight(), kFocusAmount);
    drawInto(hdc, x, y, look);
}

void DrawDisabledImage(std::int32_t hdc, std::int32_t hIml, int index, int x, int y, int size) {
    const auto store = imageStoreOf(hIml);
    if (!store)
        return;
    const QPixmap cell = store->cell(index);
    if (cell.isNull() || size <= 0)
        return;
    // Scaled before the look is applied, and without keeping proportions: a 32 by 16 cell at size
    // 16 becomes 16 by 16.
    drawInto(
        hdc, x, y,
        disabledLook(cell.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool IsTrueColorDisplay(bool force) {
    if (force)
        t_depth.known = false;
    if (!t_depth.known) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int bits = screen->depth();
            // A depth of 0 or a missing screen leaves known false, so the next call asks again. 8
            // bits give false, 24 give true.
            if (bits != 0)
                t_depth.known = true;
            t_depth.trueColour = bits > 8;
        }
    }
    return t_depth.trueColour;
}

} // namespace calivox::mWinAPI
