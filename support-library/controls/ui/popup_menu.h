// cPopupMenu ("Calivox.cPopupMenu"): owner-drawn popup menus for a client's window. The item
// store (controls/popup_menu_model.h) is kept in step with a tree of QMenus (qt_menu_tree.h);
// its stored menus go to and from menu store streams (controls/menu_store_stream.h). A Show
// method puts a menu up at a place with QMenu::exec and gives the chosen item's index; while it
// is up the menu's signals become the owner window's menu messages (WM_INITMENUPOPUP,
// WM_MENUSELECT, WM_MENUCHAR), sent through the window's subclassing, which the object answers
// as its iSubclass client and turns into its events. Entries are measured and drawn by the
// object (WM_MEASUREITEM, WM_DRAWITEM, through the menus' style, menu_style.h). Shortcuts reach
// it through the thread's keyboard hook (AcceleratorPress).
//
// Events (__cPopupMenu) go to the sinks advised on its connection point, C++ or a macro's
// WithEvents variable; what they write into an argument passed by reference comes back.
#pragma once

#include <support-library/controls/menu_measure.h>
#include <support-library/controls/menu_store_stream.h>
#include <support-library/controls/popup_menu_model.h>
#include <support-library/controls/ui/qt_menu_tree.h>
#include <support-library/interface/popup_menu_rows.h>
#include <support-library/interface/subclass_client.h>
#include <support-library/windows/keyboard_hook.h>

#include <platform/automation/connection_point.h>
#include <platform/automation/dispatch_map.h>

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QPainter;

namespace calivox {

class cNCMetrics;
class MenuStyle;
class QtTextMeasurer;

class cPopupMenu : public platform::DispatchObject<cPopupMenu>,
                   public platform::EventSource<IcPopupMenuEvents>,
                   public ISubclassClient,
                   public IAcceleratorTarget {
public:
    cPopupMenu();
    cPopupMenu(const cPopupMenu&) = delete;
    cPopupMenu& operator=(const cPopupMenu&) = delete;
    ~cPopupMenu() override;
    static const platform::DispatchMap& dispatchMap();

    PopupMenuModel& model() { return m_model; }
    QtMenuTree& tree() { return m_tree; }
    StoredMenus& stored() { return m_stored; }

    std::int32_t hWndOwner() const { return m_hwndOwner; }
    void SetHWndOwner(std::int32_t hwnd);
    void SetImageList(const platform::Variant& list);
    std::int32_t imageList() const { return m_imageList; }
    void SetHighlightCheckedItems(bool on);
    bool HighlightCheckedItems() const { return m_highlightChecked; }
    void SetBackgroundPicture(const platform::ComPtr<platform::IDispatch>& picture);
    void ClearBackgroundPicture();

    std::int32_t ShowPopupMenu(std::int32_t left, std::int32_t top, std::int32_t excludeLeft = 0,
                               std::int32_t excludeTop = 0, std::int32_t excludeRight = 0,
                               std::int32_t excludeBottom = 0, bool tryToKeepLeft = true);
    std::int32_t ShowPopupMenuAtIndex(std::int32_t left, std::int32_t top, std::int32_t excludeLeft,
                                      std::int32_t excludeTop, std::int32_t excludeRight,
                                      std::int32_t excludeBottom, bool tryToKeepLeft,
                                      std::int32_t index);
    std::int32_t ShowPopupAbsolute(std::int32_t leftPixel, std::int32_t topPixel,
                                   std::int32_t index = 0, bool tryToKeepLeft = true);
    void CreateSubClass(std::int32_t hwnd);
    void DestroySubClass();
    std::int32_t subclassedWindow() const { return m_subclassed; }
    bool AcceleratorPress(std::int32_t key, std::int32_t mask) override;
    void EmulateMenuClick(std::int32_t id);

    // iSubclass.
    std::int32_t MsgResponse() override;
    std::int32_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                            std::int32_t lParam) override;

    // Gives the menu the object's style and watches its signals and keys (a Show does it).
    void prepareMenu(QMenu& menu) { watch(menu); }
    // The menu a Show method has up, null when none; where it went up (for tests).
    QMenu* shownMenu() const { return m_shown; }
    QPoint shownAt() const { return m_shownAt; }

    // The standard item height again from the menu font (RecalcItemHeight).
    void RecalcItemHeight();
    // WM_MEASUREITEM and WM_DRAWITEM as the menus' style sends them: an entry's size, its
    // picture drawn into `painter` at `rect`; false when the entry is no item of the store.
    bool measureEntry(std::int32_t id, std::int32_t& width, std::int32_t& height);
    // The entry's picture: WM_DRAWITEM for it sent to the owner with a context of the entry's
    // size, then copied to `painter` at `rect`; false when nobody drew it (`styleState`: the
    // option's QStyle::State).
    bool paintEntry(QPainter& painter, const QRect& rect, const QAction& action, int styleState);

    // Drawing options (menu_item_painter.h).
    bool GradientHighlight() const { return m_gradient; }
    bool headerSeparatorStyle() const { return m_headerSeparator; }
    std::int32_t TickIconIndex() const { return m_tickIcon; }
    std::int32_t OptionIconIndex() const { return m_optionIcon; }
    const QPixmap& backgroundPicture() const { return m_background; }
    cNCMetrics& metrics();
    std::int32_t& lastHighlighted() { return m_lastHighlighted; }
    // DrawItem with its ten arguments, by reference in place (menu_item_painter.h).
    void raiseDrawItem(std::vector<platform::Variant>& args) {
        raise(IcPopupMenuEvents::DrawItem, args);
    }
    // Whether the last change of the shown menus' selection came from an arrow key.
    bool selectionByKeys() const { return m_selectionByKeys; }
    void setSelectionByKeys(bool byKeys) { m_selectionByKeys = byKeys; }
    void setGradientHighlight(bool on) { m_gradient = on; }

private:
    void ensureHooked();
    bool clickItem(std::int32_t id);
    void raiseClick(std::int32_t index);
    void raiseItemHighlight(std::int32_t index);
    void raiseInitPopupMenu(std::int32_t index);
    void raise(const platform::MemberInfo& event, std::vector<platform::Variant>& args);
    std::int32_t showMenu(std::int32_t menu, QPoint at, const QRect& exclude, bool vertical);
    void watch(QMenu& menu);
    QString textOf(std::int32_t id) const;
    std::int32_t onMeasure(std::int32_t lParam);
    std::int32_t onDraw(std::int32_t lParam);
    void onSettingChange();
    std::int32_t send(std::int32_t msg, std::int32_t wParam, std::int32_t lParam);
    void onMenuKey(QMenu& menu, const QString& text);

    QtMenuTree m_tree;
    PopupMenuModel m_model{m_tree};
    StoredMenus m_stored;
    std::string m_tag;
    std::int32_t m_hwndOwner = 0;
    std::int32_t m_subclassed = 0;
    std::int32_t m_imageList = 0;
    std::int32_t m_tickIcon = -1;
    std::int32_t m_optionIcon = -1;
    bool m_highlightChecked = true;
    bool m_gradient = false;
    bool m_headerSeparator = false;
    QPixmap m_background;
    std::unique_ptr<cNCMetrics> m_metrics;
    std::unique_ptr<QtTextMeasurer> m_measurer; // the menu font's, made with the height
    MenuMeasureCache m_measureCache;
    std::int32_t m_lastHighlighted = 0;
    bool m_hooked = false;
    std::unique_ptr<MenuStyle> m_style;
    QMenu* m_shown = nullptr;
    QPoint m_shownAt;
    QAction* m_chosenByKey = nullptr;
    bool m_selectionByKeys = false;
    std::unique_ptr<QObject> m_watcher; // the menus' signals and keys
    std::int32_t m_paintContext = 0;    // the device context entries are drawn into
};

} // namespace calivox
