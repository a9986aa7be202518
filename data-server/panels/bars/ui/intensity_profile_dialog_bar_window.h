// CIntensityProfileDialogBarWindow: the intensity profile bar's window over its state: the style,
// palette, channel, view-and-table and tool strips (the palette buttons show their palettes, the
// colour button a swatch of the line colour, the width button the width's picture), the seven
// rows of label, slider and field bound to the state's values, and the colour and width pickers.
// The state decides ranges, values and which rows can be used; the window shows them and hands
// it the user's clicks, picks and typed or slid values.
#pragma once

#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/ui/bar_picker_buttons.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <array>
#include <string>

class QLineEdit;
class QSlider;

namespace ostra {

class CIntensityProfileDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    static constexpr int kPaletteWidth = 50;
    static constexpr int kPaletteHeight = 10;
    static constexpr int kSwatchWidth = 25;
    static constexpr int kSwatchHeight = 18;

    explicit CIntensityProfileDialogBarWindow(CIntensityProfileDialogBar& state);
    ~CIntensityProfileDialogBarWindow() override;

    // The bar, its strips and pictures, the rows and their bindings, and the state restored;
    // false at the first that fails.
    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize CalcLayoutSize(int width, int height) override;

    CIntensityProfileDialogBar& Bar() const { return m_bar; }
    QSlider* Slider(int row) const { return m_sliders[std::size_t(row)]; }
    QLineEdit* Edit(int row) const { return m_edits[std::size_t(row)]; }
    QImage ButtonPicture(std::int32_t id) const { return BarButtonPicture(*this, id); }
    // The picker open for 1118 or 1119; null when none is.
    CDropDownPicker* OpenPicker(std::int32_t buttonId) const {
        return m_pickers.OpenPicker(buttonId);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    bool CreateRows();
    bool SetPalettePictures();
    bool Measure();
    void ShowRows();
    void ShowPictures();

    CIntensityProfileDialogBar& m_bar;
    CBarPickerButtons m_pickers{*this};
    std::array<QSlider*, IntensityProfileRow::kCount> m_sliders{};
    std::array<QLineEdit*, IntensityProfileRow::kCount> m_edits{};
    std::array<std::string, IntensityProfileRow::kCount> m_labels;
    int m_shownRevision = -1;
    std::int32_t m_shownWidth = -1;
    std::int64_t m_shownColor = -1;
    bool m_updating = false;
};

} // namespace ostra
