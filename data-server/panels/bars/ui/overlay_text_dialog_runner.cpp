// The overlay text dialog as the overlay bar runs it.
#include <data-server/panels/bars/ui/overlay_text_dialog_runner.h>

#include <data-server/panels/controls/ui/overlay_text_dialog.h>
#include <data-server/ui/binding_host.h>

#include <QPointer>
#include <QWidget>

#include <new>

namespace ostra {

namespace {

// Receives the dialog's notifications (4060 with EN_CHANGE or 0) for the bar.
class TextDialogOwner final : public QWidget, public CommandReceiver {
public:
    TextDialogOwner(COverlayDialogBar& bar, QWidget* reference) : QWidget(reference), m_bar(bar) {
        hide();
    }
    int onCommand(unsigned id, int notification, QWidget*) override {
        if (id != unsigned(COverlayDialogBar::kTextDialogId))
            return 0;
        if (notification == COverlayDialogBar::kTextChanged)
            m_bar.OnTextChanged();
        else
            m_bar.OnTextFont();
        return 1;
    }

private:
    COverlayDialogBar& m_bar;
};

class TextDialogRunner final : public IOverlayTextDialog {
public:
    // The owner is a child of the image window's frame, so that the dialog opens beside it; a
    // frame closed meanwhile takes the owner with it.
    TextDialogRunner(COverlayDialogBar& bar, QWidget* reference)
        : m_owner(new TextDialogOwner(bar, reference)), m_dialog(m_owner.data()) {}
    ~TextDialogRunner() override { delete m_owner.data(); }
    TextDialogRunner(const TextDialogRunner&) = delete;
    TextDialogRunner& operator=(const TextDialogRunner&) = delete;
    std::string GetText() const override { return m_dialog.Text(); }
    void SetText(const std::string& text) override { m_dialog.SetText(text); }
    LogFont GetFont() const override { return m_dialog.Font(); }
    void SetFont(const LogFont& font) override { m_dialog.Font() = font; }
    bool RunModal() override { return m_dialog.DoModal() == int(kIdOk); }

private:
    QPointer<TextDialogOwner> m_owner;
    COverlayTextDialog m_dialog;
};

} // namespace

std::unique_ptr<IOverlayTextDialog> MakeOverlayTextDialog(COverlayDialogBar& bar,
                                                          QWidget* reference) {
    try {
        return std::make_unique<TextDialogRunner>(bar, reference);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace ostra
