// Owner-drawn menu entries through the owner's messages.
#include <support-library/controls/ui/menu_style.h>

#include <support-library/controls/owner_draw_records.h>
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/controls/ui/qt_menu_tree.h>
#include <support-library/interface/popup_menu_rows.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/subclass.h>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <memory>

namespace calivox {

using namespace menu_message;

namespace {

// The action an option stands for: the menu's action with the option's icon.
const QAction* actionOf(const QtMenuTree& tree, const QStyleOption* option, const QWidget* widget) {
    // A null result sends the caller to the base style. That happens for an option that is no menu
    // item, for a widget that is no QMenu, and for an entry without an icon, since the icon is the
    // only way back to the action.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (item == nullptr || menu == nullptr || item->icon.isNull())
        return nullptr;
    // The style option carries no action, so the cache key of the icon serves as the entry's
    // identity. The parent check turns down an action that belongs to another menu than the one
    // being measured or painted.
    const QAction* action = tree.actionOfIconKey(item->icon.cacheKey());
    return action != nullptr && action->parent() == menu ? action : nullptr;
}

// A record in the handle table for the length of one message.
template <class Record>
class MessageRecord {
public:
    // m_record is declared before m_handle and so is built first; the handle is made from a record
    // that already exists. Swapping the two members would register an empty pointer.
    explicit MessageRecord(const Record& record)
        : m_record(std::make_shared<Record>(record)),
          m_handle(handleTable().add(HandleKind::Record, m_record)) {}
    // A copy would free the same handle a second time in its destructor.
    MessageRecord(const MessageRecord&) = delete;
    MessageRecord& operator=(const MessageRecord&) = delete;
    ~MessageRecord() { (void)handleTable().free(m_handle); }
    std::int32_t handle() const { return m_handle; }
    // The table shares the object rather than a copy of it, so after the message this shows the
    // sizes the receiver wrote.
    const Record& record() const { return *m_record; }

private:
    std::shared_ptr<Record> m_record;
    std::int32_t m_handle;
};

} // namespace

MenuStyle::MenuStyle(cPopupMenu& menu) : m_menu(menu) {}

MenuStyle::~MenuStyle() {
    // Only while the id is still this record's: a cleared table may have given it to another.
    if (m_measureHandle != 0 &&
        handleTable().find<MeasureItemStruct>(m_measureHandle, HandleKind::Record) == m_measure)
        (void)handleTable().free(m_measureHandle);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    // Without an owner window there is nobody to ask, and the base style's size stands.
    if (type == CT_MenuItem && m_menu.hWndOwner() != 0) {
        if (const QAction* action = actionOf(m_menu.tree(), option, widget)) {
            const MenuEntry entry = m_menu.tree().entryOf(*action);
            MeasureItemStruct measure;
            measure.CtlType = ODT_MENU;
            measure.itemID = entry.id;
            measure.itemData = entry.data;
            // An outer measure is still waiting for its answer in the shared record. Filling that
            // record again would overwrite the outer entry's itemID and size, so the inner call
            // uses a temporary one.
            if (m_measuring) {
                const MessageRecord<MeasureItemStruct> record(measure);
                if (mSubclass::SendMessage(m_menu.hWndOwner(), WM_MEASUREITEM, 0,
                                           record.handle()) == 1)
                    return {record.record().itemWidth, record.record().itemHeight};
                return QProxyStyle::sizeFromContents(type, option, size, widget);
            }
            // The pointer is compared as well as the handle: after the table was cleared the
            // number may be unknown or name some other record. In either case a new record and
            // handle are made.
            if (m_measureHandle == 0 || handleTable().find<MeasureItemStruct>(
                                            m_measureHandle, HandleKind::Record) != m_measure) {
                m_measure = std::make_shared<MeasureItemStruct>();
                m_measureHandle = handleTable().add(HandleKind::Record, m_measure);
            }
            *m_measure = measure;
            m_measuring = true;
            // Clears the flag when the function is left by a return or by an exception. A flag
            // left set would send each later measure down the path with a temporary record.
            const struct Done {
                bool& measuring;
                ~Done() { measuring = false; }
            } done{m_measuring};
            // An answer of 1 means the receiver filled in the size, as cPopupMenu::WindowProc does
            // after onMeasure. With another answer the fields are not read and the base style
            // measures the entry.
            if (mSubclass::SendMessage(m_menu.hWndOwner(), WM_MEASUREITEM, 0, m_measureHandle) == 1)
                return {m_measure->itemWidth, m_measure->itemHeight};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (element == CE_MenuItem && m_menu.hWndOwner() != 0) {
        if (const QAction* action = actionOf(m_menu.tree(), option, widget)) {
            const auto* item = static_cast<const QStyleOptionMenuItem*>(option);
            // False means nobody drew the entry or its rectangle is empty; control then falls
            // through to the base style, which draws the whole entry, arrow included.
            if (m_menu.paintEntry(*painter, item->rect, *action, item->state)) {
                // The arrow of an entry that opens a sub-menu is the menu's own, as Windows
                // draws it beside an owner-drawn entry.
                if (action->menu() != nullptr) {
                    // The copy keeps the entry's state and palette for the arrow; just the
                    // rectangle is replaced. For an entry of 100 x 20 pixels at 0,0 the side is 10
                    // and the arrow starts at x = 99 - 10 - 2 = 87 and y = (20 - 10) / 2 = 5.
                    QStyleOption arrow(*option);
                    const int side = item->rect.height() / 2;
                    arrow.rect =
                        QRect(item->rect.right() - side - 2,
                              item->rect.top() + (item->rect.height() - side) / 2, side, side);
                    QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
                }
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // The arrow keys move onto disabled entries, which then show highlighted.
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // The entries are the whole menu: no margins of the style's around them.
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace calivox
