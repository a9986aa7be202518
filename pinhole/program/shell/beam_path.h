// CBeamPath: one named beam path of the user interface's stored settings, as the document reads
// it: per detection channel its splitter texts (HT, NT1, NT2, NT3) and emission filter (EF),
// whether each was found in the placement table, whether the channel is on (has an emission
// filter entry) and passes the splitter rules, and its configuration key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace irisett {

// The texts of a channel, in the order of the key digits they give and of the placement lists.
enum class PathText { HT = 0, NT1 = 1, NT2 = 2, NT3 = 3, EF = 4 };
inline constexpr std::size_t kPathTexts = 5;
inline constexpr std::size_t kPathChannels = 4;

// The non-splitter positions of a splitter wheel; any other name counts as a splitter.
inline constexpr const char* kMirror = "Mirror";
inline constexpr const char* kPlate = "Plate";
inline constexpr const char* kNone = "None";
// A splitter the channel's light does not pass.
inline constexpr const char* kNotUsed = "Not Used";

class CBeamPath {
public:
    std::string m_strName;
    // [channel][text]; the splitter texts are the same for all channels when read.
    std::array<std::array<std::string, kPathTexts>, kPathChannels> m_strText;
    // 1: found in the placement table (or not checked); 0: not found or refused (shown red).
    std::array<std::array<bool, kPathTexts>, kPathChannels> m_bFound;
    // 1: the channel passes the splitter rules and may be adjusted.
    std::array<bool, kPathChannels> m_bCheck;
    // 1: the channel has an emission filter entry.
    std::array<bool, kPathChannels> m_bOn{};
    // The decimal configuration key of a channel that is on, else empty.
    std::array<std::string, kPathChannels> m_strKey;
    // At least one channel passes the rules.
    bool m_bValid = false;

    CBeamPath();

    std::string& Text(std::size_t channel, PathText text) {
        return m_strText[channel][static_cast<std::size_t>(text)];
    }
    const std::string& Text(std::size_t channel, PathText text) const {
        return m_strText[channel][static_cast<std::size_t>(text)];
    }
    bool& Found(std::size_t channel, PathText text) {
        return m_bFound[channel][static_cast<std::size_t>(text)];
    }
    bool Found(std::size_t channel, PathText text) const {
        return m_bFound[channel][static_cast<std::size_t>(text)];
    }
    // The text for every channel (a splitter as read).
    void SetAll(PathText text, const std::string& value);
};

// "Mirror", "Plate", "None": not a splitter.
bool IsNonSplitter(const std::string& text);

} // namespace irisett
