// The steps of drawing a popup menu entry.
#include <support-library/controls/ui/menu_item_painter.h>

#include <support-library/controls/owner_draw_records.h>
#include <support-library/controls/ui/list_images.h>
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/interface/popup_menu_rows.h>
#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/gdi.h>
#include <support-library/windows/ui/nc_metrics.h>
#include <support-library/windows/ui/pixmaps.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace calivox {

using namespace menu_message;

namespace {

// The numbers are Win32's system colour indexes. sysRef puts them into colour references as they
// are, so they must not be renumbered.
enum SystemColour : std::int32_t {
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_MENUTEXT = 7,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
};

// Empty means that the display is asked. A value overrides it for every entry drawn, on any
// thread.
std::optional<bool> g_forcedTrueColour;

// The high bit marks a reference as a system colour index: COLOR_MENU, 4, becomes 0x80000004. The
// bits are joined as unsigned because 0x80000000 does not fit a signed 32-bit number.
std::int32_t sysRef(std::int32_t index) {
    return translateColour(
        static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index)));
}
QColor sys(std::int32_t index) {
    return colourOfRef(sysRef(index));
}

// A handle that is no font in the table falls back to the font Qt uses for menus.
QFont fontOf(std::int32_t handle) {
    const auto font = handleTable().find<QFont>(handle, HandleKind::Font);
    return font ? *font : QApplication::font("QMenu");
}

// Strips spaces only, not tabs. In "  Open " the first other character is at 2 and the last at 5,
// so 4 characters are taken; text of nothing but spaces gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Windows' edges: etched lines and the one-pixel sunken and raised borders.
void etchedTop(QPainter& p, const QRect& r) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), sys(COLOR_BTNSHADOW));
    p.fillRect(QRect(r.left(), r.top() + 1, r.width(), 1), sys(COLOR_BTNHIGHLIGHT));
}
// The bottom and right edges are drawn last, so they own the top right and bottom left corners.
void border(QPainter& p, const QRect& r, bool sunken) {
    const QColor topLeft = sys(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const QColor bottomRight = sys(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// Left, top, right, bottom as Windows gives a rectangle.
QRect fromLtrb(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    // Windows' right and bottom lie just outside the rectangle, while QRect's corners belong to
    // it. So 0, 0, 16, 16 becomes a QRect 16 wide whose right() is 15.
    return {QPoint(l, t), QPoint(r - 1, b - 1)};
}

// Draws one entry once. Each step opens its own QPainter on the context's image, and Qt allows one
// active painter on an image at a time, so a painter must end before a step that paints by another
// way. The menu and the record are held by reference and must outlive the object.
class EntryPainter {
public:
    EntryPainter(cPopupMenu& menu, const DrawItemStruct& d, std::int32_t index,
                 std::shared_ptr<DeviceContext> context)
        : m_menu(menu), m_d(d), m_index(index), m_item(menu.model().item(index)),
          m_context(std::move(context)), m_std(menu.model().standardHeight()) {}

    // Background first, then the separator, header or text, then the mark or raised border, and
    // the icon last, so each step lies over the ones before it.
    void draw() {
        const bool keyboard = m_d.itemAction == ODA_SELECT && m_menu.selectionByKeys();
        // The state is read before ownerDraws, which passes these flags on to the handler.
        m_disabled = (m_d.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
        m_selected = (m_d.itemState & ODS_SELECTED) != 0;
        m_checked = (m_d.itemState & ODS_CHECKED) != 0;
        m_radio = m_item.RadioCheck != 0;
        const bool keyboardSelected = keyboard && m_selected;
        std::int32_t left = m_d.left;
        std::int32_t top = m_d.top;
        std::int32_t right = m_d.right;
        std::int32_t bottom = m_d.bottom;
        // The handler may move the edges, so m_rect is made only afterwards. When it does not ask
        // for the normal drawing, nothing more is done here.
        if (m_item.OwnerDraw != 0 && !ownerDraws(left, top, right, bottom))
            return;
        m_rect = fromLtrb(left, top, right, bottom);
        const std::int32_t l = left;
        const std::int32_t t = top + 1;
        {
            QPainter p(m_context->image());
            p.fillRect(m_rect, sys(COLOR_MENU));
            // The tile offset is the entry's own position, so the picture runs on from one entry
            // to the next without a seam.
            if (!m_menu.backgroundPicture().isNull())
                p.drawTiledPixmap(m_rect, m_menu.backgroundPicture(), m_rect.topLeft());
        }
        if (m_item.isSeparator()) {
            QPainter p(m_context->image());
            // With top 20, t is 21 and the two etched rows are 22 and 23.
            etchedTop(p, fromLtrb(l, t + 1, right, t + 3));
        } else if (m_item.Header != 0) {
            drawHeader();
        } else if (m_disabled) {
            std::int32_t& last = m_menu.lastHighlighted();
            // A disabled entry is highlighted only when the keys reach it. The second case is the
            // entry that was highlighted last and is no longer selected: its background is filled
            // again to take the highlight away.
            if (keyboard || (m_index == last && !m_selected)) {
                last = m_index;
                fillItemBackground(m_selected ? COLOR_HIGHLIGHT : COLOR_MENU);
            }
            // The light copy one pixel down and right goes first, and the shadow-coloured text
            // over it gives the engraved look. On a keyboard highlight the light copy is left out.
            QRect text = textOrigin(m_rect);
            if (!keyboardSelected)
                drawItemText(text.translated(1, 1), sys(COLOR_BTNHIGHLIGHT));
            drawItemText(text, sys(COLOR_BTNSHADOW));
        } else {
            fillItemBackground(m_selected ? COLOR_HIGHLIGHT : COLOR_MENU);
            drawItemText(textOrigin(m_rect),
                         sys(m_selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
        // A mark brings its own border, so the raised one is only for selected entries with an
        // icon and no mark. A disabled entry gets it only when the keys selected it.
        if (m_checked || m_radio)
            drawMark(l, top);
        else if (m_selected && m_item.IconIndex > -1 && (!m_disabled || keyboard)) {
            QPainter p(m_context->image());
            border(p, fromLtrb(l, top, l + m_std - 1, top + m_std), false);
        }
        if (m_item.IconIndex > -1)
            drawImage(m_item.IconIndex, l, top);
        m_context->changed();
    }

private:
    // The order of args is the handler's parameter list, and the results are read back by
    // position: 2 to 5 are the edges, 9 asks for the normal drawing. That one starts as false, so
    // a handler that leaves it alone has drawn the whole entry.
    bool ownerDraws(std::int32_t& left, std::int32_t& top, std::int32_t& right,
                    std::int32_t& bottom) {
        std::vector<platform::Variant> args;
        args.emplace_back(m_d.hDC);
        args.emplace_back(m_index);
        args.emplace_back(left);
        args.emplace_back(top);
        args.emplace_back(right);
        args.emplace_back(bottom);
        args.emplace_back(m_selected);
        args.emplace_back(m_checked || m_radio);
        args.emplace_back(m_disabled);
        args.emplace_back(false);
        m_menu.raiseDrawItem(args);
        // An edge that cannot be turned into a number becomes 0.
        const auto number = [&](std::size_t at) { return args[at].toI4().valueOr(0); };
        left = number(2);
        top = number(3);
        right = number(4);
        bottom = number(5);
        return args[9].toBool().valueOr(false);
    }

    void drawHeader() {
        QPainter p(m_context->image());
        QRect area = m_rect;
        QColor textColour;
        if (m_menu.headerSeparatorStyle()) {
            // Centres the two-pixel line: in an entry 20 high it starts 9 rows down and fills rows
            // 9 and 10.
            const int y = m_rect.top() + (m_rect.height() - 2) / 2;
            etchedTop(p, QRect(area.left(), y, area.width(), 2));
            textColour = sys(COLOR_MENUTEXT);
        } else {
            area = m_rect.adjusted(1, 2, -1, -2);
            textColour = sys(COLOR_INACTIVECAPTIONTEXT);
            p.fillRect(area, sys(COLOR_INACTIVECAPTION));
        }
        const std::string caption = trimmed(m_item.Caption);
        if (caption.empty())
            return;
        // Takes back the two-pixel inset of the filled bar, so the caption is centred in the
        // entry's full height in both styles.
        area.setTop(m_rect.top());
        area.setBottom(m_rect.bottom());
        // Set before the font metrics are read below, since the box behind the text is measured
        // with this font.
        p.setFont(fontOf(m_menu.metrics().FontHandle(ecnmSmallCaptionFont)));
        // The spaces widen that box, so the line stops a little short of the caption on both
        // sides.
        const QString text = QString::fromStdString(" " + caption + " ");
        if (m_menu.headerSeparatorStyle()) {
            // Opaque: the text stands on the menu colour over the line.
            QRect behind = p.fontMetrics().boundingRect(area, Qt::AlignCenter, text);
            p.fillRect(behind, sys(COLOR_MENU));
        }
        p.setPen(textColour);
        p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
    }

    void fillItemBackground(std::int32_t colour) {
        QRect highlight = m_rect;
        QPainter p(m_context->image());
        // An icon or mark keeps its column in the menu colour and the highlight begins after it.
        // With a standard height of 22 the column covers pixels 0 to 20 and the highlight starts
        // at 22.
        if (m_item.IconIndex > -1 || m_checked || m_radio) {
            p.fillRect(QRect(m_rect.left(), m_rect.top(), m_std - 1, m_rect.height()),
                       sys(COLOR_MENU));
            highlight.setLeft(m_rect.left() + m_std);
        }
        if (m_selected && m_menu.GradientHighlight()) {
            // The gradient is drawn through the context onto the same image, so this painter has
            // to end first.
            p.end();
            ContextTarget target(m_context, nullptr);
            mWinAPI::FillGradient(
                target,
                {highlight.left(), highlight.top(), highlight.right() + 1, highlight.bottom() + 1},
                sysRef(colour), sysRef(COLOR_MENU), false);
            return;
        }
        // An unselected entry leaves the background picture showing instead of filling over it.
        if (!m_selected && !m_menu.backgroundPicture().isNull())
            return;
        p.fillRect(highlight, sys(colour));
    }

    // Used for measuring in textOrigin as well as for drawing, so a bold default entry is centred
    // by its own height.
    QFont textFont() const {
        QFont font = fontOf(m_menu.metrics().FontHandle(ecnmMenuFont));
        if (m_item.Default != 0)
            font.setBold(true);
        return font;
    }

    QRect textOrigin(QRect rect) const {
        const int h = QFontMetrics(textFont()).height();
        // Centres the text line in the standard height: 22 with a font 16 high moves it down by 3.
        // A font as high or higher stays at the top.
        if (m_std - h > 0)
            rect.setTop(rect.top() + (m_std - h) / 2);
        rect.setLeft(rect.left() + m_std + 2);
        return rect;
    }

    void drawItemText(const QRect& rect, const QColor& colour) {
        QPainter p(m_context->image());
        p.setFont(textFont());
        p.setPen(colour);
        // With the mnemonic flag, "&Open" shows an underlined O instead of the ampersand.
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
        p.drawText(rect, flags, QString::fromStdString(trimmed(m_item.Caption)));
        if (const std::string shortcut = trimmed(m_item.ShortcutText); !shortcut.empty()) {
            QRect at = rect;
            // ShortcutLeft counts from the entry's left edge, not from where the caption starts.
            at.setLeft(m_rect.left() + m_item.ShortcutLeft);
            p.drawText(at, flags, QString::fromStdString(shortcut));
        }
    }

    bool trueColour() const {
        return g_forcedTrueColour ? *g_forcedTrueColour : mWinAPI::IsTrueColorDisplay(false);
    }

    // Draws the square behind a check or radio mark, then the mark itself if the entry has no
    // icon, then a sunken border. An entry with an icon shows its state by the square and border
    // alone, and draw() puts the icon on top afterwards.
    void drawMark(std::int32_t l, std::int32_t top) {
        // With a standard height of 22 the square is 21 wide and 20 high, starting two rows below
        // the entry's top.
        const QRect square = fromLtrb(l, top + 2, l + m_std - 1, top + m_std);
        {
            QPainter p(m_context->image());
            // A disabled entry gets no fill, so the background stays visible inside the border.
            if (!m_disabled) {
                const QColor face = sys(COLOR_BTNFACE);
                const QColor shade = colourOfRef(
                    mWinAPI::ShadeColor(static_cast<std::int32_t>(0x80000000u | COLOR_BTNFACE)));
                if (m_selected)
                    p.fillRect(square, face);
                else if (trueColour())
                    p.fillRect(square, shade);
                else if (m_menu.HighlightCheckedItems())
                    p.fillRect(square, QBrush(checkedPattern()));
                else
                    p.fillRect(square, face);
            }
        }
        if (m_item.IconIndex == -1) {
            const std::int32_t x0 = l + (m_std - 18) / 2;
            const std::int32_t image = m_radio ? m_menu.OptionIconIndex() : m_menu.TickIconIndex();
            // Without a list image for the mark, the style draws a glyph. With a menu height of 19
            // and a standard height of 22, its side is max(19, 20) - 4 = 16, the size drawImage
            // uses for disabled images.
            if (image == -1) {
                const int side = std::max(m_menu.metrics().MenuHeight(), m_std - 2) - 4;
                m_context->textColor = sys(m_disabled ? COLOR_BTNSHADOW : COLOR_MENUTEXT);
                StyleGlyphs glyphs(m_context);
                mWinAPI::DrawGlyph(glyphs, {x0 + 1, top + 4, x0 + 1 + side, top + 4 + side},
                                   DFC_MENU, m_radio ? DFCS_MENUBULLET : DFCS_MENUCHECK);
            } else {
                drawImage(image, l, top);
            }
        }
        QPainter p(m_context->image());
        border(p, square, true);
    }

    // Centres an 18-pixel box in the icon column and puts the image one pixel inside it: with a
    // standard height of 22 and l 0, x0 is 2 and the image starts at 3. Selected is passed as
    // false, so a selected entry's icon keeps its own colours.
    void drawImage(std::int32_t image, std::int32_t l, std::int32_t top) {
        const std::int32_t x0 = l + (m_std - 18) / 2;
        if (m_disabled)
            mWinAPI::DrawDisabledImage(m_d.hDC, m_menu.imageList(), image, x0 + 1, top + 4, 16);
        else
            mWinAPI::DrawListImage(m_d.hDC, m_menu.imageList(), image, x0 + 1, top + 4, false,
                                   false);
    }

    cPopupMenu& m_menu;
    const DrawItemStruct& m_d;
    std::int32_t m_index;
    MenuItemRecord m_item; // a copy: a DrawItem handler may change the store
    std::shared_ptr<DeviceContext> m_context;
    std::int32_t m_std;
    QRect m_rect;
    bool m_disabled = false;
    bool m_selected = false;
    bool m_checked = false;
    bool m_radio = false;
};

} // namespace

// A checkerboard of single pixels that tiles without a seam, as both sides are even. At (0, 0) the
// sum is 7, odd, so the corner has the face colour, and (1, 0) is white.
QPixmap checkedPattern() {
    QImage pattern(8, 8, QImage::Format_RGB32);
    const QColor white(255, 255, 255);
    const QColor face = sys(COLOR_BTNFACE);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, (x + (7 - y)) % 2 == 0 ? white : face);
    return QPixmap::fromImage(pattern);
}

// An empty value goes back to asking the display.
void forceTrueColourDisplay(std::optional<bool> trueColour) {
    g_forcedTrueColour = trueColour;
}

// False means only that the record's id belongs to no entry of this menu, for which FindItemById
// gives 0. A found entry counts as handled.
bool drawMenuItem(cPopupMenu& menu, const DrawItemStruct& record) {
    const std::int32_t index = menu.model().FindItemById(record.itemID);
    if (index == 0)
        return false;
    const auto context = deviceContextOf(record.hDC);
    if (!context || context->image() == nullptr || context->image()->isNull())
        return true; // nothing to draw into: handled all the same
    EntryPainter(menu, record, index, context).draw();
    return true;
}

} // namespace calivox
