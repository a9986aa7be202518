// IAdjustReport: everything the adjustment engine shows, through the main view that implements
// it (tests record it): the coloured lines of the protocol and error lists, the warning box
// captioned "Pinhole Adjustment" after a beep, the status bar's progress and first pane, and the
// main view's filter and laser texts.
#pragma once

#include <pinhole/program/engine/report.h>

#include <cstdint>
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
};

// Logs the lines and boxes; shows nothing else.
IAdjustReport& HeadlessAdjustReport();

} // namespace irisett
