// Command texts and counts of driver P's camera.
#include <data-server/image-operations/camera/drivers/camera_commands.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ostra::camera_commands {

namespace {

// Shutter counts of binnings 1 and 2 and of 4 and 8, the frame mode's lower bound of the shutter
// count, the frames per second of the frame mode and its highest frame count, by c.
struct ExposureRow {
    std::int32_t c;
    double shutterDelay;
    double shutterRate;
    double shutterRound;
    // Compared with the shutter count, not with the frame count.
    std::int64_t frameModeFrom;
    double frameRate;
    std::int64_t mostFrames;
};
constexpr double kSmallDelay = 0.0001321;
constexpr double kSmallRate = 9354.536950420954;
constexpr double kLargeDelay = 0.00011827;
constexpr double kLargeRate = 4184.975936388366;
// The highest frame counts end the frame mode near 10 s: 90 / 8.99 and 325 / 32 both give about
// 10.
constexpr std::array<ExposureRow, 4> kExposureRows{{
    {1, kSmallDelay, kSmallRate, 1.5, 1040, 8.992805755395684, 90},
    {2, kSmallDelay, kSmallRate, 1.5, 520, 17.98561151079137, 180},
    {4, kLargeDelay, kLargeRate, 2.5, 261, 32.0, 325},
    {8, kLargeDelay, kLargeRate, 2.5, 134, 52.99417064122946, 534},
}};
constexpr std::int64_t kMostTriggerCount = 93600;
constexpr double kMostSeconds = 86400.0;

std::int64_t Trunc(double value) {
    return static_cast<std::int64_t>(std::trunc(value));
}

std::string WithCount(const char* format, std::int64_t count) {
    // Room for the longest format used here with any 64-bit count: 11 fixed characters, 20 for the
    // number and the zero.
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<long long>(count));
    return text;
}

} // namespace

CameraBinning SplitBinning(std::int32_t binningX, std::int32_t binningY) {
    CameraBinning split{1, binningX, binningY};
    // 4 x 6 gives c = 2 and leaves 2 x 3; 16 x 16 stops at c = 8 and leaves 2 x 2. The limit on c
    // also ends the loop for 0 x 0, which would pass the parity tests forever.
    while (split.c <= 6 && split.rx % 2 == 0 && split.ry % 2 == 0) {
        split.rx /= 2;
        split.ry /= 2;
        split.c *= 2;
    }
    return split;
}

std::optional<std::string> BinningCommand(std::int32_t c) {
    switch (c) {
    case 1:
        return std::string("SMD N\r");
    case 2:
    case 4:
    case 8:
        // Two commands in one text, so two reply lines are expected.
        return WithCount("SMD S\rSPX %lld\r", c);
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> ExposureCommands(double seconds, std::int32_t c,
                                                         std::int32_t simKind) {
    // The negated test catches a NaN as well as negative times. The upper limit keeps the later
    // conversion to an integer in range, even for infinity.
    const double t = !(seconds >= 0) ? 0.0 : std::min(seconds, kMostSeconds);
    // Handled before the table lookup, so c is not checked here.
    if (IsSimKind(simKind)) {
        const std::int64_t n = std::clamp<std::int64_t>(Trunc((t - kSmallDelay) * kSmallRate + 1.5),
                                                        1, kMostTriggerCount);
        return std::vector<std::string>{"AMD E\r", "EMD E\r", WithCount("EST %lld\r", n)};
    }
    const auto row = std::find_if(kExposureRows.begin(), kExposureRows.end(),
                                  [c](const ExposureRow& r) { return r.c == c; });
    if (row == kExposureRows.end())
        return std::nullopt;
    // At c = 1, 0.1 s gives n = 935, below 1040, so "SHT 935" is sent. 0.5 s gives n = 4678, so
    // the frame mode is used with m = trunc(4.996) = 4. A time of 0 gives n = 0, which is raised
    // to 1 below.
    const std::int64_t n = Trunc((t - row->shutterDelay) * row->shutterRate + row->shutterRound);
    // The normal mode goes first, replacing the "AMD E" that an earlier SIM exposure may have
    // sent.
    std::vector<std::string> commands{kNormalMode};
    if (n >= row->frameModeFrom) {
        const std::int64_t m = std::min(Trunc(t * row->frameRate + 0.5), row->mostFrames);
        commands.emplace_back("NMD F\r");
        commands.push_back(WithCount("FBL %lld\r", std::max<std::int64_t>(m, 1)));
    } else {
        commands.emplace_back("NMD S\r");
        commands.push_back(WithCount("SHT %lld\r", std::max<std::int64_t>(n, 1)));
    }
    return commands;
}

std::int32_t ExpectedReplyLines(std::string_view command) {
    return static_cast<std::int32_t>(std::count(command.begin(), command.end(), '\r'));
}

CameraReply::CameraReply(char* buffer, std::size_t room)
    : m_buffer(room > 0 ? buffer : nullptr), m_room(room) {
    // With no room the buffer is null, so Append never computes m_room - 1 from 0.
    if (m_buffer != nullptr)
        m_buffer[0] = '\0';
}

void CameraReply::Append(std::string_view chunk) {
    // Counted before anything is dropped, so a small or missing buffer cannot keep a transaction
    // waiting.
    m_lines += ExpectedReplyLines(chunk);
    if (m_buffer == nullptr)
        return;
    // One byte stays reserved for the zero, and m_used never exceeds m_room - 1, so the
    // subtraction cannot wrap. With room 100 and 95 used, a chunk of 10 keeps 4.
    const std::size_t kept = std::min(m_room - 1 - m_used, chunk.size());
    std::memcpy(m_buffer + m_used, chunk.data(), kept);
    m_used += kept;
    m_buffer[m_used] = '\0';
}

} // namespace ostra::camera_commands
