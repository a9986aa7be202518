// The administration panels' controls.
#include <user-interface/hardware-admin/ui/admin_controls.h>

#include <user-interface/hardware-admin/admin_panel.h>

#include <platform/ui/message_box.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace admin_controls {

using platform::placeTwips;

constexpr int kRowHeight = 285;

platform::Label* Caption(QWidget* parent, const char* caption, int left, int top, int width) {
    auto* label = new platform::Label(parent, caption);
    placeTwips(*label, left, top + 15, width, 255);
    return label;
}

platform::PackStaticText* Field(QWidget* parent, const char* name, int left, int top, int width) {
    auto* field = new platform::PackStaticText(parent);
    field->setObjectName(name);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setBackColor(0x00FFFFFF);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    placeTwips(*field, left, top, width, kRowHeight);
    return field;
}

platform::TextBox* Box(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = new platform::TextBox(parent);
    box->setObjectName(name);
    placeTwips(*box, left, top - 15, width, 315);
    return box;
}

platform::PackButton* Button(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width) {
    auto* button = new platform::PackButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    placeTwips(*button, left, top, width, 375);
    return button;
}

platform::PackSlider* Slider(QWidget* parent, const char* name, int left, int top, int width) {
    auto* slider = new platform::PackSlider(parent);
    slider->setObjectName(name);
    placeTwips(*slider, left, top, width, 420);
    return slider;
}

platform::ComboBox* List(QWidget* parent, const char* name, int left, int top, int width) {
    auto* list = new platform::ComboBox(parent);
    list->setObjectName(name);
    placeTwips(*list, left, top, width, 315);
    return list;
}

platform::PackRadio* Radio(QWidget* parent, const char* name, const char* caption, int left,
                           int top, int width) {
    auto* radio = new platform::PackRadio(parent);
    radio->setObjectName(name);
    radio->setCaption(caption);
    placeTwips(*radio, left, top, width, kRowHeight);
    return radio;
}

platform::CheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width) {
    auto* check = new platform::CheckBox(parent, caption);
    check->setObjectName(name);
    placeTwips(*check, left, top, width, kRowHeight);
    return check;
}

platform::PackFrame* Frame(QWidget* parent, const char* name, const char* caption, int left,
                           int top, int width, int height) {
    auto* frame = new platform::PackFrame(parent);
    frame->setObjectName(name);
    frame->setCaption(caption);
    placeTwips(*frame, left, top, width, height);
    return frame;
}

void SetSlider(platform::PackSlider& slider, double min, double max, double value) {
    if (slider.min() != min)
        slider.setMin(min);
    if (slider.max() != max)
        slider.setMax(max);
    slider.setValue(value);
}

void SetList(platform::ComboBox& list, const std::vector<std::string>& entries, int index) {
    bool same = list.listCount() == static_cast<int>(entries.size());
    for (int i = 0; same && i < list.listCount(); ++i)
        same = list.list(i).toStdString() == entries[static_cast<std::size_t>(i)];
    if (!same) {
        list.clearList();
        for (const std::string& entry : entries)
            list.addListItem(QString::fromStdString(entry));
    }
    (void)list.setListIndex(index);
}

void SetText(platform::TextBox& box, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (box.text() != wanted)
        box.setText(wanted);
}

void ShowErrorBox(QWidget& owner, const ErrorBoxText& box) {
    QString text = QString::fromStdString(box.text);
    text.replace('\r', '\n');
    (void)platform::messageBox(text.toStdString(), box.caption,
                               platform::MB_OK | platform::MB_ICONERROR | platform::MB_TOPMOST,
                               owner.window());
}

} // namespace admin_controls

AdminPanelWidget::AdminPanelWidget(QWidget* parent, AdminPanelModel& model, int widthTwips,
                                   int heightTwips)
    : QWidget(parent) {
    platform::placeTwips(*this, 0, 0, widthTwips, heightTwips);
    model.SetChanged([this] { Refresh(); });
}

} // namespace kyr710
