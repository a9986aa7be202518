// COverlayTextDialog: the modal dialog in which the user types the text of an overlay text element
// and chooses its font. Its owner (the overlay bar) follows every keystroke and font change through
// commands: 4060 with notification EN_CHANGE (0x0300) after each change of the text, 4060 with 0
// when the font dialog closed. The dialog opens beside the image window the bar serves.
#pragma once

#include <data-server/overlay/overlay_painter.h>
#include <data-server/ui/extended_dialog.h>

#include <QPointer>

#include <string>

namespace ostra {

inline constexpr int kOverlayTextTemplate = 4060;
inline constexpr unsigned kOverlayTextEdit = 9019;
inline constexpr unsigned kOverlayTextFontButton = 9020;
inline constexpr int kEditChanged = 0x0300;

class COverlayTextDialog final : public CExtendedDialog {
public:
    // `owner` receives the notifications; the dialog has no parent window.
    explicit COverlayTextDialog(QWidget* owner);

    // Stores the text and shows it in the edit field.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }
    // The font record of the text element, copied in before the run and read back after it.
    LogFont& Font() { return m_font; }
    const LogFont& Font() const { return m_font; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // The window the dialog is placed beside: the window the owner bar serves, else the owner's.
    QWidget* ReferenceWindow() const;

private:
    void OnFontButton();
    void Notify(int notification);

    QPointer<QWidget> m_notified;
    std::string m_text;
    LogFont m_font{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""};
};

} // namespace ostra
