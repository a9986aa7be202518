// Matrices in one heap block: a table of row pointers followed by the rows.
#include <data-server/core/matrix_block.h>

#include <limits>

namespace ostra {

namespace {

template <class T>
T** allocMatrix(std::int32_t rows, std::int32_t columns) {
    static_assert(alignof(T) <= alignof(T*), "rows follow the pointer table without padding");
    if (rows <= 0 || columns <= 0)
        return nullptr;
    const auto r = static_cast<std::uint64_t>(rows), c = static_cast<std::uint64_t>(columns);
    // Pointers are 8 bytes here: the table is sized by sizeof(T*), never by a fixed 4.
    const std::uint64_t bytes = r * sizeof(T*) + r * c * sizeof(T);
    if (bytes > std::numeric_limits<std::size_t>::max() / 2)
        return nullptr;
    auto** table = static_cast<T**>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!table)
        return nullptr;
    T* data = reinterpret_cast<T*>(table + rows);
    for (std::int32_t i = 0; i < rows; ++i)
        table[i] = data + static_cast<std::size_t>(i) * c;
    return table;
}

} // namespace

double** AllocDoubleMatrix(std::int32_t rows, std::int32_t columns) {
    return allocMatrix<double>(rows, columns);
}

std::int16_t** AllocShortMatrix(std::int32_t rows, std::int32_t columns) {
    return allocMatrix<std::int16_t>(rows, columns);
}

} // namespace ostra
