// The aspect-ratio bars: CAspectRatioDialogBarXZ shows the x:z ratio of images with a z axis in
// place of y, CAspectRatioDialogBarXT the x:t ratio of x-t time images. A slider of 41 ratios
// and a field hold one ratio (0.01 ... 10); a change by the user posts the slider's or the
// field's command to the frame.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <span>

namespace ostra {

namespace AspectBarControl {
inline constexpr std::int32_t kSlider = 1191;
inline constexpr std::int32_t kField = 1192;
inline constexpr std::int32_t kReset = 1259;
} // namespace AspectBarControl

class CAspectRatioDialogBar : public CDialogBarWithPipes {
public:
    static constexpr double kMinimumRatio = 0.01;
    static constexpr double kMaximumRatio = 10.0;

    // The ratios the slider positions stand for.
    static std::span<const double> RatioTable();

    // Kept within 0.01 ... 10.
    void SetRatio(double ratio);
    double GetRatio() const { return m_ratio; }
    // The user typed a ratio into the field, or moved the slider to a position of the table.
    void EnterRatio(double ratio);
    void MoveSlider(int position);
    std::int32_t TitleId() const { return m_titleId; }
    std::int32_t CaptionId() const { return m_captionId; }

protected:
    CAspectRatioDialogBar(std::int32_t titleId, std::int32_t captionId);

private:
    double m_ratio = 1.0;
    std::int32_t m_titleId;
    std::int32_t m_captionId;
};

class CAspectRatioDialogBarXZ final : public CAspectRatioDialogBar {
public:
    CAspectRatioDialogBarXZ() : CAspectRatioDialogBar(177, 417) {}
};

class CAspectRatioDialogBarXT final : public CAspectRatioDialogBar {
public:
    CAspectRatioDialogBarXT() : CAspectRatioDialogBar(0, 416) {}
};

} // namespace ostra
