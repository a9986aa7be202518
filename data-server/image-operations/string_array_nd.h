// CStringArrayND: an N-dimensional array of the data server's strings, indexed through the
// nested pointer tables of CNDimArray: for two dimensions table[row][column] is a CSafeString*.
// Every element is a string of its own, owned by the array.
#pragma once

#include <data-server/display/ndim_array.h>

#include <concepts>
#include <cstdint>

namespace ostra {

class CSafeString;

class CStringArrayND : public CNDimArray {
public:
    CStringArrayND() = default;
    ~CStringArrayND() override;

    // Destroys every string element, then the tables and the element block.
    void Free() override;

    // Create(count, d0, d1, ...), outermost size first: the top table with every element a new
    // empty string, or null when the base cannot build the array or a string cannot be had
    // (the strings made so far stay owned). An earlier content is freed first.
    template <std::convertible_to<std::int32_t>... Dims>
    void* Create(std::int32_t count, Dims... dims) {
        const std::int32_t sizes[] = {0, static_cast<std::int32_t>(dims)...};
        if (count != static_cast<std::int32_t>(sizeof...(Dims)))
            return nullptr;
        return CreateStrings(count, sizes + 1);
    }
    void* CreateStrings(std::int32_t count, const std::int32_t dims[]);

    // The element at a flat index (row-major, outermost first); null outside the block.
    CSafeString* ElementAt(std::size_t index) const;
    std::size_t ElementCount() const;

private:
    void DestroyStrings();
};

} // namespace ostra
