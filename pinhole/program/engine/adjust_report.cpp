// The headless adjustment report.
#include <pinhole/program/engine/adjust_report.h>

#include <platform/sync/report.h>

#include <string>

namespace irisett {

namespace {

// Sends report lines to HeadlessReportLines and warnings, prefixed with the caption, to
// platform::reportProblem, while the beep, progress, pane, filter and laser calls do nothing.
class LoggedReport : public IAdjustReport {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        HeadlessReportLines().AddLine(list, text, colour);
    }
    void Beep() override {}
    void Warn(std::string_view text) override {
        platform::reportProblem(std::string(kPinholeAdjustmentCaption) + ": " + std::string(text));
    }
    void StartProgress(std::string_view, std::int32_t) override {}
    void SetProgress(std::int32_t, std::string_view) override {}
    void EndProgress() override {}
    void SetPane(std::string_view) override {}
    void ShowFilter(FilterText, std::string_view) override {}
    void ShowLaser(std::int32_t, std::string_view, std::int32_t) override {}
};

} // namespace

IAdjustReport& HeadlessAdjustReport() {
    // Built on the first call and shared by all later callers, so the reference stays valid until
    // static objects are destroyed.
    static LoggedReport report;
    return report;
}

} // namespace irisett
