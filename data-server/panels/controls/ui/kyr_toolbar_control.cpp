// Tool bar strip window: buttons, drop-downs, painting, mouse, tool tips and prompts.
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/qt_timer_source.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/ui/extended_dialog_bar.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolTip>

namespace ostra {
namespace {

// Applies a change to the button's drop-down: 1, or 0 when the button is unknown.
template <class Change>
int OnPopup(CKyrToolbarPopup* popup, Change&& change) {
    // The callers pass the result of GetPopup, which creates a missing drop-down, so null means
    // that no button has the id.
    if (!popup)
        return 0;
    change(*popup);
    return 1;
}

// The two parts of a command's string-table text: the status-line prompt before the first line
// break, the tool tip after it.
std::pair<std::string, std::string> CommandTexts(std::int32_t commandId) {
    // Ids of 0 and below are not looked up and give two empty texts.
    const std::string text = commandId > 0 ? LoadUiText(unsigned(commandId)) : std::string();
    const std::size_t brk = text.find('\n');
    // A text without a line break is all prompt and yields no tool tip.
    if (brk == std::string::npos)
        return {text, {}};
    return {text.substr(0, brk), text.substr(brk + 1)};
}

} // namespace

CKyrToolbarControl::CKyrToolbarControl()
    : m_model(*this), m_timerSource(&QtTimerSource::Instance()) {
    EnsurePanelBitmaps();
    // Moves must arrive without a held button, or the prompts in mouseMoveEvent would not follow
    // the pointer.
    setMouseTracking(true);
    // Qt erases nothing before a paint, so PaintStrip also fills the area that no button covers.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CKyrToolbarControl::~CKyrToolbarControl() {
    // The drop-downs must not report back to a strip that is going away.
    for (auto& popup : m_popups) {
        if (popup)
            popup->Detach();
    }
    m_popups.clear();
}

bool CKyrToolbarControl::Create(QWidget* parent, const QRect* rect,
                                std::span<const ToolbarButtonSpec> buttons) {
    if (!parent)
        return false;
    setParent(parent);
    // The parent doubles as the owner that PostCommand sends to.
    m_owner = parent;
    m_created = true;
    // Without a rectangle the strip starts at 10 x 10, until SetWindowRect places it.
    setGeometry(rect ? *rect : QRect(0, 0, 10, 10));
    show();
    for (const ToolbarButtonSpec& spec : buttons) {
        // A button whose content cannot be loaded ends the creation; the buttons added before it
        // stay, and no id is registered with the bar.
        if (!AddButton(spec.commandId, spec.bitmapId, spec.labelId, spec.style, spec.state))
            return false;
    }
    if (auto* bar = dynamic_cast<CExtendedDialogBar*>(parent)) {
        for (const ToolbarButtonSpec& spec : buttons) {
            // Static buttons are left out of the bar's list of control ids.
            if (!(spec.style & ButtonStyle::kStatic))
                bar->controlManager().AddCreatedControlId(unsigned(spec.commandId));
        }
    }
    return true;
}

// --- Buttons -------------------------------------------------------------------------------------

int CKyrToolbarControl::AddButton(std::int32_t commandId, int bitmapId, unsigned labelId,
                                  std::uint32_t style, std::uint32_t state) {
    QImage picture;
    std::string label;
    if (!LoadButtonContent(bitmapId, labelId, picture, label))
        return 0;
    return AddButtonBitmap(commandId, picture, label.c_str(), style, state);
}

int CKyrToolbarControl::AddButtonBitmap(std::int32_t commandId, const QImage& picture,
                                        const char* label, std::uint32_t style,
                                        std::uint32_t state) {
    auto button = std::make_unique<CToolbarButton>();
    button->commandId = commandId;
    button->style = style;
    button->state = state;
    button->SetBitmap(picture);
    button->SetLabel(label ? label : "");
    // The button is filled in before the model takes ownership, so that the layout that follows
    // can measure its picture and label.
    m_model.Append(std::move(button));
    RecalcLayout();
    return 1;
}

void CKyrToolbarControl::RemoveAllButtons() {
    // The repeat timer calls into the model, so it stops before the buttons go.
    KillRepeatTimer();
    for (auto& popup : m_popups) {
        if (popup)
            popup->Detach();
    }
    // Drop-downs are found by button index; left in place, they would attach themselves to
    // whichever buttons are added next.
    m_popups.clear();
    m_model.RemoveAll();
}

// The downcast relies on the model holding CToolbarButton objects, as AddButtonBitmap appends
// them. The index is not checked here, so callers pass a valid one.
CToolbarButton& CKyrToolbarControl::Button(int index) {
    return static_cast<CToolbarButton&>(m_model.At(index));
}

// --- Layout --------------------------------------------------------------------------------------

void CKyrToolbarControl::SetLayout(int rows, int columns, bool vertical) {
    m_model.SetArrangement({rows, columns, vertical});
    RecalcLayout();
}

bool CKyrToolbarControl::CalcLayoutSize(QRect& size) {
    ControlRect natural;
    if (!m_model.CalcLayoutSize(natural))
        return false;
    size = ToQRect(natural);
    return true;
}

bool CKyrToolbarControl::SetWindowRect(const QRect& rect, bool show) {
    if (!m_created)
        return false;
    // An empty rectangle hides the strip even when show is true.
    setVisible(!rect.isEmpty() && show);
    setGeometry(rect);
    // Qt holds back the resize event of a hidden widget, so the layout is brought up to date here
    // without waiting for it.
    RecalcLayout();
    return true;
}

void CKyrToolbarControl::RecalcLayout() {
    // The order matters: the model arranges the buttons within the client size, and the uncovered
    // region is computed from the resulting rectangles.
    m_model.SetClientSize({width(), height()});
    m_model.RecalcLayout();
    UpdateUncovered();
}

void CKyrToolbarControl::UpdateUncovered() {
    // What remains of the client area after taking away the button rectangles. PaintStrip fills it
    // with the face colour, so it has to be computed again whenever a rectangle changes.
    QRegion uncovered(rect());
    for (int i = 0; i < m_model.Count(); ++i)
        uncovered -= ToQRect(m_model.At(i).rect);
    m_uncovered = uncovered;
}

bool CKyrToolbarControl::GetButtonRect(int index, QRect& rect) const {
    if (index < 0 || index >= m_model.Count())
        return false;
    rect = ToQRect(m_model.At(index).rect);
    return true;
}

bool CKyrToolbarControl::GetButtonRectById(std::int32_t commandId, QRect& rect) const {
    // An unknown id gives a negative index, which GetButtonRect turns into false.
    return GetButtonRect(m_model.IndexOf(commandId), rect);
}

void CKyrToolbarControl::RedrawButton(int index) {
    // Indexes out of range are ignored, so callers can pass the result of IndexOf unchecked.
    if (index >= 0 && index < m_model.Count())
        update(ToQRect(m_model.At(index).rect));
}

void CKyrToolbarControl::RedrawAll() {
    UpdateUncovered();
    update();
}

// --- State ---------------------------------------------------------------------------------------

int CKyrToolbarControl::ShowButton(std::int32_t commandId, bool show, bool relayout) {
    return m_model.ShowButton(commandId, show, relayout);
}

int CKyrToolbarControl::SetButtonText(std::int32_t commandId, const char* text) {
    const int index = m_model.IndexOf(commandId);
    if (index < 0)
        return 0;
    CToolbarButton& button = Button(index);
    const std::string label = text ? text : "";
    // An unchanged text counts as success and costs neither a layout nor a repaint, which suits
    // callers that set it repeatedly.
    if (button.Label() == label)
        return 1;
    button.SetLabel(label);
    button.FreeLooks();
    // A new label can change the size of the button and so move its neighbours; the whole strip is
    // arranged again before the button is redrawn.
    RecalcLayout();
    RedrawButton(index);
    return 1;
}

int CKyrToolbarControl::SetButtonTextId(std::int32_t commandId, unsigned textId) {
    const std::string text = LoadUiText(textId);
    // An empty text counts as a failure and leaves the label alone. To clear a label, call
    // SetButtonText with null or an empty string.
    if (text.empty())
        return 0;
    return SetButtonText(commandId, text.c_str());
}

int CKyrToolbarControl::SetButtonBitmap(std::int32_t commandId, const QImage& picture) {
    const int index = m_model.IndexOf(commandId);
    if (index < 0)
        return 0;
    Button(index).SetBitmap(picture);
    Button(index).FreeLooks();
    RecalcLayout();
    RedrawButton(index);
    return 1;
}

int CKyrToolbarControl::SetButtonBitmapId(std::int32_t commandId, int bitmapId) {
    // A bitmap id of 0 keeps the present picture and counts as success, even for an unknown
    // button.
    if (bitmapId == 0)
        return 1;
    const QImage picture = platform::loadBitmapResource(bitmapId);
    if (picture.isNull())
        return 0;
    return SetButtonBitmap(commandId, picture);
}

int CKyrToolbarControl::SetCheckedDither(std::int32_t commandId, bool dither) {
    if (!m_model.SetCheckedDither(commandId, dither))
        return 0;
    RedrawButton(m_model.IndexOf(commandId));
    return 1;
}

// --- Drop-downs ----------------------------------------------------------------------------------

CKyrToolbarPopup* CKyrToolbarControl::GetPopup(std::int32_t commandId) {
    const int index = m_model.IndexOf(commandId);
    if (index < 0)
        return nullptr;
    // m_popups runs parallel to the buttons and grows on demand. A first request for button 3
    // makes four slots and fills the last one; the others stay null, so users of the vector check
    // for that.
    if (m_popups.size() <= std::size_t(index))
        m_popups.resize(std::size_t(index) + 1);
    auto& popup = m_popups[std::size_t(index)];
    if (!popup)
        popup = std::make_unique<CKyrToolbarPopup>(this);
    return popup.get();
}

CKyrToolbarPopup* CKyrToolbarControl::PopupOf(std::int32_t buttonId) {
    const int index = m_model.IndexOf(buttonId);
    // Unlike GetPopup this creates nothing, so asking about a plain button does not turn it into
    // one with a drop-down.
    if (index < 0 || std::size_t(index) >= m_popups.size())
        return nullptr;
    return m_popups[std::size_t(index)].get();
}

CKyrToolbarPopup* CKyrToolbarControl::OpenPopup() const {
    for (const auto& popup : m_popups) {
        if (popup && popup->IsShowing())
            return popup.get();
    }
    return nullptr;
}

int CKyrToolbarControl::ClearPopupItems(std::int32_t buttonId) {
    if (CKyrToolbarPopup* popup = PopupOf(buttonId))
        popup->RemoveAllItems();
    // Also 1 when the button has no drop-down or is unknown: there was nothing to clear.
    return 1;
}

int CKyrToolbarControl::AddPopupItem(std::int32_t buttonId, std::int32_t itemId, int bitmapId,
                                     unsigned labelId) {
    CKyrToolbarPopup* popup = GetPopup(buttonId);
    return popup ? popup->AddItem(itemId, bitmapId, labelId) : 0;
}

int CKyrToolbarControl::AddPopupItemBitmap(std::int32_t buttonId, std::int32_t itemId,
                                           const QImage& picture, const char* label) {
    CKyrToolbarPopup* popup = GetPopup(buttonId);
    return popup ? popup->AddItemBitmap(itemId, picture, label) : 0;
}

int CKyrToolbarControl::AddPopupColorItem(std::int32_t buttonId, std::int32_t itemId, int width,
                                          int height, std::int32_t color, bool offForBlack) {
    CKyrToolbarPopup* popup = GetPopup(buttonId);
    return popup ? popup->AddColorItem(itemId, width, height, color, offForBlack) : 0;
}

int CKyrToolbarControl::SetPopupMargin(std::int32_t buttonId, int margin) {
    // Configuring goes through GetPopup, so setting a margin on a plain button already gives it a
    // drop-down, and HasPopup is true from then on.
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) { p.SetMargin(margin); });
}

int CKyrToolbarControl::SetPopupLayout(std::int32_t buttonId, int rows, int columns,
                                       bool vertical) {
    return OnPopup(GetPopup(buttonId),
                   [&](CKyrToolbarPopup& p) { p.SetLayout(rows, columns, vertical); });
}

int CKyrToolbarControl::SetPopupColumns(std::int32_t buttonId, int columns) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) { p.SetColumns(columns); });
}

int CKyrToolbarControl::SetPopupMinItemSize(std::int32_t buttonId, int width, int height) {
    return OnPopup(GetPopup(buttonId),
                   [&](CKyrToolbarPopup& p) { p.SetMinItemSize(width, height); });
}

int CKyrToolbarControl::SetPopupUpdatesBitmap(std::int32_t buttonId, bool on) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) { p.SetUpdatesPicture(on); });
}

int CKyrToolbarControl::SetPopupUpdatesText(std::int32_t buttonId, bool on) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) { p.SetUpdatesLabel(on); });
}

int CKyrToolbarControl::SelectPopupItemByIndex(std::int32_t buttonId, int index) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) {
        p.SelectByIndex(index);
        // Runs after the selection, since it reads the selected index back from the drop-down.
        // Selecting from code updates the button but sends the owner no command.
        CopyChoiceOntoButton(m_model.IndexOf(buttonId));
    });
}

int CKyrToolbarControl::SelectPopupItemById(std::int32_t buttonId, std::int32_t itemId) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) {
        p.SelectById(itemId);
        CopyChoiceOntoButton(m_model.IndexOf(buttonId));
    });
}

int CKyrToolbarControl::SelectPopupItemByValue(std::int32_t buttonId, std::int32_t value) {
    return OnPopup(GetPopup(buttonId), [&](CKyrToolbarPopup& p) {
        p.SelectByValue(value);
        CopyChoiceOntoButton(m_model.IndexOf(buttonId));
    });
}

int CKyrToolbarControl::GetPopupSelectedIndex(std::int32_t buttonId) {
    CKyrToolbarPopup* popup = PopupOf(buttonId);
    return popup ? popup->GetSelectedIndex() : -1;
}

std::int32_t CKyrToolbarControl::GetPopupSelectedId(std::int32_t buttonId) {
    CKyrToolbarPopup* popup = PopupOf(buttonId);
    // A missing drop-down gives id 0 here, whereas the index and value queries give -1.
    return popup ? popup->GetSelectedId() : 0;
}

std::int32_t CKyrToolbarControl::GetPopupSelectedValue(std::int32_t buttonId) {
    CKyrToolbarPopup* popup = PopupOf(buttonId);
    return popup ? popup->GetSelectedValue() : -1;
}

void CKyrToolbarControl::CopyChoiceOntoButton(int index) {
    if (index < 0 || std::size_t(index) >= m_popups.size() || !m_popups[std::size_t(index)])
        return;
    CKyrToolbarPopup& popup = *m_popups[std::size_t(index)];
    const int selected = popup.GetSelectedIndex();
    // With nothing selected the button keeps its present picture and label.
    if (selected < 0)
        return;
    // Picture and label are copied independently, each only if the drop-down is set to update it,
    // and both setters find the button again by this id.
    const std::int32_t commandId = m_model.At(index).commandId;
    if (popup.UpdatesPicture())
        SetButtonBitmap(commandId, popup.CopyItemBitmap(selected));
    std::string label;
    if (popup.UpdatesLabel() && popup.GetItemText(label, selected))
        SetButtonText(commandId, label.c_str());
}

void CKyrToolbarControl::OnPopupClosed(std::int32_t buttonId) {
    // The model takes the button back first and answers with its index; a negative one means there
    // is nothing to update.
    const int index = m_model.OnPopupReturn(buttonId);
    if (index < 0)
        return;
    // The button shows the new choice before the command goes out, so the owner's handler finds
    // both in agreement.
    CopyChoiceOntoButton(index);
    RedrawButton(index);
    const CKyrToolbarPopup* popup = m_popups[std::size_t(index)].get();
    // Closing without a choice sends no command.
    if (popup && popup->Chosen())
        PostCommand(buttonId, CommandRoute::OwnerOrParent);
}

bool CKyrToolbarControl::HasPopup(int index) {
    return index >= 0 && std::size_t(index) < m_popups.size() && m_popups[std::size_t(index)];
}

void CKyrToolbarControl::ShowPopup(int index) {
    // Needs a button for which HasPopup is true; the slot is used without a check.
    CKyrToolbarPopup& popup = *m_popups[std::size_t(index)];
    const ControlRect r = m_model.At(index).rect;
    // Button rectangles are relative to the strip, while the drop-down is placed in screen
    // coordinates.
    const QRect screenRect(mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
    const std::int32_t commandId = m_model.At(index).commandId;
    // A drop-down that cannot open (no items, no screen) gives its button back at once.
    if (!popup.Show(this, commandId, screenRect, m_pressAt))
        OnPopupClosed(commandId);
}

// --- Owner, timers -------------------------------------------------------------------------------

void CKyrToolbarControl::PostCommand(std::int32_t commandId, CommandRoute route) {
    QWidget* receiver = m_owner;
    // The parent steps in for a missing owner on the OwnerOrParent route; on other routes the
    // command is dropped.
    if (!receiver && route == CommandRoute::OwnerOrParent)
        receiver = parentWidget();
    if (!receiver)
        return;
    // Queued as PostCommandTo queues, counted until it is delivered. The count goes down before
    // the receiver runs: it reads the checks first, and its handler may close this strip.
    ++m_undeliveredCommands;
    QPointer<QWidget> target = receiver;
    // The strip is the timer's context, so destroying the strip cancels the delivery and the
    // captured this is not used afterwards. The receiver may go first as well, hence the guarded
    // pointer.
    QTimer::singleShot(0, this, [this, target, commandId] {
        --m_undeliveredCommands;
        if (target)
            (void)SendCommandTo(target, unsigned(commandId), 0, this);
    });
}

void CKyrToolbarControl::TakeFocus() {
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void CKyrToolbarControl::SetTimerSource(TimerSource& source) {
    // Drops the timer made by the previous source, ending a running repeat; StartRepeatTimer makes
    // the next one from the new source. The source is kept by address and must outlive its use
    // here.
    m_repeatTimer.reset();
    m_timerSource = &source;
}

void CKyrToolbarControl::StartRepeatTimer(int intervalMs) {
    // The timer is made on first use and then reused for later repeats, with each call setting the
    // interval anew.
    if (!m_repeatTimer)
        m_repeatTimer = m_timerSource->CreateTimer(kRepeatTimerId, [this] { m_model.OnTimer(); });
    m_repeatTimer->Start(intervalMs);
}

void CKyrToolbarControl::KillRepeatTimer() {
    if (m_repeatTimer)
        m_repeatTimer->Stop();
}

// --- Painting ------------------------------------------------------------------------------------

void CKyrToolbarControl::PaintStrip(QPainter& painter) {
    // The key comes from the device being painted on, so the strip can also be painted onto
    // something other than its window.
    const ButtonLookKey key = ButtonLookKey::ForDevice(*painter.device());
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    for (int i = 0; i < m_model.Count(); ++i) {
        CToolbarButton& button = Button(i);
        // Hidden buttons are passed over before a look is made for them.
        if (button.IsHidden())
            continue;
        const QRect r = ToQRect(button.rect);
        // A look that cannot be rendered leaves the face; the next paint tries again.
        if (!button.Draw(painter, r, key))
            painter.fillRect(r, face);
    }
    for (const QRect& r : m_uncovered)
        painter.fillRect(r, face);
}

void CKyrToolbarControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintStrip(painter);
}

void CKyrToolbarControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CKyrToolbarControl::changeEvent(QEvent* event) {
    // New button colours: every look is made again on the next paint.
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

// --- Mouse, tool tips, prompts -------------------------------------------------------------------

void CKyrToolbarControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Set just for the duration of the call below: if the model opens a drop-down in response,
    // ShowPopup hands it the press position. The reset keeps a later opening from using an old
    // press.
    m_pressAt = event->globalPosition().toPoint();
    m_model.OnLButtonDown(ToControlPoint(event->position()));
    m_pressAt.reset();
}

void CKyrToolbarControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_model.OnLButtonUp(ToControlPoint(event->position()));
}

void CKyrToolbarControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const ControlPoint point = ToControlPoint(event->position());
    m_model.OnMouseMove(point);
    const int tool = m_model.ToolAt(point);
    // Prompts are sent when the pointer reaches another tool, not on each move within the same
    // one.
    if (tool != m_promptTool)
        ShowPrompt(tool);
}

void CKyrToolbarControl::leaveEvent(QEvent* event) {
    // No tool is under the pointer any more, which clears the prompt.
    ShowPrompt(-1);
    QWidget::leaveEvent(event);
}

void CKyrToolbarControl::ShowPrompt(int tool) {
    m_promptTool = tool;
    // Without a tool the prompt is empty and is still sent, since that is what clears the status
    // line.
    const std::string prompt = tool >= 0 ? CommandTexts(m_model.At(tool).commandId).first : "";
    QStatusTipEvent tip(QString::fromStdString(prompt));
    // Sent synchronously, so the event can live on the stack.
    QCoreApplication::sendEvent(this, &tip);
}

std::string CKyrToolbarControl::ToolTipAt(const QPoint& point) const {
    const int tool = m_model.ToolAt({point.x(), point.y()});
    return tool >= 0 ? CommandTexts(m_model.At(tool).commandId).second : std::string();
}

bool CKyrToolbarControl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string text = ToolTipAt(help->pos());
        const int tool = m_model.ToolAt({help->pos().x(), help->pos().y()});
        // An empty text covers the case of no tool at the point, so the branch that reads the
        // button's rectangle has a valid index.
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the button's rectangle, Qt hides the tip once the pointer leaves that button.
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this,
                               ToQRect(m_model.At(tool).rect));
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace ostra
