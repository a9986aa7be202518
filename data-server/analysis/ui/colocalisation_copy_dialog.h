// CColocalisationCopyDialog: the question the colocalisation display's Copy asks, which of its two
// pictures goes to the clipboard: the masked image (the default), the scatter diagram, or none.
// Without a person at the screen it answers from the preset answers, else with its default.
#pragma once

#include <data-server/ui/extended_dialog.h>

namespace ostra {

constexpr int kColocalisationCopyTemplate = 4005;
constexpr unsigned kCopyMaskedImageButton = 9393;
constexpr unsigned kCopyScatterButton = 9394;

class CColocalisationCopyDialog : public CExtendedDialog {
public:
    static constexpr const char* kCaption = "Ubex";
    static constexpr const char* kQuestion = "Which image to copy to clipboard ?";

    explicit CColocalisationCopyDialog(QWidget* owner);

    // 9393 (masked image), 9394 (scatter diagram) or 2 (cancel, also when the dialog cannot be
    // shown).
    int Ask();

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
};

} // namespace ostra
