// IAdjustReport: everything the adjustment engine shows, through the main view that implements
// it (tests record it): the coloured lines of the protocol and error lists, the warning box
// captioned "Pinhole Adjustment" after a beep, the status bar's progress and first pane, the
// main view's filter and laser texts, the curve plot's indicators and line, the questions, and
// the document's exclusion of a channel whose hardware failed.
#pragma once

#include <pinhole/program/engine/report.h>

#include <pinhole/shared/numerical.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irisett {

inline constexpr const char* kPinholeAdjustmentCaption = "Pinhole Adjustment";

// The filter texts of the main view.
enum class FilterText { EF, HT, NT1, NT2, NT3 };

class IAdjustReport : public IReportLines {
public:
    virtual void Beep() = 0;
    // A task-modal box with the warning icon, caption kPinholeAdjustmentCaption; returns when
    // it was confirmed.
    virtual void Warn(std::string_view text) = 0;
    virtual void StartProgress(std::string_view text, std::int32_t range) = 0;
    virtual void SetProgress(std::int32_t position, std::string_view text) = 0;
    virtual void EndProgress() = 0;
    virtual void SetPane(std::string_view text) = 0;
    virtual void ShowFilter(FilterText which, std::string_view text) = 0;
    virtual void ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) = 0;

    // The curve plot: its indicators and the scan line (elements 1 .. n).
    virtual void ShowIntensity(double /*intensity*/) {}
    virtual void ShowFocus(double /*micrometres*/) {}
    virtual void ShowPinholeX(std::int32_t /*position*/) {}
    virtual void ShowPinholeY(std::int32_t /*position*/) {}
    virtual void ShowAiry(double /*airyUnits*/) {}
    virtual void ShowLine(const pinhole::NumVector& /*line*/, std::int32_t /*n*/) {}
    // A task-modal question with Yes and No; true for Yes.
    virtual bool AskYesNo(std::string_view /*text*/, std::string_view /*caption*/) { return false; }
    // The channel (0-based) leaves the run for the reason (the document's exclusion).
    virtual void ExcludeFailedChannels(std::int32_t /*channel*/, std::string_view /*reason*/) {}
    // The document's beam path of the index: the filters its splitters HT, NT1, NT2 and NT3
    // hold for the channel (0-based); none without such a path.
    virtual std::optional<std::array<std::string, 4>> BeamPathSplitters(std::int32_t /*path*/,
                                                                        std::int32_t /*channel*/) {
        return std::nullopt;
    }
    // The beam path names a filter that its wheel does not have: it is no longer valid.
    virtual void InvalidateBeamPath(std::int32_t /*path*/) {}
    // A maintenance marker file lies in the hardware control program's folder.
    virtual bool MaintenanceMode() { return false; }
    // The curve plot's big text, and its end.
    virtual void ShowPlotMessage(std::string_view /*text*/, std::int32_t /*pointSize*/,
                                 Colour /*colour*/) {}
    virtual void HidePlotMessage() {}
};

// Logs the lines and boxes; shows nothing else.
IAdjustReport& HeadlessAdjustReport();

} // namespace irisett
