// The print settings' menu and editors on Qt windows.
#include <data-server/printing/ui/print_property_dialogs.h>

#include <data-server/printing/ui/enlarge_dialog.h>
#include <data-server/printing/ui/print_font_dialog.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/ole_color.h>

#include <QAction>
#include <QColorDialog>
#include <QMenu>

#include <memory>
#include <string>

namespace ostra {
namespace {

// Each editor loads the caller's value into a modal dialog and writes it back only after OK; any
// other ending returns false and leaves the value untouched. TrackMenu instead returns the id of
// the chosen item, or 0 for none.
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

} // namespace

std::int32_t CPrintPropertyDialogs::TrackMenu(QWidget* owner, std::int32_t screenX,
                                              std::int32_t screenY, std::string_view setName,
                                              std::span<const PrintPropertyMenuItem> items) {
    if (platform::isNonInteractive()) {
        std::string texts;
        // Items "Color" and "Font" are logged as one text, "Color\nFont", with no newline at
        // either end.
        for (const PrintPropertyMenuItem& item : items)
            texts += (texts.empty() ? "" : "\n") + item.text;
        // The preset is looked up by the set's name; without one the answer is 0, and the menu is
        // logged all the same.
        const int chosen = platform::takePresetAnswer(setName, texts).value_or(0);
        platform::logDialog({"menu", std::string(setName), texts, chosen, {}});
        return chosen;
    }
    QMenu menu(owner);
    for (const PrintPropertyMenuItem& item : items)
        menu.addAction(QString::fromStdString(item.text))->setData(item.id);
    const QAction* chosen = menu.exec(QPoint(screenX, screenY));
    // A dismissed menu yields a null action. Since that becomes 0, an item with id 0 could not be
    // told from no choice.
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

bool CPrintPropertyDialogs::EditFactor(QWidget* owner, PrintFactorKind kind, double& factor) {
    std::unique_ptr<CEnlargeDialog> dialog;
    if (kind == PrintFactorKind::kFont)
        dialog = std::make_unique<CFontEnlargeDialog>(owner);
    else
        dialog = std::make_unique<CLineEnlargeDialog>(owner);
    // Has to precede DoModal, where the controls take their first values from the factor.
    dialog->SetFactor(factor);
    if (dialog->DoModal() != int(kIdOk))
        return false;
    factor = dialog->Factor();
    return true;
}

bool CPrintPropertyDialogs::EditColor(QWidget* owner, std::uint32_t& color) {
    QColorDialog dialog(platform::colorFromOle(color & kRgbMask), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (platform::runModalWithOthersDisabled(dialog) != int(kIdOk))
        return false;
    // Red is the lowest byte: red 0x10, green 0x20 and blue 0x30 give 0x302010.
    color = platform::oleFromColor(dialog.currentColor()) & kRgbMask;
    return true;
}

bool CPrintPropertyDialogs::EditFont(QWidget* owner, LOGFONT& font) {
    // The dialog edits its own copy of the font, so cancelling simply drops that copy.
    CPrintFontDialog dialog(font, owner);
    if (dialog.DoModal() != int(kIdOk))
        return false;
    font = dialog.Font();
    return true;
}

} // namespace ostra
