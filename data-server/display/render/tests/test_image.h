// A hand-built image for renderer tests: the four-level line tables over plain memory or over a
// paged file whose windows come from an in-memory mapper that can refuse chosen windows.
#pragma once

#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>
#include <data-server/recording/paged_file_mapping.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace ostra::testing {

class RefusingWindowMapper final : public IWindowMapper {
public:
    RefusingWindowMapper(std::vector<std::byte>& file, const std::set<std::uint64_t>& refused)
        : m_file(file), m_refused(refused) {}
    std::byte* MapWindow(std::uint64_t offset, std::uint64_t, bool) override {
        return m_refused.contains(offset) ? nullptr : m_file.data() + offset;
    }
    void UnmapWindow(std::byte*, std::uint64_t, bool) override {}

private:
    std::vector<std::byte>& m_file;
    const std::set<std::uint64_t>& m_refused;
};

// Samples of channel c at (x, y, z, t) live at one place whichever memory is chosen; lines lie
// end to end in the order channel, stack, plane, line.
class TestImage {
public:
    TestImage(ImageDimensions dimensions, bool paged) : m_dimensions(std::move(dimensions)) {
        std::uint64_t bytes = 0;
        for (std::uint32_t c = 0; c < m_dimensions.channels; ++c)
            bytes += lineBytes(c) * m_dimensions.lines * m_dimensions.planes * m_dimensions.stacks;
        m_file.resize(bytes + 1);
        if (paged) {
            m_paged = std::make_unique<CPagedFileMapping>();
            m_paged->CreateOver(m_file.size(),
                                std::make_unique<RefusingWindowMapper>(m_file, m_refused));
        }
        m_channelTable = table(m_dimensions.channels, nullptr);
        std::uint64_t offset = 0;
        for (std::uint32_t c = 0; c < m_dimensions.channels; ++c) {
            ImageTable stacks = table(m_dimensions.stacks, nullptr);
            m_channelTable[c] = reinterpret_cast<TableWord>(stacks);
            for (std::uint32_t t = 0; t < m_dimensions.stacks; ++t) {
                ImageTable planes = table(m_dimensions.planes, nullptr);
                stacks[t] = reinterpret_cast<TableWord>(planes);
                for (std::uint32_t z = 0; z < m_dimensions.planes; ++z) {
                    ImageTable lines = table(m_dimensions.lines, m_paged.get());
                    planes[z] = reinterpret_cast<TableWord>(lines);
                    for (std::uint32_t y = 0; y < m_dimensions.lines; ++y) {
                        lines[y] =
                            m_paged ? offset : reinterpret_cast<TableWord>(m_file.data() + offset);
                        offset += lineBytes(c);
                    }
                }
            }
        }
    }

    ImageTable Table() const { return m_channelTable; }
    const ImageDimensions& Dimensions() const { return m_dimensions; }
    CPagedFileMapping* Paged() const { return m_paged.get(); }
    // Windows starting at this file offset cannot be mapped.
    void RefuseWindowAt(std::uint64_t offset) { m_refused.insert(offset); }

    std::uint64_t Offset(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                         std::uint32_t t) const {
        std::uint64_t offset = 0;
        for (std::uint32_t k = 0; k < c; ++k)
            offset += lineBytes(k) * m_dimensions.lines * m_dimensions.planes * m_dimensions.stacks;
        const std::uint64_t line =
            (static_cast<std::uint64_t>(t) * m_dimensions.planes + z) * m_dimensions.lines + y;
        return offset + line * lineBytes(c) + x * bytesPerSample(c);
    }
    std::uint32_t Get(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                      std::uint32_t t) const {
        std::uint16_t v = 0;
        std::memcpy(&v, m_file.data() + Offset(c, x, y, z, t),
                    static_cast<std::size_t>(bytesPerSample(c)));
        return v;
    }
    void Set(std::uint32_t c, std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t,
             std::uint32_t value) {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(m_file.data() + Offset(c, x, y, z, t), &v,
                    static_cast<std::size_t>(bytesPerSample(c)));
    }
    template <class F>
    void Fill(F valueAt) {
        const ImageDimensions& d = m_dimensions;
        for (std::uint32_t c = 0; c < d.channels; ++c)
            for (std::uint32_t t = 0; t < d.stacks; ++t)
                for (std::uint32_t z = 0; z < d.planes; ++z)
                    for (std::uint32_t y = 0; y < d.lines; ++y)
                        for (std::uint32_t x = 0; x < d.samples; ++x)
                            Set(c, x, y, z, t, valueAt(c, x, y, z, t));
    }

private:
    std::uint64_t bytesPerSample(std::uint32_t c) const {
        return static_cast<std::uint64_t>(m_dimensions.GetBytesPerSample(c));
    }
    std::uint64_t lineBytes(std::uint32_t c) const {
        return bytesPerSample(c) * m_dimensions.samples;
    }
    ImageTable table(std::size_t entries, CPagedFileMapping* paged) {
        auto& words = m_tables.emplace_back(kTableHeaderWords + entries + 1, TableWord{0});
        words[kTableHeaderWords - 1] = reinterpret_cast<TableWord>(paged);
        return words.data() + kTableHeaderWords;
    }

    ImageDimensions m_dimensions;
    std::vector<std::byte> m_file;
    std::set<std::uint64_t> m_refused;
    std::unique_ptr<CPagedFileMapping> m_paged;
    std::vector<std::vector<TableWord>> m_tables;
    ImageTable m_channelTable = nullptr;
};

inline ImageDimensions Dimensions(std::vector<std::int32_t> types, std::uint32_t stacks,
                                  std::uint32_t planes, std::uint32_t lines,
                                  std::uint32_t samples) {
    ImageDimensions d;
    d.channels = static_cast<std::uint32_t>(types.size());
    d.sampleTypes = std::move(types);
    d.stacks = stacks;
    d.planes = planes;
    d.lines = lines;
    d.samples = samples;
    return d;
}

} // namespace ostra::testing
