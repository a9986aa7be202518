// The document's adjustment history: read, sorted, added to and rewritten under the file's lock.
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/history_text.h>

#include <pinhole/shared/history_line.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace irisett {

namespace {

// What the file keeps of an entry to tell it from another: its key and the minute of its time.
std::pair<std::int32_t, std::int64_t> FileIdentity(const CChannelEntry& entry) {
    // Lines carry hours and minutes but no seconds. An entry made at second 125 is read back as
    // 120, and both divide to minute 2, so they count as the same.
    return {entry.m_lKey, static_cast<std::int64_t>(entry.m_Time) / 60};
}

} // namespace

std::time_t CDoc::ParseHistoryTime(std::string_view text) {
    // The qualifier is needed: inside the class the bare name would find this method and call
    // itself without end.
    return irisett::ParseHistoryTime(text);
}

std::filesystem::path CDoc::HistoryFile() const {
    return pinhole::HistoryFilePath(m_strHardwareFolder);
}

bool CDoc::ReadHistory() {
    Report(LineList::Protocol, kReadHistoryText, kNavy);
    for (const std::filesystem::path& path : pinhole::HistoryReadPaths(m_strHardwareFolder)) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (in.bad())
            continue;
        // Replaces the list only after a complete read, so it is unchanged when no path can be
        // read. The kept lines are dropped here because WriteHistory takes them afresh from the
        // file.
        m_History = std::move(ParseHistoryText(bytes).entries);
        SortHistory();
        return true;
    }
    Report(LineList::Error, kNoHistoryText, kPurple);
    return false;
}

void CDoc::SortHistory() {
    std::stable_sort(m_History.begin(), m_History.end(), [](const auto& a, const auto& b) {
        return a->m_strSortKey < b->m_strSortKey;
    });
    // Marks the last entry of each run of equal keys: keys 1111, 1111, 2345 give false, true,
    // true. The flags hold only for the sorted order, so they are set again after each sort.
    for (std::size_t i = 0; i < m_History.size(); ++i)
        m_History[i]->m_bNewest =
            i + 1 == m_History.size() || m_History[i + 1]->m_lKey != m_History[i]->m_lKey;
}

bool CDoc::AddHistoryEntry(const CChannelEntry& entry) {
    // The list owns a copy, which brings along the caller's m_strSortKey; SortHistory relies on it
    // and does not build it.
    m_History.push_back(std::make_unique<CChannelEntry>(entry));
    SortHistory();
    if (onHistoryChanged)
        onHistoryChanged();
    (void)WriteHistory();
    return true;
}

bool CDoc::WriteHistory() {
    std::string error;
    bool merged = false;
    const bool written = pinhole::RewriteHistoryFile(
        HistoryFile(),
        [&](const std::string& current) {
            HistoryText onFile = ParseHistoryText(current);
            std::set<std::pair<std::int32_t, std::int64_t>> known;
            for (const auto& entry : m_History)
                known.insert(FileIdentity(*entry));
            // Lines another writer (the library) put there since the list was read.
            for (auto& entry : onFile.entries)
                if (known.insert(FileIdentity(*entry)).second) {
                    // Taken over into memory as well as the file, so an entry removed from
                    // m_History alone would come back here.
                    m_History.push_back(std::move(entry));
                    merged = true;
                }
            SortHistory();
            if (onHistoryLocked)
                onHistoryLocked();
            return FormatHistoryText(m_History, m_pPlacement.get(), m_nWavelength,
                                     onFile.keptLines);
        },
        &error);
    // Called once the rewrite has returned, and even if it failed, because m_History has already
    // grown.
    if (merged && onHistoryChanged)
        onHistoryChanged();
    if (!written) {
        Report(LineList::Error, kCannotWriteHistoryText, kPurple);
        return false;
    }
    return true;
}

} // namespace irisett
