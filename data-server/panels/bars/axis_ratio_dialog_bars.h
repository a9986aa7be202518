// The aspect-ratio bars: CAspectRatioDialogBarXZ shows the x:z ratio of images with a z axis in
// place of y, CAspectRatioDialogBarXT the x:t ratio of x-t time images. A slider of 41 ratios
// and a field hold one ratio (0.01 ... 10); a change by the user posts the slider's or the
// field's command to the frame, and "1 : 1" sets 1.0 and posts the field's command.
//
// The slider's positions stand for the table's ratios; a ratio typed into the field puts the
// slider on the nearest entry (the midpoint of two neighbours goes to the lower one). The field's
// binding counts in hundredths: PositionToRatio and RatioToPosition work in them.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <span>

namespace ostra {

namespace AspectBarControl {
inline constexpr std::int32_t kSlider = 1191;
inline constexpr std::int32_t kField = 1192;
inline constexpr std::int32_t kReset = 1259;
} // namespace AspectBarControl

// What the bar's window measured: the slider (upright), the field for "10000", the caption.
struct AspectBarSizes {
    ControlSize slider{27, 100};
    ControlSize field;
    ControlSize caption;
};

struct AspectBarLayout {
    ControlRect caption;
    ControlRect slider;
    ControlRect field;
};

class CAspectRatioDialogBar : public CDialogBarWithPipes {
public:
    static constexpr double kMinimumRatio = 0.01;
    static constexpr double kMaximumRatio = 10.0;
    static constexpr double kResolution = 0.01; // the field shows two decimals

    // The ratios the slider positions stand for.
    static std::span<const double> RatioTable();
    // For the slider (1191) only: the table's ratio at the position (limited to the table), in
    // hundredths. Any other control's position is its value.
    static double PositionToRatio(std::int32_t controlId, double position);
    // For the slider only: the position of the nearest table entry for a ratio in hundredths.
    static double RatioToPosition(std::int32_t controlId, double hundredths);

    std::int32_t TitleId() const override { return m_titleId; }
    std::int32_t CaptionId() const { return m_captionId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    // "1 : 1": the ratio 1.0, and the field's command so that the view applies it.
    void OnBarCommand(std::int32_t id) override;

    // Kept within 0.01 ... 10; the field and slider show it.
    void SetRatio(double ratio);
    double GetRatio() const { return m_ratio; }
    // The variable the window binds to its field and slider.
    double* RatioVariable() { return &m_ratio; }
    // The user typed a ratio into the field, or moved the slider to a position of the table.
    void EnterRatio(double ratio);
    void MoveSlider(int position);

    void SetControlSizes(const AspectBarSizes& sizes) { m_sizes = sizes; }
    const AspectBarLayout& ControlLayout() const { return m_controls; }

protected:
    CAspectRatioDialogBar(std::int32_t titleId, std::int32_t captionId);

private:
    double m_ratio = 1.0;
    std::int32_t m_titleId;
    std::int32_t m_captionId;
    AspectBarSizes m_sizes;
    AspectBarLayout m_controls;
};

class CAspectRatioDialogBarXZ final : public CAspectRatioDialogBar {
public:
    CAspectRatioDialogBarXZ() : CAspectRatioDialogBar(177, 417) {} // "Z-Scan", "z:xy -\nRatio"
};

class CAspectRatioDialogBarXT final : public CAspectRatioDialogBar {
public:
    CAspectRatioDialogBarXT() : CAspectRatioDialogBar(0, 416) {} // no title, "t : x\nRatio "
};

} // namespace ostra
