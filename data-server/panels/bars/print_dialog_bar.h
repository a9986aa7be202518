// CPrintDialogBar: the "Print" bar of an image window's print preview: print, printer set-up,
// the print status information switch, arranging the images on the sheet anew, and the
// enlargement of the image selected on the sheet (0.25 ... 10 in steps of 0.25). The preview
// pushes the selected image's factor into the bar; the bar keeps nothing in the profile.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

namespace PrintBarControl {
inline constexpr std::int32_t kPrint = 1207;
inline constexpr std::int32_t kSetup = 1208;
inline constexpr std::int32_t kArrange = 1209;
inline constexpr std::int32_t kInfo = 1210;
inline constexpr std::int32_t kEnlargementSlider = 1211;
inline constexpr std::int32_t kEnlargementField = 9397;
} // namespace PrintBarControl

// The sizes the bar's window measured on creation, besides title and strip.
struct PrintDialogBarSizes {
    ControlSize slider; // vertical
    ControlSize field;
};

struct PrintDialogBarLayout {
    ControlRect slider;
    ControlRect field;
};

class CPrintDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 353; // "Print"
    static constexpr double kMinimumEnlargement = 0.25;
    static constexpr double kMaximumEnlargement = 10.0;
    static constexpr double kEnlargementStep = 0.25;

    CPrintDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // Also known to the print preview as SetScale: stored within 0.25 ... 10.
    void SetEnlargement(double factor);
    // Also known as GetScale.
    double GetEnlargement() const { return m_enlargement; }
    // Also known as EnableScale: the field and the slider follow while their windows exist.
    void EnableEnlargement(bool on);
    bool IsEnlargementEnabled() const { return m_enlargementEnabled; }
    int IsInfoChecked() const { return IsChecked(PrintBarControl::kInfo); }
    // Also known as SetInfoChecked.
    int SetInfo(bool on) { return SetCheck(PrintBarControl::kInfo, on); }
    // The variable the window binds to its field and slider.
    double* EnlargementVariable() { return &m_enlargement; }

    void SetControlSizes(const PrintDialogBarSizes& sizes) { m_sizes = sizes; }
    const PrintDialogBarLayout& ControlLayout() const { return m_controls; }

private:
    double m_enlargement = 1.0;
    bool m_enlargementEnabled = false;
    PrintDialogBarSizes m_sizes;
    PrintDialogBarLayout m_controls;
};

} // namespace ostra
