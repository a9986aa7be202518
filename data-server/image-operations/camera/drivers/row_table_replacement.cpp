#include <data-server/image-operations/camera/drivers/row_table_replacement.h>

#include <data-server/image-operations/camera/line_table_redirection.h>
#include <data-server/recording/image_container.h>

#include <algorithm>

namespace ostra {

CRowTableReplacement::~CRowTableReplacement() {
    PutBack();
}

bool CRowTableReplacement::Replace(CImageContainer& container, std::int32_t channel,
                                   std::span<const TableWord> rows) {
    if (m_container != nullptr && m_container != &container)
        PutBack();
    ImageTable table = CLineTableRedirection::planeLineTable(container.LockedTable(), channel);
    const ImageDimensions& dimensions = container.LockedDimensions();
    if (table == nullptr || rows.empty() || ImageTables::PagedMapping(table) != nullptr ||
        ImageTables::Entries(table) != rows.size() || dimensions.GetBytesPerSample(channel) != 1)
        return false;
    const auto used = m_saved.begin() + static_cast<std::ptrdiff_t>(m_used);
    auto saved =
        std::find_if(m_saved.begin(), used, [&](const Saved& s) { return s.rowTable == table; });
    if (saved == used) {
        // Entries of earlier series are reused: their vectors keep their memory.
        if (m_used == m_saved.size())
            m_saved.emplace_back();
        saved = m_saved.begin() + static_cast<std::ptrdiff_t>(m_used++);
        saved->channel = channel;
        saved->rowTable = table;
        saved->own.assign(table, table + rows.size());
        saved->replaced.resize(rows.size());
        if (m_container == nullptr) {
            m_container = &container;
            container.AddRef();
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        saved->replaced[i] = rows[i] != 0 ? rows[i] : saved->own[i];
        table[i] = saved->replaced[i];
    }
    return true;
}

void CRowTableReplacement::PutBack() {
    if (m_container == nullptr)
        return;
    CImageContainer* container = m_container;
    if (container->LockData() != nullptr) {
        ImageTable top = container->LockedTable();
        for (std::size_t k = 0; k < m_used; ++k) {
            const Saved& saved = m_saved[k];
            ImageTable table = CLineTableRedirection::planeLineTable(top, saved.channel);
            if (table != saved.rowTable)
                continue; // another image by now: its tables never held our rows
            const std::size_t count = std::min(saved.own.size(), ImageTables::Entries(table));
            for (std::size_t i = 0; i < count; ++i)
                if (table[i] == saved.replaced[i])
                    table[i] = saved.own[i];
        }
        container->UnlockData();
    }
    m_used = 0;
    m_container = nullptr;
    container->Release();
}

bool CentredRowTable(const std::byte* first, std::size_t pitch, std::int32_t width,
                     std::int32_t height, std::int32_t containerSamples, std::int32_t containerRows,
                     std::vector<TableWord>& rows) {
    rows.clear();
    if (first == nullptr || width < containerSamples || containerRows <= 0 || height <= 0 ||
        pitch < static_cast<std::size_t>(width))
        return false;
    const std::int32_t dy = (height - containerRows) / 2;
    const std::size_t dx = static_cast<std::size_t>((width - containerSamples) / 2);
    rows.assign(static_cast<std::size_t>(containerRows), 0);
    for (std::int32_t y = 0; y < containerRows; ++y) {
        const std::int32_t sy = y + dy;
        if (sy >= 0 && sy < height)
            rows[static_cast<std::size_t>(y)] =
                reinterpret_cast<TableWord>(first + static_cast<std::size_t>(sy) * pitch + dx);
    }
    return true;
}

} // namespace ostra
