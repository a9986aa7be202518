// TestDataFrm ("TestDataForm"): the recording-parameter viewer's window, modeless and read-only:
// every box disabled, the nine groups of fields laid out from the reader's tables, the eight
// selectors with the count of their objects beside them, and "Close". It reads everything again
// whenever it becomes the active window or its background is clicked, which puts every selector
// back on its first entry. Its rules are RecordingViewerModel's. User-interface thread only.
#pragma once

#include <user-interface/guided/recording_viewer.h>

#include <platform/ui/forms/form.h>

#include <array>
#include <map>
#include <string>

class QWidget;

namespace platform {
class CheckBox;
class ComboBox;
class Label;
class PackButton;
class TextBox;
} // namespace platform

namespace kyr710 {

class ShellForms;

class TestDataFrm final : public platform::Form {
    Q_OBJECT
public:
    explicit TestDataFrm(ShellForms& forms);

    const RecordingViewerModel& Model() const { return m_model; }
    // A value box or check box by its control name; null for another name.
    QWidget* Box(const std::string& control) const;
    platform::ComboBox* Selector(ViewerSelector selector) const {
        return m_selectors[static_cast<std::size_t>(selector)];
    }
    // The read again that activation and a background click make.
    void Refresh();

    platform::Label* ShColorRef;
    platform::PackButton* CmdClose;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildGroup(ViewerGroup group, int left, int top, int columns, int columnWidth);
    void BuildSelector(ViewerSelector selector, const char* name, const char* countBox, int left,
                       int top);
    void Render();

    ShellForms& m_forms;
    RecordingViewerModel m_model;
    std::map<std::string, QWidget*> m_boxes;
    std::array<platform::ComboBox*, kViewerSelectorCount> m_selectors{};
    int m_rendering = 0;
};

} // namespace kyr710
