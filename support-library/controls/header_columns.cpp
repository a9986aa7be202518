// The header window's columns.
#include <support-library/controls/header_columns.h>

#include <support-library/interface/header_rows.h>

#include <algorithm>

namespace calivox {

using namespace header;

namespace {

// Keeps the columns by index in one list and, in a second, the index shown at each visual place.
// Inserting, removing and moving update the lists and then renumber the orders, and only after
// that tell the observer, so it finds both in agreement. The caller's mask selects the fields
// copied in or out; the order is handled apart, since changing it moves other columns.
void copyFields(const HdItem& from, HdItem& to, std::int32_t mask) {
    if (mask & HDI_WIDTH)
        to.cxy = from.cxy;
    if (mask & HDI_TEXT)
        to.text = from.text;
    if (mask & HDI_BITMAP)
        to.hbm = from.hbm;
    if (mask & HDI_FORMAT)
        to.fmt = from.fmt;
    if (mask & HDI_LPARAM)
        to.lParam = from.lParam;
    if (mask & HDI_IMAGE)
        to.iImage = from.iImage;
}

} // namespace

// Cuts UTF-8 text between characters: two characters of "aéb" are 1 + 2 = 3 bytes.
std::string firstCharacters(const std::string& text, int characters) {
    std::size_t at = 0;
    for (int n = 0; n < characters && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at; // continuation bytes belong to the character before
    }
    return text.substr(0, at);
}

int HeaderColumns::insert(int index, const HdItem& item) {
    if (index < 0)
        return -1;
    index = std::min(index, count());
    HdItem stored;
    copyFields(item, stored, item.mask);
    stored.mask = 0;
    // Columns from the insertion point on move up one index: inserting at 1 turns the places {1,
    // 0} into {2, 0} before the new 1 is added.
    for (int& shown : m_visual)
        if (shown >= index)
            ++shown;
    m_columns.insert(m_columns.begin() + index, stored);
    const int order = (item.mask & HDI_ORDER) ? std::clamp(item.iOrder, 0, count() - 1) : index;
    // An insert can clear this flag but not set it again.
    m_inIndexOrder = m_inIndexOrder && order == index;
    m_visual.insert(m_visual.begin() + std::min(order, static_cast<int>(m_visual.size())), index);
    renumberOrders();
    if (m_observer != nullptr)
        m_observer->columnInserted(index);
    return index;
}

bool HeaderColumns::remove(int index) {
    if (!valid(index))
        return false;
    m_columns.erase(m_columns.begin() + index);
    std::erase(m_visual, index);
    // Closes the gap in the numbering: removing 0 from {2, 0, 1} leaves {2, 1}, which becomes {1,
    // 0}.
    for (int& shown : m_visual)
        if (shown > index)
            --shown;
    renumberOrders();
    if (m_observer != nullptr)
        m_observer->columnRemoved(index);
    return true;
}

bool HeaderColumns::get(int index, HdItem& item) const {
    if (!valid(index))
        return false;
    const HdItem& stored = column(index);
    copyFields(stored, item, item.mask & ~HDI_TEXT);
    // One less than cchTextMax, so 10 gives at most 9 characters, and 0 gives an empty text.
    if (item.mask & HDI_TEXT)
        item.text = firstCharacters(stored.text, std::max(item.cchTextMax - 1, 0));
    if (item.mask & HDI_ORDER)
        item.iOrder = stored.iOrder;
    return true;
}

bool HeaderColumns::set(int index, const HdItem& item) {
    if (!valid(index))
        return false;
    copyFields(item, m_columns[static_cast<std::size_t>(index)], item.mask);
    // A call that sets only the order skips this notice; the move sends its own.
    if (item.mask & ~HDI_ORDER && m_observer != nullptr)
        m_observer->columnChanged(index);
    if (item.mask & HDI_ORDER)
        moveTo(index, std::clamp(item.iOrder, 0, count() - 1));
    return true;
}

void HeaderColumns::moveTo(int index, int order) {
    if (column(index).iOrder == order)
        return;
    // `order` counts places after the column is taken out: moving 0 to place 2 in {0, 1, 2} gives
    // {1, 2}, then {1, 2, 0}.
    std::erase(m_visual, index);
    m_visual.insert(m_visual.begin() + order, index);
    m_inIndexOrder = false;
    renumberOrders();
    if (m_observer != nullptr)
        m_observer->orderChanged();
}

// Makes each iOrder the inverse of the visual list: {2, 0, 1} gives column 2 order 0, column 0
// order 1 and column 1 order 2.
void HeaderColumns::renumberOrders() {
    for (std::size_t order = 0; order < m_visual.size(); ++order)
        m_columns[static_cast<std::size_t>(m_visual[order])].iOrder = static_cast<int>(order);
}

} // namespace calivox
