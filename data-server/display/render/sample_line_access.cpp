// One walk for the six axis accessors: a function gives the line table and line index of each
// position, and the sample moves directly or through a locked window.
#include <data-server/display/render/sample_line_access.h>

#include <data-server/recording/paged_file_mapping.h>

#include <cstring>

namespace ostra {

namespace {

struct LinePosition {
    ImageTable lineTable;
    std::int64_t line;
};

std::int64_t bytesOf(std::int32_t sampleType) {
    switch (sampleType) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// Moves count samples; `at(k)` names the line of position k. The mode is that of the first
// line table reached: plain memory, or offsets into a paged file.
template <class PositionOf>
void moveSamples(std::byte* array, bool write, std::int32_t sampleType, std::int64_t x,
                 std::int64_t count, PositionOf at) {
    const std::int64_t bytes = bytesOf(sampleType);
    if (bytes == 0 || count <= 0)
        return;
    const auto moveOne = [&](std::byte* sample, std::int64_t k) {
        std::byte* element = array + k * bytes;
        if (write)
            std::memcpy(sample, element, static_cast<std::size_t>(bytes));
        else
            std::memcpy(element, sample, static_cast<std::size_t>(bytes));
    };
    if (ImageTables::PagedMapping(at(0).lineTable) == nullptr) {
        for (std::int64_t k = 0; k < count; ++k) {
            const LinePosition p = at(k);
            auto* line = reinterpret_cast<std::byte*>(p.lineTable[p.line]);
            moveOne(line + x * bytes, k);
        }
        return;
    }
    std::int32_t hint = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        const LinePosition p = at(k);
        CPagedFileMapping* paged = ImageTables::PagedMapping(p.lineTable);
        if (paged == nullptr)
            continue;
        std::byte* sample = nullptr;
        const std::uint64_t offset = p.lineTable[p.line] + static_cast<std::uint64_t>(x * bytes);
        const std::int32_t window =
            paged->LockWindow(offset, static_cast<std::uint64_t>(bytes), write, &sample, hint);
        if (window == 0) {
            if (!write)
                std::memset(array + k * bytes, 0, static_cast<std::size_t>(bytes));
            hint = 0;
            continue;
        }
        moveOne(sample, k);
        paged->UnlockWindow(window);
        hint = window;
    }
}

ImageTable child(ImageTable table, std::int64_t index) {
    return ImageTables::Child(table, static_cast<std::size_t>(index));
}

auto alongY(ImageTable lineTable, std::int64_t firstLine) {
    return [=](std::int64_t k) { return LinePosition{lineTable, firstLine + k}; };
}
auto alongZ(ImageTable planeTable, std::int64_t y, std::int64_t firstPlane) {
    return [=](std::int64_t k) { return LinePosition{child(planeTable, firstPlane + k), y}; };
}
auto alongT(ImageTable stackTable, std::int64_t y, std::int64_t z, std::int64_t firstStack) {
    return [=](std::int64_t k) {
        return LinePosition{child(child(stackTable, firstStack + k), z), y};
    };
}

std::byte* bytes(void* p) {
    return static_cast<std::byte*>(p);
}
// The write walk never stores through the array.
std::byte* bytes(const void* p) {
    return static_cast<std::byte*>(const_cast<void*>(p));
}

} // namespace

void ReadSamplesAlongY(void* destination, ImageTable lineTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t firstLine, std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count, alongY(lineTable, firstLine));
}

void ReadSamplesAlongZ(void* destination, ImageTable planeTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t firstPlane,
                       std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count, alongZ(planeTable, y, firstPlane));
}

void ReadSamplesAlongT(void* destination, ImageTable stackTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                       std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count,
                alongT(stackTable, y, z, firstStack));
}

void WriteSamplesAlongY(ImageTable lineTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t firstLine, std::int64_t count) {
    moveSamples(bytes(source), true, sampleType, x, count, alongY(lineTable, firstLine));
}

void WriteSamplesAlongZ(ImageTable planeTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t firstPlane,
                        std::int64_t count) {
    moveSamples(bytes(source), true, sampleType, x, count, alongZ(planeTable, y, firstPlane));
}

void WriteSamplesAlongT(ImageTable stackTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                        std::int64_t count) {
    moveSamples(bytes(source), true, sampleType, x, count, alongT(stackTable, y, z, firstStack));
}

} // namespace ostra
