// The document's channel list of the next run: the checked lines of valid beam paths, each key
// adjusted once, in the order of the keys without their last digit.
#include <pinhole/program/shell/doc.h>

#include <pinhole/shared/utility.h>

#include <algorithm>

namespace irisett {

namespace {

constexpr std::size_t kKeyDigits = 4;

// The integer value of the last four characters of the channel's key text.
std::int32_t KeyOf(const CBeamPath& path, std::int32_t channel) {
    const std::string& text = path.m_strKey[static_cast<std::size_t>(channel)];
    const std::string_view last =
        std::string_view(text).substr(text.size() > kKeyDigits ? text.size() - kKeyDigits : 0);
    return pinhole::LeadingInteger(last);
}

} // namespace

std::int32_t CDoc::BuildChannelList() {
    if (m_BeamPaths.empty())
        return 0;
    m_ChannelList.clear();
    for (std::size_t i = 0; i < m_BeamPaths.size(); ++i) {
        const CBeamPath& path = *m_BeamPaths[i];
        if (!m_view.IsBeamPathLineChecked(static_cast<std::int32_t>(i)) || !path.m_bValid)
            continue;
        for (std::size_t c = 0; c < kPathChannels; ++c) {
            if (!path.m_bOn[c] || !path.m_bCheck[c])
                continue;
            auto entry = std::make_unique<CChannelEntry>();
            entry->m_lChannel = static_cast<std::int32_t>(c);
            entry->m_lPathIndex = static_cast<std::int32_t>(i);
            entry->m_lKey = KeyOf(path, entry->m_lChannel);
            entry->m_bAdjust = true;
            m_ChannelList.push_back(std::move(entry));
        }
    }
    std::int32_t count = 0;
    for (std::size_t i = 0; i < m_ChannelList.size(); ++i) {
        CChannelEntry& entry = *m_ChannelList[i];
        for (std::size_t j = 0; j < i && entry.m_bAdjust; ++j)
            if (m_ChannelList[j]->m_lKey == entry.m_lKey)
                entry.m_bAdjust = false;
        count += entry.m_bAdjust ? 1 : 0;
    }
    // Keys that differ only in their last digit (the main splitter's position) keep their order.
    if (count > 0)
        std::stable_sort(
            m_ChannelList.begin(), m_ChannelList.end(),
            [](const auto& a, const auto& b) { return a->m_lKey / 10 < b->m_lKey / 10; });
    return count;
}

} // namespace irisett
