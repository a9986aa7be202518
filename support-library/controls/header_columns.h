// The header window's columns as the control keeps them: one HDITEM's fields per column (width,
// text, format, extra data, image, order), read and written through a mask as the HDM_ messages
// do, with the display order kept as a permutation. The Qt header view shows them
// (controls/ui/header_view.h) and is told of every change through the observer.
//
// Columns are addressed by index, their insertion position; order is the display position.
// Invariants: m_visual holds every index once; m_columns[i].iOrder is the position of i in
// m_visual.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace calivox {

// HDITEM: the fields a mask names are the ones read or written.
struct HdItem {
    std::int32_t mask = 0;
    std::int32_t cxy = 0;
    std::string text; // pszText
    std::int32_t hbm = 0;
    std::int32_t cchTextMax = 0; // a read gives at most cchTextMax - 1 characters
    std::int32_t fmt = 0;
    std::int32_t lParam = 0;
    std::int32_t iImage = 0;
    std::int32_t iOrder = 0;
};

class HeaderColumnsObserver {
public:
    virtual void columnInserted(int index) = 0;
    virtual void columnRemoved(int index) = 0;
    virtual void columnChanged(int index) = 0;
    virtual void orderChanged() = 0;

protected:
    ~HeaderColumnsObserver() = default;
};

class HeaderColumns {
public:
    int count() const { return static_cast<int>(m_columns.size()); }
    // HDM_INSERTITEM: before the column at `index`, at the end when it is at or beyond the count;
    // without HDI_ORDER the new column shows at the position of its index. The new index, -1 for
    // a negative one.
    int insert(int index, const HdItem& item);
    // HDM_DELETEITEM: false for an index outside the columns.
    bool remove(int index);
    // HDM_GETITEM: fills the fields `item.mask` names; false outside the columns.
    bool get(int index, HdItem& item) const;
    // HDM_SETITEM: writes the fields `item.mask` names; HDI_ORDER moves the column to that
    // position (clamped to the columns). False outside the columns.
    bool set(int index, const HdItem& item);

    // The whole column as stored (text uncut), for the view.
    const HdItem& column(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    // The column shown at display position `order`.
    int indexAt(int order) const { return m_visual[static_cast<std::size_t>(order)]; }
    // Whether every column shows at the position of its index (no column was ever moved).
    bool inIndexOrder() const { return m_inIndexOrder; }

    void setObserver(HeaderColumnsObserver* observer) { m_observer = observer; }

private:
    bool valid(int index) const { return index >= 0 && index < count(); }
    void moveTo(int index, int order);
    void renumberOrders();

    std::vector<HdItem> m_columns;
    std::vector<int> m_visual; // display position -> index
    bool m_inIndexOrder = true;
    HeaderColumnsObserver* m_observer = nullptr;
};

// The first `characters` characters of UTF-8 `text` (a character never split).
std::string firstCharacters(const std::string& text, int characters);

} // namespace calivox
