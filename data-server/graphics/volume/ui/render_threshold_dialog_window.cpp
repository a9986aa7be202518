// The "Threshold" dialog's window.
#include <data-server/graphics/volume/ui/render_threshold_dialog_window.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/dialogs/ui/color_bar_button.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

namespace ostra {

namespace {

namespace Id = RenderThresholdControlId;

// The colour table's answer for a channel without a colour of its own.
constexpr std::uint32_t kNoColour = 0xFFFFFFFF;

// Builds the template in memory. The channel buttons and "All" carry no WS_VISIBLE and share one
// position, so they stay unseen until Arrange moves and shows those the channel count calls for.
bool RegisterThresholdTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 74;
    t.title = "Threshold";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    add(kButtonClass, "", Id::kFrame, 8, 6, 229, 60, visible | BS_GROUPBOX);
    add(kTrackbarClass, "", Id::kSlider, 18, 16, 150, 15, tab);
    add(kEditClass, "", Id::kEdit, 176, 18, 30, 12, tab);
    add(kUpDownClass, "", Id::kSpin, 208, 15, 11, 16, visible);
    for (std::size_t i = 0; i < Id::kChannelButtons.size(); ++i)
        add(kButtonClass, ("Ch " + std::to_string(i + 1)).c_str(), Id::kChannelButtons[i], 18, 38,
            40, 20, WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
    add(kButtonClass, "All", Id::kAllChannels, 18, 38, 40, 20,
        WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
    add(kButtonClass, "&Close", Id::kClose, 246, 5, 35, 35, tab | BS_DEFPUSHBUTTON);
    registerDialogTemplate(Id::kTemplate, std::move(t));
    return true;
}

// The static local makes the registration run once, on the first call. The constructor takes the
// id from here while initialising its base, so the template is registered before the base class
// sees the id.
int ThresholdTemplateId() {
    static const bool registered = RegisterThresholdTemplate();
    (void)registered;
    return Id::kTemplate;
}

// Carries width and height rather than right and bottom: QRect::right() is left + width - 1, so
// passing edges would lose a pixel on the way to ToQt and back.
DefineRect FromQt(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

QRect ToQt(const DefineRect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace

CRenderThresholdDialogWindow::CRenderThresholdDialogWindow(CRenderThresholdDialog& state,
                                                           QWidget* owner)
    : CDisplayDialogWindow(ThresholdTemplateId(), state, owner), m_state(state) {}

bool CRenderThresholdDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    const RefreshScope scope(*this);
    // Taken before the binding fills the controls, so an edit notice that brings the same value
    // compares equal in OnBoundValuesEdited and goes no further.
    m_shown = *m_state.CurrentThreshold();
    if (!BindDoubleControl(m_state.CurrentThreshold(), Id::kEdit, Id::kSlider, Id::kSpin, 0.01, 100,
                           0, 1, 0.01, 0.1))
        return false;
    const QRect slider = GetItemRect(Id::kSlider);
    const QRect spin = GetItemRect(Id::kSpin);
    const QRect button = GetItemRect(Id::kAllChannels);
    // The measures are read here once, before Arrange moves anything. Reading them later would
    // give arranged positions, and each arrangement would build on the last.
    m_measures.frame = FromQt(GetItemRect(Id::kFrame));
    // The row runs from the slider's left edge to the spin's right edge. The + 1 is there because
    // QRect::right() is the last pixel inside: with a slider at 18 and a spin covering 208 to 218
    // the width is 218 + 1 - 18 = 201.
    m_measures.buttonRow = {slider.left(), button.top(), spin.right() + 1 - slider.left(),
                            button.height()};
    m_measures.close = FromQt(GetItemRect(Id::kClose));
    // Runs one step past the channel buttons; that last pass handles "All", whose channel is -1.
    for (std::size_t i = 0; i <= Id::kChannelButtons.size(); ++i) {
        const bool all = i == Id::kChannelButtons.size();
        const std::int32_t channel = all ? -1 : std::int32_t(i);
        auto* face = qobject_cast<platform::OwnerDrawButton*>(
            platform::findControl(this, int(all ? Id::kAllChannels : Id::kChannelButtons[i])));
        if (!face)
            return false;
        // The channel is captured by value because the painter is called long after this loop has
        // ended.
        face->setPainter([this, channel](platform::OwnerDrawButton&,
                                         const platform::OwnerDrawButton::DrawItem& item) {
            PaintChannelButton(channel, *item.painter, item.rect, item.pressed, item.focused);
        });
    }
    // Needs both the binding and the measures: without a binding it returns at once, and Arrange
    // computes from m_measures.
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

void CRenderThresholdDialogWindow::PaintChannelButton(std::int32_t channel, QPainter& painter,
                                                      const QRect& rect, bool pressed,
                                                      bool focused) {
    QWidget* button = platform::findControl(
        this, int(channel < 0 ? Id::kAllChannels : Id::kChannelButtons[std::size_t(channel)]));
    if (!button)
        return;
    QString text = QStringLiteral("All");
    // The wider signed type keeps -1 apart from all 32-bit colours. It stays -1 for "All" and when
    // there is no colour table; a channel whose table entry is kNoColour gets 0 instead.
    std::int64_t colour = -1;
    if (channel >= 0) {
        text = QStringLiteral("Ch %1").arg(channel + 1);
        CChannelColorTable* table = nullptr;
        if (m_state.ImagePipe().GetChannelColorTable(table) && table) {
            CSafeString name;
            if (table->GetChannelName(name, channel))
                text = QString::fromUtf8(name.GetString());
            const std::uint32_t c = table->GetChannelColor(channel);
            colour = c == kNoColour ? 0 : c;
        }
    }
    (void)DrawColorBarButton(painter, *button, rect, colour, text,
                             pressed || m_state.CurrentChannel() == channel, focused);
}

void CRenderThresholdDialogWindow::RefreshDialogValues() {
    // Before OnInitDialog has bound the controls there is nothing to refresh, and Arrange would
    // work on empty measures.
    if (controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    (void)RefreshBinding(Id::kEdit);
    m_shown = *m_state.CurrentThreshold();
    Arrange();
    // The button of the current channel is drawn pressed, so a change of channel has to repaint
    // the others too.
    for (QWidget* child : findChildren<platform::OwnerDrawButton*>())
        child->update();
}

// Hides the whole set of buttons first and then shows those in the new arrangement, so a button
// used for an earlier, larger channel count does not linger. The dialog's height follows the
// arrangement.
void CRenderThresholdDialogWindow::Arrange() {
    m_arrangement = ArrangeThresholdControls(m_measures, m_state.ChannelCount());
    for (std::size_t i = 0; i <= Id::kChannelButtons.size(); ++i)
        (void)ShowItem(i < Id::kChannelButtons.size() ? Id::kChannelButtons[i] : Id::kAllChannels,
                       false);
    for (const auto& [id, rect] : m_arrangement.buttons) {
        (void)MoveItem(id, ToQt(rect));
        (void)ShowItem(id, true);
    }
    (void)MoveItem(Id::kFrame, ToQt(m_arrangement.frame));
    setFixedHeight(m_arrangement.dialogHeight);
}

// Turns a button into a channel index counted from 0, with -1 for "All", the same convention
// PaintChannelButton uses. Other ids go to the base class.
bool CRenderThresholdDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    for (std::size_t i = 0; i < Id::kChannelButtons.size(); ++i)
        if (Id::kChannelButtons[i] == id) {
            m_state.SelectChannel(std::int32_t(i));
            return true;
        }
    if (id == Id::kAllChannels) {
        m_state.SelectChannel(-1);
        return true;
    }
    return CDisplayDialogWindow::OnCommand(id, notification, control);
}

void CRenderThresholdDialogWindow::OnBoundValuesEdited() {
    // The exact comparison is intended: it asks whether the value is still the one last shown, not
    // whether two results are close. m_shown is updated before OnValueChanged, so a notice raised
    // from inside that call stops here.
    if (*m_state.CurrentThreshold() == m_shown)
        return;
    m_shown = *m_state.CurrentThreshold();
    m_state.OnValueChanged();
}

} // namespace ostra
