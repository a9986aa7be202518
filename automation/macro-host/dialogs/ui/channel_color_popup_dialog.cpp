// The channel-colour palette's window.
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>

#include <platform/base/answers.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/top_level_windows.h>

#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <string>
#include <utility>

namespace kyr7vba {

namespace {

// Shows the colour table as a grid of discs and ends with the colour the user picked, or with
// IDCANCEL. The state of the buttons lives in m_palette: it is bound in OnInitDialog, refreshed in
// DrawButtons and read again at each paint. Press stores the choice in the members before it ends
// the dialog. The row lengths here add up to 23 and must match kPaletteButtonCount, which sizes
// the table and bounds the loops.
constexpr int kRowLengths[] = {6, 6, 6, 5};
constexpr int kDiscWidth = 28, kDiscHeight = 14; // dialog units
// Pitches exceed the disc size by 2 units across and 3 down. The last column starts at 10 + 5 * 30
// = 160 and ends at 188, inside the frame's right edge at 193.
constexpr int kColumnPitch = 30, kRowPitch = 17;
constexpr int kGridLeft = 10, kGridTop = 12;

// The 23 disc buttons, then the frame around them and the two commands.
constexpr auto kChannelColorPopupDialogControls = [] {
    std::array<ControlSpec, kPaletteButtonCount + 3> rows{};
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        // The index runs on across the rows, so ids are consecutive: index 6 opens the second row
        // at left 10, top 12 + 17 = 29.
        for (int column = 0; column < kRowLengths[row]; ++column, ++index) {
            rows[std::size_t(index)] = {kPaletteFirstButtonId + index,
                                        ControlKind::OwnerDraw,
                                        index == 0 ? "&OFF" : "",
                                        kGridLeft + column * kColumnPitch,
                                        kGridTop + row * kRowPitch,
                                        kDiscWidth,
                                        kDiscHeight};
        }
    }
    rows[kPaletteButtonCount] = {1081, ControlKind::KyrFrame, "", 4, 2, 189, 78};
    rows[kPaletteButtonCount + 1] = {
        kPaletteDefineId, ControlKind::KyrButton, "&Define", 10, 83, 50, 14};
    rows[kPaletteButtonCount + 2] = {
        kPaletteCloseId, ControlKind::PushButton, "&Close", 137, 83, 50, 14};
    return rows;
}();

// Red sits in the lowest byte: 0x0000FF becomes (255, 0, 0) and 0xFF0000 becomes (0, 0, 255). The
// top byte is ignored.
QColor FromColorRef(std::uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A disc of the colour with a 1-pixel black rim in the square at the face's left edge, "OFF" over
// the first; a button past the table is all grey.
void DrawPaletteButton(QWidget& button, QPainter& painter, const QRect& face,
                       const PaletteButton& model, bool first) {
    if (!model.enabled) {
        painter.fillRect(face, FromColorRef(kPaletteGrey));
        return;
    }
    PaintDialogBackground(button, painter);
    // The face is wider than high, so a square of its height keeps the disc round; the rest shows
    // the dialog background painted before.
    const QRect square(face.left(), face.top(), face.height(), face.height());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The rim is what remains of this black disc once the coloured one, a pixel smaller on each
    // side, covers it.
    painter.drawEllipse(square);
    painter.setBrush(FromColorRef(model.drawColor));
    painter.drawEllipse(square.adjusted(1, 1, -1, -1));
    if (first) {
        painter.setPen(Qt::black);
        painter.setFont(button.font());
        painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, kPaletteOffText);
    }
}

} // namespace

CChannelColorPopupDialog::CChannelColorPopupDialog(const IDialogServices& services, QWidget* owner)
    : CKyrModalDialog(owner), m_services(services) {
    setWindowTitle(kPaletteCaption);
    CreateControls(*this, 197, 101, kChannelColorPopupDialogControls);
    for (int i = 0; i < kPaletteButtonCount; ++i) {
        auto* button = Control<platform::OwnerDrawButton>(*this, kPaletteFirstButtonId + i);
        // The painter captures the index, not the button's state, and reads the palette at paint
        // time. A repaint is thus enough to show a changed colour.
        button->setPainter([this, i](platform::OwnerDrawButton& self,
                                     const platform::OwnerDrawButton::DrawItem& item) {
            DrawPaletteButton(self, *item.painter, item.rect, m_palette.Button(i), i == 0);
        });
        connect(button, &QPushButton::clicked, this, [this, i] { Guarded([&] { Press(i); }); });
    }
    connect(Control<CKyrButtonCtrl>(*this, kPaletteDefineId), &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Buttons are refreshed only when Define reports true; otherwise the grid stays as it
            // is.
            if (m_palette.Define())
                DrawButtons();
        });
    });
    connect(Control<QPushButton>(*this, kPaletteCloseId), &QPushButton::clicked, this,
            [this] { EndDialog(platform::IDCANCEL); });
}

bool CChannelColorPopupDialog::OnInitDialog() {
    // Binding must come first, since DrawButtons works on the bound table. On failure the base
    // initialisation and the drawing are skipped.
    if (!m_palette.Bind(m_services.ChannelColorTable()))
        return false;
    CKyrModalDialog::OnInitDialog();
    KeepOnScreen();
    DrawButtons();
    return true;
}

void CChannelColorPopupDialog::KeepOnScreen() {
    const QSize frame = frameGeometry().size();
    const QRect screen = platform::GetScreenAreaForWindow(this);
    // Works from the outer frame, title bar included, and starts from m_position each time, not
    // from where the window now stands.
    const PalettePosition at = CChannelColorPalette::KeepOnScreen(
        m_position, frame.width(), frame.height(), screen.width(), screen.height());
    move(at.x, at.y);
}

void CChannelColorPopupDialog::showEvent(QShowEvent* event) {
    CKyrModalDialog::showEvent(event);
    // Placed again at the first show because Qt knows the real frame size only once the window is
    // shown. The exchange sets the flag, so later shows leave the window where the user moved it.
    if (!std::exchange(m_placed, true))
        KeepOnScreen();
}

void CChannelColorPopupDialog::DrawButtons() {
    // Refresh precedes the loop so that the enabled states read below are current.
    m_palette.Refresh();
    for (int i = 0; i < kPaletteButtonCount; ++i) {
        auto* button = Control<platform::OwnerDrawButton>(*this, kPaletteFirstButtonId + i);
        button->setEnabled(m_palette.Button(i).enabled);
        button->update();
    }
}

void CChannelColorPopupDialog::Press(int index) {
    const auto color = m_palette.Choose(index);
    // An empty answer leaves the dialog open and the earlier members untouched.
    if (!color)
        return;
    // Colour and flag are set before the dialog ends, so a caller that sees IDOK finds both filled
    // in.
    m_chosenColor = *color;
    m_chosen = true;
    EndDialog(platform::IDOK);
}

} // namespace kyr7vba
