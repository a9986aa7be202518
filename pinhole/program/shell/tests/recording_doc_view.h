// A document view for tests: the adjustment report's lines, boxes and progress
// (RecordingReport), the message boxes with a preset answer, the beam-path list's lines, the
// pane texts and the program's end.
#pragma once

#include <pinhole/program/engine/tests/recording_report.h>
#include <pinhole/program/shell/doc_view.h>

#include <platform/base/answers.h>

#include <string>
#include <vector>

namespace irisett::test_support {

// Holds its own strings, because the views passed to MessageBox need not outlive the call.
struct ShownBox {
    std::string text;
    std::string caption;
    unsigned type = 0;
};

struct BeamPathLine {
    std::string text;
    Colour colour;
    bool checked = false;
};

// Whatever belongs to the adjustment report goes on to the RecordingReport; the rest lands in the
// public fields below. A test presets answer, selected and busy before it runs the code, then
// reads the other fields.
class RecordingDocView : public IDocView {
public:
    void AddLine(LineList list, std::string_view text, Colour colour) override {
        report.AddLine(list, text, colour);
    }
    void Beep() override { report.Beep(); }
    void Warn(std::string_view text) override { report.Warn(text); }
    void StartProgress(std::string_view text, std::int32_t range) override {
        report.StartProgress(text, range);
    }
    void SetProgress(std::int32_t position, std::string_view text) override {
        report.SetProgress(position, text);
    }
    void EndProgress() override { report.EndProgress(); }
    // Texts are collected, not replaced: the last element is what the pane would show now.
    void SetPane(std::string_view text) override { panes.emplace_back(text); }
    void ShowFilter(FilterText which, std::string_view text) override {
        report.ShowFilter(which, text);
    }
    void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) override {
        report.ShowLaser(wavelength, name, state);
    }

    // Returns at once with the preset answer, the same for each box until the test changes it. The
    // type is recorded but not looked at, so an answer that the box has no button for is returned
    // too.
    int MessageBox(std::string_view text, std::string_view caption, unsigned type) override {
        boxes.push_back({std::string(text), std::string(caption), type});
        return answer;
    }
    IDatabaseBoxes& DatabaseBoxes() override { return HeadlessDatabaseBoxes(); }
    // Counts nesting: on, on, off leaves 1. A value of 0 at the end of a test means that the calls
    // were balanced.
    void WaitCursor(bool on) override { waitCursor += on ? 1 : -1; }
    // Empties the lines but leaves selected as it was; RemoveBeamPathLine does the same.
    void ClearBeamPathList() override { beamPaths.clear(); }
    void SetBeamPathRedraw(bool on) override { redraw = on; }
    void AddBeamPathLine(std::string_view text, Colour colour, bool checked) override {
        beamPaths.push_back({std::string(text), colour, checked});
    }
    std::int32_t SelectedBeamPathLine() const override { return selected; }
    void SelectBeamPathLine(std::int32_t line) override { selected = line; }
    // The line has to exist, from 0 up to the size less one. There is no check, and erasing past
    // the end is undefined.
    void RemoveBeamPathLine(std::int32_t line) override {
        beamPaths.erase(beamPaths.begin() + line);
    }
    // A line that doesn't exist, including -1 for no selection, counts as unchecked. The sign is
    // tested before the cast to an unsigned type.
    bool IsBeamPathLineChecked(std::int32_t line) const override {
        return line >= 0 && static_cast<std::size_t>(line) < beamPaths.size() &&
               beamPaths[static_cast<std::size_t>(line)].checked;
    }
    void SetLaserWavelength(std::int32_t nanometres) override { laserWavelength = nanometres; }
    bool IsAdjustmentBusy() const override { return busy; }
    // Records the code and returns, so the code under test runs on after the call, and the test
    // can check it.
    void EndProgram(int exitCode) override { endedWith = exitCode; }

    bool Has(LineList list, std::string_view text, Colour colour) const {
        return report.Has(list, text, colour);
    }
    const std::vector<RecordedLine>& Lines() const { return report.lines.lines; }

    // Has to stay declared before lines, which is bound to a part of it; members are initialised
    // in the order of their declaration. The reference also rules out assigning one view to
    // another.
    RecordingReport report;
    RecordingLines& lines = report.lines;
    std::vector<ShownBox> boxes;
    int answer = platform::IDOK;
    int waitCursor = 0;
    std::vector<std::string> panes;
    std::vector<BeamPathLine> beamPaths;
    bool redraw = true;
    std::int32_t selected = -1;
    std::int32_t laserWavelength = 999;
    bool busy = false;
    // Stays -1 as long as EndProgram hasn't been called.
    int endedWith = -1;
};

} // namespace irisett::test_support
