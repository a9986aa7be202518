// The controls the guided step windows place alike: a named label, slider, button or frame at a
// place in twips of its parent.
#pragma once

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/twips.h>

#include <QString>

namespace kyr710 {

// Creates a named control as a child of the given widget, places it in twips and returns it, with
// the same steps for labels, sliders, buttons and frames. The Qt parent owns the control, so
// callers may keep the raw pointer but must not delete it.
inline platform::Label* AddLabel(QWidget* parent, const char* name, const QString& caption,
                                 int left, int top, int width, int height = 255) {
    auto* label = new platform::Label(parent, caption);
    label->setObjectName(name);
    platform::placeTwips(*label, left, top, width, height);
    return label;
}

// Sets only the range; resolution and value are left to the caller. The height is fixed at 300
// twips.
inline platform::PackSlider* AddSlider(QWidget* parent, const char* name, double min, double max,
                                       int left, int top, int width) {
    auto* slider = new platform::PackSlider(parent);
    slider->setObjectName(name);
    slider->setMin(min);
    slider->setMax(max);
    platform::placeTwips(*slider, left, top, width, 300);
    return slider;
}

// The size may be 0 if the caller places the button afterwards.
inline platform::PackButton* AddButton(QWidget* parent, const char* name, const char* caption,
                                       int left, int top, int width, int height) {
    auto* button = new platform::PackButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    platform::placeTwips(*button, left, top, width, height);
    return button;
}

// Children of the frame are placed from the frame's own corner. An ampersand meant to be seen in
// the caption has to be doubled.
inline platform::PackFrame* AddFrame(QWidget* parent, const char* name, const char* caption,
                                     int left, int top, int width, int height) {
    auto* frame = new platform::PackFrame(parent);
    frame->setObjectName(name);
    frame->setCaption(caption);
    platform::placeTwips(*frame, left, top, width, height);
    return frame;
}

} // namespace kyr710
