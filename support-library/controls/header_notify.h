// The records the header window's messages carry, named by the message's lParam: the header's
// notifications to its parent (WM_NOTIFY with an NMHEADER) and the layout question (HDM_LAYOUT
// with an HDLAYOUT). A record lives for the one message that carries it; its handle is an id of
// the library's table, so it never names another kind of record (a tooltip's text request).
#pragma once

#include <support-library/controls/header_columns.h>
#include <support-library/windows/gdi_routines.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace calivox {

// NMHEADER: the NMHDR (sender, its id, the code), the column and mouse button, and the item the
// notification carries (pitem; none for NM_RCLICK and the clicks).
struct NmHeader {
    std::int32_t hwndFrom = 0;
    std::int32_t idFrom = 0;
    std::int32_t code = 0;
    std::int32_t iItem = -1;
    std::int32_t iButton = 0;
    std::optional<HdItem> item;
    // The answer of the header object the notification is for, once it answered.
    std::optional<std::int32_t> answer;
};

// WINDOWPOS, the part a layout fills.
struct WindowPos {
    std::int32_t hwnd = 0;
    std::int32_t hwndInsertAfter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::int32_t flags = 0;
};

// HDLAYOUT: the rectangle the header may take (prc) and the place it answers (pwpos).
struct HdLayout {
    GdiRect available;
    WindowPos pos;
};

// One record for the length of one message.
template <class T>
class SentRecord {
public:
    explicit SentRecord(T value);
    SentRecord(const SentRecord&) = delete;
    SentRecord& operator=(const SentRecord&) = delete;
    ~SentRecord();
    std::int32_t handle() const { return m_handle; }
    T& value() { return *m_value; }

private:
    std::shared_ptr<T> m_value;
    std::int32_t m_handle;
};

// The record of that kind that `lParam` names while its message runs; null otherwise.
std::shared_ptr<NmHeader> headerNotifyOf(std::int32_t lParam);
std::shared_ptr<HdLayout> headerLayoutOf(std::int32_t lParam);

extern template class SentRecord<NmHeader>;
extern template class SentRecord<HdLayout>;

} // namespace calivox
