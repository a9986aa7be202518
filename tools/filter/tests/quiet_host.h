// A start-form host that shows nothing, for runs without a test framework (the benchmark, the
// fuzz target): messages and the end of the program go to callbacks, the form sits at 0, 0 of a
// 1280 by 1024 screen, and the secondary forms close at once.
#pragma once

#include <tools/filter/filter_control_presenter.h>

#include <functional>
#include <optional>
#include <string>

namespace filterdb::testing {

class QuietHost : public FilterControlHost, public FormPlacement {
public:
    std::function<void(const std::string& text)> onMessage;
    std::function<void(int code)> onEnd;

    void ShowMessage(const std::string& text, const std::string&) override {
        if (onMessage)
            onMessage(text);
    }
    std::optional<std::string> ChooseDatabase(const std::string&) override { return {}; }
    void Repaint() override {}
    FormPlacement& Placement() override { return *this; }
    void ShowSalesFilters() override {}
    void ShowFormExcel() override {}
    void UnloadNewFilters() override {}
    void EndProgram(int code) override {
        if (onEnd)
            onEnd(code);
    }
    std::string FormName() const override { return "FilterControlForm"; }
    double Left() const override { return 0; }
    double Top() const override { return 0; }
    void SetLeft(double) override {}
    void SetTop(double) override {}
    int ScreenWidthTwips() const override { return 1280 * 15; }
    int ScreenHeightTwips() const override { return 1024 * 15; }
};

} // namespace filterdb::testing
