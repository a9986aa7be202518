// Reading and writing one sample per line along the y, z or t axis of a channel's image
// memory, in process memory or through windows of a paged file.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

// Arrays are bytes for sample type 1 and 16-bit words for types 2 and 3; other types move
// nothing. In paged memory a line whose table has no mapping is skipped, and a sample whose
// window cannot be locked reads as 0 (a write skips it); the next position then locks without
// a hint.
//
// destination[k] = sample (x, firstLine + k) of one plane.
void ReadSamplesAlongY(void* destination, ImageTable lineTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t firstLine, std::int64_t count);
// destination[k] = sample (x, y) of plane firstPlane + k of one stack.
void ReadSamplesAlongZ(void* destination, ImageTable planeTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t firstPlane, std::int64_t count);
// destination[k] = sample (x, y, z) of stack firstStack + k.
void ReadSamplesAlongT(void* destination, ImageTable stackTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                       std::int64_t count);

// The samples of `rows` consecutive view rows of plane mode 3 .. 11:
// destination[j * count + k] is the sample at horizontal position firstPosition + k of view row
// firstRow + j, with the axes the mode does not show at fixed = {x, y, z, t}. Each source line
// or plane is walked once for the whole block, so that the samples of a row that lie across
// lines come in at a stride the caches follow; from a paged file, where the rows run along
// lines (modes 3, 6 and 9), each line's run through one locked window. False, with nothing
// read, for paged memory of the other modes, another mode or a sample type without samples.
bool ReadViewRowBlock(void* destination, ImageTable stackTable, std::int32_t planeMode,
                      std::int32_t sampleType, const std::int64_t (&fixed)[4],
                      std::int64_t firstPosition, std::int64_t count, std::int64_t firstRow,
                      std::int64_t rows);

void WriteSamplesAlongY(ImageTable lineTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t firstLine, std::int64_t count);
void WriteSamplesAlongZ(ImageTable planeTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t firstPlane,
                        std::int64_t count);
void WriteSamplesAlongT(ImageTable stackTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                        std::int64_t count);

} // namespace ostra
