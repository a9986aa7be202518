// StandPanel: the stand controls of a window on the stand model (stand_form_model.h): it builds
// the lists, sliders, check boxes and text fields onto a parent, hands the user's actions to the
// model through the window's runner, and shows what the model holds without running any
// handler. The expert stand windows and the guided mode's setup step both carry one.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/stand_form_model.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_slider.h>

#include <QLabel>

#include <array>
#include <functional>

namespace kyr710 {

class StandPanel {
public:
    // Runs a model action for the window and then shows the model.
    using Runner = std::function<void(const std::function<void()>&)>;

    // The controls go onto `parent`, at their places moved by (`offsetLeft`, `offsetTop`) twips.
    StandPanel(QWidget& parent, StandFormModel& model, int offsetLeft, int offsetTop, Runner run);

    platform::ComboBox* AddList(const char* name, StandControl control, int left, int top,
                                int width);
    // The slider and, when `labelName` is given, the label above it that shows "n.a.".
    platform::PackSlider* AddSlider(const char* name, StandControl control, int left, int top,
                                    int width, const char* labelName = nullptr, int labelLeft = 0,
                                    int labelTop = 0);
    platform::CheckBox* AddSwitch(const char* name, StandControl control, const char* caption,
                                  int left, int top, int width, int height, bool dark);
    // A read-only field: the model writes it, typing changes nothing.
    platform::TextBox* AddText(const char* name, StandText text, int left, int top, int width);
    // A bold white heading on dark grey.
    QLabel* AddHeading(const char* name, const char* caption, int left, int top, int width);
    QLabel* SliderLabel(StandControl slider) const;

    // Shows what the model holds, without running any handler.
    void Show() const;

private:
    void Place(QWidget& control, int left, int top, int width, int height) const;

    QWidget& m_parent;
    StandFormModel& m_model;
    int m_offsetLeft;
    int m_offsetTop;
    Runner m_run;
    std::array<platform::ComboBox*, 5> m_lists{};
    std::array<platform::PackSlider*, 5> m_sliders{};
    std::array<QLabel*, 5> m_labels{};
    std::array<platform::CheckBox*, 5> m_switches{};
    std::array<platform::TextBox*, 2> m_texts{};
};

} // namespace kyr710
