// The coloured lines the pinhole adjustment program reports in, and the lists they go to: the
// main view shows them, tests record them. After every line the pending events are handed out
// (ReportLine), so that the window stays current and a second press of a button runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace irisett {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Colour, Colour) = default;
};

// Failures ("Can't adjust : ..."), warnings ("Warning : ..."), progress, results of the run,
// beam-path, registry and database problems, splitter rules and history-file failures.
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kDarkRed{64, 0, 0};
inline constexpr Colour kGrey{128, 128, 128};
inline constexpr Colour kNavy{0, 0, 128};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kMaroon{128, 0, 0};
inline constexpr Colour kPurple{128, 0, 128};
inline constexpr Colour kGreen{0, 128, 0};

enum class LineList { Protocol, Error };

class IReportLines {
public:
    virtual ~IReportLines() = default;
    virtual void AddLine(LineList list, std::string_view text, Colour colour) = 0;
};

// Logs every line; for the program before its window exists and for headless runs.
IReportLines& HeadlessReportLines();

// The line, then one pass of the pending events (pinhole::PumpMessages).
void ReportLine(IReportLines& lines, LineList list, std::string_view text, Colour colour);

} // namespace irisett
