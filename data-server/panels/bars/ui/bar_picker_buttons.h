// CBarPickerButtons: the width and colour buttons of a bar's window that open a drop-down picker
// under themselves (a line-width picker or a colour palette): at most one picker per button is
// open, it belongs to the bar's window and goes with it, and its answer command hands back the
// value picked with the button no longer drawn pressed.
#pragma once

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace ostra {

class CDialogBarWithPipesWindow;
class CDropDownPicker;
class CKyrToolbarControl;

// The strip window of the bar that holds the button; null when none does.
CKyrToolbarControl* StripWindowHolding(const CDialogBarWithPipesWindow& bar, std::int32_t id);
// The picture the button shows now; a null image for a button the bar does not hold.
QImage BarButtonPicture(const CDialogBarWithPipesWindow& bar, std::int32_t id);

class CBarPickerButtons {
public:
    enum class Kind { kLineWidth, kColor };

    explicit CBarPickerButtons(CDialogBarWithPipesWindow& bar) : m_bar(bar) {}
    ~CBarPickerButtons();
    CBarPickerButtons(const CBarPickerButtons&) = delete;
    CBarPickerButtons& operator=(const CBarPickerButtons&) = delete;

    // Button `buttonId` opens a picker of the kind that answers with `answerId`; the button
    // sends its command when pressed.
    void Add(std::int32_t buttonId, Kind kind, std::int32_t answerId);
    // When `buttonId` is such a button: its open picker closed, a new one opened under the button
    // showing `current`. False for any other id.
    bool Open(std::int32_t buttonId, std::int32_t current);
    // When `answerId` is a picker's answer: its button no longer pressed, and the value picked
    // (none when the picker is gone). `buttonId` names the button.
    bool Answer(std::int32_t answerId, std::int32_t& buttonId, std::optional<std::int32_t>& value);
    CDropDownPicker* OpenPicker(std::int32_t buttonId) const;

private:
    struct Button {
        std::int32_t id;
        Kind kind;
        std::int32_t answer;
        QPointer<CDropDownPicker> picker;
    };
    QRect ScreenRect(std::int32_t buttonId) const;

    CDialogBarWithPipesWindow& m_bar;
    std::vector<Button> m_buttons;
};

} // namespace ostra
