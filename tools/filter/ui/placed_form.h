// A form of the filter program as the window-position routines see it: its name, its frame's
// place in twips and the screen's size.
#pragma once

#include <tools/filter/form_position.h>

#include <platform/ui/forms/form.h>

#include <string>

namespace filterdb {

class PlacedForm : public FormPlacement {
public:
    PlacedForm(platform::Form& form, std::string name) : m_form(form), m_name(std::move(name)) {}

    std::string FormName() const override { return m_name; }
    double Left() const override { return m_form.twipsGeometry().left(); }
    double Top() const override { return m_form.twipsGeometry().top(); }
    void SetLeft(double left) override {
        m_form.moveTwips(static_cast<int>(left), m_form.twipsGeometry().top());
    }
    void SetTop(double top) override {
        m_form.moveTwips(m_form.twipsGeometry().left(), static_cast<int>(top));
    }
    int ScreenWidthTwips() const override { return platform::Screen::widthTwips(); }
    int ScreenHeightTwips() const override { return platform::Screen::heightTwips(); }

private:
    platform::Form& m_form;
    std::string m_name;
};

} // namespace filterdb
