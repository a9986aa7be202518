// An adjustment host for tests: it keeps the boxes it was asked to show, answers questions as
// told, counts beeps and event pumps (running a hook of the test at each pump, where the events
// of a real host would be handled), and runs on a clock that moves only when slept on (or, for
// the program's waits that poll, at every pump when told); and it keeps what the program's host
// shows: the lines, panes, indicators, the line curve and the channels excluded.
#pragma once

#include <pinhole/engine/adjust_host.h>
#include <pinhole/shared/numerical.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pinhole::test_support {

class RecordingHost : public pinhole::IAdjustHost {
public:
    void Warn(std::string_view text) override {
        std::lock_guard lock(m_mutex);
        m_warnings.emplace_back(text);
    }
    bool AskYesNo(std::string_view text, std::string_view /*caption*/) override {
        std::lock_guard lock(m_mutex);
        m_questions.emplace_back(text);
        return answerYes;
    }
    void Beep() override {
        std::lock_guard lock(m_mutex);
        ++m_beeps;
    }
    void PumpEvents() override {
        {
            std::lock_guard lock(m_mutex);
            ++m_pumps;
        }
        if (onPump)
            onPump();
    }
    void ErrorLine(std::string_view text, LineColour colour) override {
        errorLines.push_back({std::string(text), colour});
        PumpEvents();
    }
    void StatusPane(std::string_view text) override { panes.emplace_back(text); }
    void ShowIntensity(double intensity) override { intensities.push_back(intensity); }
    void ShowFocus(double micrometres) override { focusShown.push_back(micrometres); }
    void ShowPinholeX(std::int32_t position) override { xShown.push_back(position); }
    void ShowPinholeY(std::int32_t position) override { yShown.push_back(position); }
    void ShowAiry(double airyUnits) override { airyShown.push_back(airyUnits); }
    void ShowLine(const NumVector& line, std::int32_t n) override {
        shownLine = &line;
        shownSamples = n;
    }
    void ExcludeChannel(std::string_view reason, ExclusionCause cause) override {
        exclusions.emplace_back(std::string(reason), cause);
    }
    bool HasLine(std::string_view text, LineColour colour) const {
        for (const auto& line : errorLines)
            if (line.text == text && line.colour == colour)
                return true;
        return false;
    }

    bool EscapePressed() override { return escape; }
    void ClearEscape() override { escape = false; }
    platform::Clock& Clock() override { return clock; }

    std::vector<std::string> Warnings() const {
        std::lock_guard lock(m_mutex);
        return m_warnings;
    }
    std::vector<std::string> Questions() const {
        std::lock_guard lock(m_mutex);
        return m_questions;
    }
    int Beeps() const {
        std::lock_guard lock(m_mutex);
        return m_beeps;
    }
    int Pumps() const {
        std::lock_guard lock(m_mutex);
        return m_pumps;
    }

    bool answerYes = false;
    bool escape = false;
    std::function<void()> onPump;
    platform::ManualClock clock;

    struct ShownLine {
        std::string text;
        LineColour colour;
    };
    std::vector<ShownLine> errorLines;
    std::vector<std::string> panes;
    std::vector<double> intensities, focusShown, airyShown;
    std::vector<std::int32_t> xShown, yShown;
    const NumVector* shownLine = nullptr;
    std::int32_t shownSamples = 0;
    std::vector<std::pair<std::string, ExclusionCause>> exclusions;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_questions;
    int m_beeps = 0;
    int m_pumps = 0;
};

} // namespace pinhole::test_support
