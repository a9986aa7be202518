// WindowPos: where a window opens, kept per user and per window name under the window-position
// key ("UI\WindowPositions\<name>", values "Left" and "Top" in twips, as 16-bit numbers). A
// window that was never stored, or stored in the top-left corner, opens 2000 twips below the top
// of the screen; only the expert main window may sit in the corner. Positions are stored only in
// the normal window state. Reading creates the window's key.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <cstdint>
#include <string>

namespace kyr710 {

struct TwipsPoint {
    int left = 0;
    int top = 0;
    bool operator==(const TwipsPoint&) const = default;
};

// The place of a window named `name` with the stored values `stored`, on a screen (the whole
// desktop) of `screenWidth` x `screenHeight` twips.
TwipsPoint RestoredPosition(const std::string& name, TwipsPoint stored, int screenWidth,
                            int screenHeight);
// A coordinate as stored: the nearest integer (ties to even), held to -32768..32767.
std::int16_t StoredCoordinate(double twips);

class WindowPos {
public:
    explicit WindowPos(const ShellState& state) : m_state(state) {}

    // The place to restore the window to; throws platform::DispatchException when the stored
    // values cannot be read.
    TwipsPoint RestoreFormPosition(const std::string& name, int screenWidth,
                                   int screenHeight) const;
    // Stores the window's place when `normalState`; throws like RestoreFormPosition.
    void SaveFormPosition(const std::string& name, double left, double top, bool normalState) const;

private:
    std::string SubKeyOf(const std::string& name) const;

    const ShellState& m_state;
};

} // namespace kyr710
