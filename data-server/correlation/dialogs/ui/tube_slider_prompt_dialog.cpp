// The tube-slider prompt.
#include <data-server/correlation/dialogs/ui/tube_slider_prompt_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/registry/registry.h>
#include <platform/ui/dialog_template.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ostra {

namespace {

// With base units of 8 by 16 pixels both directions come to 15 twips per pixel: 120 / 8 and 240 /
// 16.
constexpr int kTwipsPerBaseWidth = 120;
constexpr int kTwipsPerBaseHeight = 240;

// Whole-number division, so a base width of 7 gives 17. A base unit below 1 counts as 1, and the
// result is at least 1, so callers can divide by it.
int TwipsPerPixel(int twipsPerUnit, int baseUnit) {
    const int scale = twipsPerUnit / std::max(baseUnit, 1);
    return std::max(scale, 1);
}

std::optional<platform::RegistryKey> OpenFormKey() {
    // The data server's store, where the user-interface program keeps its windows' places too.
    auto key = platform::RegistryKey::open(GetProfileStore(), platform::Hive::CurrentUser,
                                           kInfoMessageFormKey, false);
    if (!key)
        return std::nullopt;
    return std::move(*key);
}

} // namespace

// Rounds toward zero: 1000 twips at 15 per pixel become 66 pixels, which convert back to 990.
QPoint TubeSliderPixelsFromTwips(std::int32_t left, std::int32_t top, int baseWidth,
                                 int baseHeight) {
    return {left / TwipsPerPixel(kTwipsPerBaseWidth, baseWidth),
            top / TwipsPerPixel(kTwipsPerBaseHeight, baseHeight)};
}

QPoint TubeSliderTwipsFromPixels(QPoint pixels, int baseWidth, int baseHeight) {
    return {pixels.x() * TwipsPerPixel(kTwipsPerBaseWidth, baseWidth),
            pixels.y() * TwipsPerPixel(kTwipsPerBaseHeight, baseHeight)};
}

CTubeSliderPromptDialog::CTubeSliderPromptDialog(CFcsMeasureParameters* owner) : m_owner(owner) {
    // The system's base units: the pixels of 4 by 8 dialog units.
    const QRect unit = platform::dialogUnitsToPixels(0, 0, 4, 8);
    m_baseWidth = unit.width();
    m_baseHeight = unit.height();
    setFontHeight(m_baseHeight);
}

// Changes the twips conversion alone; the font height set in the constructor stays.
void CTubeSliderPromptDialog::SetBaseUnits(int width, int height) {
    m_baseWidth = width;
    m_baseHeight = height;
}

int CTubeSliderPromptDialog::CheckCondition() {
    // Without a controller nothing can tell the position; only the user closes the prompt.
    if (!m_owner || !m_owner->GetController())
        return 0;
    return m_owner->IsCorrelationSystemState() ? 1 : 0;
}

// The base class goes first, because placing the window needs its outer size.
bool CTubeSliderPromptDialog::OnInitDialog() {
    const bool done = CInfoMessageDialog::OnInitDialog();
    placeFromStore();
    return done;
}

void CTubeSliderPromptDialog::placeFromStore() {
    const auto key = OpenFormKey();
    if (!key)
        return;
    const auto left = key->queryDword("Left");
    const auto top = key->queryDword("Top");
    // Half a position is not used: unless both values are there, the window stays where it is.
    if (!left || !top)
        return;
    // Stored as unsigned but meant as signed: 0xFFFFFFF1 is -15 twips, or -1 pixel at 15 per
    // pixel.
    QPoint place =
        TubeSliderPixelsFromTwips(static_cast<std::int32_t>(*left), static_cast<std::int32_t>(*top),
                                  m_baseWidth, m_baseHeight);
    // Back inside the desktop: right, left, bottom, top edge in this order.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // QRect's right() is left + width - 1, hence the + 1 below. On a desktop 1920 wide, a
        // window 300 wide at 1800 moves to 1620. As the left and top edges are checked last, a
        // window larger than the desktop keeps its top left corner visible.
        const QRect desktop = screen->availableVirtualGeometry();
        const QSize outer = frameGeometry().size();
        if (place.x() + outer.width() > desktop.right() + 1)
            place.setX(desktop.right() + 1 - outer.width());
        if (place.x() < desktop.left())
            place.setX(desktop.left());
        if (place.y() + outer.height() > desktop.bottom() + 1)
            place.setY(desktop.bottom() + 1 - outer.height());
        if (place.y() < desktop.top())
            place.setY(desktop.top());
    }
    move(place);
}

void CTubeSliderPromptDialog::storePlace() {
    auto key = OpenFormKey();
    if (!key)
        return;
    // pos() includes the window frame, as move() does, so storing and placing use the same corner.
    const QPoint twips = TubeSliderTwipsFromPixels(pos(), m_baseWidth, m_baseHeight);
    (void)key->setDword("Left", static_cast<std::uint32_t>(twips.x()));
    (void)key->setDword("Top", static_cast<std::uint32_t>(twips.y()));
}

// Stores the place for every result, before the base class ends the dialog.
void CTubeSliderPromptDialog::done(int result) {
    storePlace();
    CInfoMessageDialog::done(result);
}

} // namespace ostra
