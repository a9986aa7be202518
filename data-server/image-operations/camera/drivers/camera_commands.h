// The command texts of driver P's 12-bit camera and the counts they carry, free of any port:
// the binning the camera does itself (1, 2, 4 or 8 both ways) with what is left to the board,
// and the exposure by shutter count, by frame count for long exposures, or by an external
// trigger count in the structured-illumination (SIM) modes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra::camera_commands {

inline constexpr std::int32_t kDefaultTimeoutMs = 1000;
inline constexpr std::int32_t kInitialiseTimeoutMs = 10000;
inline constexpr const char* kInitialise = "INI\r";
inline constexpr const char* kNormalMode = "AMD N\r";
inline constexpr const char* kShadingOff = "SHA F\r";
inline constexpr const char* kFastDelayOff = "SFD F\r";

// The binning factors split into the camera's share (c) and what remains for the board.
struct CameraBinning {
    std::int32_t c = 1;  // 1, 2, 4 or 8
    std::int32_t rx = 1; // binning X / c
    std::int32_t ry = 1; // binning Y / c
};
// c doubles while both factors are even and c has not passed 6.
CameraBinning SplitBinning(std::int32_t binningX, std::int32_t binningY);
// "SMD N\r" for 1, "SMD S\rSPX <c>\r" for 2, 4 and 8; none for another factor.
std::optional<std::string> BinningCommand(std::int32_t c);

// SIM kinds of the phase buffer: 0 none, 1 SIM, 2 SIM intensity.
inline bool IsSimKind(std::int32_t kind) {
    return kind == 1 || kind == 2;
}

// The exposure commands for `seconds` at camera binning c, in sending order; none when c is not
// 1, 2, 4 or 8 outside the SIM kinds (which do not depend on c). A time that is not a number
// counts as 0, one beyond a day as a day.
std::optional<std::vector<std::string>> ExposureCommands(double seconds, std::int32_t c,
                                                         std::int32_t simKind);

// The number of reply lines a command expects: one per carriage return in it.
std::int32_t ExpectedReplyLines(std::string_view command);

// A camera's reply as it arrives: kept zero-terminated in a buffer of `room` bytes (what does not
// fit is dropped), its carriage returns counted whether kept or not. The text is not interpreted.
class CameraReply {
public:
    CameraReply(char* buffer, std::size_t room);
    void Append(std::string_view chunk);
    std::int32_t Lines() const { return m_lines; }
    std::size_t Length() const { return m_used; }

private:
    char* m_buffer;
    std::size_t m_room;
    std::size_t m_used = 0;
    std::int32_t m_lines = 0;
};

} // namespace ostra::camera_commands
