// Button face and push-button frame painting.
#include <platform/ui/button_painters.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/ui_resources.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>

namespace platform {
namespace {

std::string windowText(const QWidget* window) {
    if (!window)
        return {};
    if (auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text().toStdString();
    return window->windowTitle().toStdString();
}

// Dotted focus rectangle: every other pixel of the outline, starting at the top-left corner.
void drawFocusRect(QPainter& painter, const QRect& r, const QColor& color) {
    const int l = r.x(), t = r.y(), rr = rectRight(r) - 1, b = rectBottom(r) - 1;
    for (int x = l; x <= rr; ++x) {
        if ((x + t) % 2 == 0)
            painter.fillRect(x, t, 1, 1, color);
        if ((x + b) % 2 == 0)
            painter.fillRect(x, b, 1, 1, color);
    }
    for (int y = t; y <= b; ++y) {
        if ((l + y) % 2 == 0)
            painter.fillRect(l, y, 1, 1, color);
        if ((rr + y) % 2 == 0)
            painter.fillRect(rr, y, 1, 1, color);
    }
}

void drawFace(QPainter& p, const QWidget* window, QRect r, const std::string& text,
              std::optional<QColor> textColor, const QImage* bitmap, int bitmapId, int iconId,
              bool focused, bool pressed, int borderStyle) {
    const QFont font = window ? window->font() : p.font();
    p.setFont(font);
    QRect textRect;
    MeasureTextRect(font, text.c_str(), DT_CENTER, textRect);

    if (focused) {
        FrameRectColor(p, r, Qt::black);
        r.adjust(1, 1, -1, -1);
    }
    if (borderStyle == kButtonBorderEdge) {
        DrawEdge(p, r, pressed ? Edge::Sunken : Edge::Raised);
        r.adjust(2, 2, -2, -2);
    } else {
        for (int i = 0; i < borderStyle; ++i) {
            Draw3dRect(p, r, pressed);
            r.adjust(1, 1, -1, -1);
        }
    }
    FillRectColor(p, r, GetSysColor(SysColor::BtnFace));
    QRect area = rectFromEdges(r.x() + 1, r.y() - 1, rectRight(r) - 1, rectBottom(r) + 1);

    if (iconId != 0) {
        const QImage icon = loadIconResource(iconId);
        const QRect place(area.x() + (area.width() - 32) / 2, area.y() + (area.height() - 32) / 2,
                          32, 32);
        if (!icon.isNull())
            p.drawImage(place, icon);
        return;
    }

    QImage resourceBitmap;
    QImage givenCopy;
    QImage* shown = nullptr;
    if (bitmap && !bitmap->isNull()) {
        givenCopy = *bitmap;
        shown = &givenCopy;
    } else if (bitmapId != 0) {
        resourceBitmap = loadBitmapResource(bitmapId);
        if (!resourceBitmap.isNull())
            shown = &resourceBitmap;
    }

    const int tw = textRect.width(), th = textRect.height();
    if (!shown) {
        textRect =
            QRect(area.x() + (area.width() - tw) / 2, area.y() + (area.height() - th) / 2, tw, th);
    } else {
        const int bh = shown->height(), bw = shown->width();
        const int gap = text.empty() ? (area.height() - bh) / 2 : (area.height() - th - bh) / 3;
        area = rectFromEdges(area.x(), area.y() + gap, rectRight(area), rectBottom(area) - gap);
        const QRect place(area.x() + (area.width() - bw) / 2, area.y(), bw, bh);
        DrawBitmap(p, *shown, place, &place, false, shown == &resourceBitmap);
        textRect = QRect(area.x() + (area.width() - tw) / 2, rectBottom(area) - th, tw, th);
    }
    if (!text.empty()) {
        // A disabled button shows its text greyed unless the caller chose a colour.
        const bool disabled = window && !window->isEnabled();
        const QColor standard = GetSysColor(disabled ? SysColor::BtnShadow : SysColor::BtnText);
        DrawTextInRect(p, nullptr, text.c_str(), textRect, &font, DT_CENTER,
                       textColor.value_or(standard), GetSysColor(SysColor::BtnFace), TRANSPARENT);
    }
    if (focused)
        drawFocusRect(p, textRect.adjusted(-1, -1, 1, 1), GetSysColor(SysColor::BtnText));
}

} // namespace

bool DrawButtonFace(QWidget* button, QPainter* painter, const QRect& rect, const char* text,
                    std::optional<QColor> textColor, const QImage* bitmap, int bitmapId, int iconId,
                    bool focused, bool pressed, int borderStyle) {
    if (!painter && !button)
        return false;
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    std::string label = text ? std::string(text) : windowText(button);

    QImage face(rect.size(), QImage::Format_RGB32);
    face.fill(GetSysColor(SysColor::BtnFace));
    {
        QPainter memory(&face);
        drawFace(memory, button, QRect(QPoint(0, 0), rect.size()), label, textColor, bitmap,
                 bitmapId, iconId, focused, pressed, borderStyle);
    }
    if (painter) {
        painter->drawImage(rect.topLeft(), face);
        return true;
    }
    // Outside painting the face can only be handed to an owner-drawn button to show.
    auto* ownerDrawn = qobject_cast<OwnerDrawButton*>(button);
    if (!ownerDrawn)
        return false;
    QImage whole(button->size(), QImage::Format_RGB32);
    whole.fill(GetSysColor(SysColor::BtnFace));
    {
        QPainter onWhole(&whole);
        onWhole.drawImage(rect.topLeft(), face);
    }
    ownerDrawn->setFace(whole);
    ownerDrawn->repaint();
    return true;
}

bool DrawPushButtonFrame(QPainter& painter, QRect rect, bool pressed, bool latched,
                         bool ditherWhenLatched) {
    const QColor light = GetSysColor(SysColor::Light3d);
    const QColor highlight = GetSysColor(SysColor::BtnHighlight);
    const QColor shadow = GetSysColor(SysColor::BtnShadow);
    const QColor black(Qt::black);
    const bool sunken = pressed || latched;
    const QColor rings[2][2] = {
        {sunken ? black : highlight, sunken ? highlight : black},
        {sunken ? shadow : light, sunken ? light : shadow},
    };
    for (const auto& ring : rings) {
        const int l = rect.x(), t = rect.y(), r = rectRight(rect), b = rectBottom(rect);
        // Left column from bottom - 2 up to the top, top row on to right - 2.
        painter.fillRect(rectFromEdges(l, t + 1, l + 1, b - 1), ring[0]);
        painter.fillRect(rectFromEdges(l, t, r - 1, t + 1), ring[0]);
        // Right column down to bottom - 2, bottom row back to the left edge.
        painter.fillRect(rectFromEdges(r - 1, t, r, b - 1), ring[1]);
        painter.fillRect(rectFromEdges(l, b - 1, r, b), ring[1]);
        rect = rectFromEdges(l + 1, t + 1, r - 1, b - 1);
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return true;
    if (latched && !pressed && ditherWhenLatched) {
        // 8 x 8 pattern of rows 0x55 and 0xAA anchored at the device origin: the pixels whose
        // x + y is even take the highlight, the others the face.
        QImage pattern(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                pattern.setPixel(
                    x, y, ((x + y) % 2 == 0 ? highlight : GetSysColor(SysColor::BtnFace)).rgb());
        }
        QBrush brush(pattern);
        painter.save();
        painter.setBrushOrigin(0, 0);
        painter.fillRect(rect, brush);
        painter.restore();
    } else {
        painter.fillRect(rect, GetSysColor(SysColor::BtnFace));
    }
    return true;
}

} // namespace platform
