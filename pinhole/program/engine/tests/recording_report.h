// An adjustment report for tests: the lines (RecordingLines), the boxes, beeps, progress and the
// texts shown.
#pragma once

#include <pinhole/program/engine/adjust_report.h>
#include <pinhole/program/engine/tests/recording_lines.h>

#include <map>
#include <string>
#include <vector>

namespace irisett::test_support {

// Stands in for the program's report so that tests can read afterwards what the engine announced.
// Lines go to a RecordingLines, boxes and progress titles pile up in order, and beeps and progress
// ends are counted. Filter and laser texts keep just their latest value, while progress steps and
// pane texts are dropped.
class RecordingReport : public IAdjustReport {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        lines.AddLine(list, text, colour);
    }
    void Beep() override { ++beeps; }
    // Returns at once, so a warning never stops a test to wait for an answer.
    void Warn(std::string_view text) override { boxes.emplace_back(text); }
    void StartProgress(std::string_view text, std::int32_t) override {
        progress.emplace_back(text);
    }
    void SetProgress(std::int32_t, std::string_view) override {}
    void EndProgress() override { ++progressEnds; }
    void SetPane(std::string_view) override {}
    void ShowFilter(FilterText which, std::string_view text) override {
        filters[which] = std::string(text);
    }
    void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) override {
        laserWavelength = wavelength;
        laserName = name;
        laserState = state;
    }
    bool Has(LineList list, std::string_view text, Colour colour) const {
        return lines.Has(list, text, colour);
    }

    // Tests reach the raw records as lines.lines, for counts or the last entry.
    RecordingLines lines;
    std::vector<std::string> boxes;
    std::vector<std::string> progress;
    int beeps = 0;
    int progressEnds = 0;
    std::map<FilterText, std::string> filters;
    std::int32_t laserWavelength = 0;
    std::string laserName;
    // Starts at -1, so a reported state of 0 differs from no ShowLaser call.
    std::int32_t laserState = -1;
};

} // namespace irisett::test_support
