// CColorListPopup: the drop-down of the colour controls, offering the predefined colours it
// reads through its colour-list pipe (black, red, green, blue, white and the user's colours).
// When it ends, its owner receives command 1231 and reads the colour: the chosen one, or the
// current one when the drop-down closed without a choice.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/controls/ui/grid_popup_window.h>

#include <QPointer>

#include <cstdint>
#include <vector>

namespace ostra {

// The command a closing colour list sends its owner.
inline constexpr unsigned kColorListClosed = 1231;

class CColorListPopup final : public GridPopupWindow {
public:
    // `owner` is the control that opens the list; the popup lives in the owner's window.
    explicit CColorListPopup(QWidget* owner);

    // Reads the colours through `colorList` and opens beside `anchor` (screen coordinates)
    // holding `current`. False, and nothing shown, when the list has fewer than two colours.
    bool Create(QWidget* owner, unsigned id, std::int32_t current, CChannelColorPipe& colorList,
                const QRect& anchor);
    // Tells the owner (at once) and destroys the popup window.
    void Close();
    std::int32_t Color() const { return m_color; }
    // A black item shows "OFF".
    void SetOffForBlack(bool on) { m_offForBlack = on; }
    CChannelColorPipe& Pipe() { return m_pipe; }

protected:
    void DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) override;
    void OnShowingEnded(int chosen) override;

private:
    CChannelColorPipe m_pipe;
    QPointer<QWidget> m_owner;
    unsigned m_id = 0;
    std::int32_t m_color = -1;
    bool m_offForBlack = false;
    std::vector<std::int32_t> m_colors;
};

} // namespace ostra
