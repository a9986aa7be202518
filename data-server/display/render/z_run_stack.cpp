// The z-run copies of stacks and their register.
#include <data-server/display/render/z_run_stack.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace ostra {

namespace {

// Builds copies of image stacks in which the samples along z lie next to each other, and keeps
// them in a process-wide register keyed by plane table. A builder goes through Begin, CopyLines
// over the line ranges and Finish, which hands the copy out as read-only; Build does this in one
// go. Publish and Find then share copies, and Find returns one only if its shape and remembered
// line addresses fit the table.
constexpr std::int64_t kZRunTile = 64;

ImageTable planeLines(ImageTable planeTable, std::int64_t z) {
    return ImageTables::Child(planeTable, static_cast<std::size_t>(z));
}

// out[(x * lines + y) * planes + z] = sample x of line y of plane z. A tile of planes by
// columns is read a line at a time into the core's cache and written out a run at a time.
template <class Sample>
void copyAlongZ(Sample* out, ImageTable planeTable, std::int64_t samples, std::int64_t lines,
                std::int64_t planes, std::int64_t first, std::int64_t end) {
    std::unique_ptr<const Sample*[]> line(new const Sample*[static_cast<std::size_t>(planes)]);
    Sample tile[kZRunTile][kZRunTile];
    for (std::int64_t y = first; y < end; ++y) {
        // The line addresses are fetched once per y, so the tile loops below don't go through the
        // plane table again.
        for (std::int64_t z = 0; z < planes; ++z)
            line[z] = reinterpret_cast<const Sample*>(planeLines(planeTable, z)[y]);
        for (std::int64_t x0 = 0; x0 < samples; x0 += kZRunTile) {
            const std::int64_t columns = std::min(kZRunTile, samples - x0);
            for (std::int64_t z0 = 0; z0 < planes; z0 += kZRunTile) {
                const std::int64_t depth = std::min(kZRunTile, planes - z0);
                for (std::int64_t k = 0; k < depth; ++k)
                    std::memcpy(tile[k], line[z0 + k] + x0,
                                static_cast<std::size_t>(columns) * sizeof(Sample));
                for (std::int64_t i = 0; i < columns; ++i) {
                    // With 10 lines and 100 planes, x 2, y 3 and z0 64 give (2 * 10 + 3) * 100 +
                    // 64 = 2364, where the run goes on with z 64 to 99.
                    Sample* run = out + ((x0 + i) * lines + y) * planes + z0;
                    for (std::int64_t k = 0; k < depth; ++k)
                        run[k] = tile[k][i];
                }
            }
        }
    }
}

// The lock guards the map. Entries are shared, so a copy that Find handed out stays alive after
// Publish replaces or erases it.
struct ZRunRegister {
    std::mutex lock;
    std::map<ImageTable, std::shared_ptr<const ZRunStack>> copies;
};

ZRunRegister& zRunRegister() {
    static ZRunRegister instance;
    return instance;
}

} // namespace

std::uint64_t ZRunStack::BytesFor(std::int32_t sampleBytes, std::int64_t samples,
                                  std::int64_t lines, std::int64_t planes) {
    // Begin takes zero as a refusal, so a copy that gets past it has at least one line and one
    // plane, which the last-line lookups rely on.
    if (sampleBytes <= 0 || samples <= 0 || lines <= 0 || planes <= 0)
        return 0;
    return static_cast<std::uint64_t>(sampleBytes) * static_cast<std::uint64_t>(samples) *
           static_cast<std::uint64_t>(lines) * static_cast<std::uint64_t>(planes);
}

std::shared_ptr<const ZRunStack> ZRunStack::Build(ImageTable planeTable, std::int32_t sampleBytes,
                                                  std::int64_t samples, std::int64_t lines,
                                                  std::int64_t planes) {
    ZRunStackBuilder builder;
    if (!builder.Begin(sampleBytes, samples, lines, planes) ||
        !builder.CopyLines(planeTable, 0, lines))
        return nullptr;
    return builder.Finish(planeTable);
}

bool ZRunStackBuilder::Begin(std::int32_t sampleBytes, std::int64_t samples, std::int64_t lines,
                             std::int64_t planes) {
    m_copy.reset();
    const std::uint64_t bytes = ZRunStack::BytesFor(sampleBytes, samples, lines, planes);
    if ((sampleBytes != 1 && sampleBytes != 2) || bytes == 0)
        return false;
    std::shared_ptr<ZRunStack> copy(new (std::nothrow) ZRunStack);
    if (!copy)
        return false;
    // The samples start uninitialised and Finish doesn't check which lines were copied, so the
    // caller has to cover them all first.
    copy->m_samples.reset(new (std::nothrow) std::uint8_t[bytes]);
    if (!copy->m_samples)
        return false;
    copy->m_sampleBytes = sampleBytes;
    copy->m_columns = samples;
    copy->m_lines = lines;
    copy->m_planes = planes;
    // Set only once both allocations succeeded: after a failed Begin the builder is empty, and
    // CopyLines and Finish refuse.
    m_copy = std::move(copy);
    return true;
}

// Copies the lines from first up to but not including end, across all planes. Ranges that don't
// overlap write different samples, and an empty range writes none.
bool ZRunStackBuilder::CopyLines(ImageTable planeTable, std::int64_t first, std::int64_t end) {
    if (!m_copy || planeTable == nullptr || first < 0 || end > m_copy->m_lines || first > end)
        return false;
    ZRunStack& c = *m_copy;
    // Checks every plane before copying, so a missing or paged line table fails with nothing
    // written.
    for (std::int64_t z = 0; z < c.m_planes; ++z) {
        const ImageTable lineTable = planeLines(planeTable, z);
        if (lineTable == nullptr || ImageTables::PagedMapping(lineTable) != nullptr)
            return false;
    }
    if (c.m_sampleBytes == 1)
        copyAlongZ(c.m_samples.get(), planeTable, c.m_columns, c.m_lines, c.m_planes, first, end);
    else
        copyAlongZ(reinterpret_cast<std::uint16_t*>(c.m_samples.get()), planeTable, c.m_columns,
                   c.m_lines, c.m_planes, first, end);
    return true;
}

std::shared_ptr<const ZRunStack> ZRunStackBuilder::Finish(ImageTable planeTable) {
    if (!m_copy || planeTable == nullptr)
        return nullptr;
    ZRunStack& c = *m_copy;
    const ImageTable first = planeLines(planeTable, 0);
    const ImageTable last = planeLines(planeTable, c.m_planes - 1);
    if (first == nullptr || last == nullptr)
        return nullptr;
    // CopiesLinesOf recognises the source by these two addresses; it compares no samples.
    c.m_firstLine = first[0];
    c.m_lastLine = last[c.m_lines - 1];
    return std::exchange(m_copy, nullptr);
}

bool ZRunStack::CopiesLinesOf(ImageTable planeTable) const {
    if (planeTable == nullptr)
        return false;
    const ImageTable first = planeLines(planeTable, 0);
    const ImageTable last = planeLines(planeTable, m_planes - 1);
    return first != nullptr && last != nullptr && first[0] == m_firstLine &&
           last[m_lines - 1] == m_lastLine;
}

namespace ZRunStacks {

void Publish(ImageTable planeTable, std::shared_ptr<const ZRunStack> copy) {
    ZRunRegister& r = zRunRegister();
    const std::lock_guard hold(r.lock);
    if (copy)
        r.copies[planeTable] = std::move(copy);
    else
        r.copies.erase(planeTable);
}

std::shared_ptr<const ZRunStack> Find(ImageTable planeTable, std::int32_t sampleBytes,
                                      std::int64_t samples, std::int64_t lines,
                                      std::int64_t planes) {
    ZRunRegister& r = zRunRegister();
    std::shared_ptr<const ZRunStack> copy;
    {
        const std::lock_guard hold(r.lock);
        const auto found = r.copies.find(planeTable);
        if (found == r.copies.end())
            return nullptr;
        copy = found->second;
    }
    // Runs after the lock is released, with the local pointer keeping the copy alive. The shape is
    // tested first because CopiesLinesOf indexes the caller's table with the copy's own plane and
    // line counts.
    return copy->HasShape(sampleBytes, samples, lines, planes) && copy->CopiesLinesOf(planeTable)
               ? copy
               : nullptr;
}

} // namespace ZRunStacks

} // namespace ostra
