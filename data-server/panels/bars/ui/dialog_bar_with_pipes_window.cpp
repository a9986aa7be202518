// The window of a tool bar over its state.
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <data-server/panels/bars/ui/bar_strip_windows.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QComboBox>
#include <QPainter>
#include <QResizeEvent>

namespace ostra {

namespace {

// Turns the state of a tool bar into strip windows and keeps the two alike. Create makes a window
// for each strip, measures them, then registers Sync as the state's listener and runs it once.
// From then on a state change goes through Sync onto the buttons, while a click comes through
// OnCommand into the state. Sizes travel from MeasureStrips to the state, and the places computed
// from them come back as StripRect and TitleRect for resizing and painting. ProgramResources
// answers whether a bitmap or text id can be loaded.
class ProgramResources final : public IBarResources {
public:
    bool HasBitmap(std::int32_t id) const override {
        // Comes before the lookup, so that the panels' own bitmaps can be found by id.
        EnsurePanelBitmaps();
        return !platform::loadBitmapResource(id).isNull();
    }
    bool HasText(std::int32_t id) const override { return !LoadUiText(unsigned(id)).empty(); }
};

} // namespace

const IBarResources& ProgramBarResources() {
    // Made at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ProgramResources resources;
    return resources;
}

CDialogBarWithPipesWindow::CDialogBarWithPipesWindow(CDialogBarWithPipes& state) : m_state(state) {}

CDialogBarWithPipesWindow::~CDialogBarWithPipesWindow() {
    // The listener captures this window; left in place, a later change of the state would call
    // into a destroyed object.
    m_state.SetChangeListener({});
}

bool CDialogBarWithPipesWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CExtendedDialogBar::Create(parent, style, barId))
        return false;
    for (int s = 0; s < m_state.StripCount(); ++s) {
        const ToolbarStripModel& strip = m_state.Strip(s);
        std::vector<ToolbarButtonSpec> buttons;
        for (int i = 0; i < strip.Count(); ++i) {
            // The cast is unchecked: a strip of a bar's state must hold CBarButton objects only.
            const BarButtonSpec& spec = static_cast<const CBarButton&>(strip.At(i)).Spec();
            buttons.push_back({spec.id, spec.bitmap, unsigned(spec.labelId), spec.style,
                               strip.At(i).state & kStripMirroredBits});
        }
        auto* window = new CKyrToolbarControl;
        // Window s sits at index s of m_strips; RebuildStrip, Sync and resizeEvent rely on the two
        // orders being equal.
        m_strips.push_back(window);
        if (!window->Create(this, nullptr, buttons))
            return false;
        // An arrangement with zero rows means none was given, and the strip window keeps its own
        // layout.
        if (const StripArrangement& arrangement = strip.Arrangement(); arrangement.rows > 0)
            window->SetLayout(arrangement.rows, arrangement.columns, arrangement.vertical);
        RebuildStrip(s);
        // A label the state gives as text (no string id) is there before the strip is measured.
        for (int i = 0; i < strip.Count(); ++i) {
            const auto& button = static_cast<const CBarButton&>(strip.At(i));
            if (button.Spec().labelId == 0 && *button.Label() != '\0')
                (void)window->SetButtonText(button.commandId, button.Label());
        }
    }
    // Id 0 means a bar without a title: m_title stays empty and is neither measured nor painted.
    if (m_state.TitleId() != 0) {
        m_title = LoadUiText(unsigned(m_state.TitleId()));
        if (m_title.empty())
            return false;
    }
    if (!MeasureStrips())
        return false;
    // Layouts asked for so far are covered by the measuring just done, so the Sync below does not
    // measure again for them.
    m_layoutsSeen = m_state.LayoutCount();
    // Set only now, when each strip has its window and the sizes are known, so that no change
    // notified earlier runs Sync on a half-built bar.
    m_state.SetChangeListener([this] { Sync(); });
    Sync();
    return true;
}

// Without a title the rectangle stays null and its size is 0 by 0. The state gets the sizes only
// when everything could be measured; after a failure it keeps those it had.
bool CDialogBarWithPipesWindow::MeasureStrips() {
    QRect title;
    if (!m_title.empty() &&
        !platform::MeasureTextRect(font(), m_title.c_str(), platform::DT_SINGLELINE, title))
        return false;
    std::vector<ControlSize> strips;
    for (CKyrToolbarControl* strip : m_strips) {
        QRect size;
        if (!strip->CalcLayoutSize(size))
            return false;
        strips.push_back({size.width(), size.height()});
    }
    m_state.SetMeasuredSizes({title.width(), title.height()}, std::move(strips));
    return true;
}

// Compares the command ids by position and replaces all buttons at the first difference: a strip
// showing 5, 6 for a state with 5, 7 is emptied and filled again. A changed label or check alone
// leaves the buttons in place, and Sync copies it.
void CDialogBarWithPipesWindow::RebuildStrip(int index) {
    const ToolbarStripModel& strip = m_state.Strip(index);
    CKyrToolbarControl& window = *m_strips[std::size_t(index)];
    bool same = strip.Count() == window.ButtonCount();
    for (int i = 0; same && i < strip.Count(); ++i)
        same = strip.At(i).commandId == window.Button(i).commandId;
    if (same)
        return;
    // Buttons the state made at run time (a channel per button) carry their label as text.
    window.RemoveAllButtons();
    for (int i = 0; i < strip.Count(); ++i) {
        const auto& from = static_cast<const CBarButton&>(strip.At(i));
        const BarButtonSpec& spec = from.Spec();
        // A button with neither a string id nor a bitmap has nothing to load, so it is added with
        // its label text and an empty image.
        if (spec.labelId != 0 || spec.bitmap != 0)
            (void)window.AddButton(spec.id, spec.bitmap, unsigned(spec.labelId), spec.style,
                                   from.state & kStripMirroredBits);
        else
            (void)window.AddButtonBitmap(spec.id, QImage(), from.Label(), spec.style,
                                         from.state & kStripMirroredBits);
    }
    window.RecalcLayout();
}

void CDialogBarWithPipesWindow::Sync() {
    // A change notified while a copy is running ends here, which keeps the copy from calling
    // itself.
    if (m_syncing)
        return;
    m_syncing = true;
    // Bounded by both counts: windows are made in Create only, so a strip without a window is
    // passed over.
    for (int s = 0; s < StripWindowCount() && s < m_state.StripCount(); ++s) {
        const ToolbarStripModel& strip = m_state.Strip(s);
        CKyrToolbarControl& window = *m_strips[std::size_t(s)];
        RebuildStrip(s);
        // A click whose command is still queued keeps the strip's checks: the command reads
        // them into the state when it is delivered.
        const std::uint32_t mirroredBits = window.HasUndeliveredCommand()
                                               ? kStripMirroredBits & ~ButtonState::kChecked
                                               : kStripMirroredBits;
        for (int i = 0; i < strip.Count() && i < window.ButtonCount(); ++i) {
            const auto& from = static_cast<const CBarButton&>(strip.At(i));
            CToolbarButton& to = window.Button(i);
            // By position: the buttons of a channel strip share one command id.
            if (to.Label() != from.Label()) {
                // A new text can change the button's width, so the cached looks are dropped and
                // the strip is laid out again before the redraw.
                to.SetLabel(from.Label());
                to.FreeLooks();
                window.RecalcLayout();
                window.RedrawButton(i);
            }
            // Takes the mirrored bits from the state and leaves the window's other bits alone.
            // With a mask of 0110, a window state of 1011 and a bar state of 0100, 1001 is kept,
            // 0100 is added and the result is 1101.
            const std::uint32_t mirrored = (to.state & ~mirroredBits) | (from.state & mirroredBits);
            if (mirrored != to.state) {
                to.state = mirrored;
                to.FreeLooks();
                window.RedrawButton(i);
            }
        }
    }
    // A counter rather than a flag: several layouts asked for between two copies lead to one
    // measuring.
    if (m_state.LayoutCount() != m_layoutsSeen) {
        // Noted before measuring, so a failed measuring is not tried again until another layout is
        // asked for.
        m_layoutsSeen = m_state.LayoutCount();
        if (MeasureStrips()) {
            updateGeometry();
            ResendSize();
        }
    }
    // Still under m_syncing, so a derived window that changes the state here does not start
    // another copy.
    OnStateChanged();
    m_syncing = false;
}

bool CDialogBarWithPipesWindow::MeasureLabel(const std::string& text, ControlSize& size) const {
    QRect measured;
    if (!platform::MeasureTextRect(font(), text.c_str(), platform::DT_SINGLELINE, measured))
        return false;
    size = {measured.width(), measured.height()};
    return true;
}

void CDialogBarWithPipesWindow::DrawLabel(QPainter& painter, const std::string& text,
                                          const ControlRect& rect) const {
    if (!rect.IsEmpty())
        (void)platform::DrawCenteredLabel(painter, this, text.c_str(), ToQRect(rect));
}

void CDialogBarWithPipesWindow::PlaceControl(QWidget* control, const ControlRect& rect) {
    if (!control)
        return;
    control->setVisible(!rect.IsEmpty());
    if (!rect.IsEmpty())
        control->setGeometry(ToQRect(rect));
}

void CDialogBarWithPipesWindow::ShowListItems(QComboBox& list,
                                              const std::vector<std::string>& items,
                                              int selection) {
    QStringList wanted;
    for (const std::string& item : items)
        wanted.push_back(QString::fromStdString(item));
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown.push_back(list.itemText(i));
    // An unchanged list is not refilled, which spares its current selection a reset.
    if (shown != wanted) {
        list.clear();
        list.addItems(wanted);
    }
    // Checked after the refill because Qt selects the first item when items are added to an empty
    // box: for a wanted -1 the index is then 0 and has to be cleared.
    if (list.currentIndex() != selection)
        list.setCurrentIndex(selection);
}

CKyrToolbarControl* CDialogBarWithPipesWindow::StripWindow(int index) const {
    return index >= 0 && index < StripWindowCount() ? m_strips[std::size_t(index)] : nullptr;
}

// Gives the first strip with the id. Buttons that share a command id cannot be told apart this
// way, only their strip is found.
CKyrToolbarControl* CDialogBarWithPipesWindow::StripHolding(std::int32_t id) const {
    for (CKyrToolbarControl* strip : m_strips)
        for (int i = 0; i < strip->ButtonCount(); ++i)
            if (strip->Button(i).commandId == id)
                return strip;
    return nullptr;
}

bool CDialogBarWithPipesWindow::OnCommand(unsigned id, int, QWidget*) {
    // The strip changed its own check first; the state follows before the frame, to which the
    // command is already queued, reads it.
    CKyrToolbarControl* strip = StripHolding(std::int32_t(id));
    // Not a strip button: false lets a derived window see that the base did not handle the id.
    if (!strip)
        return false;
    (void)m_state.SetCheck(std::int32_t(id), strip->GetCheck(std::int32_t(id)) != 0);
    // After SetCheck, so that the bar's handler already finds the new check in the state.
    m_state.OnBarCommand(std::int32_t(id));
    return true;
}

QSize CDialogBarWithPipesWindow::CalcLayoutSize(int width, int height) {
    const ControlSize size = m_state.CalcLayout(width, height);
    return {size.width, size.height};
}

QSize CDialogBarWithPipesWindow::sizeHint() const {
    // Qt declares sizeHint const while CalcDynamicLayout is not, hence the cast.
    return const_cast<CDialogBarWithPipesWindow*>(this)->CalcDynamicLayout(0, LM_VERTDOCK);
}

QSize CDialogBarWithPipesWindow::minimumSizeHint() const {
    // The column's width; the frame decides the height.
    return {sizeHint().width(), kDockedBarMinimumHeight};
}

void CDialogBarWithPipesWindow::resizeEvent(QResizeEvent* event) {
    CExtendedDialogBar::resizeEvent(event);
    // Takes the places from the state's current layout, strip s going to StripRect(s).
    for (int s = 0; s < StripWindowCount(); ++s)
        (void)m_strips[std::size_t(s)]->SetWindowRect(ToQRect(m_state.StripRect(s)), true);
    update();
}

void CDialogBarWithPipesWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The face covers the whole window first; the title is then drawn on it with the same colour
    // as its opaque background.
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    (void)platform::FillRectColor(painter, rect(), face);
    if (!m_title.empty())
        (void)platform::DrawTextInRectDefaultFont(
            painter, this, m_title.c_str(), ToQRect(m_state.TitleRect()),
            platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE,
            platform::GetSysColor(platform::SysColor::BtnText), face, platform::OPAQUE);
}

} // namespace ostra
