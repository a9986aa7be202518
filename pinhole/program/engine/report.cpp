// Reporting a coloured line, and the headless list that logs them.
#include <pinhole/program/engine/report.h>

#include <pinhole/engine/adjust_host.h>

#include <platform/sync/report.h>

namespace irisett {

namespace {

class LoggedLines : public IReportLines {
public:
    void AddLine(LineList list, std::string_view text, Colour /*colour*/) override {
        const std::string line =
            std::string(list == LineList::Error ? "Irisett error: " : "Irisett: ") +
            std::string(text);
        platform::reportProblem(line);
    }
};

} // namespace

IReportLines& HeadlessReportLines() {
    static LoggedLines lines;
    return lines;
}

void ReportLine(IReportLines& lines, LineList list, std::string_view text, Colour colour) {
    lines.AddLine(list, text, colour);
    pinhole::PumpMessages();
}

} // namespace irisett
