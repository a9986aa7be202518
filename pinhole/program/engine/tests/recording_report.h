// An adjustment report for tests: the lines (RecordingLines), the boxes, beeps, progress and the
// texts shown.
#pragma once

#include <pinhole/program/engine/adjust_report.h>
#include <pinhole/program/engine/tests/recording_lines.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace irisett::test_support {

class RecordingReport : public IAdjustReport {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        lines.AddLine(list, text, colour);
    }
    void Beep() override { ++beeps; }
    void Warn(std::string_view text) override { boxes.emplace_back(text); }
    void StartProgress(std::string_view text, std::int32_t) override {
        progress.emplace_back(text);
    }
    void SetProgress(std::int32_t, std::string_view) override {}
    void EndProgress() override { ++progressEnds; }
    void SetPane(std::string_view text) override { panes.emplace_back(text); }
    void ShowFilter(FilterText which, std::string_view text) override {
        filters[which] = std::string(text);
    }
    void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) override {
        laserWavelength = wavelength;
        laserName = name;
        laserState = state;
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        questions.emplace_back(std::string(caption) + ": " + std::string(text));
        return answerYes;
    }
    void ShowFocus(double micrometres) override { focusShown.push_back(micrometres); }
    void ExcludeFailedChannels(std::int32_t channel, std::string_view reason) override {
        exclusions.emplace_back(channel, std::string(reason));
    }
    std::optional<std::array<std::string, 4>> BeamPathSplitters(std::int32_t path,
                                                                std::int32_t) override {
        return path == 0 ? splitters : std::nullopt;
    }
    void InvalidateBeamPath(std::int32_t path) override { invalidated.push_back(path); }
    bool MaintenanceMode() override { return maintenance; }
    void ShowPlotMessage(std::string_view text, std::int32_t, Colour) override {
        plotMessages.emplace_back(text);
    }
    void HidePlotMessage() override { ++plotHides; }
    bool Has(LineList list, std::string_view text, Colour colour) const {
        return lines.Has(list, text, colour);
    }

    RecordingLines lines;
    std::vector<std::string> boxes;
    std::vector<std::string> progress;
    int beeps = 0;
    int progressEnds = 0;
    std::map<FilterText, std::string> filters;
    std::int32_t laserWavelength = 0;
    std::string laserName;
    std::int32_t laserState = -1;
    std::vector<std::string> questions;
    bool answerYes = false;
    std::vector<double> focusShown;
    std::vector<std::pair<std::int32_t, std::string>> exclusions;
    // The beam path of index 0 (none without).
    std::optional<std::array<std::string, 4>> splitters;
    std::vector<std::int32_t> invalidated;
    bool maintenance = false;
    std::vector<std::string> plotMessages;
    std::vector<std::string> panes;
    int plotHides = 0;
};

} // namespace irisett::test_support
