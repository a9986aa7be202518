// The self-closing information box.
#include <automation/macro-host/dialogs/ui/info_dialog.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/info_box_fitting.h>
#include <automation/macro-host/dialogs/ui/window_placement.h>

#include <platform/base/clock.h>
#include <platform/ui/noninteractive.h>

#include <QLabel>
#include <QPushButton>

namespace kyr7vba {

namespace {

// How often the display time is looked at.
constexpr int kPollMilliseconds = 50;

constexpr ControlSpec kInfoDialogControls[] = {
    {kInfoIconId, ControlKind::Icon, "165", 7, 7, 21, 20},
    {kInfoTextId, ControlKind::Label, "", 36, 7, 170, 50},
    {kInfoOkId, ControlKind::DefaultButton, "Ok", 83, 68, 50, 14},
};

} // namespace

CInfoDialog::CInfoDialog(const std::string& text, std::int32_t seconds, std::string positionName,
                         const CTools* tools, platform::Clock& clock)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_seconds(seconds), m_positionName(std::move(positionName)), m_tools(tools), m_clock(clock) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(kInfoCaption);
    setWindowIcon(DialogIcon(kDialogIconId));
    CreateControls(*this, 217, 90, kInfoDialogControls);
    Control<QLabel>(*this, kInfoTextId)->setText(BoxText(text));
    connect(Control<QPushButton>(*this, kInfoOkId), &QPushButton::clicked, this,
            [this] { Finish(); });
    connect(&m_timer, &QTimer::timeout, this, [this] { CheckTime(); });
    connect(this, &QDialog::finished, this, [this] { Finish(); });
}

CInfoDialog::~CInfoDialog() = default;

void CInfoDialog::ShowBox() {
    RestoreWindowPosition(*this, m_positionName, m_tools);
    FitBoxToText(*this, *Control<QLabel>(*this, kInfoTextId), *Control<QLabel>(*this, kInfoIconId),
                 {Control<QPushButton>(*this, kInfoOkId)});
    show();
    raise();
    m_closeAt = m_clock.tickMilliseconds() + std::int64_t{m_seconds} * 1000;
    m_timer.start(kPollMilliseconds);
}

void CInfoDialog::CheckTime() {
    if (m_clock.tickMilliseconds() >= m_closeAt)
        Finish();
}

void CInfoDialog::Finish() {
    if (std::exchange(m_finished, true))
        return;
    m_timer.stop();
    SaveWindowPosition(*this, m_positionName, m_tools);
    close();
}

QPointer<CInfoDialog> ShowInfoDialog(const std::string& text, std::int32_t seconds,
                                     std::string positionName, const CTools* tools,
                                     platform::Clock& clock) {
    if (platform::isNonInteractive()) {
        platform::logDialog({"timed", kInfoCaption, text, 0, {}});
        return nullptr;
    }
    auto* box = new CInfoDialog(text, seconds, std::move(positionName), tools, clock);
    box->ShowBox();
    return box;
}

} // namespace kyr7vba
