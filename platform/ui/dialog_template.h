// Dialog descriptions: a dialog's header and its items (class, title, id, position and size in
// dialog units, styles), registered by template id, from which the dialog's controls are made.
// Descriptions can be copied and composed (a panel merged behind an item) before a dialog is
// created, and the widgets follow the description's item order.
#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// Window styles used in descriptions.
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t DS_SETFONT = 0x40;
// Button styles (the low four bits) and the push-like flag.
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_CHECKBOX = 0x2;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
constexpr std::uint32_t BS_GROUPBOX = 0x7;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr std::uint32_t BS_OWNERDRAW = 0xB;
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t BS_PUSHLIKE = 0x1000;
// Edit styles: several lines (Enter breaks the line), scrolled as the text grows.
constexpr std::uint32_t ES_MULTILINE = 0x4;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x40;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;
// Trackbar: vertical.
constexpr std::uint32_t TBS_VERT = 0x2;

// Window classes of items.
inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kListBoxClass = "LISTBOX";
inline constexpr const char* kComboBoxClass = "COMBOBOX";
inline constexpr const char* kScrollBarClass = "SCROLLBAR";
inline constexpr const char* kTabControlClass = "SysTabControl32";
inline constexpr const char* kTrackbarClass = "msctls_trackbar32";
inline constexpr const char* kUpDownClass = "msctls_updown32";

struct DialogItem {
    std::string windowClass;
    std::string title;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::uint32_t style = WS_CHILD | WS_VISIBLE;
    std::uint32_t exStyle = 0;
    std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
    std::uint32_t style = WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string title;
    int pointSize = 8;
    std::string faceName = "MS Sans Serif";
    std::vector<DialogItem> items;
};

// Registration is for the UI thread; registering an id again replaces the description.
void registerDialogTemplate(int id, DialogTemplate dialogTemplate);
// A copy of the registered description; nullopt when none has the id.
std::optional<DialogTemplate> LoadDialogTemplateCopy(int id);

// Dialog units to pixels: a horizontal unit is a quarter, a vertical unit an eighth of the
// dialog font's average character width and height (6 x 13 pixels for the default font).
QRect dialogUnitsToPixels(int x, int y, int cx, int cy);
QRect dialogUnitsToPixels(const DialogItem& item);

// Makes the item's control as a child of `parent`, placed, with its id, text, visibility and
// enabled state; an unknown class gives a plain widget.
QWidget* createDialogItem(QWidget& parent, const DialogItem& item);
// Makes every item in order and sizes the parent to the description. Its radio buttons form
// groups as WS_GROUP marks them (a group runs from an item with the style to the next; the first
// item starts one): one choice per group, whatever other descriptions made on the same parent.
void createDialogItems(QWidget& parent, const DialogTemplate& dialogTemplate);

} // namespace platform
