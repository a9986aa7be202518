// The header control's rules: its window, geometry, styles, columns, tags and notifications.
#include <support-library/controls/header_ctrl.h>

#include <support-library/controls/header_notify.h>
#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/message_hook.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/report.h>

#include <algorithm>
#include <limits>

namespace calivox {

using namespace header;
using platform::Variant;

namespace {

constexpr const char* kClass = "cHeaderCtrl";

// Geometry arithmetic that leaves the 32-bit range raises overflow (6).
std::int32_t checked(std::int64_t value) {
    // Callers widen one operand to 64 bits before adding or subtracting, so the sum itself cannot
    // wrap before it is tested here. With left 2147483647 and width 10 the sum is 2147483657,
    // which is above the 32-bit maximum and raises instead of turning negative.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        raiseRunTimeError(runtime_error::kOverflow, kClass);
    return static_cast<std::int32_t>(value);
}

// The other fields stay at zero. Callers then fill in just what the mask names, because the column
// store reads and writes nothing else.
HdItem itemWith(std::int32_t mask) {
    HdItem item;
    item.mask = mask;
    return item;
}

} // namespace

cHeaderCtrl::cHeaderCtrl(std::shared_ptr<HeaderHost> host) : m_host(std::move(host)) {
    mWinAPI::TraceText(kTraceStart);
}

cHeaderCtrl::~cHeaderCtrl() {
    // A destructor is noexcept by default, so an exception leaving it would end the process. A
    // failure in ClearUp is therefore reported and dropped.
    try {
        ClearUp();
    } catch (...) {
        platform::reportProblem("Calivox: a header control could not be cleared up");
    }
    mWinAPI::TraceText(kTraceEnd);
}

std::int32_t cHeaderCtrl::hwnd() const {
    return m_window ? m_window->hwnd() : 0;
}

// ---- the window ----

void cHeaderCtrl::Init(std::int32_t hWndParent, bool bUserMode) {
    // ClearUp needs the old m_parent to detach WM_NOTIFY, so it has to run before the new parent
    // is stored below.
    if (m_window)
        ClearUp(); // the first window would be left without its manager
    m_parent = hWndParent;
    m_userMode = bUserMode;
    createHeader();
}

// Builds the window from the kept flags, so settings made before Init or before a recreate still
// reach the new style. The steps after the creation need m_window: the subclassing takes its
// handle and AddColumn its column store.
void cHeaderCtrl::createHeader() {
    std::int32_t style = WS_CHILD | WS_VISIBLE;
    if (m_hotTrack)
        style |= HDS_HOTTRACK;
    if (m_dragDrop)
        style |= HDS_DRAGDROP;
    if (m_buttons)
        style |= HDS_BUTTONS;
    if (m_fullDrag)
        style |= HDS_FULLDRAG;
    // The first window takes the parent's client rectangle with its height replaced by
    // kDefaultHeight. Later windows, such as one made by recreate, find m_rectSet true and reuse
    // the current rectangle.
    if (!m_rectSet) {
        m_rect = m_host->clientRect(m_parent);
        m_rect.bottom = m_rect.top + kDefaultHeight;
        m_rectSet = true;
    }
    m_window = m_host->create(m_parent, style, m_rect);
    // When no window could be made the object stays in its windowless state, which the column
    // members and style setters already handle.
    if (!m_window)
        return;
    if (m_userMode)
        attachSubclass();
    applyImageList();
    // Outside user mode the header gets one sample column. Its image of -1 fails validImage, so it
    // has none, and the last -1 appends it.
    if (!m_userMode)
        (void)AddColumn(kDesignColumnText, kDesignColumnWidth, HdrTextALignLeft, 0, -1, -1);
    // The style contains WS_VISIBLE, but m_visible starts out false, so this call hides a new
    // header until SetVisible(true) has been called.
    m_window->show(m_visible);
}

void cHeaderCtrl::attachSubclass() {
    // Marked first: whatever got attached is detached again by ClearUp.
    m_subclassed = true;
    const platform::ComPtr<platform::IUnknown> self(static_cast<platform::IUnknown*>(this));
    // Two windows are involved: the header itself receives HDM_LAYOUT, while a common control
    // sends its WM_NOTIFY messages to its parent.
    m_host->attachMessage(self, m_window->hwnd(), HDM_LAYOUT);
    m_host->attachMessage(self, m_parent, message::WM_NOTIFY);
}

void cHeaderCtrl::detachSubclass() {
    // A window made outside user mode was not subclassed, so there is nothing to detach.
    if (!m_subclassed)
        return;
    // Cleared before the detach calls, so that if one of them fails a later ClearUp does not try
    // to detach a second time.
    m_subclassed = false;
    m_host->detachMessage(this, m_window->hwnd(), HDM_LAYOUT);
    m_host->detachMessage(this, m_parent, message::WM_NOTIFY);
}

void cHeaderCtrl::applyImageList() {
    // Called both when a window is created and when a list is set, so the two can happen in either
    // order. A zero handle is not passed on.
    if (m_window && m_imageList != 0)
        m_window->setImageList(m_imageList);
}

void cHeaderCtrl::ClearUp() {
    if (m_window) {
        // Has to come before the reset below, because detaching asks m_window for its handle.
        detachSubclass();
        m_window->show(false);
        m_window.reset();
    }
    // The font goes after the window that may be using it. Zeroing m_font makes a second ClearUp
    // harmless, which matters because the destructor calls it again.
    if (m_font != 0) {
        (void)handleTable().free(m_font);
        m_font = 0;
    }
}

// The event is raised last, so a handler already finds the new window in place and can add its
// columns again.
void cHeaderCtrl::recreate() {
    ClearUp();
    createHeader();
    raise(IcHeaderCtrlEvents::RecreateControl, {});
}

// ---- geometry ----

std::int32_t cHeaderCtrl::Width() const {
    return checked(std::int64_t{m_rect.right} - m_rect.left);
}

std::int32_t cHeaderCtrl::Height() const {
    return checked(std::int64_t{m_rect.bottom} - m_rect.top);
}

void cHeaderCtrl::SetLeft(std::int32_t left) {
    // Width() is computed from the old left edge, so right must be set before left. With left 10
    // and right 110, SetLeft(30) gives right 130 and keeps the width of 100; setting left first
    // would make Width() 80 and leave right at 110.
    m_rect.right = checked(std::int64_t{left} + Width());
    m_rect.left = left;
    resize();
}

void cHeaderCtrl::SetTop(std::int32_t top) {
    // Same order as in SetLeft: Height() still needs the old top.
    m_rect.bottom = checked(std::int64_t{top} + Height());
    m_rect.top = top;
    resize();
}

void cHeaderCtrl::SetWidth(std::int32_t width) {
    m_rect.right = checked(std::int64_t{m_rect.left} + width);
    resize();
}

void cHeaderCtrl::SetHeight(std::int32_t height) {
    m_rect.bottom = checked(std::int64_t{m_rect.top} + height);
    resize();
}

void cHeaderCtrl::Move(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height) {
    // These two edges keep the present size at the new place, and are used below for a negative
    // width or height. With a width of 100, Move(20, 0, -1, 30) gives right 120 and bottom 30.
    const std::int32_t right = checked(std::int64_t{left} + Width());
    const std::int32_t bottom = checked(std::int64_t{top} + Height());
    const std::int32_t newRight = width >= 0 ? checked(std::int64_t{left} + width) : right;
    const std::int32_t newBottom = height >= 0 ? checked(std::int64_t{top} + height) : bottom;
    // Assigned in one step after the four sums have passed their range check, so an overflow
    // leaves the old rectangle whole.
    m_rect = GdiRect{left, top, newRight, newBottom};
    resize();
}

void cHeaderCtrl::resize() {
    if (!m_window)
        return;
    m_rectSet = true;
    m_window->place(m_rect);
}

void cHeaderCtrl::SetVisible(bool visible) {
    // Remembered without a window too, since createHeader shows or hides the new header by it.
    m_visible = visible;
    if (m_window)
        m_window->show(visible);
}

// ---- styles ----

void cHeaderCtrl::setStyleBit(std::int32_t bit, bool on) {
    // Without a window the caller's flag is enough, as createHeader turns the flags into the first
    // style.
    if (!m_window)
        return;
    // The present style is read back and one bit changed, so the other bits survive.
    const std::int32_t style = m_window->style();
    m_window->setStyle(on ? style | bit : style & ~bit);
}

void cHeaderCtrl::SetHotTrack(bool on) {
    if (on == m_hotTrack)
        return;
    m_hotTrack = on;
    setStyleBit(HDS_HOTTRACK, on);
}

void cHeaderCtrl::SetDragReOrderColumns(bool on) {
    if (on == m_dragDrop)
        return;
    m_dragDrop = on;
    setStyleBit(HDS_DRAGDROP, on);
}

void cHeaderCtrl::SetHasButtons(bool on) {
    if (on == m_buttons)
        return;
    m_buttons = on;
    setStyleBit(HDS_BUTTONS, on);
}

void cHeaderCtrl::SetFullDrag(bool on) {
    if (on == m_fullDrag)
        return;
    m_fullDrag = on;
    // Unlike the other style flags this one takes a new window. Without a window the flag just
    // waits for createHeader.
    if (m_window)
        recreate();
}

void cHeaderCtrl::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled && m_buttons) {
        // A disabled header's sections do not press; HasButtons still reads True.
        SetHasButtons(false);
        m_buttons = true;
        m_buttonsTakenByDisabling = true;
    } else if (enabled && m_buttonsTakenByDisabling && m_buttons) {
        // SetHasButtons returns early when its flag already has the wanted value, so the flag is
        // dropped first to make it set the style bit again. If the client turned HasButtons off
        // while the header was disabled, m_buttons is false, this branch is skipped and the
        // buttons stay off.
        m_buttons = false;
        SetHasButtons(true);
    }
    if (m_window)
        m_window->enable(enabled);
}

// ---- image list and font ----

void cHeaderCtrl::SetImageList(std::int32_t hdc, Variant& imageList) {
    // The argument may be a by-reference Variant, so the type tests below look at the value it
    // refers to.
    const Variant& value = imageList.deref();
    // A Long is taken as the image list handle itself. An object is asked for its handle further
    // down, and a value of another type leaves the present list as it is.
    if (value.type() == platform::VarType::I4) {
        m_imageList = static_cast<std::int32_t>(value.integerValue());
        applyImageList();
        return;
    }
    if (value.type() != platform::VarType::Dispatch)
        return;
    const platform::ComPtr<platform::IDispatch> control = value.toDispatch().valueOr(nullptr);
    // Drawing its first image makes an image-list control create its list; errors are ignored.
    if (auto images = platform::callByName(control, "ListImages", std::int32_t{1});
        images && images->type() == platform::VarType::Dispatch)
        (void)platform::callByName(images->toDispatch().valueOr(nullptr), "Draw", hdc);
    // Read after the Draw call, because the control may not have a list to give before it.
    const auto handle = platform::callByName(control, "hImageList");
    std::int32_t read = 0;
    if (handle) {
        if (const auto converted = handle->toI4())
            read = *converted;
    }
    // If the handle cannot be read this stores 0, and validImage then refuses every image index.
    m_imageList = read;
    if (read != 0)
        applyImageList();
}

void cHeaderCtrl::SetFont(std::int32_t hdc, const platform::ComPtr<platform::IDispatch>& font) {
    // The device's vertical resolution is needed because a font object gives its size in points,
    // while a LogFont height is in device units.
    mWinAPI::FontToLogFont(font, m_host->logPixelsY(hdc), m_logFont);
    const std::int32_t previous = m_font;
    m_font = m_host->createFont(m_logFont);
    if (m_window)
        m_window->setFont(m_font);
    // The old font is freed once the window has been given the new one, so the window is not left
    // with a freed handle.
    if (previous != 0)
        (void)handleTable().free(previous);
}

// ---- columns ----

HeaderColumns* cHeaderCtrl::columns() const {
    // A window destroyed with its parent answers nothing, as a handle that names no window.
    return m_window && m_window->hwnd() != 0 ? &m_window->columns() : nullptr;
}

// A missing window and an index outside the columns both come back as false, which lets the
// getters below answer with one default for either case.
bool cHeaderCtrl::getItem(std::int32_t column, HdItem& item) const {
    const HeaderColumns* store = columns();
    return store != nullptr && store->get(column, item);
}

bool cHeaderCtrl::setItem(std::int32_t column, const HdItem& item) {
    HeaderColumns* store = columns();
    return store != nullptr && store->set(column, item);
}

bool cHeaderCtrl::validImage(std::int32_t image) const {
    // With a list of 4 images, 0 to 3 are accepted; -1 and 4 are not. Without an image list the
    // host is not asked at all.
    return m_imageList != 0 && image >= 0 && image < m_host->imageCount(m_imageList);
}

std::int32_t cHeaderCtrl::ColumnCount() const {
    const HeaderColumns* store = columns();
    return store != nullptr ? store->count() : 0;
}

std::int32_t cHeaderCtrl::AddColumn(const std::string& text, std::int32_t width, std::int32_t align,
                                    std::int32_t extraData, std::int32_t image,
                                    std::int32_t insertAfter) {
    HeaderColumns* store = columns();
    if (store == nullptr)
        return -1;
    // HDI_ORDER is left out, so the store shows the new column at the position of its index.
    HdItem item = itemWith(HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM);
    item.cxy = width;
    item.text = text;
    item.cchTextMax = static_cast<std::int32_t>(text.size());
    // HDF_STRING makes the header draw the item's text.
    item.fmt = align | HDF_STRING;
    item.lParam = extraData;
    if (validImage(image)) {
        // The mask bit gets iImage stored and the format bit gets it drawn. ColumnImage relies on
        // the format bit to tell whether there is an image.
        item.mask |= HDI_IMAGE;
        item.fmt |= HDF_IMAGE;
        item.iImage = image;
    }
    // A negative insertAfter gives an index beyond the count, which the store treats as the end.
    // Otherwise the value is used as the index itself: with 3 columns, 1 puts the new column at
    // index 1 and moves the old 1 and 2 to 2 and 3.
    const std::int32_t index = insertAfter < 0 ? ColumnCount() + 1 : insertAfter;
    const int added = store->insert(index, item);
    // The empty tag goes in at the new column's index so that later tags move along with their
    // columns: tags a, b become empty, a, b after an insert at 0. The min keeps the iterator
    // within m_tags when it is shorter than the columns.
    if (added >= 0)
        m_tags.insert(m_tags.begin() + std::min<std::size_t>(added, m_tags.size()), std::string());
    // Drops tags left from an earlier window. After a recreate m_tags may still hold 3 of them;
    // the first new column puts an empty tag in front and this cuts the list to that one.
    m_tags.resize(static_cast<std::size_t>(ColumnCount()));
    return added;
}

void cHeaderCtrl::RemoveColumn(std::int32_t column) {
    HeaderColumns* store = columns();
    // The tags are touched after the store has really removed the column, so a bad index changes
    // neither list.
    if (store == nullptr || !store->remove(column))
        return;
    if (ColumnCount() == 0) {
        m_tags.clear();
        return;
    }
    // Erasing at the same index shifts the later tags down together with their columns.
    if (static_cast<std::size_t>(column) < m_tags.size())
        m_tags.erase(m_tags.begin() + column);
    m_tags.resize(static_cast<std::size_t>(ColumnCount()));
}

std::string cHeaderCtrl::ColumnTag(std::int32_t column) const {
    // The range is that of m_tags, and an index outside it raises an error, where the other column
    // getters answer with a default.
    if (column < 0 || static_cast<std::size_t>(column) >= m_tags.size())
        raiseRunTimeError(runtime_error::kSubscript, kClass);
    return m_tags[static_cast<std::size_t>(column)];
}

void cHeaderCtrl::SetColumnTag(std::int32_t column, const std::string& tag) {
    if (column < 0)
        raiseRunTimeError(runtime_error::kSubscript, kClass);
    // An index past the last column is ignored, while a negative one has already raised an error.
    if (column >= ColumnCount())
        return;
    // Fills up with empty tags when the window holds more columns than m_tags, so the assignment
    // below stays in range.
    if (static_cast<std::size_t>(column) >= m_tags.size())
        m_tags.resize(static_cast<std::size_t>(ColumnCount()));
    m_tags[static_cast<std::size_t>(column)] = tag;
}

std::int32_t cHeaderCtrl::ColumnWidth(std::int32_t column) const {
    // Set by notify while it raises the event that ends a divider drag; at other times the width
    // comes from the window's columns.
    if (m_trackedWidth && m_trackedWidth->column == column)
        return m_trackedWidth->value;
    HdItem item = itemWith(HDI_WIDTH);
    return getItem(column, item) ? item.cxy : 0;
}

void cHeaderCtrl::SetColumnWidth(std::int32_t column, std::int32_t width) {
    // No write and no event when the width is unchanged. A column that does not exist reads as 0
    // here, and for another width setItem fails below, so that raises no event either.
    if (width == ColumnWidth(column))
        return;
    HdItem item = itemWith(HDI_WIDTH);
    item.cxy = width;
    if (setItem(column, item))
        raise(IcHeaderCtrlEvents::ColumnWidthChanged,
              platform::makeArgs(Variant(column), Variant(width)));
}

std::int32_t cHeaderCtrl::ColumnIndex(std::int32_t column) const {
    // Set by notify while ColumnEndDrag is being raised, in the same way as the tracked width.
    if (m_trackedOrder && m_trackedOrder->column == column)
        return m_trackedOrder->value;
    HdItem item = itemWith(HDI_ORDER);
    return getItem(column, item) ? item.iOrder : 0;
}

void cHeaderCtrl::SetColumnIndex(std::int32_t column, std::int32_t order) {
    if (order == ColumnIndex(column))
        return;
    HdItem item = itemWith(HDI_ORDER);
    // The store clamps the position: with 3 columns an order of 9 moves the column to position 2.
    item.iOrder = order;
    (void)setItem(column, item);
}

std::int32_t cHeaderCtrl::ColumnExtraData(std::int32_t column) const {
    HdItem item = itemWith(HDI_LPARAM);
    return getItem(column, item) ? item.lParam : 0;
}

void cHeaderCtrl::SetColumnExtraData(std::int32_t column, std::int32_t data) {
    HdItem item = itemWith(HDI_LPARAM);
    item.lParam = data;
    (void)setItem(column, item);
}

std::int32_t cHeaderCtrl::ColumnTextAlign(std::int32_t column) const {
    HdItem item = itemWith(HDI_FORMAT);
    return getItem(column, item) ? item.fmt & HDF_ALIGNBITS : 0;
}

void cHeaderCtrl::SetColumnTextAlign(std::int32_t column, std::int32_t align) {
    HdItem item = itemWith(HDI_FORMAT);
    // Writing HDI_FORMAT replaces the whole format, so the present one is read first. Otherwise
    // the text and image bits would be lost with the old alignment.
    if (!getItem(column, item))
        return;
    // The new value is masked as well, so that stray bits in align cannot switch on other format
    // flags.
    item.fmt = (item.fmt & ~HDF_ALIGNBITS) | (align & HDF_ALIGNBITS);
    (void)setItem(column, item);
}

std::int32_t cHeaderCtrl::ColumnImage(std::int32_t column) const {
    HdItem item = itemWith(HDI_FORMAT);
    // The format bit decides, not iImage: SetColumnImage takes an image away by clearing the bit
    // and leaves the old number stored.
    if (!getItem(column, item) || (item.fmt & HDF_IMAGE) == 0)
        return -1;
    item.mask = HDI_IMAGE;
    return getItem(column, item) ? item.iImage : -1;
}

void cHeaderCtrl::SetColumnImage(std::int32_t column, std::int32_t image) {
    if (image == ColumnImage(column))
        return;
    HdItem item = itemWith(HDI_FORMAT);
    if (!getItem(column, item))
        return;
    // An index that is not in the list removes the image. With 4 images, setting 7 clears the bit
    // and ColumnImage then reads -1.
    if (validImage(image)) {
        item.fmt |= HDF_IMAGE;
        // Added after the read above, which was for the format alone; now the write covers both
        // fields.
        item.mask |= HDI_IMAGE;
        item.iImage = image;
    } else {
        item.fmt &= ~HDF_IMAGE;
    }
    (void)setItem(column, item);
}

bool cHeaderCtrl::ColumnImageOnRight(std::int32_t column) const {
    HdItem item = itemWith(HDI_FORMAT);
    return getItem(column, item) && (item.fmt & HDF_BITMAP_ON_RIGHT) != 0;
}

void cHeaderCtrl::SetColumnImageOnRight(std::int32_t column, bool onRight) {
    HdItem item = itemWith(HDI_FORMAT);
    // As with the alignment, the full format is read so that one bit can be changed in it.
    if (!getItem(column, item))
        return;
    item.fmt = onRight ? item.fmt | HDF_BITMAP_ON_RIGHT : item.fmt & ~HDF_BITMAP_ON_RIGHT;
    (void)setItem(column, item);
}

std::string cHeaderCtrl::ColumnHeader(std::int32_t column) const {
    HdItem item = itemWith(HDI_TEXT);
    // Sets the size of the read: a longer text comes back cut to kTextBufferChars - 1 characters.
    item.cchTextMax = kTextBufferChars;
    return getItem(column, item) ? item.text : std::string();
}

void cHeaderCtrl::SetColumnHeader(std::int32_t column, const std::string& text) {
    HdItem item = itemWith(HDI_TEXT);
    item.text = text;
    item.cchTextMax = static_cast<std::int32_t>(text.size());
    (void)setItem(column, item);
}

// ---- notifications ----

std::int32_t cHeaderCtrl::WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                                     std::int32_t lParam) {
    // attachSubclass asks for these two messages; any other one is answered 0.
    if (iMsg == message::WM_NOTIFY)
        return notify(hwnd, iMsg, wParam, lParam);
    if (iMsg == HDM_LAYOUT)
        return layout(hwnd, iMsg, wParam, lParam);
    return 0;
}

std::int32_t cHeaderCtrl::notify(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                                 std::int32_t lParam) {
    const std::shared_ptr<NmHeader> record = headerNotifyOf(lParam);
    // The parent receives WM_NOTIFY from all its children, so the sender's handle has to match
    // this header before an event is raised.
    if (!record || !m_window || record->hwndFrom != m_window->hwnd())
        return callOldWindowProc(hwnd, msg, wParam, lParam); // another child's: not ours
    // A notification without an item reports a width of 0.
    const std::int32_t width = record->item ? record->item->cxy : 0;
    std::int32_t result = 0;
    const auto cancellable = [&](const platform::MemberInfo& event) {
        // The event gets a copy by reference, so a handler that assigns to the column number does
        // not change the record.
        Variant column(record->iItem);
        Variant cancel(false);
        raise(event,
              platform::makeArgs(Variant::byRef(column), Variant(width), Variant::byRef(cancel)));
        // A handler that sets Cancel to True makes the answer 1, which tells the header to stop
        // the tracking. A value that cannot be converted to a Boolean counts as False.
        return cancel.toBool().valueOr(false) ? 1 : 0;
    };
    const auto plain = [&](const platform::MemberInfo& event) {
        Variant column(record->iItem);
        raise(event, platform::makeArgs(Variant::byRef(column)));
    };
    switch (record->code) {
    case HDN_BEGINTRACKA:
        result = cancellable(IcHeaderCtrlEvents::StartColumnWidthChange);
        break;
    case HDN_TRACKA:
        result = cancellable(IcHeaderCtrlEvents::ColumnWidthChanging);
        break;
    case HDN_ENDTRACKA: {
        // The parent's previous procedure runs before the event here, and its answer becomes the
        // result, since this event has no Cancel argument.
        result = callOldWindowProc(hwnd, msg, wParam, lParam);
        // Must be in place before the raise, as a handler may read ColumnWidth. It is reset right
        // after, so that later reads go to the window's columns again.
        m_trackedWidth = Tracked{record->iItem, width};
        Variant column(record->iItem);
        raise(IcHeaderCtrlEvents::ColumnWidthChanged,
              platform::makeArgs(Variant::byRef(column), Variant(width)));
        m_trackedWidth.reset();
        break;
    }
    case HDN_DIVIDERDBLCLICKA:
        plain(IcHeaderCtrlEvents::DividerDblClick);
        break;
    case HDN_ITEMCLICKA:
        plain(IcHeaderCtrlEvents::ColumnClick);
        break;
    case HDN_ITEMDBLCLICKA:
        plain(IcHeaderCtrlEvents::ColumnDblClick);
        break;
    case HDN_BEGINDRAG:
        plain(IcHeaderCtrlEvents::ColumnBeginDrag);
        break;
    case HDN_ENDDRAG: {
        result = callOldWindowProc(hwnd, msg, wParam, lParam);
        // 0 is a real position, so a missing item is marked by -1, and ColumnEndDrag is then not
        // raised.
        const std::int32_t order = record->item ? record->item->iOrder : -1;
        if (order >= 0) {
            m_trackedOrder = Tracked{record->iItem, order};
            Variant column(record->iItem);
            Variant newOrder(order);
            raise(IcHeaderCtrlEvents::ColumnEndDrag,
                  platform::makeArgs(Variant::byRef(column), Variant::byRef(newOrder)));
        }
        m_trackedOrder.reset();
        break;
    }
    case NM_RCLICK: {
        // The notification carries no position, so the window is asked for the cursor. The event
        // gives twips: at 15 twips per pixel, x = 40 is reported as 600.
        const PixelPoint at = m_window->cursorPosition();
        Variant x(static_cast<float>(at.x * m_host->twipsPerPixelX()));
        Variant y(static_cast<float>(at.y * m_host->twipsPerPixelY()));
        raise(IcHeaderCtrlEvents::RightClick,
              platform::makeArgs(Variant::byRef(x), Variant::byRef(y)));
        break;
    }
    default:
        break;
    }
    // The answer travels in the record as well: a later client of the parent (another header
    // passing this one on) would otherwise replace it.
    record->answer = result;
    return result;
}

std::int32_t cHeaderCtrl::layout(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                                 std::int32_t lParam) {
    const std::shared_ptr<HdLayout> record = headerLayoutOf(lParam);
    // HDM_LAYOUT goes to the header itself, so the receiving handle is compared here, where notify
    // compares the sender.
    if (!record || !m_window || hwnd != m_window->hwnd())
        return callOldWindowProc(hwnd, msg, wParam, lParam);
    record->pos.hwnd = m_window->hwnd();
    record->pos.x = m_rect.left;
    record->pos.y = m_rect.top;
    // The position record takes a size and not the far edge: a rectangle from left 10 to right 110
    // gives x 10 and cx 100.
    record->pos.cx = Width();
    record->pos.cy = Height();
    return 1;
}

void cHeaderCtrl::raise(const platform::MemberInfo& event, std::vector<Variant> args) {
    // By-reference arguments point to the caller's local variables, which is how notify can read
    // Cancel once this returns. A failed handler is reported here and the caller carries on as if
    // the event had been handled.
    if (const platform::Status fired = eventPoint().raise(event, std::move(args)); !fired)
        platform::reportProblem(std::string("Calivox: a ") + event.name +
                                " handler failed: " + fired.message());
}

const platform::DispatchMap& cHeaderCtrl::dispatchMap() {
    using T = cHeaderCtrl;
    using R = IcHeaderCtrl;
    using platform::bind;
    using platform::bindProperty;
    using Column = std::int32_t;
    // Built at the first call and then shared by all objects of the class, which is why each
    // binding takes the object as its argument. A property bound with nullptr as its setter, such
    // as ColumnCount, can just be read.
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::Visible>([](T& t) { return t.Visible(); },
                                  [](T& t, bool on) { t.SetVisible(on); }),
         bindProperty<R::Left>([](T& t) { return t.Left(); },
                               [](T& t, std::int32_t v) { t.SetLeft(v); }),
         bindProperty<R::Top>([](T& t) { return t.Top(); },
                              [](T& t, std::int32_t v) { t.SetTop(v); }),
         bindProperty<R::Width>([](T& t) { return t.Width(); },
                                [](T& t, std::int32_t v) { t.SetWidth(v); }),
         bindProperty<R::Height>([](T& t) { return t.Height(); },
                                 [](T& t, std::int32_t v) { t.SetHeight(v); }),
         bind<R::Move>([](T& t, std::int32_t l, std::int32_t tp, std::int32_t w, std::int32_t h) {
             t.Move(l, tp, w, h);
         }),
         bind<R::Init>([](T& t, std::int32_t parent, bool user) { t.Init(parent, user); }),
         bindProperty<R::Enabled>([](T& t) { return t.Enabled(); },
                                  [](T& t, bool on) { t.SetEnabled(on); }),
         bindProperty<R::ColumnTag>(
             [](T& t, Column c) { return t.ColumnTag(c); },
             [](T& t, Column c, const std::string& tag) { t.SetColumnTag(c, tag); }),
         bind<R::SetImageList>(
             [](T& t, std::int32_t hdc, platform::Variant& list) { t.SetImageList(hdc, list); }),
         bindProperty<R::HasButtons>([](T& t) { return t.HasButtons(); },
                                     [](T& t, bool on) { t.SetHasButtons(on); }),
         bindProperty<R::FullDrag>([](T& t) { return t.FullDrag(); },
                                   [](T& t, bool on) { t.SetFullDrag(on); }),
         bindProperty<R::ColumnIndex>(
             [](T& t, Column c) { return t.ColumnIndex(c); },
             [](T& t, Column c, std::int32_t order) { t.SetColumnIndex(c, order); }),
         bindProperty<R::ColumnExtraData>(
             [](T& t, Column c) { return t.ColumnExtraData(c); },
             [](T& t, Column c, std::int32_t data) { t.SetColumnExtraData(c, data); }),
         bindProperty<R::ColumnTextAlign>(
             [](T& t, Column c) { return t.ColumnTextAlign(c); },
             [](T& t, Column c, std::int32_t align) { t.SetColumnTextAlign(c, align); }),
         bindProperty<R::ColumnWidth>(
             [](T& t, Column c) { return t.ColumnWidth(c); },
             [](T& t, Column c, std::int32_t width) { t.SetColumnWidth(c, width); }),
         bindProperty<R::ColumnImage>(
             [](T& t, Column c) { return t.ColumnImage(c); },
             [](T& t, Column c, std::int32_t image) { t.SetColumnImage(c, image); }),
         bindProperty<R::ColumnImageOnRight>(
             [](T& t, Column c) { return t.ColumnImageOnRight(c); },
             [](T& t, Column c, bool on) { t.SetColumnImageOnRight(c, on); }),
         bindProperty<R::ColumnHeader>(
             [](T& t, Column c) { return t.ColumnHeader(c); },
             [](T& t, Column c, const std::string& text) { t.SetColumnHeader(c, text); }),
         bindProperty<R::HotTrack>([](T& t) { return t.HotTrack(); },
                                   [](T& t, bool on) { t.SetHotTrack(on); }),
         bindProperty<R::DragReOrderColumns>([](T& t) { return t.DragReOrderColumns(); },
                                             [](T& t, bool on) { t.SetDragReOrderColumns(on); }),
         bind<R::RemoveColumn>([](T& t, Column c) { t.RemoveColumn(c); }),
         bind<R::AddColumn>([](T& t, const std::string& text, std::int32_t width,
                               std::int32_t align, std::int32_t data, std::int32_t image,
                               std::int32_t after) {
             // The five numbers have the same type, so the compiler would not notice two of them
             // swapped; their order has to follow AddColumn's parameters.
             return t.AddColumn(text, width, align, data, image, after);
         }),
         bindProperty<R::ColumnCount>([](T& t) { return t.ColumnCount(); }, nullptr),
         bind<R::SetFont>(
             [](T& t, std::int32_t hdc, const platform::ComPtr<platform::IDispatch>& font) {
                 t.SetFont(hdc, font);
             }),
         bind<R::ClearUp>([](T& t) { t.ClearUp(); }),
         bindProperty<IiSubclass::MsgResponse>(
             [](T& t) { return t.MsgResponse(); },
             [](T& t, std::int32_t response) { t.SetMsgResponse(response); }),
         bind<IiSubclass::WindowProc>(
             [](T& t, std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                std::int32_t lParam) { return t.WindowProc(hwnd, msg, wParam, lParam); })});
    return map;
}

} // namespace calivox
