// The header window's message records.
#include <support-library/controls/header_notify.h>

#include <support-library/windows/handle_table.h>

#include <map>
#include <typeindex>

namespace calivox {

namespace {

// Keeps the payload of a header message reachable by a number while that message runs.
// Constructing a SentRecord enters its value in the library's handle table and, under the same
// handle, in a per-thread map together with its type. headerNotifyOf and headerLayoutOf search
// that map on the same thread, and the destructor takes the entry out of both.
struct Live {
    std::type_index type;
    std::shared_ptr<void> value;
};

// The records of the messages in progress on this thread, by handle.
thread_local std::map<std::int32_t, Live> t_records;

template <class T>
std::shared_ptr<T> recordOf(std::int32_t lParam) {
    const auto found = t_records.find(lParam);
    // The stored pointer is a shared_ptr<void>, so the type must match before the cast below: a
    // layout handle given to headerNotifyOf yields null.
    if (found == t_records.end() || found->second.type != std::type_index(typeid(T)))
        return nullptr;
    return std::static_pointer_cast<T>(found->second.value);
}

} // namespace

template <class T>
SentRecord<T>::SentRecord(T value)
    : m_value(std::make_shared<T>(std::move(value))),
      m_handle(handleTable().add(HandleKind::Record, m_value)) {
    if (m_handle != 0)
        t_records.insert_or_assign(m_handle, Live{std::type_index(typeid(T)), m_value});
}

template <class T>
SentRecord<T>::~SentRecord() {
    if (m_handle == 0)
        return;
    t_records.erase(m_handle);
    (void)handleTable().free(m_handle);
}

std::shared_ptr<NmHeader> headerNotifyOf(std::int32_t lParam) {
    return recordOf<NmHeader>(lParam);
}

std::shared_ptr<HdLayout> headerLayoutOf(std::int32_t lParam) {
    return recordOf<HdLayout>(lParam);
}

// The members are defined in this source file, so another record type needs its own instantiation
// here.
template class SentRecord<NmHeader>;
template class SentRecord<HdLayout>;

} // namespace calivox
