// The topography window's stand-in (window type 25 is now the topography window itself), which
// the bar's tests register to see the bar's commands alone: the plain stand-in view with the
// window's bar docked beside it. The stand-in pushes the image's z extent, profile counts and
// channels to its bar, as the display does, and keeps every command of its bar, so that what the
// display would receive can be checked.
#pragma once

#include <data-server/recording/ui/recording_stand_in_view.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CBarStandInView : public CRecordingStandInView {
public:
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // The bar's commands, in the order they came.
    const std::vector<std::int32_t>& BarCommands() const { return m_commands; }

protected:
    CBarStandInView(std::int32_t windowType, QWidget* parent,
                    std::span<const std::int32_t> commands);
    // What the display tells its bar when it shows.
    virtual void PushToBar() {}
    void BeforeOwnBarShown() override { PushToBar(); }

private:
    std::span<const std::int32_t> m_barCommands;
    std::vector<std::int32_t> m_commands;
};

class CTopographyStandInView final : public CBarStandInView {
public:
    static constexpr std::int32_t kWindowType = 25;
    explicit CTopographyStandInView(QWidget* parent);
    void OnImageChanged() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Topography; }

private:
    void PushToBar() override;
};

// Registers the views for their window types.
void RegisterBarStandInViews();
// The topography stand-in alone, for tests of the bar without its window.
void RegisterTopographyStandInView();

} // namespace ostra
