// CStringArrayND: string elements made one by one after the base built its tables.
#include <data-server/image-operations/string_array_nd.h>

#include <data-server/core/safe_string.h>

#include <new>

namespace ostra {

namespace {

// Every element is a pointer to a string of its own (object pointers share one size).
constexpr auto kElementBytes = static_cast<std::int32_t>(sizeof(void*));

} // namespace

CStringArrayND::~CStringArrayND() {
    DestroyStrings();
}

void CStringArrayND::DestroyStrings() {
    auto** elements = static_cast<CSafeString**>(GetElements());
    for (std::size_t i = 0; i < ElementCount(); ++i) {
        delete elements[i];
        elements[i] = nullptr;
    }
}

void CStringArrayND::Free() {
    DestroyStrings();
    CNDimArray::Free();
}

void* CStringArrayND::CreateStrings(std::int32_t count, const std::int32_t dims[]) {
    // The base frees the earlier content through Free, which reaches this class's override.
    void* top = CreateFromArray(kElementBytes, count, dims);
    if (top == nullptr)
        return nullptr;
    auto** elements = static_cast<CSafeString**>(GetElements());
    for (std::size_t i = 0; i < ElementCount(); ++i) {
        elements[i] = new (std::nothrow) CSafeString();
        if (elements[i] == nullptr)
            return nullptr;
    }
    return top;
}

std::size_t CStringArrayND::ElementCount() const {
    return GetElementBytes() / static_cast<std::size_t>(kElementBytes);
}

CSafeString* CStringArrayND::ElementAt(std::size_t index) const {
    if (index >= ElementCount())
        return nullptr;
    return static_cast<CSafeString**>(GetElements())[index];
}

} // namespace ostra
