// Matrices in one heap block: a table of row pointers followed by the rows, freed with one
// free().
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ostra {

// rows x columns elements, row i at table[i]; contents not initialised. Null when a size is
// not positive, the block size would overflow, or memory runs out. Free with std::free.
OSTRA_EXPORT double** AllocDoubleMatrix(std::int32_t rows, std::int32_t columns);
OSTRA_EXPORT std::int16_t** AllocShortMatrix(std::int32_t rows, std::int32_t columns);

struct FreeBlock {
    void operator()(void* block) const noexcept { std::free(block); }
};
// Owns a matrix block.
template <class T>
using MatrixBlock = std::unique_ptr<T*, FreeBlock>;

} // namespace ostra
