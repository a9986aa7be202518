// Tool tips of the database bars' strips.
#include <data-server/database/document/ui/database_strip_tips.h>

#include <data-server/database/database_texts.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

#include <QHelpEvent>
#include <QToolTip>

#include <string>

namespace ostra {

// Answers a tool-tip request on a strip by finding the button under the mouse and showing the part
// of its command's text after the first line break. Other events return false untouched. A request
// returns true even without a tip, after hiding one still on screen.
bool ShowStripTip(CKyrToolbarControl& strip, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < strip.ButtonCount(); ++i) {
        QRect rect;
        const std::int32_t command = strip.Button(i).commandId;
        if (command == 0 || !strip.GetButtonRect(i, rect) || !rect.contains(help->pos()))
            continue;
        const std::string text = DatabaseText(std::uint32_t(command));
        const std::size_t lineBreak = text.find('\n');
        // A break at the very end leaves nothing to show: in "Go\n" it stands at 2, and 2 + 1 < 3
        // fails.
        if (lineBreak != std::string::npos && lineBreak + 1 < text.size()) {
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(text.substr(lineBreak + 1)), &strip);
            return true;
        }
        break;
    }
    QToolTip::hideText();
    return true;
}

} // namespace ostra
