// Report lines for tests: every line with its list and colour, in order.
#pragma once

#include <pinhole/program/engine/report.h>

#include <string>
#include <vector>

namespace irisett::test_support {

// Keeps report lines in the order they were added, each copied into its own string because the
// caller's string_view may not outlive the call. Tests compare whole records or ask Has for one.
struct RecordedLine {
    LineList list;
    std::string text;
    Colour colour;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

class RecordingLines : public IReportLines {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        lines.push_back({list, std::string(text), colour});
    }
    // Matches list, full text and colour exactly, at any position; it proves neither order nor
    // that the line came only once.
    bool Has(LineList list, std::string_view text, Colour colour) const {
        for (const RecordedLine& line : lines)
            if (line.list == list && line.text == text && line.colour == colour)
                return true;
        return false;
    }
    std::vector<RecordedLine> lines;
};

} // namespace irisett::test_support
