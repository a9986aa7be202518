// The step menu's layout, highlight, bullets and jumps.
#include <user-interface/guided/step_menu.h>

namespace kyr710 {
namespace {

constexpr int kPanelAllowance = 75; // below the last button
constexpr int kStepMenuLastStep = kGuideStepCount - 1;

} // namespace

StepMenuLayout LayOutStepMenu(std::string_view stepList, const StepMenuDesign& design) {
    // The margins as they are before any change.
    const int belowPicture2 = design.picture1Height - (design.picture2Top + design.picture2Height);
    const int belowPicture1 = design.innerHeight - (design.picture1Top + design.picture1Height);
    StepMenuLayout layout;
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        if (!ListHolds(stepList, entry))
            continue;
        const int top = kStepMenuRowPitch * layout.count;
        layout.entries[entry] = {true, top, kStepMenuBulletOffset + top,
                                 kStepMenuCheckOffset + top};
        ++layout.count;
    }
    layout.picture2Height = kStepMenuRowPitch * layout.count + kPanelAllowance;
    layout.picture1Height = design.picture2Top + layout.picture2Height + belowPicture2;
    layout.windowHeight =
        design.picture1Top + layout.picture1Height + belowPicture1 + design.frameHeight;
    return layout;
}

StepMenu::StepMenu(GlobGuide& guide, const StepMenuDesign& design)
    : m_glob(guide), m_layout(LayOutStepMenu(guide.Guide().stepList, design)) {
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        const bool listed = m_layout.entries[entry].listed;
        m_checked[entry] = listed;
        m_enabled[entry] = listed;
        m_bullets[entry] = listed ? MenuBullet::Grey : MenuBullet::None;
    }
    m_bullets[0] = MenuBullet::Green;
    // The menu first comes into view on step 5.
    guide.Guide().trackCurrentStep = kStepMenuLastStep;
}

void StepMenu::SetButtonStatus(int step) {
    if (step < 0 || step >= kMenuEntryCount)
        return;
    GuideState& guide = m_glob.Guide();
    for (int entry = 0; entry < kMenuEntryCount; ++entry)
        m_bullets[entry] = guide.stepVisited[entry] ? MenuBullet::Green : MenuBullet::Red;
    m_highlighted[m_lastButton] = false;
    m_highlighted[step] = true;
    m_bullets[step] = MenuBullet::Green;
    m_lastButton = step;
    guide.stepVisited[step] = true;
}

void StepMenu::ButtonClick(int entry) {
    GuideState& guide = m_glob.Guide();
    int& current = guide.trackCurrentStep;
    if (entry == current) {
        if (current == 0)
            return;
        --current;
    }
    m_highlighted[current] = false;
    m_highlighted[entry] = true;
    // The place of the window the menu regards as current; a closed one opens for this, at the
    // shared place, which thus stays what it was.
    IGuideStep& left = m_glob.StepWindow(current);
    guide.formPosition = left.Position();
    const auto shown = current < entry ? m_glob.ShowStep(entry) : m_glob.ShowStepBack(entry);
    if (!shown)
        return;
    if (current == 0)
        left.Hide();
    else
        left.Close();
    for (int step = 1; step <= kStepMenuLastStep; ++step)
        if (step != entry && guide.stepActive[step])
            m_glob.StepWindow(step).Close();
    current = entry;
}

void StepMenu::CheckClick(int entry) {
    m_enabled.at(entry) = !m_enabled.at(entry);
}

void StepMenu::CheckRelease(int entry) {
    std::string& list = m_glob.Guide().stepList;
    if (entry >= static_cast<int>(list.size()))
        return;
    list[entry] = m_enabled.at(entry) ? static_cast<char>('0' + entry) : '*';
}

} // namespace kyr710
