// The windows of the correlation bar and the table bar over their state: the strips of the
// base bar window plus the check boxes (and, on the table bar, the colour pickers' swatches and
// the labels), placed where the state's layout puts them. A check box or a swatch hands its
// choice to the state, which stores it, and then its command goes on to the frame.
#pragma once

#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <array>
#include <string>

class QCheckBox;

namespace ostra {

class CFcsCorrelationBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CFcsCorrelationBarWindow(CFcsCorrelationDialogBar& state);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QCheckBox* LetteringBox(int index) const { return m_checks[std::size_t(index)]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnLetteringClicked();

    CFcsCorrelationDialogBar& m_bar;
    std::array<QCheckBox*, kFcsLetteringCount> m_checks{};
    std::array<std::string, 3> m_labels;
};

class CFcsTableBarWindow final : public CDialogBarWithPipesWindow {
public:
    static constexpr int kColumnCount = kFcsFirstGroupColumns + kFcsSecondGroupColumns;

    explicit CFcsTableBarWindow(CFcsTableDialogBar& state);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QCheckBox* ColumnBox(int index) const { return m_columns[std::size_t(index)]; }
    QCheckBox* OrderBox() const { return m_order; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FillPicker(int picker);
    void OnGroupClicked(std::int32_t command);

    CFcsTableDialogBar& m_bar;
    std::array<QCheckBox*, kColumnCount> m_columns{};
    QCheckBox* m_order = nullptr;
    std::array<std::string, 3> m_titles;
    std::array<std::string, kFcsColorPickers> m_colorLabels;
};

} // namespace ostra
