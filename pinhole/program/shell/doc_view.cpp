// The headless document view.
#include <pinhole/program/shell/doc_view.h>

#include <platform/base/answers.h>
#include <platform/sync/report.h>

#include <string>

namespace irisett {

namespace {

// Stands in for the main view when there is none, so that the document can run without a window.
// Report lines and warnings go to HeadlessAdjustReport, while message boxes and the request to end
// the program go to the platform's problem report. Display calls do nothing, and queries give
// fixed answers, so no state is kept between calls.
class LoggedDocView : public IDocView {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        HeadlessAdjustReport().AddLine(list, text, colour);
    }
    void Beep() override {}
    void Warn(std::string_view text) override { HeadlessAdjustReport().Warn(text); }
    void StartProgress(std::string_view, std::int32_t) override {}
    void SetProgress(std::int32_t, std::string_view) override {}
    void EndProgress() override {}
    void SetPane(std::string_view) override {}
    void ShowFilter(FilterText, std::string_view) override {}
    void ShowLaser(std::int32_t, std::string_view, std::int32_t) override {}

    int MessageBox(std::string_view text, std::string_view caption, unsigned type) override {
        platform::reportProblem("Irisett box " + std::string(caption) + ": " + std::string(text));
        // The mask leaves only the button type; with icon bits still set, a question box would
        // miss its case and answer Cancel instead of No.
        switch (type & platform::MB_TYPEMASK) {
        case platform::MB_OK:
            return platform::IDOK;
        case platform::MB_YESNO:
            return platform::IDNO;
        default:
            return platform::IDCANCEL;
        }
    }
    IDatabaseBoxes& DatabaseBoxes() override { return HeadlessDatabaseBoxes(); }
    void WaitCursor(bool) override {}
    void ClearBeamPathList() override {}
    void SetBeamPathRedraw(bool) override {}
    void AddBeamPathLine(std::string_view, Colour, bool) override {}
    std::int32_t SelectedBeamPathLine() const override { return -1; }
    void SelectBeamPathLine(std::int32_t) override {}
    void RemoveBeamPathLine(std::int32_t) override {}
    // BuildChannelList skips unchecked lines, so with this view it selects no channels and returns
    // 0, even for valid beam paths.
    bool IsBeamPathLineChecked(std::int32_t) const override { return false; }
    void SetLaserWavelength(std::int32_t) override {}
    bool IsAdjustmentBusy() const override { return false; }
    void EndProgram(int exitCode) override {
        platform::reportProblem("Irisett: the program is asked to end with exit code " +
                                std::to_string(exitCode));
    }
};

} // namespace

IDocView& HeadlessDocView() {
    // Built on the first call and shared by all callers, which do not own it.
    static LoggedDocView view;
    return view;
}

} // namespace irisett
