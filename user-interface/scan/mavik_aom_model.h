// MavikAomModel: the laser-line panel of one track (User_MavikAOM) without its window: a row per
// illumination channel of the track, lowest wavelength on top, with the line's switch for the
// track, its transmission in percent and whether its laser is on. It writes only the track's
// illumination channels (Acquire, Power); the recording passes them on to the hardware and
// announces them with the automation server's events "AotfPower" and "AotfAcquire", which the
// host hands back to Update. Refreshing the rows writes nothing.
//
// States: before the first Init the rows are empty and hidden; Init binds a track (or none) and
// leaves the panel deaf; SetVisible(true) lets laser events (7) and the two automation events (33)
// refresh it. A failed automation call leaves the rows as far as they were refreshed: the panel
// shows no message of its own. User-interface thread only.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

// What a host calls on its laser-line panel.
class ILaserLinePanel {
public:
    virtual ~ILaserLinePanel() = default;
    // Binds the panel to `track` (none allowed) and refreshes it; the panel stops following
    // events until SetVisible(true).
    virtual void Init(const Object& track) = 0;
    virtual void SetVisible(bool visible) = 0;
    // A property event as the host received it.
    virtual void Update(const FullEvent& event) = 0;
};

inline constexpr int kLaserLineRows = 6;
inline constexpr double kMinTransmission = 0;
inline constexpr double kMaxTransmission = 100;

enum class LaserPicture : std::uint8_t { None, On, Off };

struct LaserLineRow {
    // The wavelength and " nm".
    std::string caption;
    bool ticked = false;
    // The transmission in percent.
    double power = 0;
    bool visible = false;
    bool enabled = false;
    LaserPicture picture = LaserPicture::None;
    bool operator==(const LaserLineRow&) const = default;
};

class MavikAomModel final : public ILaserLinePanel {
public:
    explicit MavikAomModel(ShellState& state) : m_state(state) {}

    void Init(const Object& track) override;
    void SetVisible(bool visible) override { m_panelVisible = visible; }
    void Update(const FullEvent& event) override;
    // True when Update refreshes the rows for `event`: while visible, for a laser event and for
    // the automation server's "AotfPower" and "AotfAcquire".
    bool Refreshes(const FullEvent& event) const;
    // Every row from the track.
    void DisplayAll();

    // ---- a person's actions on row `row` ----
    void TickLine(int row, bool ticked);
    // The slider let go at `percent`: clamped to 0 to 100; a value that is not a number writes
    // nothing.
    void SetPower(int row, double percent);

    const std::array<LaserLineRow, kLaserLineRows>& Rows() const { return m_rows; }
    bool PanelVisible() const { return m_panelVisible; }
    // The "Laser Power" heading and the pictures; hidden with the Veltan laser module.
    bool PictureColumnVisible() const { return m_pictureColumn; }
    // The track has more lines than the panel has rows: the lowest six are shown.
    bool MoreLinesThanShown() const { return m_lineCount > kLaserLineRows; }
    std::int32_t LineCount() const { return m_lineCount; }

private:
    bool IsVeltanLaserModule();
    void FetchLaserLines();
    void ReadWaveLengths();
    // The channel of row `row`, looked up by its wavelength; null when the track has none.
    Object ChannelOfRow(int row);
    // `write` on row `row`'s channel; then the rows show the recording's values again.
    template <class Write>
    void WriteRow(int row, const Write& write);

    ShellState& m_state;
    Object m_lineTrack;
    Object m_laserLines;
    std::int32_t m_lineCount = 0;
    // Ascending; a slot whose channel could not be read keeps what it held.
    std::vector<std::int32_t> m_waveLengths;
    bool m_panelVisible = false;
    bool m_pictureColumn = true;
    std::array<LaserLineRow, kLaserLineRows> m_rows{};
};

} // namespace kyr710
