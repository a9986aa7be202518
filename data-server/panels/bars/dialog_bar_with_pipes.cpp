// The state of a tool bar: pipes, strips and command posting.
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <data-server/core/string_table.h>

#include <utility>

namespace ostra {

namespace {
// The plain panels lay no picture out: every button takes one cell.
constexpr ControlRect kPlainCell{0, 0, 1, 1};
} // namespace

// The id, style and state go into the base record, while label, labelId and bitmap live on only in
// m_spec. Later state changes reach the record alone, so Spec().state stays the row's initial
// value.
CBarButton::CBarButton(const BarButtonSpec& spec) : m_spec(spec) {
    commandId = spec.id;
    style = spec.style;
    state = spec.state;
}

// A hidden button reports a default rectangle instead of the one cell. The result is true in both
// cases.
bool CBarButton::Measure(ControlRect& size) {
    size = IsHidden() ? ControlRect{} : kPlainCell;
    return true;
}

// A non-null text in the row wins, even an empty one. Label id 0 skips the lookup, and a failed
// lookup becomes "", so callers get no null pointer: the gallery's colour button, with neither
// text nor id, yields "".
const char* CBarButton::Label() const {
    if (m_spec.label)
        return m_spec.label;
    const char* text = m_spec.labelId ? FindResourceText(std::uint32_t(m_spec.labelId)) : nullptr;
    return text ? text : "";
}

// The pointer is stored, not the characters, so the text must outlive the button. Nothing is
// announced here; the caller notifies once it has finished relabelling.
void CBarButton::SetLabel(std::int32_t labelId, const char* label) {
    m_spec.labelId = labelId;
    m_spec.label = label;
}

// What a strip asks of its window: redraws tell the bar's listener, commands go to the frame.
class CDialogBarWithPipes::StripHost final : public ToolbarStripHost {
public:
    explicit StripHost(CDialogBarWithPipes& bar) : m_bar(bar) {}
    void RedrawButton(int) override { m_bar.NotifyChanged(); }
    void RedrawAll() override { m_bar.NotifyChanged(); }
    // The route is dropped and OnBarCommand is not run on this path; Click runs that handler
    // itself.
    void PostCommand(std::int32_t id, CommandRoute) override { m_bar.PostCommand(id); }
    // This class holds state without a window, so capture, focus, timers and popups have nothing
    // to act on.
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void TakeFocus() override {}
    void StartRepeatTimer(int) override {}
    void KillRepeatTimer() override {}
    bool HasPopup(int) override { return false; }
    void ShowPopup(int) override {}

private:
    CDialogBarWithPipes& m_bar;
};

// The host is declared before the model because the model is built from a reference to it: members
// are constructed in this order and destroyed in reverse. Each pair sits on the heap, so the host
// keeps its address when m_strips grows.
struct CDialogBarWithPipes::OwnedStrip {
    explicit OwnedStrip(CDialogBarWithPipes& bar)
        : host(bar), model(std::make_unique<ToolbarStripModel>(host)) {}
    StripHost host;
    std::unique_ptr<ToolbarStripModel> model;
};

// Constructor and destructor are defined here because OwnedStrip is incomplete in the header, and
// destroying the unique_ptrs in m_strips needs the complete type.
CDialogBarWithPipes::CDialogBarWithPipes() = default;
CDialogBarWithPipes::~CDialogBarWithPipes() = default;

// The index is not checked; it must lie between 0 and StripCount() - 1.
ToolbarStripModel& CDialogBarWithPipes::Strip(int index) {
    return *m_strips[std::size_t(index)]->model;
}

const ToolbarStripModel& CDialogBarWithPipes::Strip(int index) const {
    return *m_strips[std::size_t(index)]->model;
}

// Every row becomes a CBarButton, which the downcasts in FindButton and CheckButtonResources rely
// on. The returned reference stays valid when more strips are added, since the vector moves only
// the owning pointers.
ToolbarStripModel& CDialogBarWithPipes::AddStrip(std::span<const BarButtonSpec> buttons) {
    auto strip = std::make_unique<OwnedStrip>(*this);
    for (const BarButtonSpec& spec : buttons)
        strip->model->Append(std::make_unique<CBarButton>(spec));
    m_strips.push_back(std::move(strip));
    return *m_strips.back()->model;
}

// Id 0 is refused first because spacers carry it and would otherwise match. If two strips held the
// same id, the earlier one would answer.
const ToolbarStripModel* CDialogBarWithPipes::StripOf(std::int32_t id) const {
    if (id == 0)
        return nullptr;
    for (const auto& strip : m_strips)
        if (strip->model->IndexOf(id) >= 0)
            return strip->model.get();
    return nullptr;
}

// as_const selects the const overload; without it this method would call itself. Casting const
// away is allowed because the bar itself is not const here.
ToolbarStripModel* CDialogBarWithPipes::StripOf(std::int32_t id) {
    return const_cast<ToolbarStripModel*>(std::as_const(*this).StripOf(id));
}

CBarButton* CDialogBarWithPipes::FindButton(std::int32_t id) {
    ToolbarStripModel* strip = StripOf(id);
    return strip ? static_cast<CBarButton*>(strip->Find(id)) : nullptr;
}

int CDialogBarWithPipes::IsChecked(std::int32_t id) const {
    const ToolbarStripModel* strip = StripOf(id);
    return strip ? strip->IsChecked(id) : 0;
}

int CDialogBarWithPipes::GetCheck(std::int32_t id) const {
    const ToolbarStripModel* strip = StripOf(id);
    return strip ? strip->GetCheck(id) : 0;
}

int CDialogBarWithPipes::IsEnabled(std::int32_t id) const {
    const ToolbarStripModel* strip = StripOf(id);
    return strip ? strip->IsEnabled(id) : 0;
}

// StripOf has already found the id, so IndexOf cannot be negative here. A disabled button that is
// visible still counts as shown.
int CDialogBarWithPipes::IsButtonShown(std::int32_t id) const {
    const ToolbarStripModel* strip = StripOf(id);
    return strip && !strip->At(strip->IndexOf(id)).IsHidden() ? 1 : 0;
}

// The raw check is compared before and after, so the listener hears only real changes: checking a
// button that is already checked is silent. It is told about this id alone, not about radio
// neighbours that lose their check.
int CDialogBarWithPipes::SetCheck(std::int32_t id, bool check) {
    ToolbarStripModel* strip = StripOf(id);
    if (!strip)
        return 0;
    const int before = strip->GetCheck(id);
    const int done = strip->SetCheck(id, check);
    if (const int after = strip->GetCheck(id); after != before && m_checkChanged)
        m_checkChanged(id, after != 0);
    return done;
}

int CDialogBarWithPipes::EnableButton(std::int32_t id, bool enable) {
    ToolbarStripModel* strip = StripOf(id);
    return strip ? strip->EnableButton(id, enable) : 0;
}

// 0 stands both for an id the bar lacks and for a strip that reports no change; neither notifies.
int CDialogBarWithPipes::ShowButton(std::int32_t id, bool show) {
    ToolbarStripModel* strip = StripOf(id);
    if (!strip || strip->ShowButton(id, show, false) == 0)
        return 0;
    NotifyChanged();
    return 1;
}

// The order matters: check state first, then the bar's own handler, then the frame, so both
// handlers read the new state. A click on the gallery's Time button has it checked before
// OnBarCommand picks the picture.
bool CDialogBarWithPipes::Click(std::int32_t id) {
    ToolbarStripModel* strip = StripOf(id);
    if (!strip)
        return false;
    const ToolbarButtonRecord& button = strip->At(strip->IndexOf(id));
    if (!button.IsUsable())
        return false;
    // A radio button is only ever switched on, so clicking the checked one leaves it checked yet
    // still posts its command. A plain push button skips both branches and just posts.
    if (button.IsRadio())
        (void)SetCheck(id, true);
    else if (button.HasToggleBit())
        (void)SetCheck(id, !button.IsChecked());
    OnBarCommand(id);
    PostCommand(id);
    return true;
}

void CDialogBarWithPipes::PostCommand(std::int32_t id) {
    // Calling an empty std::function throws, so an unset target has to be tested for.
    if (m_poster)
        m_poster(id);
}

void CDialogBarWithPipes::RequestLayout() {
    // Counted before the notification, so a listener that reads LayoutCount sees the new value.
    ++m_layouts;
    NotifyChanged();
}

bool CDialogBarWithPipes::FillStrips(const IBarResources&) {
    return true;
}

// A zero bitmap or label id means nothing is needed, which lets spacers and buttons with literal
// text pass.
bool CDialogBarWithPipes::CheckButtonResources(const IBarResources& resources) const {
    for (const auto& strip : m_strips) {
        for (int i = 0; i < strip->model->Count(); ++i) {
            const BarButtonSpec& spec = static_cast<const CBarButton&>(strip->model->At(i)).Spec();
            if (spec.bitmap != 0 && !resources.HasBitmap(spec.bitmap))
                return false;
            if (spec.labelId != 0 && !resources.HasText(spec.labelId))
                return false;
        }
    }
    return true;
}

void CDialogBarWithPipes::SetMeasuredSizes(ControlSize title, std::vector<ControlSize> strips) {
    m_titleSize = title;
    m_stripSizes = std::move(strips);
}

ControlSize CDialogBarWithPipes::CalcLayout(int, int) {
    return {};
}

// The column has one item per measured size, not per strip, so SetMeasuredSizes must come first.
// Strips beyond the end of gaps get 4 pixels. The result is kept for TitleRect and StripRect.
ControlSize CDialogBarWithPipes::LayOutColumn(int minWidth, int minHeight,
                                              std::span<const int> gaps) {
    std::vector<BarColumnItem> items;
    for (std::size_t i = 0; i < m_stripSizes.size(); ++i)
        items.push_back({m_stripSizes[i], i < gaps.size() ? gaps[i] : 4});
    m_layout = LayOutBarColumn(minWidth, minHeight, m_titleSize, items);
    return m_layout.size;
}

ControlSize CDialogBarWithPipes::MeasuredStripSize(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && std::size_t(index) < m_stripSizes.size() ? m_stripSizes[std::size_t(index)]
                                                                  : ControlSize{};
}

ControlRect CDialogBarWithPipes::StripRect(int index) const {
    return index >= 0 && std::size_t(index) < m_layout.items.size()
               ? m_layout.items[std::size_t(index)]
               : ControlRect{};
}

void CDialogBarWithPipes::NotifyChanged() {
    if (m_changed)
        m_changed();
}

} // namespace ostra
