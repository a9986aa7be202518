// The gallery bar's kinds, labels and label colour.
#include <data-server/panels/bars/gallery_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;
using ButtonStyle::kToggle;
namespace Gal = GalleryBarButton;

// Z starts checked but without the enabled bit, as do the other two kinds. GetCheck therefore
// reports it from the start, while IsChecked also wants the button enabled.
constexpr std::array<BarButtonSpec, 7> kGalleryButtons{{
    {Gal::kDataLabels, 0, "Data", GalleryBarBitmap::kZLabels, kToggle, kEnabled},
    {Gal::kLabelColor, 0, nullptr, 6017, kPush, kEnabled},
    {Gal::kSubset, 0, "Subset", 6113, kPush, 0},
    {0, 0, nullptr, 0, kStatic, 0},
    {Gal::kZ, 0, "Z", 6171, kRadio, kChecked},
    {Gal::kTime, 0, "Time", 6170, kRadio, 0},
    {Gal::kZAndTime, 0, "Z + Time", 6172, kRadio, 0},
}};

constexpr std::int32_t kMaximumLabelColor = 0xFFFFFF;
constexpr int kGalleryMargin = 4;

} // namespace

CGalleryDialogBar::CGalleryDialogBar() {
    // The strip has to exist before OnDataLabels looks its buttons up. The colour button's row
    // starts enabled, but "Data" starts unchecked, so that call disables it.
    AddStrip(kGalleryButtons);
    m_labelColor = GetProfileLong(kProfileSection, kProfileColorKey, kDefaultLabelColor, 0,
                                  kMaximumLabelColor);
    OnDataLabels();
}

bool CGalleryDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// Uses the raw check, so the picture is right even while the kinds are disabled. With neither Z
// nor Time checked it falls back to the combined picture.
void CGalleryDialogBar::SetDataBitmapFromKind() {
    if (GetCheck(Gal::kZ))
        m_dataBitmap = GalleryBarBitmap::kZLabels;
    else if (GetCheck(Gal::kTime))
        m_dataBitmap = GalleryBarBitmap::kTimeLabels;
    else
        m_dataBitmap = GalleryBarBitmap::kBothLabels;
    NotifyChanged();
}

// SetCheck does not run OnBarCommand, so the picture has to be set here as well.
void CGalleryDialogBar::SelectSingleKind(std::int32_t kind, std::int32_t bitmap) {
    m_dataBitmap = bitmap;
    for (std::int32_t id : {Gal::kZ, Gal::kTime, Gal::kZAndTime})
        (void)EnableButton(id, false);
    (void)SetCheck(kind, true);
    NotifyChanged();
}

void CGalleryDialogBar::SelectZGallery() {
    SelectSingleKind(Gal::kZ, GalleryBarBitmap::kZLabels);
}

void CGalleryDialogBar::SelectTimeGallery() {
    SelectSingleKind(Gal::kTime, GalleryBarBitmap::kTimeLabels);
}

// No kind is chosen here; the picture follows whichever one is checked.
void CGalleryDialogBar::EnableGalleryKinds() {
    for (std::int32_t id : {Gal::kZ, Gal::kTime, Gal::kZAndTime})
        (void)EnableButton(id, true);
    SetDataBitmapFromKind();
}

void CGalleryDialogBar::OnDataLabels() {
    (void)EnableButton(Gal::kLabelColor, IsChecked(Gal::kDataLabels) != 0);
}

void CGalleryDialogBar::SetLabelColor(std::int32_t color) {
    // Stored before the listener and the frame are told, so both read the new colour from
    // GetLabelColor. Setting the same colour again still writes and posts.
    m_labelColor = color;
    (void)WriteProfileLong(kProfileSection, kProfileColorKey, color);
    NotifyChanged();
    PostCommand(Gal::kLabelColorChanged);
}

// Click has already updated the check state when it calls this, so both handlers read the new
// value.
void CGalleryDialogBar::OnBarCommand(std::int32_t id) {
    switch (id) {
    case Gal::kDataLabels:
        OnDataLabels();
        break;
    case Gal::kZ:
    case Gal::kTime:
    case Gal::kZAndTime:
        SetDataBitmapFromKind();
        break;
    default:
        break;
    }
}

// With no minimum, a 40 by 12 title and a 60 by 100 strip give width 68: the title starts at (14,
// 4), the strip at (4, 20), and the height is 124.
ControlSize CGalleryDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize strip = MeasuredStripSize(0);
    const int column = std::max(strip.width, title.width);
    const int width = std::max(minWidth, column + 2 * kGalleryMargin);
    const ControlRect titleRect =
        ControlRect::FromSize({(width - title.width) / 2, kGalleryMargin}, title);
    // Centres the column, not the strip: a strip narrower than the title lines up with the title's
    // left edge. Under an 80 wide title in an 88 wide bar, a 60 wide strip starts at 4.
    const ControlRect stripRect =
        ControlRect::FromSize({(width - column) / 2, titleRect.bottom + kGalleryMargin}, strip);
    const ControlSize size{width, std::max(minHeight, stripRect.bottom + kGalleryMargin)};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

} // namespace ostra
