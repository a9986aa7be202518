// CPredefinedChannelColorTable: the channel colours a session offers for picking: five fixed
// colours followed by the user's own, which are kept in the profile section "ChannelColors". It
// ends the session's channel-colour pipes and hands out their automation object.
//
// Indexes seen from outside: 0 black, 1 red, 2 green, 3 blue, 4 white; 5 + n is user colour n,
// stored under "Color<n + 1>". User-interface thread only.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/interface/pipes/pipes.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

inline constexpr const char* kChannelColorsSection = "ChannelColors";
inline constexpr std::int32_t kFixedChannelColorCount = 5;
inline constexpr std::int32_t kMaxStoredChannelColors = 1000;

class OSTRA_EXPORT CPredefinedChannelColorTable final : public CChannelColorPipe {
public:
    // Shows the colour editor on the table; without one, editing does nothing.
    using Editor = std::function<void(CPredefinedChannelColorTable&)>;

    // Reads the user colours from the profile; if they cannot be held the table starts without.
    explicit CPredefinedChannelColorTable(Editor editor = {});
    // The automation object outlives the table when a client holds it: it is cut loose here.
    ~CPredefinedChannelColorTable() override;

    // The end of every channel-colour chain.
    CChannelColorPipe* GetFirstTarget() override { return nullptr; }

    bool GetColorCount(std::int32_t& count) override;
    bool GetColor(std::int32_t index, ColorRef& color) override;
    // In memory only: the profile keeps the colour it had. False for a colour above 0xFFFFFF.
    bool SetColor(std::int32_t index, ColorRef color) override;
    // False for a colour above 0xFFFFFF and once the list holds the 1000 colours the profile
    // keeps.
    bool AddColor(ColorRef color) override;
    bool RemoveColor(std::int32_t index) override;
    bool IsUserColor(std::int32_t index) override;
    bool EditColorsDialog() override;
    // A borrowed pointer: the table keeps the object until it goes.
    bool GetPredefinedChannelColors(COlePredefinedChannelColors*& colors) override;

private:
    void StoreColor(std::int32_t position);
    void StoreCount();

    Editor m_editor;
    std::vector<ColorRef> m_userColors;
    platform::ComPtr<COlePredefinedChannelColors> m_object;
};

} // namespace ostra
