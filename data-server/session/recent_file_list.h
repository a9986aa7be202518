// CRecentFileList: a most-recently-used list of file paths kept in one profile section as the
// values "<format>1" .. "<format>N" (for example "Recording1"), the newest first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ostra {

class CRecentFileList {
public:
    // `entryFormat` holds one "%d" for the 1-based entry number.
    CRecentFileList(std::string section, std::string entryFormat, std::size_t size);

    // Puts the path first; a path already listed moves up, the oldest falls off a full list.
    // An empty path changes nothing.
    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::vector<std::string>& Entries() const { return m_entries; }
    std::size_t Size() const { return m_size; }
    bool IsModified() const { return m_modified; }

    // Reads the entries from the profile (missing and empty ones are skipped).
    void ReadList();
    // Writes every entry, and empty values for the places no entry fills.
    bool WriteList();

private:
    std::string EntryName(std::size_t number) const;

    std::string m_section;
    std::string m_entryFormat;
    std::size_t m_size;
    std::vector<std::string> m_entries;
    bool m_modified = false;
};

} // namespace ostra
