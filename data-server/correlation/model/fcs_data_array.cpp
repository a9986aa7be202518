// The shapes, buffers and record tables of a correlation data set.
#include <data-server/correlation/model/fcs_data_array.h>

#include <data-server/core/safe_string.h>
#include <data-server/recording/temp_file_mapping.h>

#include <cstring>
#include <new>

namespace ostra {

bool FcsArrayShape::Assign(std::span<const std::int32_t> dims, std::uint64_t elementBytes) {
    Clear();
    if (dims.empty() || elementBytes == 0)
        return false;
    std::uint64_t count = 1;
    const std::uint64_t limit = kMaxBytes / elementBytes;
    for (const std::int32_t d : dims) {
        if (d < 1 || count > limit / static_cast<std::uint64_t>(d))
            return false;
        count *= static_cast<std::uint64_t>(d);
    }
    m_dims.assign(dims.begin(), dims.end());
    m_count = count;
    return true;
}

std::optional<std::uint64_t>
FcsArrayShape::Offset(std::initializer_list<std::int32_t> index) const {
    if (index.size() != m_dims.size() || m_dims.empty())
        return std::nullopt;
    std::uint64_t offset = 0;
    std::size_t i = 0;
    for (const std::int32_t at : index) {
        if (at < 0 || at >= m_dims[i])
            return std::nullopt;
        offset = offset * static_cast<std::uint64_t>(m_dims[i]) + static_cast<std::uint64_t>(at);
        ++i;
    }
    return offset;
}

template <class T>
CFcsSharedArray<T>::CFcsSharedArray() = default;

template <class T>
CFcsSharedArray<T>::~CFcsSharedArray() {
    Free();
}

template <class T>
bool CFcsSharedArray<T>::CreateShared(bool shared, std::initializer_list<std::int32_t> dims) {
    Free();
    if (!m_shape.Assign(std::span(dims.begin(), dims.size()), sizeof(T)))
        return false;
    const std::uint64_t bytes = m_shape.ElementCount() * sizeof(T);
    m_shared = shared;
    if (shared) {
        auto mapping = std::make_unique<CTempFileMapping>();
        // A fresh temporary file reads as zeros: the block needs no clearing.
        std::byte* data = mapping->Open(nullptr, true, true, true, true, 0, bytes, false);
        if (!data) {
            Free();
            return false;
        }
        m_mapping = std::move(mapping);
        m_data = reinterpret_cast<T*>(data);
        return true;
    }
    m_plain.reset(new (std::nothrow) T[m_shape.ElementCount()]());
    if (!m_plain) {
        Free();
        return false;
    }
    m_data = m_plain.get();
    return true;
}

template <class T>
bool CFcsSharedArray<T>::Share() {
    if (m_shared)
        return true;
    if (m_data == nullptr)
        return false;
    const std::uint64_t bytes = m_shape.ElementCount() * sizeof(T);
    auto mapping = std::make_unique<CTempFileMapping>();
    std::byte* data = mapping->Open(nullptr, true, true, true, true, 0, bytes, false);
    if (!data) {
        mapping->CloseAndDelete();
        return false;
    }
    std::memcpy(data, m_plain.get(), bytes);
    m_mapping = std::move(mapping);
    m_plain.reset();
    m_data = reinterpret_cast<T*>(data);
    m_shared = true;
    return true;
}

template <class T>
void CFcsSharedArray<T>::Free() {
    if (m_mapping)
        m_mapping->CloseAndDelete();
    m_mapping.reset();
    m_plain.reset();
    m_data = nullptr;
    m_shape.Clear();
    m_shared = false;
}

template <class T>
bool CFcsSharedArray<T>::GetMappingName(CSafeString& name) const {
    std::string mappingName;
    if (!m_mapping || !m_mapping->GetMappingName(mappingName))
        return false;
    return name.Assign(mappingName);
}

template <class T>
std::string CFcsSharedArray<T>::GetFilePath() const {
    return m_mapping ? m_mapping->GetFilePath() : std::string();
}

template class CFcsSharedArray<double>;
template class CFcsSharedArray<std::int32_t>;

bool CFcsFitRecordArray::CreateRecords(std::initializer_list<std::int32_t> dims) {
    Free();
    if (!m_shape.Assign(std::span(dims.begin(), dims.size()), sizeof(FcsFitParameters)))
        return false;
    try {
        m_records.resize(m_shape.ElementCount());
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    return true;
}

void CFcsFitRecordArray::Free() {
    m_records = {};
    m_shape.Clear();
}

} // namespace ostra
