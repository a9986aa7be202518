// The controls the administration panels are made of, placed in twips in their parent: captions,
// read-only fields, text boxes, buttons, sliders, lists, radios and check boxes, each named after
// the control it stands for; and the base of the panel windows, which draw their model after each
// of its changes without sending what they draw back to it.
#pragma once

#include <user-interface/hardware-admin/err_msg.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

class AdminPanelModel;

namespace admin_controls {

// The red text of the "Actual:" fields.
inline constexpr std::uint32_t kActualColour = 0x000000FF;

platform::Label* Caption(QWidget* parent, const char* caption, int left, int top, int width);
// A read-only field: sunken, white.
platform::PackStaticText* Field(QWidget* parent, const char* name, int left, int top, int width);
platform::TextBox* Box(QWidget* parent, const char* name, int left, int top, int width);
platform::PackButton* Button(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width = 1200);
platform::PackSlider* Slider(QWidget* parent, const char* name, int left, int top, int width);
platform::ComboBox* List(QWidget* parent, const char* name, int left, int top, int width);
platform::PackRadio* Radio(QWidget* parent, const char* name, const char* caption, int left,
                           int top, int width);
platform::CheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width);
platform::PackFrame* Frame(QWidget* parent, const char* name, const char* caption, int left,
                           int top, int width, int height);

// A slider's range and value as the model has them; no notification reaches the model meanwhile
// when the caller holds a Drawing.
void SetSlider(platform::PackSlider& slider, double min, double max, double value);
// The list's entries and selection.
void SetList(platform::ComboBox& list, const std::vector<std::string>& entries, int index);
void SetText(platform::TextBox& box, const std::string& text);
// The pinhole and collimator panels' error box (ErrMsg), over the owner's window.
void ShowErrorBox(QWidget& owner, const ErrorBoxText& box);

} // namespace admin_controls

// A panel window: a fixed-size widget over its model.
class AdminPanelWidget : public QWidget {
public:
    AdminPanelWidget(QWidget* parent, AdminPanelModel& model, int widthTwips, int heightTwips);
    // Draws the model.
    virtual void Refresh() = 0;

protected:
    // True while the window draws: the controls' notifications are its own, not a person's.
    bool Drawing() const { return m_drawing > 0; }
    class DrawScope {
    public:
        explicit DrawScope(AdminPanelWidget& panel) : m_panel(panel) { ++m_panel.m_drawing; }
        ~DrawScope() { --m_panel.m_drawing; }
        DrawScope(const DrawScope&) = delete;
        DrawScope& operator=(const DrawScope&) = delete;

    private:
        AdminPanelWidget& m_panel;
    };

private:
    int m_drawing = 0;
};

} // namespace kyr710
