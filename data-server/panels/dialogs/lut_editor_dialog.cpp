// The lookup-table editor's changes of the channel display table.
#include <data-server/panels/dialogs/lut_editor_dialog.h>

#include <data-server/display/channel_display_table.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostra {

namespace {

namespace Cmd = LutEditorCommand;

// Pairs a curve button with the table's curve mode. Both lookups below walk the same rows, so the
// two directions cannot disagree.
struct CurveKind {
    std::int32_t button;
    std::int32_t mode;
};
constexpr std::array<CurveKind, 4> kCurveKinds{{
    {Cmd::kRamp, CurveMode::kRamp},
    {Cmd::kPolyline, CurveMode::kPolyline},
    {Cmd::kSpline, CurveMode::kSpline},
    {Cmd::kGamma, CurveMode::kGamma},
}};

// A button without a row counts as the ramp.
std::int32_t ModeOfButton(std::int32_t button) {
    for (const CurveKind& kind : kCurveKinds)
        if (kind.button == button)
            return kind.mode;
    return CurveMode::kRamp;
}

// CurveMode::kDirect has no row, so a table without a curve reads as the ramp button; that is then
// the curve which "More" turns on.
std::int32_t ButtonOfMode(std::int32_t mode) {
    for (const CurveKind& kind : kCurveKinds)
        if (kind.mode == mode)
            return kind.button;
    return Cmd::kRamp;
}

// The knots that a drag of knot `knot` may change: both ends of a ramp, the knots of a polyline
// or spline; kept to be put back.
struct SavedChannel {
    // The position in this list serves as the knot number when the knots are put back.
    std::vector<std::array<std::int32_t, 2>> knots;
    double gamma = 1.0;
};

} // namespace

// The channel that refused is not passed to `undo`, so `change` must leave a channel untouched
// when it returns false. With a count of 0 nothing is called and the result is true.
bool ChangeEveryChannel(std::int32_t count, const std::function<bool(std::int32_t)>& change,
                        const std::function<void(std::int32_t)>& undo) {
    for (std::int32_t c = 0; c < count; ++c) {
        if (change(c))
            continue;
        // With three channels and a refusal by channel 2, this undoes channel 1, then channel 0.
        for (std::int32_t done = c - 1; done >= 0; --done)
            undo(done);
        return false;
    }
    return true;
}

bool SetKnotInEveryChannel(CChannelDisplayTable& table, std::int32_t knot, std::int32_t x,
                           std::int32_t y) {
    // Every channel or none: what a channel had is kept until all took the change.
    const std::int32_t count = table.GetChannelCount();
    const bool ramp = table.GetCurveMode() == CurveMode::kRamp;
    // A ramp is saved as its two ends, knots 0 and 1, whatever knot count the table holds for the
    // other curves.
    const std::int32_t knots = ramp ? 2 : table.GetKnotCount();
    std::vector<SavedChannel> saved(static_cast<std::size_t>(count));
    for (std::int32_t c = 0; c < count; ++c) {
        SavedChannel& s = saved[static_cast<std::size_t>(c)];
        // In gamma mode a moved knot changes the gamma, so the knots alone would not restore the
        // channel.
        s.gamma = table.GetGamma(c);
        for (std::int32_t k = 0; k < knots; ++k) {
            std::int32_t point[2] = {0, 0};
            if (table.GetKnot(c, k, point))
                s.knots.push_back({point[0], point[1]});
        }
    }
    return ChangeEveryChannel(
        count, [&](std::int32_t c) { return table.SetKnot(c, knot, x, y); },
        [&](std::int32_t c) {
            const SavedChannel& s = saved[static_cast<std::size_t>(c)];
            (void)table.SetGamma(c, s.gamma);
            for (std::size_t k = 0; k < s.knots.size(); ++k)
                (void)table.SetKnot(c, std::int32_t(k), s.knots[k][0], s.knots[k][1]);
        });
}

// The pipe is asked on every call and the pointer is not kept in the dialog, so each method must
// test the result for null before using it.
CChannelDisplayTable* CLutEditorDialog::Table() const {
    CChannelDisplayTable* table = nullptr;
    return m_imagePipe.GetChannelDisplayTable(table) ? table : nullptr;
}

// Limits the chosen channel to what the table has now, without changing m_channel: channel 3 in a
// table of two channels gives 1, and a table without channels gives -1, which stands for all.
std::int32_t CLutEditorDialog::ValidChannel() const {
    const CChannelDisplayTable* table = Table();
    if (!table)
        return -1;
    return std::clamp(m_channel, -1, table->GetChannelCount() - 1);
}

bool CLutEditorDialog::LoadFromTable() {
    CChannelDisplayTable* table = Table();
    if (!table)
        return false;
    // The table remembers the channel plus one, so that 0 means all channels: 0 gives -1, 2 gives
    // channel 1, and 9 in a table of three channels is limited to channel 2.
    m_channel = std::clamp(table->GetEditorValue(0) - 1, -1, table->GetChannelCount() - 1);
    const std::int32_t c = ValidChannel();
    m_brightness = table->GetBrightness(c);
    m_contrast = table->GetContrast(c);
    m_gamma = table->GetGamma(c);
    m_curveButton = ButtonOfMode(table->GetCurveMode());
    return true;
}

void CLutEditorDialog::SelectChannel(std::int32_t channel) {
    CChannelDisplayTable* table = Table();
    if (!table)
        return;
    m_channel = channel;
    const std::int32_t c = ValidChannel();
    // Without channels there is nothing to average, so the dialog's starting values stand in for
    // the getters.
    const bool none = table->GetChannelCount() == 0;
    // All channels read the means; written back, every channel takes them.
    m_brightness = none ? 0.5 : table->GetBrightness(c);
    m_contrast = none ? 0.5 : table->GetContrast(c);
    m_gamma = none ? 1.0 : table->GetGamma(c);
    (void)table->SetBrightness(c, m_brightness);
    (void)table->SetContrast(c, m_contrast);
    (void)table->SetGamma(c, m_gamma);
    // Stores the limited channel, plus one, as LoadFromTable expects it.
    table->SetEditorValue(0, c + 1);
    NotifyOwner();
}

// Cases that end in `break` share the notification at the end; the channel buttons return early
// because SelectChannel has already told the owner.
bool CLutEditorDialog::OnCommand(std::int32_t id) {
    CChannelDisplayTable* table = Table();
    if (!table)
        return false;
    // The eight channel ids are consecutive, so the offset is the channel: 9194 selects channel 2.
    if (id >= Cmd::kFirstChannel && id < Cmd::kFirstChannel + 8) {
        SelectChannel(id - Cmd::kFirstChannel);
        return true;
    }
    switch (id) {
    case Cmd::kAllChannels:
        SelectChannel(-1);
        return true;
    // Resets brightness and contrast only; the gamma has its own reset with the curve.
    case Cmd::kReset:
        m_brightness = 0.5;
        m_contrast = 0.5;
        (void)table->SetBrightness(ValidChannel(), m_brightness);
        (void)table->SetContrast(ValidChannel(), m_contrast);
        break;
    case Cmd::kMore: {
        // The knots stay in the table; without "More" the painter uses brightness and contrast.
        const bool more = table->GetMoreFlag() == 0;
        table->SetMoreFlag(more ? 1 : 0);
        table->FreeDerivedTables();
        // m_curveButton is kept while "More" is off, so turning it on again brings back the curve
        // last chosen.
        table->SetCurveMode(more ? ModeOfButton(m_curveButton) : CurveMode::kDirect);
        break;
    }
    case Cmd::kRamp:
    case Cmd::kPolyline:
    case Cmd::kSpline:
    case Cmd::kGamma:
        // As with "More", the derived tables are freed before the mode changes; keep this order.
        table->FreeDerivedTables();
        table->SetCurveMode(ModeOfButton(id));
        m_curveButton = id;
        break;
    case Cmd::kResetCurve:
        // The gamma curve is described by one number, so its reset is a gamma of 1.0; the other
        // kinds have their knots reset by the table.
        if (table->GetCurveMode() == CurveMode::kGamma) {
            m_gamma = 1.0;
            (void)table->SetGamma(ValidChannel(), m_gamma);
        } else {
            table->ResetCurve(ValidChannel());
        }
        break;
    // An unknown id returns here, before the owner is told of a change.
    default:
        return false;
    }
    NotifyOwner();
    return true;
}

// The owner is told only when the table accepts the value. Contrast and gamma below follow the
// same pattern.
void CLutEditorDialog::OnBrightnessChanged(double value) {
    if (CChannelDisplayTable* table = Table()) {
        m_brightness = value;
        if (table->SetBrightness(ValidChannel(), value))
            NotifyOwner();
    }
}

void CLutEditorDialog::OnContrastChanged(double value) {
    if (CChannelDisplayTable* table = Table()) {
        m_contrast = value;
        if (table->SetContrast(ValidChannel(), value))
            NotifyOwner();
    }
}

void CLutEditorDialog::OnGammaChanged(double value) {
    if (CChannelDisplayTable* table = Table()) {
        m_gamma = value;
        if (table->SetGamma(ValidChannel(), value))
            NotifyOwner();
    }
}

// The count lives only in the table; the dialog keeps no copy.
void CLutEditorDialog::OnKnotCountChanged(std::int32_t count) {
    if (CChannelDisplayTable* table = Table(); table && table->SetKnotCount(count))
        NotifyOwner();
}

bool CLutEditorDialog::BeginKnotDrag(LutPoint at) {
    // Cleared first, so a press that picks nothing also ends an earlier drag.
    m_dragKnot = -1;
    const CChannelDisplayTable* table = Table();
    if (!table || table->GetChannelCount() == 0)
        return false;
    std::int32_t knot = -1;
    double distance = 0.0;
    // The search needs one real channel, so channel 0 stands for all when all are edited.
    const bool found =
        table->FindNearestKnot(std::max(ValidChannel(), 0), at.x, at.y, knot, distance);
    // In gamma mode the curve is picked as knot 0 by its distance along y.
    if ((found || table->GetCurveMode() == CurveMode::kGamma) && IsPicked(distance))
        m_dragKnot = knot;
    return m_dragKnot >= 0;
}

bool CLutEditorDialog::DragKnotTo(LutPoint at) {
    CChannelDisplayTable* table = Table();
    if (!table || m_dragKnot < 0)
        return false;
    const std::int32_t knot = m_dragKnot;
    bool changed = false;
    // One edited channel is set directly; with -1 the move goes to all channels or, if one
    // refuses, to none.
    if (ValidChannel() >= 0) {
        changed = table->SetKnot(ValidChannel(), knot, at.x, at.y);
    } else {
        changed = SetKnotInEveryChannel(*table, knot, at.x, at.y);
    }
    if (!changed)
        return false;
    // The drag went past OnGammaChanged, so the dialog's own value is read back from the table.
    if (table->GetCurveMode() == CurveMode::kGamma) {
        // All channels take the mean gamma.
        m_gamma = table->GetGamma(ValidChannel());
        (void)table->SetGamma(ValidChannel(), m_gamma);
    }
    NotifyOwner();
    return true;
}

} // namespace ostra
