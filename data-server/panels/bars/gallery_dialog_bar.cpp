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
namespace B = GalleryBarButton;

constexpr std::array<BarButtonSpec, 7> kButtons{{
    {B::kDataLabels, 0, "Data", GalleryBarBitmap::kZLabels, kToggle, kEnabled},
    {B::kLabelColor, 0, nullptr, 6017, kPush, kEnabled},
    {B::kSubset, 0, "Subset", 6113, kPush, 0},
    {0, 0, nullptr, 0, kStatic, 0},
    {B::kZ, 0, "Z", 6171, kRadio, kChecked},
    {B::kTime, 0, "Time", 6170, kRadio, 0},
    {B::kZAndTime, 0, "Z + Time", 6172, kRadio, 0},
}};

constexpr std::int32_t kMaximumColor = 0xFFFFFF;
constexpr int kMargin = 4;

} // namespace

CGalleryDialogBar::CGalleryDialogBar() {
    AddStrip(kButtons);
    m_labelColor =
        GetProfileLong(kProfileSection, kProfileColorKey, kDefaultLabelColor, 0, kMaximumColor);
    OnDataLabels();
}

bool CGalleryDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

void CGalleryDialogBar::SetDataBitmapFromKind() {
    if (GetCheck(B::kZ))
        m_dataBitmap = GalleryBarBitmap::kZLabels;
    else if (GetCheck(B::kTime))
        m_dataBitmap = GalleryBarBitmap::kTimeLabels;
    else
        m_dataBitmap = GalleryBarBitmap::kBothLabels;
    NotifyChanged();
}

void CGalleryDialogBar::SelectSingleKind(std::int32_t kind, std::int32_t bitmap) {
    m_dataBitmap = bitmap;
    for (std::int32_t id : {B::kZ, B::kTime, B::kZAndTime})
        (void)EnableButton(id, false);
    (void)SetCheck(kind, true);
    NotifyChanged();
}

void CGalleryDialogBar::SelectZGallery() {
    SelectSingleKind(B::kZ, GalleryBarBitmap::kZLabels);
}

void CGalleryDialogBar::SelectTimeGallery() {
    SelectSingleKind(B::kTime, GalleryBarBitmap::kTimeLabels);
}

void CGalleryDialogBar::EnableGalleryKinds() {
    for (std::int32_t id : {B::kZ, B::kTime, B::kZAndTime})
        (void)EnableButton(id, true);
    SetDataBitmapFromKind();
}

void CGalleryDialogBar::OnDataLabels() {
    (void)EnableButton(B::kLabelColor, IsChecked(B::kDataLabels) != 0);
}

void CGalleryDialogBar::SetLabelColor(std::int32_t color) {
    m_labelColor = color;
    (void)WriteProfileLong(kProfileSection, kProfileColorKey, color);
    NotifyChanged();
    PostCommand(B::kLabelColorChanged);
}

void CGalleryDialogBar::OnBarCommand(std::int32_t id) {
    switch (id) {
    case B::kDataLabels:
        OnDataLabels();
        break;
    case B::kZ:
    case B::kTime:
    case B::kZAndTime:
        SetDataBitmapFromKind();
        break;
    default:
        break;
    }
}

ControlSize CGalleryDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitle();
    const ControlSize strip = MeasuredStrip(0);
    const int column = std::max(strip.width, title.width);
    const int width = std::max(minWidth, column + 2 * kMargin);
    const ControlRect titleRect =
        ControlRect::FromSize({(width - title.width) / 2, kMargin}, title);
    const ControlRect stripRect =
        ControlRect::FromSize({(width - column) / 2, titleRect.bottom + kMargin}, strip);
    const ControlSize size{width, std::max(minHeight, stripRect.bottom + kMargin)};
    SetLayout(size, titleRect, {stripRect});
    return size;
}

} // namespace ostra
