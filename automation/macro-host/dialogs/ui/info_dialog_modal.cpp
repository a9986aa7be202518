// The typed modal message box.
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/info_box_fitting.h>
#include <automation/macro-host/dialogs/ui/window_placement.h>

#include <platform/base/answers.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>

#include <QLabel>
#include <QPushButton>

namespace kyr7vba {

namespace {

constexpr ControlSpec kInfoDialogModalControls[] = {
    {kInfoModalIconId, ControlKind::Icon, "240", 7, 7, 21, 20},
    {kInfoModalTextId, ControlKind::Label, "", 36, 7, 170, 50},
    {kInfoModalOkId, ControlKind::DefaultButton, "Ok", 52, 68, 50, 14},
    {kInfoModalCancelId, ControlKind::PushButton, "Cancel", 114, 68, 50, 14},
};

int HeadlessAnswer(const std::string& text, const InfoBoxStyle& style) {
    const int first = style.buttons == InfoBoxButtons::None ? platform::IDCANCEL : platform::IDOK;
    int answer = platform::takePresetAnswer(style.caption, text).value_or(first);
    const bool offered =
        answer == first || (answer == platform::IDCANCEL && style.buttons != InfoBoxButtons::Ok);
    if (!offered)
        answer = first;
    platform::logDialog({"box", std::string(style.caption), text, answer, {}});
    return answer;
}

} // namespace

CInfoDialogModal::CInfoDialogModal(const std::string& text, unsigned type, QWidget* owner,
                                   const CTools* tools)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_tools(tools) {
    const InfoBoxStyle style = StyleOfInfoBoxType(type);
    setWindowTitle(QString::fromUtf8(style.caption.data(), qsizetype(style.caption.size())));
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 217, 90, kInfoDialogModalControls);
    auto* icon = Control<QLabel>(*this, kInfoModalIconId);
    icon->setPixmap(QPixmap::fromImage(DialogIconImage(style.iconId)));
    auto* label = Control<QLabel>(*this, kInfoModalTextId);
    label->setText(BoxText(text));
    auto* ok = Control<QPushButton>(*this, kInfoModalOkId);
    auto* cancel = Control<QPushButton>(*this, kInfoModalCancelId);
    connect(ok, &QPushButton::clicked, this, [this] { done(platform::IDOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(platform::IDCANCEL); });
    std::vector<QPushButton*> shown;
    if (style.buttons != InfoBoxButtons::None)
        shown.push_back(ok);
    if (style.buttons == InfoBoxButtons::OkCancel)
        shown.push_back(cancel);
    ok->setVisible(style.buttons != InfoBoxButtons::None);
    cancel->setVisible(style.buttons == InfoBoxButtons::OkCancel);
    FitBoxToText(*this, *label, *icon, shown);
}

int CInfoDialogModal::DoModal() {
    RestoreWindowPosition(*this, kInfoModalPositionName, m_tools);
    const int result = platform::runModal(*this);
    SaveWindowPosition(*this, kInfoModalPositionName, m_tools);
    return result;
}

int ShowInfoDialogModal(const std::string& text, unsigned type, QWidget* owner,
                        const CTools* tools) {
    if (platform::isNonInteractive())
        return HeadlessAnswer(text, StyleOfInfoBoxType(type));
    CInfoDialogModal box(text, type, owner, tools);
    return box.DoModal();
}

} // namespace kyr7vba
