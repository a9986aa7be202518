// cStretchCtrls ("Calivox.cStretchCtrls"): makes a client's form scale its controls with it. Init
// records the geometry of every control at the form's design size and fits the form to the
// screen; each later Resize (the client calls it from the form's resize event) places every
// control again in proportion to the form's new size. The form and its controls are reached by
// name (Height, Width, Controls with Count and Item, WindowState, AutoRedraw, FontSize; a
// control's Top, Left, Height, Width, FontSize, RightMargin; a line's y1, x1, y2, x2, a line
// being an object whose interface is "Line"), so any form object with those properties serves.
//
// Every property access after Init's first reads is on its own: one that fails is skipped and
// the next runs. The first Resize while Init runs and the first after it are skipped. Each
// control's own font size is recorded (the form's when the control has none) and scaled.
#pragma once

#include <support-library/interface/controls_rows.h>

#include <platform/automation/dispatch_map.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace calivox {

class cStretchCtrls : public platform::DispatchObject<cStretchCtrls> {
public:
    // The screen's height and width in the form's units (twips).
    using ScreenSize = std::pair<std::int32_t, std::int32_t> (*)();
    static void SetScreenSize(ScreenSize screen);

    static const platform::DispatchMap& dispatchMap();

    // 9 for a form without controls (after its size is recorded).
    void Init(const platform::ComPtr<platform::IDispatch>& form, const platform::Variant& wndState);
    void Resize(const platform::ComPtr<platform::IDispatch>& form);

private:
    struct Geometry {
        std::int32_t top = 0;
        std::int32_t left = 0;
        std::int32_t height = 0;
        std::int32_t width = 0;
        std::int32_t fontSize = 0;
        std::int32_t rightMargin = 0;
        bool line = false;
    };
    std::int32_t m_designHeight = 0;
    std::int32_t m_designWidth = 0;
    std::vector<Geometry> m_controls;
    bool m_skipNextResize = false;
};

} // namespace calivox
