// Colour list drop-down.
#include <data-server/panels/controls/ui/color_list_popup.h>

#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <platform/ui/button_painters.h>

#include <QPainter>

namespace ostra {
namespace {

// Offers the colours of a list read through a pipe and hands one back to the owner. Create copies
// the list into m_colors, sizes the grid to it and opens; DrawItem paints from that copy, while
// OnShowingEnded asks the pipe for the chosen index again. Close then sends the command, during
// which the owner reads Color(), so m_color has to be settled before it.
constexpr int kSwatchInset = 6;
// More colours than this are not a list a person can choose from; the rest are not offered.
constexpr std::int32_t kMostColors = 4096;

} // namespace

CColorListPopup::CColorListPopup(QWidget* owner)
    : GridPopupWindow(owner ? owner->window() : nullptr) {
    SetLayout({0, {50, 30}, 4, 5});
}

bool CColorListPopup::Create(QWidget* owner, unsigned id, std::int32_t current,
                             CChannelColorPipe& colorList, const QRect& anchor) {
    m_owner = owner;
    m_id = id;
    m_color = current;
    m_pipe.SetPeer(&colorList);
    std::int32_t count = 0;
    // A count that cannot be read ends here too; m_color already holds the current colour by then.
    if (!m_pipe.GetColorCount(count) || count < 2)
        return false;
    m_colors.clear();
    for (std::int32_t i = 0; i < std::min(count, kMostColors); ++i) {
        ColorRef color = 0;
        if (!m_pipe.GetColor(i, color))
            return false;
        m_colors.push_back(std::int32_t(color));
    }
    GridPopupLayout layout = Layout();
    // Replaces the count of 0 set in the constructor, with which Open would refuse to show the
    // popup.
    layout.count = int(m_colors.size());
    SetLayout(layout);
    return Open(anchor);
}

void CColorListPopup::DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) {
    // The item is composed in an image of its own, in coordinates from (0, 0); a 50 x 30 cell
    // leaves a 38 x 18 swatch.
    QImage item(rect.size(), QImage::Format_RGB32);
    {
        QPainter face(&item);
        platform::DrawPushButtonFrame(face, QRect(QPoint(0, 0), rect.size()), hot, false, true);
        const QRect inner = QRect(QPoint(0, 0), rect.size())
                                .adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
        const QImage swatch =
            CreateColorSwatchBitmap(inner, m_colors[std::size_t(index)], m_offForBlack);
        if (!swatch.isNull())
            face.drawImage(inner.topLeft(), swatch);
    }
    painter.drawImage(rect.topLeft(), item);
}

void CColorListPopup::OnShowingEnded(int chosen) {
    if (chosen >= 0) {
        // The list is read again for the choice: a list that no longer answers keeps the colour.
        ColorRef color = 0;
        if (m_pipe.GetColor(chosen, color))
            m_color = std::int32_t(color);
    }
    Close();
}

void CColorListPopup::Close() {
    StopShowing();
    // The owner may delete the popup while handling the command, so no member may be touched after
    // this call.
    TellOwnerAndDestroy(m_owner, kColorListClosed);
}

} // namespace ostra
