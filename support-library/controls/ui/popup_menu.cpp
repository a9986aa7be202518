// The popup menu's members, its menus on the screen and its answers to the menu messages.
#include <support-library/controls/ui/popup_menu.h>

#include <support-library/controls/menu_lookups.h>
#include <support-library/controls/menu_measure.h>
#include <support-library/controls/owner_draw_records.h>
#include <support-library/controls/ui/menu_item_painter.h>
#include <support-library/controls/ui/menu_style.h>
#include <support-library/core/arguments.h>
#include <support-library/core/errors.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/nc_metrics.h>
#include <support-library/windows/ui/picture.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/codepage.h>
#include <platform/sync/report.h>
#include <platform/ui/twips.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <exception>
#include <functional>
#include <unordered_map>

namespace calivox {

using namespace menu_message;

namespace {

// The seven messages a popup menu attaches, in order.
constexpr std::array<std::int32_t, 7> kMenuMessages{
    WM_MENUSELECT, WM_MEASUREITEM,   WM_DRAWITEM,     WM_COMMAND,
    WM_MENUCHAR,   WM_INITMENUPOPUP, WM_SETTINGCHANGE};

std::int32_t lowWord(std::int32_t value) {
    // The result lies between 0 and 65535 whatever the sign: -1 gives 65535.
    return value & 0xFFFF;
}
// Signed division, as the handlers take high words.
std::int32_t highWord(std::int32_t value) {
    // Division rounds toward zero, where a shift would round down: 0x00020003 gives 2, but
    // 0xFFFF0005 (-65531) gives 0 and not -1. The callers' comparisons with 0 and 1 rest on this
    // form.
    return value / 65536;
}

// A text as DrawText without DT_NOPREFIX measures it: "&" marks the next character.
QString withoutPrefixes(const std::string& text) {
    QString shown;
    const QString source = QString::fromStdString(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        // The character after an ampersand is taken as it is, even another ampersand: "&Open" is
        // measured as "Open" and "A&&B" as "A&B". An ampersand at the very end has nothing to mark
        // and stays.
        if (source[i] == u'&' && i + 1 < source.size())
            ++i;
        shown += source[i];
    }
    return shown;
}

QFont fontOfHandle(std::int32_t handle) {
    // A handle that names no font falls back to the application's font for QMenu, so the measurer
    // has a font to work with in any case.
    const auto font = handleTable().find<QFont>(handle, HandleKind::Font);
    return font ? *font : QApplication::font("QMenu");
}

} // namespace

// The menu font of the object's metrics, plain and bold; the widths of the texts asked for are
// kept, as a menu asks for its longest texts once per entry.
class QtTextMeasurer : public TextMeasurer {
public:
    // Both metrics are fixed here, and the kept widths hold for this font alone. A new menu font
    // therefore needs a new measurer, which RecalcItemHeight makes.
    explicit QtTextMeasurer(const QFont& font) : m_plain(font), m_bold(boldOf(font)) {}
    std::int32_t textWidth(const std::string& text, bool bold) override {
        // Plain and bold widths are kept apart, as the same text is usually wider in bold.
        auto& known = bold ? m_boldWidths : m_plainWidths;
        if (const auto found = known.find(text); found != known.end())
            return found->second;
        const std::int32_t width =
            (bold ? m_bold : m_plain).horizontalAdvance(withoutPrefixes(text));
        known.emplace(text, width);
        return width;
    }
    // The height is that of a line in the font and does not depend on the text.
    std::int32_t textHeight(const std::string&, bool bold) override {
        return (bold ? m_bold : m_plain).height();
    }

private:
    // The font comes by value, so making it bold leaves the caller's font as it was.
    static QFont boldOf(QFont font) {
        font.setBold(true);
        return font;
    }
    QFontMetrics m_plain;
    QFontMetrics m_bold;
    std::unordered_map<std::string, std::int32_t> m_plainWidths;
    std::unordered_map<std::string, std::int32_t> m_boldWidths;
};

namespace {

void reportFailure(const char* what) {
    try {
        // Throws the exception being handled once more, to learn its type. The function may
        // therefore be called from a catch block only; with no exception in flight this line would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        platform::reportProblem(std::string("Calivox: ") + what + ": " + e.what());
    } catch (...) {
        platform::reportProblem(std::string("Calivox: ") + what);
    }
}

// The menus' signals and keys, turned into the owner's messages.
class MenuWatcher : public QObject {
public:
    using KeyHandler = std::function<void(QMenu&, const QString&)>;
    // byKeys is the popup menu's own m_selectionByKeys, held by reference. The filter writes it
    // and paintEntry reads it to tell a selection by arrow keys from one by mouse.
    MenuWatcher(KeyHandler onKey, bool& byKeys) : m_onKey(std::move(onKey)), m_byKeys(byKeys) {}

protected:
    // Returning true keeps the key from QMenu, whose own search by typed character would otherwise
    // run next to WM_MENUCHAR. With false the event goes on to the menu as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu == nullptr)
            return false;
        if (event->type() == QEvent::MouseMove) {
            m_byKeys = false;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // Each key press sets the flag afresh, so a key other than Up or Down clears it.
            m_byKeys = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            const QString text = key->text();
            // Control characters such as the one Return or Escape produces are not printable and
            // stay with the menu, and so do combinations with Ctrl or Meta.
            if (text.size() == 1 && text[0].isPrint() &&
                (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0) {
                m_onKey(*menu, text);
                return true;
            }
        }
        return false;
    }

private:
    KeyHandler m_onKey;
    bool& m_byKeys;
};

} // namespace

// The style and the watcher receive this object while it is still being built. They keep a
// reference or a callback and call nothing yet, so members that come later need not be ready.
cPopupMenu::cPopupMenu()
    : m_style(std::make_unique<MenuStyle>(*this)),
      m_watcher(std::make_unique<MenuWatcher>(
          [this](QMenu& menu, const QString& text) { onMenuKey(menu, text); }, m_selectionByKeys)) {
    m_tree.setTextSource([this](std::int32_t id) { return textOf(id); });
}

// The hook and the subclass go first, so that no message or key is routed to the object while its
// items, picture and paint context are taken down.
cPopupMenu::~cPopupMenu() {
    if (m_hooked)
        mWinAPI::DetachKeyboardHook(this);
    DestroySubClass();
    m_model.Clear();
    ClearBackgroundPicture();
    if (m_paintContext != 0)
        (void)handleTable().free(m_paintContext);
}

// The hook is attached once per object, by the first SetHWndOwner; later calls return at once. The
// destructor detaches it under the same flag.
void cPopupMenu::ensureHooked() {
    if (m_hooked)
        return;
    m_hooked = true;
    mWinAPI::AttachKeyboardHook(platform::ComPtr<platform::IUnknown>(this));
}

cNCMetrics& cPopupMenu::metrics() {
    if (!m_metrics)
        m_metrics = std::make_unique<cNCMetrics>();
    return *m_metrics;
}

QString cPopupMenu::textOf(std::int32_t id) const {
    // From the end: an entry is most often made for the item just added.
    const auto items = m_model.items();
    // When several items share an id, the one added last gives the text. A sub-menu's entry may be
    // looked up by its menu id, hence the two comparisons.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const MenuItemRecord& item = *it;
        if (item.CommandId != id && item.MenuId != id)
            continue;
        // No mnemonic of Qt's (typed characters reach the store as WM_MENUCHAR) and no
        // shortcut column (the entry's width is all the store's).
        return QString::fromStdString(item.Caption)
            .replace(QStringLiteral("&"), QStringLiteral("&&"));
    }
    return {};
}

// A new owner empties the store, so items have to be added after this call. The standard height is
// worked out again last, before any item is added for the new owner.
void cPopupMenu::SetHWndOwner(std::int32_t hwnd) {
    ensureHooked();
    m_model.Clear();
    m_hwndOwner = hwnd;
    RecalcItemHeight();
}

// GetMetrics runs before the font handle is asked for. Replacing the measurer also drops the
// widths it kept, which belong to the old font, and the model's standard height follows from the
// new one.
void cPopupMenu::RecalcItemHeight() {
    (void)metrics().GetMetrics();
    m_measurer = std::make_unique<QtTextMeasurer>(fontOfHandle(metrics().FontHandle(ecnmMenuFont)));
    m_model.setStandardHeight(standardItemHeight(m_measurer->textHeight("yY", false)));
}

void cPopupMenu::SetImageList(const platform::Variant& list) {
    // An integer is taken as the image list handle itself. Anything else must be an object that
    // answers hImageList; where a step fails, the method ends with the former m_imageList
    // unchanged.
    if (list.type() == platform::VarType::I4 || list.type() == platform::VarType::I2) {
        m_imageList = toLong(list);
        return;
    }
    if (!list.isObject())
        return;
    const auto object = list.toDispatch();
    if (!object || !*object)
        return;
    // A list control makes its list when first drawn; its errors are ignored.
    if (auto images = platform::callByName(*object, "ListImages", std::int32_t{1});
        images && images->isObject())
        if (const auto image = images->toDispatch(); image && *image)
            (void)platform::callByName(*image, "Draw", std::int32_t{0}, std::int32_t{0},
                                       std::int32_t{0}, std::int32_t{1});
    if (const auto handle = platform::callByName(*object, "hImageList"); handle)
        if (const auto value = handle->toI4(); value)
            m_imageList = *value;
}

void cPopupMenu::SetHighlightCheckedItems(bool on) {
    m_highlightChecked = on;
}

void cPopupMenu::SetBackgroundPicture(const platform::ComPtr<platform::IDispatch>& picture) {
    // The old picture goes first, so an object without a usable picture, or one of zero width or
    // height, leaves the menu with no background at all.
    ClearBackgroundPicture();
    if (const auto pixmap = pixmapOfPicture(picture);
        pixmap && pixmap->width() > 0 && pixmap->height() > 0)
        m_background = *pixmap;
}

void cPopupMenu::ClearBackgroundPicture() {
    m_background = QPixmap();
}

// ---- showing ----------------------------------------------------------------------------

std::int32_t cPopupMenu::send(std::int32_t msg, std::int32_t wParam, std::int32_t lParam) {
    // Messages sent from Qt's signals and from painting pass through here, and an exception must
    // not travel on through Qt's event handling. It is reported instead, and the 0 returned reads
    // as "not handled" to the callers that look at the answer.
    try {
        return mSubclass::SendMessage(m_hwndOwner, msg, wParam, lParam);
    } catch (...) {
        reportFailure("a popup menu's message failed");
        return 0;
    }
}

std::int32_t cPopupMenu::ShowPopupMenu(std::int32_t left, std::int32_t top,
                                       std::int32_t excludeLeft, std::int32_t excludeTop,
                                       std::int32_t excludeRight, std::int32_t excludeBottom,
                                       bool tryToKeepLeft) {
    return ShowPopupMenuAtIndex(left, top, excludeLeft, excludeTop, excludeRight, excludeBottom,
                                tryToKeepLeft, 0);
}

std::int32_t cPopupMenu::ShowPopupMenuAtIndex(std::int32_t left, std::int32_t top,
                                              std::int32_t excludeLeft, std::int32_t excludeTop,
                                              std::int32_t excludeRight, std::int32_t excludeBottom,
                                              bool tryToKeepLeft, std::int32_t index) {
    // An empty store or an index past the last item shows nothing and gives 0, the same result as
    // a menu closed without a choice.
    if (index > m_model.Count() || m_model.Count() == 0)
        return 0;
    // Index 0 or less opens the whole menu, an index from 1 on the sub-menu of that item.
    const std::int32_t menu = index < 1 ? m_model.rootMenu() : m_model.hMenu(index);
    const QWidget* owner = widgetOf(m_hwndOwner);
    // Coordinates arrive in twips relative to the owner's client area. When the owner has no
    // widget they are taken as relative to the screen.
    const auto onScreen = [owner](std::int32_t x, std::int32_t y) {
        const QPoint pixels(x / platform::kTwipsPerPixel, y / platform::kTwipsPerPixel);
        return owner != nullptr ? owner->mapToGlobal(pixels) : pixels;
    };
    QRect exclude;
    // Four equal coordinates leave the rectangle invalid, which showMenu takes as nothing to
    // avoid. A rectangle with just one side of zero passes this test, but the one pixel taken off
    // gives it a width or height of 0, and showMenu ignores it too.
    if (std::abs(excludeLeft - excludeRight) > 0 || std::abs(excludeTop - excludeBottom) > 0)
        // Right and bottom are the first pixels outside, as Windows takes them.
        exclude = QRect(onScreen(excludeLeft, excludeTop),
                        onScreen(excludeRight, excludeBottom) - QPoint(1, 1));
    return showMenu(menu, onScreen(left, top), exclude, !tryToKeepLeft);
}

std::int32_t cPopupMenu::ShowPopupAbsolute(std::int32_t leftPixel, std::int32_t topPixel,
                                           std::int32_t index, bool tryToKeepLeft) {
    // The same index rules as in ShowPopupMenuAtIndex, but the position is already in screen
    // pixels and there is no rectangle to keep clear of.
    if (index > m_model.Count() || m_model.Count() == 0)
        return 0;
    const std::int32_t menu = index < 1 ? m_model.rootMenu() : m_model.hMenu(index);
    return showMenu(menu, QPoint(leftPixel, topPixel), QRect(), !tryToKeepLeft);
}

void cPopupMenu::watch(QMenu& menu) {
    // The mark on the menu keeps a second call from connecting the signals again. The aboutToShow
    // handler calls this for its sub-menus at each opening, and without the mark each opening
    // would add one more copy of every message.
    if (menu.property("_calivox_watched").toBool())
        return;
    menu.setProperty("_calivox_watched", true);
    // setStyle does not hand over ownership: m_style still belongs to the popup menu and has to
    // live as long as the menus use it.
    menu.setStyle(m_style.get());
    menu.installEventFilter(m_watcher.get());
    QMenu* watched = &menu;
    // The watcher is the context object of both connections, so they end with it and the captured
    // pointer to this object is not used after that.
    QObject::connect(&menu, &QMenu::aboutToShow, m_watcher.get(), [this, watched] {
        // A handler may refill the menu here: its new entries are measured as it opens.
        (void)send(WM_INITMENUPOPUP, m_tree.handleOf(watched), 0);
        // The entries are gone through after the message, so sub-menus that a handler has just
        // added are watched too, before they can open.
        for (QAction* action : watched->actions())
            if (QMenu* sub = action->menu(); sub != nullptr)
                watch(*sub);
    });
    QObject::connect(&menu, &QMenu::hovered, m_watcher.get(), [this, watched](QAction* action) {
        const MenuEntry entry = m_tree.entryOf(*action);
        // A pop-up entry is reported by its position, as Windows reports it.
        const std::int32_t item =
            entry.subMenu != 0 ? static_cast<std::int32_t>(watched->actions().indexOf(action))
                               : lowWord(entry.id);
        // The item goes into the low word and the flags into the high word: id 5 with flags 8 is
        // sent as 0x00080005. Flags above 16 bits are cut off, as they would not fit.
        const auto flags = static_cast<std::int32_t>(entry.flags & 0xFFFF);
        (void)send(WM_MENUSELECT, item | (flags << 16), m_tree.handleOf(watched));
    });
}

void cPopupMenu::onMenuKey(QMenu& menu, const QString& text) {
    const std::string ansi = platform::utf8ToCp1252(text.toStdString());
    // WM_MENUCHAR carries a single ANSI character; text that does not come out as exactly one byte
    // is dropped without a message.
    if (ansi.size() != 1)
        return;
    // The cast through unsigned char keeps letters above 127 positive: "é" is byte 0xE9 and gives
    // 233. A negative value would fill the high word, where the flags belong.
    const std::int32_t ch = static_cast<unsigned char>(ansi[0]);
    const std::int32_t answer =
        send(WM_MENUCHAR, ch | (static_cast<std::int32_t>(menu_flag::MF_POPUP) << 16),
             m_tree.handleOf(&menu));
    // The answer holds the action in its high word and the position of the entry, counted from 0,
    // in its low word. A send that failed gives 0, which ends here.
    if (highWord(answer) != MNC_EXECUTE)
        return;
    const auto actions = menu.actions();
    const qsizetype position = lowWord(answer);
    // The position comes from whoever answered the message and is checked against the entries the
    // QMenu has now.
    if (position >= actions.size())
        return;
    QAction* action = actions[position];
    // Disabled entries and separators cannot be chosen by a typed character, though the arrow keys
    // may reach a disabled one.
    if (!action->isEnabled() || action->isSeparator())
        return;
    // Chosen as the menu chooses its current entry: Return on it.
    menu.setActiveAction(action);
    // This event passes through the watcher's filter again. It is made without text, so the filter
    // lets it go on to the menu and it does not come back here.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &enter);
}

// Shows the menu and waits until it closes. The owner is subclassed before anything is measured,
// as the answers to the menu messages come from this object's WindowProc, and it stays so until
// the Click event is over. Returns the index of the chosen item, or 0.
std::int32_t cPopupMenu::showMenu(std::int32_t menu, QPoint at, const QRect& exclude,
                                  bool vertical) {
    (void)send(WM_ENTERMENULOOP, 1, 0);
    // Set when the owner was subclassed before this call. The subclass then stays in place at the
    // end, and the choice is given back as the result without a Click event from here.
    const bool wasSubclassed = m_subclassed != 0;
    CreateSubClass(m_hwndOwner);
    std::int32_t id = 0;
    if (QMenu* shown = m_tree.menuOf(menu)) {
        // The style has to be in place before sizeHint below, which asks it for the size of the
        // entries and so sends WM_MEASUREITEM.
        watch(*shown);
        QRect placed(at, shown->sizeHint());
        if (exclude.isValid() && placed.intersects(exclude)) {
            // exclude.bottom() is the last row inside the rectangle: when it is 119 the menu
            // starts at 120. Only one direction is moved, below the rectangle when vertical is set
            // and otherwise to its right; a menu that does not touch it stays where it was asked
            // for.
            if (vertical)
                placed.moveTop(exclude.bottom() + 1);
            else
                placed.moveLeft(exclude.right() + 1);
        }
        // Handlers run while the menu is open and may destroy it. The guard then turns null, and
        // the chosen action, which belongs to the menu, is not read.
        QPointer<QMenu> guard = shown;
        // m_shown is set only while exec runs.
        m_shown = shown;
        m_shownAt = placed.topLeft();
        m_selectionByKeys = false;
        // Runs an event loop of its own until the menu closes, and gives null when nothing was
        // chosen.
        QAction* chosen = shown->exec(placed.topLeft());
        m_shown = nullptr;
        if (chosen != nullptr && guard)
            id = m_tree.entryOf(*chosen).id;
        // The menu closed: Windows says so with an empty selection.
        (void)send(WM_MENUSELECT, static_cast<std::int32_t>(0xFFFF0000u), 0);
    }
    const std::int32_t result = id > 0 ? m_model.ItemForID(id) : 0;
    if (!wasSubclassed) {
        // Click is raised outside send, so an error of a handler reaches the caller of the show
        // method. The subclass is removed and WM_EXITMENULOOP sent first, as nothing below runs
        // after the throw.
        try {
            if (id > 0)
                raiseClick(result);
        } catch (...) {
            DestroySubClass();
            (void)send(WM_EXITMENULOOP, 1, 0);
            throw;
        }
        DestroySubClass();
    }
    (void)send(WM_EXITMENULOOP, 1, 0);
    return result;
}

// ---- subclassing and messages -----------------------------------------------------------

void cPopupMenu::CreateSubClass(std::int32_t hwnd) {
    // Already attached to this window: attaching again would need a second round of detaching.
    if (hwnd == m_subclassed && hwnd != 0)
        return;
    // One window at a time is subclassed, as m_subclassed holds a single handle to detach from.
    DestroySubClass();
    const platform::ComPtr<platform::IUnknown> self(this);
    for (std::size_t at = 0; at < kMenuMessages.size(); ++at) {
        try {
            mSubclass::AttachMessage(self, hwnd, kMenuMessages[at]);
        } catch (...) {
            // Takes back the messages attached before the failure: if the fourth fails, the first
            // three are detached. m_subclassed is still 0 then, so DestroySubClass would not find
            // them.
            for (std::size_t back = 0; back < at; ++back)
                mSubclass::DetachMessage(this, hwnd, kMenuMessages[back]);
            throw;
        }
    }
    // Recorded only when all the messages are attached, so a value other than 0 stands for the
    // complete set.
    m_subclassed = hwnd;
}

void cPopupMenu::DestroySubClass() {
    // Makes repeated calls harmless, such as the one in the destructor after showMenu has already
    // detached.
    if (m_subclassed == 0)
        return;
    for (const std::int32_t msg : kMenuMessages)
        mSubclass::DetachMessage(this, m_subclassed, msg);
    m_subclassed = 0;
}

// Drawing, measuring and commands are consumed: WindowProc calls the former window procedure
// itself where it is wanted, and its own return value is the answer.
std::int32_t cPopupMenu::MsgResponse() {
    const std::int32_t current = mSubclass::CurrentMessage();
    return current == WM_DRAWITEM || current == WM_MEASUREITEM || current == WM_COMMAND
               ? emrConsume
               : emrPreprocess;
}

std::int32_t cPopupMenu::WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                                    std::int32_t lParam) {
    // Hands the message to the window procedure that was there before. As a lambda it runs only on
    // the paths that call it.
    const auto previous = [&] { return mSubclass::CallOldWindowProc(hwnd, iMsg, wParam, lParam); };
    switch (iMsg) {
    case WM_SETTINGCHANGE:
        onSettingChange();
        return 0;
    case WM_DRAWITEM:
        // A record that is not for a menu, or names no item of the store, goes on to the owner, so
        // its own owner-drawn controls are still drawn.
        return onDraw(lParam) != 0 ? 1 : previous();
    case WM_MEASUREITEM:
        return onMeasure(lParam) != 0 ? 1 : previous();
    case WM_COMMAND:
        // lParam is 0 for a command from a menu or an accelerator and holds the control's handle
        // for a notification. The test keeps a control whose id equals a menu item's from raising
        // Click.
        if (lParam == 0 || lParam == m_subclassed)
            (void)clickItem(lowWord(wParam));
        // A command of no item is the owner's own (its menu, a shortcut): it goes on as well.
        return previous();
    case WM_INITMENUPOPUP:
        // The high word is set for a window's system menu, which raises nothing. Neither does a
        // menu that is not the sub-menu of an item, such as the root.
        if (highWord(lParam) < 1)
            if (const std::int32_t parent = parentOfSubMenu(m_model, wParam); parent > 0)
                raiseInitPopupMenu(parent);
        return 0;
    case WM_MENUSELECT: {
        const std::int32_t id = lowWord(wParam);
        // The message showMenu sends after closing has 0 in its low word and ends here without an
        // event.
        if (id == 0)
            return 0;
        // lParam names the menu of the selection. An id that is not among that menu's commands
        // raises MenuExit instead of ItemHighlight.
        if (menuHasCommand(m_model, lParam, id)) {
            if (const std::int32_t index = m_model.FindItemById(id); index > 0)
                raiseItemHighlight(index);
        } else {
            std::vector<platform::Variant> none;
            raise(IcPopupMenuEvents::MenuExit, none);
        }
        return 0;
    }
    case WM_MENUCHAR:
        // menuCharToItem gives an answer in the form onMenuKey takes apart. When it finds no
        // entry, the owner's former procedure may still give one.
        if ((highWord(wParam) & MF_SYSMENU) == 0)
            if (const std::int32_t answer = menuCharToItem(m_model, lParam, lowWord(wParam));
                answer > 0)
                return answer;
        return previous();
    default:
        return 0;
    }
}

void cPopupMenu::onSettingChange() {
    // The order matters: the old metrics are dropped, the font and the standard height are then
    // taken anew, and the entries are rebuilt last, with the new height in place.
    metrics().ClearUp();
    RecalcItemHeight();
    m_model.RebuildAllEntries();
}

std::int32_t cPopupMenu::onMeasure(std::int32_t lParam) {
    // A handle that names no such record, or a record made for another kind of control, gives 0,
    // and WindowProc passes the message on.
    const auto record = handleTable().find<MeasureItemStruct>(lParam, HandleKind::Record);
    if (!record || record->CtlType != ODT_MENU)
        return 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The record is written only when the item was found, so whoever handles it next sees it
    // unchanged.
    if (!measureEntry(record->itemID, width, height))
        return 0;
    record->itemWidth = width;
    record->itemHeight = height;
    return 1;
}

bool cPopupMenu::measureEntry(std::int32_t id, std::int32_t& width, std::int32_t& height) {
    // The measurer made with the standard height, and the widths it already knows, serve every
    // entry until the menu font changes (RecalcItemHeight makes it again).
    if (m_hwndOwner != 0 && !m_measurer)
        RecalcItemHeight();
    const auto size = measureMenuItem(
        m_model, id, m_hwndOwner != 0 ? m_measurer.get() : nullptr,
        [this](std::int32_t index, std::int32_t& w, std::int32_t& h) {
            // The index, width and height go out as event arguments. raise passes them by
            // reference, so a handler may replace the proposed size; the changed width and height
            // are read back, the index is not.
            std::vector<platform::Variant> args;
            args.emplace_back(index);
            args.emplace_back(w);
            args.emplace_back(h);
            raise(IcPopupMenuEvents::MeasureItem, args);
            w = toLong(args[1]);
            h = toLong(args[2]);
        },
        &m_measureCache);
    if (!size)
        return false;
    width = size->width;
    height = size->height;
    return true;
}

std::int32_t cPopupMenu::onDraw(std::int32_t lParam) {
    const auto record = handleTable().find<DrawItemStruct>(lParam, HandleKind::Record);
    if (!record || record->CtlType != ODT_MENU)
        return 0;
    return drawMenuItem(*this, *record) ? 1 : 0;
}

bool cPopupMenu::paintEntry(QPainter& painter, const QRect& rect, const QAction& action,
                            int styleState) {
    // An image cannot have an empty size; false leaves the entry to the base style.
    if (rect.isEmpty())
        return false;
    // One memory context serves all entries. It starts with an image of a single pixel, gets the
    // size of the entry below, and is freed by the destructor.
    if (m_paintContext == 0)
        m_paintContext = createMemoryContext(QImage(1, 1, QImage::Format_ARGB32_Premultiplied));
    const auto context = deviceContextOf(m_paintContext);
    if (!context || context->image() == nullptr)
        return false;
    QImage& image = *context->image();
    // Entries of the same size reuse the image, which spares a new allocation at each repaint.
    if (image.size() != rect.size())
        image = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
    // The reused image still holds the entry drawn before. Clearing it to transparent also lets
    // the menu's background show wherever the handler draws nothing.
    image.fill(Qt::transparent);
    const MenuEntry entry = m_tree.entryOf(action);
    const auto state = static_cast<QStyle::State>(styleState);
    DrawItemStruct draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = entry.id;
    // ODA_SELECT is reported for a selection made with the arrow keys. The painter needs this for
    // disabled items, which show the highlight only when reached that way.
    draw.itemAction = m_selectionByKeys ? ODA_SELECT : ODA_DRAWENTIRE;
    draw.itemState = ((state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                     ((state & QStyle::State_Enabled) ? 0 : ODS_DISABLED) |
                     ((entry.flags & menu_flag::MF_CHECKED) != 0 ? ODS_CHECKED : 0);
    if (const auto* menu = qobject_cast<const QMenu*>(action.parent()))
        draw.hwndItem = m_tree.handleOf(menu);
    draw.hDC = m_paintContext;
    // The rectangle is that of the image, not the entry's place in the menu: an entry of 100 x 20
    // pixels reports 100 and 20 wherever it stands.
    draw.right = rect.width();
    draw.bottom = rect.height();
    draw.itemData = entry.data;
    const auto record = std::make_shared<DrawItemStruct>(draw);
    // The handle is valid for this one message. A receiver that keeps it finds nothing under it
    // afterwards.
    const std::int32_t handle = handleTable().add(HandleKind::Record, record);
    const std::int32_t answer = send(WM_DRAWITEM, 0, handle);
    (void)handleTable().free(handle);
    // Whatever was drawn into the image is dropped when the answer is not 1, and MenuStyle lets
    // the base style paint the entry.
    if (answer != 1)
        return false;
    painter.drawImage(rect.topLeft(), image);
    return true;
}

// ---- choices and events -----------------------------------------------------------------

void cPopupMenu::raise(const platform::MemberInfo& event, std::vector<platform::Variant>& args) {
    // By reference: what the sinks write into an argument comes back in `args`.
    std::vector<platform::Variant> references;
    // The references point at the elements of args, so that vector must not grow or shrink until
    // the event has returned.
    references.reserve(args.size());
    for (platform::Variant& arg : args)
        references.push_back(platform::Variant::byRef(arg));
    // A failed event becomes an exception here. Callers that must leave something in order, such
    // as showMenu, catch it and throw it on.
    throwIfFailed(eventPoint().raise(event, std::move(references)));
}

void cPopupMenu::raiseClick(std::int32_t index) {
    std::vector<platform::Variant> args;
    args.emplace_back(index);
    raise(IcPopupMenuEvents::Click, args);
}

void cPopupMenu::raiseItemHighlight(std::int32_t index) {
    // The item's values are copied into the arguments before the event is raised, as a handler may
    // change the store and leave this reference without its item.
    const MenuItemRecord& item = m_model.item(index);
    std::vector<platform::Variant> args;
    args.emplace_back(index);
    args.emplace_back(item.Enabled != 0);
    args.emplace_back(item.isSeparator());
    raise(IcPopupMenuEvents::ItemHighlight, args);
}

void cPopupMenu::raiseInitPopupMenu(std::int32_t index) {
    std::vector<platform::Variant> args;
    args.emplace_back(index);
    raise(IcPopupMenuEvents::InitPopupMenu, args);
}

bool cPopupMenu::clickItem(std::int32_t id) {
    const std::int32_t index = m_model.FindItemById(id);
    // An id that no item has raises no event. WindowProc ignores the result, as the command goes
    // on to the owner either way.
    if (index <= 0)
        return false;
    raiseClick(index);
    return true;
}

bool cPopupMenu::AcceleratorPress(std::int32_t key, std::int32_t mask) {
    // Searches the stored items directly, so an accelerator works while no menu is open. 0 means
    // no item has this key and mask, and the caller learns from false that the key was not used.
    const std::int32_t index = acceleratorItem(m_model, key, mask);
    if (index == 0)
        return false;
    raiseClick(index);
    return true;
}

void cPopupMenu::EmulateMenuClick(std::int32_t id) {
    // An id the store does not know is passed over without an error.
    if (m_model.ItemForID(id) > 0)
        (void)clickItem(id);
}

} // namespace calivox
