// Message boxes on QMessageBox, answered from presets when nobody is at the screen.
#include <platform/ui/message_box.h>

#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <span>
#include <string>
#include <utility>

namespace platform {
namespace {

// The low bits of a box type select a row of the button table, and that row settles which buttons
// appear, which is the default and which answer stands for cancelling. messageBox fixes the title,
// then either answers without a window through headlessAnswer or builds a QMessageBox and hands it
// to runModal. A clicked button is turned back into an answer by its position in the row, while a
// run ended through the handle delivers its answer as runModal's result.
struct ButtonSpec {
    int answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

constexpr ButtonSpec kOk{IDOK, "OK", QMessageBox::AcceptRole};
constexpr ButtonSpec kCancel{IDCANCEL, "Cancel", QMessageBox::RejectRole};
constexpr ButtonSpec kAbort{IDABORT, "&Abort", QMessageBox::RejectRole};
constexpr ButtonSpec kRetry{IDRETRY, "&Retry", QMessageBox::AcceptRole};
constexpr ButtonSpec kIgnore{IDIGNORE, "&Ignore", QMessageBox::AcceptRole};
constexpr ButtonSpec kYes{IDYES, "&Yes", QMessageBox::YesRole};
constexpr ButtonSpec kNo{IDNO, "&No", QMessageBox::NoRole};

struct ButtonSet {
    std::array<ButtonSpec, 3> buttons;
    int count;
    int escapeAnswer; // 0: Escape and the close button do nothing
};

// Indexed by the button-set bits; unknown sets fall back to OK alone.
constexpr std::array<ButtonSet, 6> kButtonSets{{
    {{kOk, kOk, kOk}, 1, IDOK},
    {{kOk, kCancel, kOk}, 2, IDCANCEL},
    {{kAbort, kRetry, kIgnore}, 3, 0},
    {{kYes, kNo, kCancel}, 3, IDCANCEL},
    {{kYes, kNo, kOk}, 2, 0},
    {{kRetry, kCancel, kOk}, 2, IDCANCEL},
}};

const ButtonSet& buttonSet(unsigned type) {
    const unsigned index = type & MB_TYPEMASK;
    return index < kButtonSets.size() ? kButtonSets[index] : kButtonSets[0];
}

// Shifting the default-button bits gives a zero-based position: 0x100 becomes 1, the second
// button. A position beyond the set falls back to the first, so 0x200 on a Yes/No box gives 2,
// which is not below the count of 2, and Yes becomes the default.
int defaultIndex(unsigned type) {
    const int wanted = int((type & MB_DEFMASK) >> 8);
    const int count = buttonSet(type).count;
    return wanted < count ? wanted : 0;
}

QMessageBox::Icon iconOf(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int headlessAnswer(std::string_view text, const std::string& caption, unsigned type) {
    // Taking the preset uses up one turn of a limited rule, even if the answer is then replaced
    // because this box has no such button.
    int answer = takePresetAnswer(caption, text).value_or(defaultAnswer());
    if (!boxOffers(type, answer))
        answer = boxDefaultAnswer(type);
    logDialog({"box", caption, std::string(text), answer, {}});
    return answer;
}

} // namespace

bool boxOffers(unsigned type, int answer) {
    const ButtonSet& set = buttonSet(type);
    // The scan must stop at `count`: the spare slots are filled with kOk, so reading all three
    // would claim that a Yes/No box offers IDOK.
    for (int i = 0; i < set.count; ++i) {
        if (set.buttons[std::size_t(i)].answer == answer)
            return true;
    }
    return false;
}

int boxDefaultAnswer(unsigned type) {
    return buttonSet(type).buttons[std::size_t(defaultIndex(type))].answer;
}

int messageBox(std::string_view text, std::string_view caption, unsigned type, QWidget* parent,
               const ModalHandle& handle) {
    std::string title(caption);
    // This comes before the headless branch so that preset rules and the log also see the
    // application's name for an empty caption.
    if (title.empty())
        title = QCoreApplication::applicationName().toStdString();
    if (isNonInteractive())
        return headlessAnswer(text, title, type);

    QMessageBox box(parent);
    box.setWindowTitle(QString::fromStdString(title));
    // The length is passed along because a string_view need not end in a null byte.
    box.setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    box.setIcon(iconOf(type));
    if (type & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const ButtonSet& set = buttonSet(type);
    std::array<QPushButton*, 3> buttons{};
    for (int i = 0; i < set.count; ++i) {
        const ButtonSpec& spec = set.buttons[std::size_t(i)];
        buttons[std::size_t(i)] = box.addButton(QString::fromLatin1(spec.text), spec.role);
        if (spec.answer == set.escapeAnswer)
            box.setEscapeButton(buttons[std::size_t(i)]);
    }
    box.setDefaultButton(buttons[std::size_t(defaultIndex(type))]);

    const ModalHandle run = handle.isEmpty() ? ModalHandle::create() : handle;
    const int ended = runModal(box, run);
    // The click is checked before `ended`, since exec() gives no usable answer for custom buttons.
    // A run ended before it started shows no box, so nothing matches here.
    for (int i = 0; i < set.count; ++i) {
        if (box.clickedButton() == buttons[std::size_t(i)])
            return set.buttons[std::size_t(i)].answer;
    }
    // Closed from outside (or by the window manager without an escape button).
    if (ended >= IDOK && ended <= IDNO)
        return ended;
    return set.escapeAnswer ? set.escapeAnswer : boxDefaultAnswer(type);
}

} // namespace platform
