// The most-recently-used file lists of a session.
#include <data-server/session/recent_file_list.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>

#include <algorithm>
#include <cstdio>

namespace ostra {

// Keeps the newest-first list in memory and moves it to and from numbered profile values. ReadList
// and WriteList both build their value names with EntryName, so the two agree on where an entry
// lives. Add, Remove and ReadList never leave more than m_size entries. The modified flag is set
// by a change and cleared by ReadList or by a WriteList in which every value was written.
CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, std::size_t size)
    : m_section(std::move(section)), m_entryFormat(std::move(entryFormat)), m_size(size) {}

// Replaces the first "%d" as plain text, so "Recording%d" with 3 gives "Recording3"; a format
// without "%d" gets the number appended.
std::string CRecentFileList::EntryName(std::size_t number) const {
    const std::size_t at = m_entryFormat.find("%d");
    if (at == std::string::npos)
        return m_entryFormat + std::to_string(number);
    return m_entryFormat.substr(0, at) + std::to_string(number) + m_entryFormat.substr(at + 2);
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty() || m_size == 0)
        return;
    const auto present = std::find(m_entries.begin(), m_entries.end(), path);
    if (present != m_entries.end())
        m_entries.erase(present);
    // The old place was erased first, so the path is not listed twice: with A, B, C, adding C
    // gives C, A, B.
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > m_size)
        m_entries.resize(m_size);
    m_modified = true;
}

void CRecentFileList::Remove(std::size_t index) {
    if (index >= m_entries.size())
        return;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    m_modified = true;
}

void CRecentFileList::ReadList() {
    m_entries.clear();
    for (std::size_t number = 1; number <= m_size; ++number) {
        CSafeString value;
        const std::string name = EntryName(number);
        // A skipped value leaves no gap: if only values 1 and 3 are filled, they become entries 0
        // and 1.
        if (GetProfileStringValue(value, m_section.c_str(), name.c_str()) && value.GetLength() > 0)
            m_entries.emplace_back(value.View());
    }
    m_modified = false;
}

bool CRecentFileList::WriteList() {
    bool written = true;
    for (std::size_t number = 1; number <= m_size; ++number) {
        const std::string name = EntryName(number);
        const std::string& value = number <= m_entries.size() ? m_entries[number - 1] : "";
        // The write stands left of && so that later values are still written after one has failed.
        written =
            WriteProfileStringValue(m_section.c_str(), name.c_str(), value.c_str()) && written;
    }
    if (written)
        m_modified = false;
    return written;
}

} // namespace ostra
