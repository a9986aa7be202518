// A copy of one channel's stack in which the samples along z of every (x, y) lie together
// ([x][y][z]): the rows of the yz section (z across, y down) are then read in place instead of
// one sample from each of planes x lines cache lines. Copies are published under the plane
// table of the stack they copy, and the view row fetcher takes a published copy for the rows of
// that section. Whoever publishes a copy withdraws it before the stack's samples change or its
// memory goes; the copy checks at each look-up that the plane table still names the lines it
// was built from.
//
// Copies are immutable once built and shared: a render that took one keeps it alive after it
// is withdrawn. The register is safe from any thread.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstdint>
#include <memory>

namespace ostra {

class ZRunStackBuilder;

class ZRunStack {
public:
    // The copy of a plain-memory stack (`planeTable`: its planes' line tables) of 1- or 2-byte
    // samples; null for paged memory, another sample width, an empty stack or no memory.
    static std::shared_ptr<const ZRunStack> Build(ImageTable planeTable, std::int32_t sampleBytes,
                                                  std::int64_t samples, std::int64_t lines,
                                                  std::int64_t planes);
    // The bytes a copy of that shape takes.
    static std::uint64_t BytesFor(std::int32_t sampleBytes, std::int64_t samples,
                                  std::int64_t lines, std::int64_t planes);

    ZRunStack(const ZRunStack&) = delete;
    ZRunStack& operator=(const ZRunStack&) = delete;

    // The samples of planes 0 .. planes - 1 at column x, line y.
    const std::uint8_t* Run(std::int64_t x, std::int64_t y) const {
        return m_samples.get() + ((x * m_lines + y) * m_planes) * m_sampleBytes;
    }
    bool HasShape(std::int32_t sampleBytes, std::int64_t samples, std::int64_t lines,
                  std::int64_t planes) const {
        return sampleBytes == m_sampleBytes && samples == m_columns && lines == m_lines &&
               planes == m_planes;
    }
    // Whether the plane table (of a stack of this shape) still names the first and last lines
    // this copy was read from.
    bool CopiesLinesOf(ImageTable planeTable) const;

private:
    friend class ZRunStackBuilder;
    ZRunStack() = default;

    std::int32_t m_sampleBytes = 0;
    std::int64_t m_columns = 0;
    std::int64_t m_lines = 0;
    std::int64_t m_planes = 0;
    TableWord m_firstLine = 0;
    TableWord m_lastLine = 0;
    std::unique_ptr<std::uint8_t[]> m_samples;
};

// A copy built a band of lines at a time, so that the image need only be locked for a band:
// Begin, CopyLines over every line in any bands, then Finish with the stack as it is then.
class ZRunStackBuilder {
public:
    // The memory of the copy; false for another sample width, an empty shape or no memory.
    bool Begin(std::int32_t sampleBytes, std::int64_t samples, std::int64_t lines,
               std::int64_t planes);
    // Lines first .. end - 1 of every plane of the stack; false for paged memory or lines
    // outside the shape.
    bool CopyLines(ImageTable planeTable, std::int64_t first, std::int64_t end);
    // The copy, naming the stack's first and last lines; null unless begun.
    std::shared_ptr<const ZRunStack> Finish(ImageTable planeTable);

private:
    std::shared_ptr<ZRunStack> m_copy;
};

namespace ZRunStacks {
// Publishes (or, with null, withdraws) the copy of the stack whose plane table is given.
void Publish(ImageTable planeTable, std::shared_ptr<const ZRunStack> copy);
// The published copy of the stack of that shape (sample width, columns, lines, planes as the
// image's dimensions name them now), if any, that still copies its lines.
std::shared_ptr<const ZRunStack> Find(ImageTable planeTable, std::int32_t sampleBytes,
                                      std::int64_t samples, std::int64_t lines,
                                      std::int64_t planes);
} // namespace ZRunStacks

} // namespace ostra
