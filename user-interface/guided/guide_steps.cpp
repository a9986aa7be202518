// The guided mode's step table, captions and step searches.
#include <user-interface/guided/guide_steps.h>

#include <algorithm>
#include <set>

namespace kyr710 {
namespace {

constexpr std::string_view kDesignPrefix = "Guided Mode - ";
constexpr std::string_view kShownPrefix = "Routine Mode - ";
constexpr int kGuideStepsLastStep = kGuideStepCount - 1;

bool IsStep(int value) {
    return value >= 0 && value <= kGuideStepsLastStep;
}

} // namespace

// Indexes by the enumerator's value, so the rows of kGuideWindowRows must stand in the order of
// GuideWindow.
const GuideWindowRow& RowOf(GuideWindow window) {
    return kGuideWindowRows[static_cast<std::size_t>(window)];
}

std::string StepCaption(int step) {
    if (!IsStep(step))
        return {};
    // Step 1's two windows share their caption.
    const auto row = std::find_if(kGuideWindowRows.begin(), kGuideWindowRows.end(),
                                  [step](const GuideWindowRow& r) { return r.step == step; });
    std::string caption(kShownPrefix);
    // Cuts the design prefix by its length without testing for it, so a new table row needs a
    // caption that starts with it. Step 2 gives "Routine Mode - Image Setup".
    caption += std::string_view(row->designCaption).substr(kDesignPrefix.size());
    return caption;
}

GuideWindow MicroscopeSetupWindow(std::string_view standType, std::string_view standBrev) {
    return standType == standBrev ? GuideWindow::Brevanto : GuideWindow::Tallorin;
}

std::array<GuideWindow, kGuideStepCount> GuideStepWindows(std::string_view standType,
                                                          std::string_view standBrev) {
    return {GuideWindow::Main,        MicroscopeSetupWindow(standType, standBrev),
            GuideWindow::ImageQual,   GuideWindow::Z,
            GuideWindow::TimeControl, GuideWindow::Scan};
}

bool ListHolds(std::string_view list, int entry) {
    // A negative entry is refused before it becomes text. The digit's place in the list is not
    // checked.
    return entry >= 0 && list.find(std::to_string(entry)) != std::string_view::npos;
}

std::optional<StepFound> SearchForward(std::string_view list, int from) {
    const int end = static_cast<int>(list.size());
    // Holds the numbers already looked at; meeting one again means that the round is complete,
    // which ends the loop.
    std::set<int> tried;
    for (int s = from;;) {
        if (!tried.insert(s).second)
            return std::nullopt;
        if (ListHolds(list, s)) {
            if (IsStep(s))
                return StepFound{s, true};
            // Another listed entry leads to step 0.
            s = 0;
            // Looks at 0 itself, without the increment below.
            continue;
        }
        // The increment that follows turns this 0 into 1. With "0*2**5*" and from 6, the walk is
        // 6, 7, 8, 1, 2 and settles on step 2.
        if (s > end)
            s = 0;
        ++s;
    }
}

std::optional<StepFound> SearchBackward(std::string_view list, int from) {
    std::set<int> tried;
    for (int s = from;;) {
        if (!tried.insert(s).second)
            return std::nullopt;
        if (ListHolds(list, s)) {
            if (IsStep(s))
                return StepFound{s, false};
            // Another listed entry leads forward to step 5.
            return SearchForward(list, kGuideStepsLastStep);
        }
        // The decrement that follows turns 5 into 4. With "**2**5*" and from 1, the walk is 1, 0,
        // -1, 4, 3, 2.
        if (s < 0)
            s = kGuideStepsLastStep;
        --s;
    }
}

std::string EscapeAmpersand(std::string_view text) {
    std::string escaped(text);
    if (const auto at = escaped.find('&'); at != std::string::npos)
        escaped.insert(at, 1, '&');
    return escaped;
}

} // namespace kyr710
