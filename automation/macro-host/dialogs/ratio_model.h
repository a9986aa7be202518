// CRatioModel: what the ratio dialog edits for one data channel of the ratio track: the ratio
// type (1, 2 or 3), the two sources and the four constants, read from the channel when it is made
// and written back only by Write.
//
// A source is offered as "<channel>-<track number from 1>" for every detection channel of the
// tracks before and at the ratio track's place in the multiplex order, ratio tracks left out. An
// entry is read back at its last "-", with the whole number after it, so that channel names of
// any length ("ChS1") and track numbers of several digits keep their meaning.
//
// User-interface thread only.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

class IKyrRoot;

inline constexpr const char* kRatioCaption = "Ratio calculation";
inline constexpr const char* kNoActiveChannelsText =
    "No active scan channels.\n\nActivate more channels.";
inline constexpr const char* kSourceResetText = "Value '%s' not possible.\n\nReset to '%s'.";

struct RatioSource {
    std::string channel;
    std::int32_t track = 0; // from 0
    bool operator==(const RatioSource&) const = default;
};

std::string RatioEntryText(const RatioSource& source);
// None when the text has no "-" followed by a whole number of at least 1, or no name before it.
std::optional<RatioSource> ParseRatioEntry(std::string_view text);

// "%.2lf" of the constant, and the edit's text read back: a number in the C locale, blanks around
// it allowed; none for anything else (then the constant keeps its value).
std::string RatioConstantText(double value);
std::optional<double> ParseRatioConstant(std::string_view text);

class CRatioModel {
public:
    // `root` reaches the current recording and shows the messages; `track` is the ratio track
    // (IOleTrack) and `channel` its data channel (IOleDataChannel) on the data server.
    CRatioModel(std::shared_ptr<IKyrRoot> root, platform::ComPtr<platform::IDispatch> track,
                platform::ComPtr<platform::IDispatch> channel);

    // The offered sources; false, after the message, when the configuration has no active
    // channel (the dialog then ends with Cancel).
    bool FillLists();
    bool ListsFilled() const { return m_listsFilled; }
    const std::vector<std::string>& Entries() const { return m_entries; }

    // A source that is not offered becomes the first offered one, after a message naming both;
    // type 0 becomes 1. Only once the lists are filled.
    void Refresh();

    std::int32_t Type() const { return m_type; }
    // 1, 2 or 3; other values are ignored.
    void SetType(std::int32_t type);
    // `which` is 1 or 2.
    const RatioSource& Source(int which) const { return m_sources.at(std::size_t(which - 1)); }
    std::string SourceEntry(int which) const { return RatioEntryText(Source(which)); }
    void ChooseSource(int which, std::string_view entry);
    // `k` is 1 to 4.
    double Constant(int k) const { return m_constants.at(std::size_t(k - 1)); }
    // False, and the constant unchanged, for a text that is no number.
    bool SetConstant(int k, std::string_view text);

    // Type, constants 1 to 4, source channels 1 and 2, source tracks 1 and 2, in this order,
    // through the data channel's binding; then the channels are made consistent.
    void Write() const;

private:
    std::shared_ptr<IKyrRoot> m_root;
    platform::ComPtr<platform::IDispatch> m_track;
    platform::ComPtr<platform::IDispatch> m_channel;
    bool m_listsFilled = false;
    std::vector<std::string> m_entries;
    std::int32_t m_type = 0;
    std::array<RatioSource, 2> m_sources;
    std::array<double, 4> m_constants{};
};

} // namespace kyr7vba
