// Recorders of the guided mode's windows for the engine's tests: step windows that open, show,
// move and close as forms do (their load and close run the step protocol) and log it, a step
// menu and a wait box that log what they are told, all in one log so that the order shows.
#pragma once

#include <user-interface/guided/glob_guide.h>

#include <set>
#include <string>
#include <vector>

namespace kyr710::test_support {

using GuideLog = std::vector<std::string>;

class FakeStep final : public IGuideStep {
public:
    FakeStep(int step, GuideLog& log) : step(step), m_log(log) {}

    bool IsOpen() const override { return open; }
    void Show() override {
        Open();
        shown = true;
        Add("show");
    }
    void Hide() override {
        shown = false;
        Add("hide");
    }
    void Close() override {
        if (!open)
            return;
        Add("close");
        open = shown = false;
        if (glob != nullptr)
            glob->OnStepClose(step, position);
    }
    TwipsPoint Position() override {
        Open();
        return position;
    }
    void MoveTo(TwipsPoint to) override {
        Open();
        position = to;
        Add("move " + std::to_string(to.left) + "," + std::to_string(to.top));
    }
    void SetCaption(const std::string& text) override { caption = text; }

    void Update(const FullEvent& event) override {
        Member("Update(" + std::to_string(event.code) + "," + event.objectName + ")");
        if (throwInUpdate)
            throw platform::DispatchException(platform::DISP_E_EXCEPTION, "the window failed");
    }
    void CropSelect() override {
        if (Has("CropSelect"))
            Member("CropSelect");
        else
            IGuideStep::CropSelect();
    }
    void CalculateNewLineScan() override {
        if (Has("CalculateNewLineScan"))
            Member("CalculateNewLineScan");
        else
            IGuideStep::CalculateNewLineScan();
    }
    void CalculateNewCutLine() override {
        if (Has("CalculateNewCutLine"))
            Member("CalculateNewCutLine");
        else
            IGuideStep::CalculateNewCutLine();
    }
    void CalculateNewZRange() override {
        if (Has("CalculateNewZRange"))
            Member("CalculateNewZRange");
        else
            IGuideStep::CalculateNewZRange();
    }
    void StopEvent() override {
        if (Has("StopEvent"))
            Member("StopEvent");
        else
            IGuideStep::StopEvent();
    }

    int step;
    GlobGuide* glob = nullptr;
    bool open = false;
    bool shown = false;
    TwipsPoint position;
    std::string caption;
    // The members this window has besides Update; all by default.
    std::set<std::string> members{"CropSelect", "CalculateNewLineScan", "CalculateNewCutLine",
                                  "CalculateNewZRange", "StopEvent"};
    bool throwInUpdate = false;

private:
    // Its load: the step protocol places it.
    void Open() {
        if (open)
            return;
        open = true;
        Add("load");
        if (glob != nullptr)
            position = glob->OnStepLoad(step);
    }
    bool Has(const std::string& member) const { return members.count(member) != 0; }
    void Member(const std::string& call) { Add(call); }
    void Add(const std::string& what) { m_log.push_back(std::to_string(step) + ":" + what); }
    GuideLog& m_log;
};

class FakeStepMenu final : public IStepMenuWindow {
public:
    explicit FakeStepMenu(GuideLog& log) : m_log(log) {}
    bool Exists() const override { return exists; }
    void SetButtonStatus(int step) override {
        Create();
        m_log.push_back("menu:status " + std::to_string(step));
    }
    void Show() override {
        Create();
        shown = true;
        m_log.push_back("menu:show");
    }
    void Close() override {
        if (!exists)
            return;
        exists = shown = false;
        m_log.push_back("menu:close");
    }
    bool exists = false;
    bool shown = false;

private:
    void Create() {
        if (!exists)
            m_log.push_back("menu:create");
        exists = true;
    }
    GuideLog& m_log;
};

class FakeGuideWindows final : public IGuideWindows {
public:
    explicit FakeGuideWindows(GuideLog& log) : menu(log), m_log(log) {
        for (const GuideWindowRow& row : kGuideWindowRows)
            windows.emplace_back(row.step, log);
    }
    void Attach(GlobGuide& glob) {
        for (FakeStep& window : windows)
            window.glob = &glob;
    }
    FakeStep& Window(GuideWindow which) { return windows[static_cast<std::size_t>(which)]; }

    IGuideStep& StepWindow(GuideWindow which) override { return Window(which); }
    IStepMenuWindow& StepMenu() override { return menu; }
    void ShowStartForm() override { m_log.push_back("start form"); }
    void DoEvents() override { m_log.push_back("events"); }
    void ShowWaitBox() override {
        waitBoxShown = true;
        m_log.push_back("wait:show");
    }
    void SetWaitBoxText(const std::string& text) override { m_log.push_back("wait:" + text); }
    bool IsWaitBoxShowing() const override { return waitBoxShown; }
    void CloseWaitBox() override {
        waitBoxShown = false;
        m_log.push_back("wait:close");
    }

    std::vector<FakeStep> windows;
    FakeStepMenu menu;
    bool waitBoxShown = false;

private:
    GuideLog& m_log;
};

} // namespace kyr710::test_support
