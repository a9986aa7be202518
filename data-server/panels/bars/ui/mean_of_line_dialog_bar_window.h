// CMeanOfLineDialogBarWindow: the mean-of-line bar's window over its state: the eight strips (the
// colour buttons show swatches of their colours, the width button the width's picture), the four
// range rows and two threshold rows of label, slider and field bound to the state's values, the
// width and colour pickers, and the labels. The state decides; the window shows it and hands it
// the user's clicks, picks and typed or slid values.
#pragma once

#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/panels/bars/ui/bar_picker_buttons.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <array>
#include <string>

class QLineEdit;
class QSlider;

namespace ostra {

class CMeanOfLineDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    // The swatch on the line colour button and those on the threshold colour buttons.
    static constexpr int kLineSwatchWidth = 30;
    static constexpr int kLineSwatchHeight = 25;
    static constexpr int kThresholdSwatchWidth = 20;
    static constexpr int kThresholdSwatchHeight = 10;

    explicit CMeanOfLineDialogBarWindow(CMeanOfLineDialogBar& state);
    ~CMeanOfLineDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize CalcLayoutSize(int width, int height) override;

    CMeanOfLineDialogBar& Bar() const { return m_bar; }
    QSlider* Slider(int row) const { return m_sliders[std::size_t(row)]; }
    QLineEdit* Edit(int row) const { return m_edits[std::size_t(row)]; }
    QImage ButtonPicture(std::int32_t id) const { return BarButtonPicture(*this, id); }
    // The picker open for 1050 … 1053; null when none is.
    CDropDownPicker* OpenPicker(std::int32_t buttonId) const {
        return m_pickers.OpenPicker(buttonId);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    bool CreateRows();
    bool Measure();
    void ShowRows();
    void ShowPictures();
    // The bound variable of a row, its minimum and maximum now.
    std::int32_t* RowVariable(int row);
    std::pair<std::int32_t, std::int32_t> RowRange(int row) const;

    CMeanOfLineDialogBar& m_bar;
    CBarPickerButtons m_pickers{*this};
    std::array<QSlider*, MeanOfLineRow::kCount> m_sliders{};
    std::array<QLineEdit*, MeanOfLineRow::kCount> m_edits{};
    std::array<std::string, MeanOfLineLabel::kCount> m_labels;
    int m_shownRevision = -1;
    std::int32_t m_shownWidth = -1;
    std::array<std::int64_t, 3> m_shownColors{-1, -1, -1}; // line, low, high
    bool m_updating = false;
};

} // namespace ostra
