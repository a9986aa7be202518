// CGalleryDialogBar: the "Gallery" bar of the gallery display: which gallery is shown (z at a
// chosen time point, time at a chosen plane, or both), whether each tile carries its z or time
// label and in which colour, and the size reduction of the stack. The display enables the kinds
// its recording allows on every update; the label colour is kept in the profile.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

namespace GalleryBarButton {
inline constexpr std::int32_t kDataLabels = 1255;
inline constexpr std::int32_t kSubset = 1256;
inline constexpr std::int32_t kLabelColor = 1287;
inline constexpr std::int32_t kZ = 1300;
inline constexpr std::int32_t kTime = 1301;
inline constexpr std::int32_t kZAndTime = 1302;
// Posted to the frame when the label colour changed; the colour popup answers with kColorChosen.
inline constexpr std::int32_t kLabelColorChanged = 1288;
inline constexpr std::int32_t kColorChosen = 1289;
} // namespace GalleryBarButton

// The pictures of the "Data" button by the gallery it labels.
namespace GalleryBarBitmap {
inline constexpr std::int32_t kZLabels = 6112;
inline constexpr std::int32_t kTimeLabels = 6114;
inline constexpr std::int32_t kBothLabels = 6173;
} // namespace GalleryBarBitmap

class CGalleryDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 320; // "Gallery"
    static constexpr const char* kProfileSection = "GalleyFlags";
    static constexpr const char* kProfileColorKey = "Color";
    static constexpr std::int32_t kDefaultLabelColor = 0xFFFFFF;

    // Reads the label colour from the profile.
    CGalleryDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void OnBarCommand(std::int32_t id) override;

    int EnableSubset(bool on) { return EnableButton(GalleryBarButton::kSubset, on); }
    // One time point: the z gallery only, kinds disabled.
    void SelectZGallery();
    // One plane: the time gallery only, kinds disabled.
    void SelectTimeGallery();
    // Planes and time points: the user chooses the kind.
    void EnableGalleryKinds();
    int IsZGallery() const { return IsChecked(GalleryBarButton::kZ); }
    int IsTimeGallery() const { return IsChecked(GalleryBarButton::kTime); }
    int IsZAndTimeGallery() const { return IsChecked(GalleryBarButton::kZAndTime); }
    // The raw checked bit of "Data": the display draws labels while it is set.
    int IsLabelsOn() const { return GetCheck(GalleryBarButton::kDataLabels); }
    std::int32_t GetLabelColor() const { return m_labelColor; }
    // Stores the colour, writes it to the profile at once and tells the frame (1288).
    void SetLabelColor(std::int32_t color);
    // The colour button can be used exactly while "Data" is on.
    void OnDataLabels();
    // The picture the "Data" button shows.
    std::int32_t DataLabelsBitmap() const { return m_dataBitmap; }

private:
    void SetDataBitmapFromKind();
    void SelectSingleKind(std::int32_t kind, std::int32_t bitmap);

    std::int32_t m_labelColor = kDefaultLabelColor;
    std::int32_t m_dataBitmap = GalleryBarBitmap::kZLabels;
};

} // namespace ostra
