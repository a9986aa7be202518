// SafeArray: a typed array of one or two dimensions with lower bounds, checked on every access.
//
// Elements are stored with the first index varying fastest, as COM and VB lay them out: in a
// 2-D array (i, j) follows (i - 1, j). Numeric arrays expose their packed storage (data<T>())
// for the records and images that travel as byte or number arrays.
#pragma once

#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class SafeArray {
public:
    struct Bound {
        std::uint32_t count = 0;
        std::int32_t lowerBound = 0;
        friend bool operator==(const Bound&, const Bound&) = default;
    };

    // Element types: I1, UI1, I2, UI2, I4, UI4, R4, R8, CY, DATE, BOOL, ERROR, BSTR, VARIANT,
    // DISPATCH, UNKNOWN; one or two dimensions. Elements start empty (0, "", Empty, null).
    static Expected<SafeArray> create(VarType elementType, std::span<const Bound> bounds);
    static Expected<SafeArray> create1D(VarType elementType, std::uint32_t count,
                                        std::int32_t lowerBound = 0);
    static Expected<SafeArray> create2D(VarType elementType, Bound first, Bound second);
    // A UI1 array (lower bound 0) holding the bytes.
    static SafeArray fromBytes(std::span<const std::uint8_t> bytes);

    VarType elementType() const { return m_elementType; }
    int dimensions() const { return static_cast<int>(m_bounds.size()); }
    // dimension is 0-based here; the Parts' SafeArrayGetLBound counts from 1.
    Bound bound(int dimension) const { return m_bounds.at(static_cast<std::size_t>(dimension)); }
    std::int32_t lowerBound(int dimension) const { return bound(dimension).lowerBound; }
    // lowerBound + count - 1, in 64 bits since it may not fit 32.
    std::int64_t upperBound(int dimension) const;
    std::size_t elementCount() const { return m_count; }

    // DISP_E_BADINDEX when the number of indices or an index does not fit the bounds.
    Expected<Variant> get(std::span<const std::int32_t> indices) const;
    Expected<Variant> get(std::int32_t i) const { return get(std::array{i}); }
    Expected<Variant> get(std::int32_t i, std::int32_t j) const { return get(std::array{i, j}); }
    // The value is converted to the element type (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW).
    Status put(std::span<const std::int32_t> indices, const Variant& value);
    Status put(std::int32_t i, const Variant& value) { return put(std::array{i}, value); }
    Status put(std::int32_t i, std::int32_t j, const Variant& value) {
        return put(std::array{i, j}, value);
    }

    // Element `position` in storage order (0 .. elementCount()-1): for walking every element.
    Variant at(std::size_t position) const;
    // The elements of a VARIANT array where they lie, in storage order; empty for other types.
    // Unlike at(), nothing is copied, so what points into an element stays valid as long as the
    // array does.
    std::span<const Variant> variants() const;
    // The bytes the elements take in memory: packed numbers, texts with their heads, object
    // pointers, or the Variants themselves (what a VARIANT element holds beyond it is not
    // counted: walk variants() for that).
    std::size_t storageBytes() const;

    // The packed elements, or an empty span when T does not match the element type
    // (UI1: uint8_t, I1: int8_t, I2/BOOL: int16_t, UI2: uint16_t, I4/ERROR: int32_t,
    // UI4: uint32_t, R4: float, R8/DATE: double, CY: int64_t).
    template <class T>
    std::span<T> data();
    template <class T>
    std::span<const T> data() const;

    friend bool operator==(const SafeArray& a, const SafeArray& b);

private:
    SafeArray() = default;
    Expected<std::size_t> offsetOf(std::span<const std::int32_t> indices) const;
    bool isPacked() const;
    std::size_t elementSize() const;
    bool packedTypeMatches(VarType asked, std::size_t size) const;

    VarType m_elementType = VarType::UI1;
    std::vector<Bound> m_bounds;
    std::size_t m_count = 0;
    std::vector<std::uint8_t> m_packed;      // numeric kinds
    std::vector<std::string> m_strings;      // BSTR
    std::vector<Variant> m_variants;         // VARIANT
    std::vector<ComPtr<IUnknown>> m_objects; // DISPATCH, UNKNOWN

    template <class T>
    static constexpr VarType packedKind();
};

template <class T>
constexpr VarType SafeArray::packedKind() {
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        return VarType::UI1;
    } else if constexpr (std::is_same_v<T, std::int8_t>) {
        return VarType::I1;
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return VarType::I2;
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return VarType::UI2;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return VarType::I4;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return VarType::UI4;
    } else if constexpr (std::is_same_v<T, float>) {
        return VarType::R4;
    } else if constexpr (std::is_same_v<T, double>) {
        return VarType::R8;
    } else {
        static_assert(std::is_same_v<T, std::int64_t>, "no packed element of this type");
        return VarType::Cy;
    }
}

template <class T>
std::span<T> SafeArray::data() {
    if (!packedTypeMatches(packedKind<T>(), sizeof(T))) {
        return {};
    }
    return {reinterpret_cast<T*>(m_packed.data()), m_count};
}

template <class T>
std::span<const T> SafeArray::data() const {
    if (!packedTypeMatches(packedKind<T>(), sizeof(T))) {
        return {};
    }
    return {reinterpret_cast<const T*>(m_packed.data()), m_count};
}

} // namespace platform
