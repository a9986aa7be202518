/*
 * Keeps an image locked and hands out single samples of one channel. The constructor takes the
 * lock and the destructor gives it back; in between, readBytes holds the line last used, so
 * further samples along x need no new lookup. Open must have succeeded before samples are read or
 * mapped, since the constructor itself reports nothing.
 */
#include <data-server/display/analysis/profile_source.h>

#include <data-server/display/analysis/stored_line.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/recording/image_container.h>

#include <cstring>

namespace ostra {

ProfileSource::ProfileSource(CImageContainer* container, std::int32_t channel)
    : m_container(container), m_channel(channel) {
    if (m_container == nullptr)
        return;
    m_table = m_container->LockData(&m_dimensions);
    if (m_table == nullptr)
        return;
    m_container->GetVoxelSize(m_voxel[0], m_voxel[1], m_voxel[2]);
    m_type = m_dimensions.GetSampleType(channel);
}

ProfileSource::~ProfileSource() {
    // Members are destroyed only after this body has run, so without the reset the window would
    // outlive the image lock.
    m_line.reset(); // its window, before the image is unlocked
    if (m_table != nullptr)
        m_container->UnlockData();
}

bool ProfileSource::Open(std::int32_t typeA, std::int32_t typeB) const {
    return m_table != nullptr && IsValidImageDimensions(&m_dimensions, true) && m_channel >= 0 &&
           static_cast<std::uint32_t>(m_channel) < m_dimensions.channels &&
           (m_type == typeA || m_type == typeB);
}

bool ProfileSource::Inside(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t) const {
    return x >= 0 && y >= 0 && z >= 0 && t >= 0 && x < m_dimensions.samples &&
           y < m_dimensions.lines && z < m_dimensions.planes && t < m_dimensions.stacks;
}

bool ProfileSource::readBytes(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                              void* out, std::size_t bytes) const {
    const std::uint64_t offset = static_cast<std::uint64_t>(x) * bytes;
    // `m_held` counts only while `m_line` has a value, so what it keeps after a failed lock is
    // ignored. Both change inside const methods, so one object must not be read from two threads
    // at once.
    if (!m_line || m_held.y != y || m_held.z != z || m_held.t != t) {
        m_line.reset();
        m_line.emplace(m_table, m_channel, t, z, y, 0,
                       static_cast<std::uint64_t>(m_dimensions.samples) * bytes);
        if (m_line->Data() == nullptr) {
            // No window for the whole line: the sample alone.
            m_line.reset();
            // With 16-bit samples, x = 10 asks for 2 bytes at offset 20. `m_line` stays empty, so
            // the next read tries the whole line again.
            const StoredLine sample(m_table, m_channel, t, z, y, offset, bytes);
            if (sample.Data() == nullptr)
                return false;
            std::memcpy(out, sample.Data(), bytes);
            return true;
        }
        m_held = {t, z, y};
    }
    std::memcpy(out, m_line->Data() + offset, bytes);
    return true;
}

bool ProfileSource::ReadInteger(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                                std::int32_t& value) const {
    if (m_type == SampleType::k8Bit) {
        std::uint8_t sample = 0;
        if (!readBytes(x, y, z, t, &sample, 1))
            return false;
        value = sample;
        return true;
    }
    std::uint16_t sample = 0;
    if (!readBytes(x, y, z, t, &sample, 2))
        return false;
    // Only the low 12 bits are used as the value, which also keeps it below the 4096 entries of
    // the table in MapToDisplay.
    value = sample & 0x0FFF;
    return true;
}

bool ProfileSource::ReadReal(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                             double& value) const {
    float sample = 0;
    if (!readBytes(x, y, z, t, &sample, sizeof sample))
        return false;
    value = sample;
    return true;
}

bool ProfileSource::MapToDisplay(std::vector<std::int32_t>& values) const {
    CChannelDisplayTable* display = m_container->GetChannelDisplayTable();
    if (display == nullptr)
        return false;
    if (display->IsIdentity(-1) || values.empty())
        return true;
    if (m_type == SampleType::k8Bit) {
        std::array<std::uint8_t, 256> table{};
        if (!display->GetOutputLut(m_channel, table.data(), false))
            return false;
        // The mask keeps the index inside the 256 entries whatever the caller passes in; even -1
        // becomes 255.
        for (std::int32_t& v : values)
            v = table[static_cast<std::size_t>(v & 0xFF)];
        return true;
    }
    std::vector<std::uint16_t> table(4096);
    if (!display->GetInputLut12(m_channel, table.data()))
        return false;
    for (std::int32_t& v : values)
        v = table[static_cast<std::size_t>(v & 0x0FFF)];
    return true;
}

} // namespace ostra
