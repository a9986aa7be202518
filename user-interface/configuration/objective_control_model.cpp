// The objective control form's table, focus speeds and parfocal adjustment.
#include <user-interface/configuration/objective_control_model.h>

#include <user-interface/hardware-admin/admin_panel.h>

#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {
namespace {

using mavik::IFocus;
using mavik::IObjective;
using mavik::IObjRev;
using mavik::ISalesObjectivOle;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

constexpr const char* kStartMessage = "Continue with Start to begin parfocal correction.";
constexpr const char* kNoDryObjective =
    "No dry Objective available. Parfocal adjustment is not possible.";
constexpr const char* kNotPossible = "Parfocal adjustment is not possible.";
constexpr const char* kFinished =
    "Parfocal correction finished. Continue with write to save the new parameters.";
// Starts with a space because BringInTarget appends it to two sentence openings, "Objective at
// position 3 will move" and "Set objective at position 3".
constexpr const char* kFocusHint =
    " to the light path. Get in focus with your slide object. Continue with next step.";
constexpr std::int32_t kMotorised = 2;
// Serves both as the cap on handled positions and as the point where NextStep wraps back to
// position 1.
constexpr std::int32_t kLastPosition = ObjectiveControlModel::kRows;

// Gives nullptr for an index outside the list, including the -1 that stands for no selection. The
// pointer refers into the list, so it holds only until that list is changed.
const std::string* EntryOf(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The last entry equal to `text`, or `otherwise`.
int LastEntryEqualTo(const std::vector<std::string>& list, const std::string& text, int otherwise) {
    // The test runs before the decrement, so the unsigned index never drops below 0, and an empty
    // list goes straight to the fallback.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == text)
            return static_cast<int>(i);
    return otherwise;
}

} // namespace

// The records are held by reference and must outlive this model. That is how the replaced marks
// and measurements survive an Unload and a later Load.
ObjectiveControlModel::ObjectiveControlModel(const ShellState& state, MemberNames& names,
                                             Tools& tools, ParfocalRecords& records)
    : m_hardware(state, names), m_tools(tools), m_records(records) {}

// Without a revolver the action is skipped silently, so actions passed here need no null check of
// their own. Only DispatchException is caught, and whatever the action changed in the display
// before the failing call stays changed.
template <class Action>
void ObjectiveControlModel::Act(const Action& action) {
    try {
        if (m_revolver)
            action();
    } catch (const platform::DispatchException& error) {
        m_tools.BeepIfEnabled();
        m_tools.TraceText(std::string("ObjectiveControl ") + error.description());
    }
}

// A negative count becomes 0 and a count of 9 becomes 7, so a position from 1 to this value always
// has a row. The unclamped count stays in m_positionCount for the overflow flag.
std::int32_t ObjectiveControlModel::Positions() const {
    return std::clamp(m_positionCount, 0, kLastPosition);
}

// ---- load and events ----

void ObjectiveControlModel::Load() {
    m_loading = true;
    // The revolver is fetched first and the two fill steps depend on it. If a later call fails,
    // the revolver is kept and the panel shows as much as was filled up to then.
    try {
        m_revolver = m_hardware.Revolver();
        m_focus = m_hardware.FocusDrive();
        FillObjectiveTable();
        ResetParfocalPanel();
    } catch (const platform::DispatchException& error) {
        m_tools.TraceText(std::string("ObjectiveControl ") + error.description());
    }
    if (!m_revolver) {
        m_display.modesVisible = false;
        for (Row& row : m_display.rows)
            row.visible = false;
    }
    m_display.mode = 0;
    m_loading = false;
}

// Clearing the revolver is what turns the model off: Act and Update both check it and then do
// nothing. A run in progress is only reset by ResetParfocalPanel on the next Load.
void ObjectiveControlModel::Unload() {
    m_revolver = nullptr;
    m_focus = nullptr;
}

void ObjectiveControlModel::Update(bool visible, const std::string& objectName,
                                   std::int32_t subCode) {
    if (!visible || objectName != "OBJREV" || !m_revolver)
        return;
    // Events do not go through Act, so a failure here is traced without the beep that answers a
    // person's action.
    try {
        if (subCode == 1)
            CheckNextStepp();
        else if (subCode == 2)
            FillObjectiveTable();
    } catch (const platform::DispatchException&) {
        m_tools.TraceText("ObjectiveControl Update Error");
    }
}

void ObjectiveControlModel::ChooseMode(int mode) {
    if (mode == m_display.mode && !m_loading)
        return;
    // Any value other than 1 falls back to the table mode.
    m_display.mode = mode == 1 ? 1 : 0;
}

// ---- the table ----

void ObjectiveControlModel::FillObjectiveTable() {
    // Rebuilds the rows from the revolver, which discards choices and slider values not yet
    // written. Failing calls are not caught here; Load, Update and Act do that for their calls.
    Display& d = m_display;
    if (!m_revolver)
        return;
    const ClassCalls& revolvers = m_hardware.revolvers;
    m_positionCount = revolvers.Call<IObjRev::lPositionCount>(m_revolver);
    // The revolver fills both variants by reference. A value that does not convert to a number
    // counts as 0.
    platform::Variant low;
    platform::Variant high;
    (void)revolvers.Call<IObjRev::GetFocusStepRange>(m_revolver, platform::Variant::byRef(low),
                                                     platform::Variant::byRef(high));
    const double minimum = low.toR8().valueOr(0);
    const double maximum = high.toR8().valueOr(0);
    const std::int32_t favourites = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(m_revolver);
    const std::int32_t shown = Positions();
    // Uses the reported count, not the clamped one: 9 positions give seven rows and set the flag.
    d.overflow = m_positionCount > kLastPosition;
    for (std::int32_t r = shown; r < kRows; ++r)
        d.rows[static_cast<std::size_t>(r)].visible = false;
    for (std::int32_t r = 0; r < shown; ++r) {
        Row& row = d.rows[static_cast<std::size_t>(r)];
        const std::int32_t p = r + 1;
        row.visible = true;
        row.names.clear();
        row.ids.clear();
        row.nameIndex = row.idIndex = -1;
        // Stays empty for a position without an objective, so the list then starts directly with
        // the favourites and nothing is selected.
        std::string mountedId;
        if (const Object mounted = m_hardware.Mounted(m_revolver, p)) {
            row.names.push_back(m_hardware.objectives.Call<IObjective::strName>(mounted));
            mountedId = m_hardware.objectives.Call<IObjective::strIDPotential>(mounted);
            row.ids.push_back(mountedId);
            // The mounted objective is pushed first, so index 0 selects it in both lists.
            row.nameIndex = row.idIndex = 0;
        }
        // Names and IDs are pushed in pairs, and a skipped favourite is left out of both lists.
        // Equal indices therefore mean the same objective, which WriteSpeed and the twin selection
        // rely on.
        for (std::int32_t j = 0; j < favourites; ++j) {
            const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(m_revolver, j);
            if (!favourite)
                continue;
            std::string id =
                m_hardware.favourites.Call<ISalesObjectivOle::strIDPotential>(favourite);
            // The mounted objective already heads the lists and would otherwise appear twice when
            // it is also a favourite.
            if (id == mountedId)
                continue;
            row.names.push_back(m_hardware.favourites.Call<ISalesObjectivOle::strName>(favourite));
            row.ids.push_back(std::move(id));
        }
        platform::Variant steps;
        // A nonzero result means the position has a focus speed to show; otherwise the slider is
        // hidden.
        if (revolvers.Call<IObjRev::bGetFocusStepsByPosition>(
                m_revolver, p, platform::Variant::byRef(steps)) != 0) {
            row.speedVisible = true;
            // Zero is replaced by 1 for both the lower limit and the value: a range of 0 to 100
            // with a stored 0 shows a slider from 1 to 100 standing at 1.
            row.speedMin = minimum == 0 ? 1 : minimum;
            row.speedMax = maximum;
            const double value = steps.toR8().valueOr(0);
            row.speed = value == 0 ? 1 : value;
        } else {
            row.speedVisible = false;
        }
    }
    // The rows now show what the revolver reported, so there is nothing to write until a choice or
    // a slider changes.
    d.writeSpeedEnabled = false;
}

void ObjectiveControlModel::ChooseInRow(int r, int index, bool byName) {
    if (r < 0 || r >= kRows)
        return;
    Row& row = m_display.rows[static_cast<std::size_t>(r)];
    const std::vector<std::string>& list = byName ? row.names : row.ids;
    const std::string* chosen = EntryOf(list, index);
    if (chosen == nullptr)
        return;
    (byName ? row.nameIndex : row.idIndex) = index;
    // Set before the hardware is asked, so the choice can still be written when one of the calls
    // below fails.
    m_display.writeSpeedEnabled = true;
    const std::int32_t p = r + 1;
    const Object mounted = m_hardware.Mounted(m_revolver, p);
    // Reads either key of a favourite. The search passes byName to find the chosen one and !byName
    // to get the text for the twin list.
    const auto keyOf = [&](const ClassCalls& calls, const Object& object, bool name) {
        return name ? calls.Call<ISalesObjectivOle::strName>(object)
                    : calls.Call<ISalesObjectivOle::strIDPotential>(object);
    };
    std::string other;
    // The null test comes first, so the name or ID is read only when an objective is mounted. An
    // empty position goes on to the favourites.
    const bool mountedChosen =
        mounted &&
        *chosen == (byName ? m_hardware.objectives.Call<IObjective::strName>(mounted)
                           : m_hardware.objectives.Call<IObjective::strIDPotential>(mounted));
    if (!mountedChosen) {
        const ClassCalls& revolvers = m_hardware.revolvers;
        const std::int32_t count = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(m_revolver);
        for (std::int32_t j = 0; j < count; ++j) {
            const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(m_revolver, j);
            if (!favourite || keyOf(m_hardware.favourites, favourite, byName) != *chosen)
                continue;
            other = keyOf(m_hardware.favourites, favourite, !byName);
            // The speed stored with the favourite becomes the row's speed, kept within the
            // slider's limits. std::clamp needs an upper limit not below the lower one, which
            // std::max ensures: limits of 1 and 0 become 1 and 1.
            row.speed = std::clamp(
                static_cast<double>(
                    m_hardware.favourites.Call<ISalesObjectivOle::lFocusSteps>(favourite)),
                row.speedMin, std::max(row.speedMin, row.speedMax));
            break;
        }
    } else {
        // For the mounted objective the speed comes from the position, not from a favourite. If
        // the position reports none, the slider keeps its value.
        other = byName ? m_hardware.objectives.Call<IObjective::strIDPotential>(mounted)
                       : m_hardware.objectives.Call<IObjective::strName>(mounted);
        platform::Variant steps;
        if (m_hardware.revolvers.Call<IObjRev::bGetFocusStepsByPosition>(
                m_revolver, p, platform::Variant::byRef(steps)) != 0)
            row.speed = std::clamp(steps.toR8().valueOr(0), row.speedMin,
                                   std::max(row.speedMin, row.speedMax));
    }
    // The twin keeps its present selection when the other key is not in its list.
    int& twin = byName ? row.idIndex : row.nameIndex;
    twin = LastEntryEqualTo(byName ? row.ids : row.names, other, twin);
}

void ObjectiveControlModel::PickName(int row, int index) {
    Act([&] { ChooseInRow(row, index, true); });
}

void ObjectiveControlModel::PickId(int row, int index) {
    Act([&] { ChooseInRow(row, index, false); });
}

// Changes the display only, so it needs neither Act nor a revolver. The value is taken as given,
// without applying the row's limits.
void ObjectiveControlModel::SlideSpeed(int r, double value) {
    if (r < 0 || r >= kRows)
        return;
    m_display.rows[static_cast<std::size_t>(r)].speed = value;
    m_display.writeSpeedEnabled = true;
}

void ObjectiveControlModel::WriteSpeed() {
    Act([&] {
        // Failed positions are collected and reported at the end, so one failure does not keep the
        // remaining positions from being written and the messages appear over the refreshed table.
        std::vector<std::int32_t> notMounted;
        {
            // Covers only the loop below. Updates resume when this block ends, before the reboot
            // and the refill, and also when a call throws.
            const UpdatesSuspended suspended(m_hardware);
            const ClassCalls& revolvers = m_hardware.revolvers;
            for (std::int32_t p = 1; p <= Positions(); ++p) {
                const Row& row = m_display.rows[static_cast<std::size_t>(p - 1)];
                // With the default rounding mode halves go to the even number: 2.5 is written as 2
                // and 3.5 as 4.
                const auto steps = static_cast<std::int32_t>(std::nearbyint(row.speed));
                (void)revolvers.Call<IObjRev::bSetFocusStepsByPosition>(m_revolver, p, steps);
                const Object mounted = m_hardware.Mounted(m_revolver, p);
                const std::string* chosen = EntryOf(row.ids, row.idIndex);
                const std::string chosenId = chosen != nullptr ? *chosen : std::string();
                // The speed has already been written at this point. An empty position, or one
                // whose mounted objective is still the chosen one, needs no mounting.
                if (!mounted ||
                    chosenId == m_hardware.objectives.Call<IObjective::strIDPotential>(mounted))
                    continue;
                bool mountedOne = false;
                bool failed = false;
                const std::int32_t count =
                    revolvers.Call<IObjRev::lGetSoldObjectivesCount>(m_revolver);
                // The loop does not stop at the first match: each favourite with the chosen ID is
                // tried, so both flags can end up set.
                for (std::int32_t j = 0; j < count; ++j) {
                    const Object favourite =
                        revolvers.Call<IObjRev::pSoldObjectiveByIndex>(m_revolver, j);
                    if (!favourite || m_hardware.favourites.Call<ISalesObjectivOle::strIDPotential>(
                                          favourite) != chosenId)
                        continue;
                    if (m_hardware.favourites.Call<ISalesObjectivOle::bSetOnPosition>(favourite,
                                                                                      p) != 0)
                        mountedOne = true;
                    else
                        failed = true;
                }
                // Marks the position for the next parfocal run, which includes replaced positions
                // even when the others are left out. The mark stays until WriteParfocal clears it.
                if (mountedOne)
                    m_records[static_cast<std::size_t>(p - 1)].ObjectiveReplaced = true;
                // Also reports a position whose chosen ID no longer belongs to any favourite,
                // since then neither flag was set.
                if (failed || !mountedOne)
                    notMounted.push_back(p);
            }
        }
        (void)m_hardware.revolvers.Call<RevolverCommon::bReboot>(m_revolver);
        // Reads back what the revolver now holds, so a position that refused its objective shows
        // the old one again.
        FillObjectiveTable();
        m_display.writeSpeedEnabled = false;
        for (const std::int32_t p : notMounted)
            m_tools.ShowErrorMessage("Objective not mounted on position " + std::to_string(p),
                                     "The position keeps its objective.");
    });
}

// ---- the parfocal panel ----

void ObjectiveControlModel::ResetParfocalPanel() {
    // The captions and flags are reset even without a revolver; only the part after the check
    // needs one. Clearing m_running here also ends a run left over from before an Unload.
    Display& d = m_display;
    d.startCaption = "Start";
    d.nextEnabled = false;
    d.adjustAll = false;
    m_running = false;
    d.message = kStartMessage;
    if (!m_revolver)
        return;
    const ClassCalls& revolvers = m_hardware.revolvers;
    platform::Variant active;
    // A result of 0 hides the mode choice. The variant then still holds its default, unless the
    // call filled it, and an unconvertible value reads as not active.
    if (revolvers.Call<IObjRev::bGetParfocalActivation>(m_revolver,
                                                        platform::Variant::byRef(active)) == 0)
        d.modesVisible = false;
    d.parfocalActive = active.toI4().valueOr(0) != 0;
    d.writeParfocalEnabled = false;
    d.actualPosition =
        FieldText(platform::Variant(revolvers.Call<IObjRev::lGetPosition>(m_revolver)));
}

void ObjectiveControlModel::ClickParfocalActive(bool checked) {
    m_display.parfocalActive = checked;
    m_display.writeParfocalEnabled = true;
}

void ObjectiveControlModel::ClickAdjustAll(bool checked) {
    // Ignored during a run, because the set of included positions is fixed when the run starts.
    if (m_display.adjustAllEnabled)
        m_display.adjustAll = checked;
}

// Called for position events and once at the start of a run. The position text follows the
// revolver at any time, but "Next step" is released only in a run, with the target in the light
// path and the revolver no longer busy.
void ObjectiveControlModel::CheckNextStepp() {
    if (!m_revolver)
        return;
    const ClassCalls& revolvers = m_hardware.revolvers;
    const std::int32_t position = revolvers.Call<IObjRev::lGetPosition>(m_revolver);
    m_display.actualPosition = FieldText(platform::Variant(position));
    if (m_running)
        m_display.nextEnabled =
            position == m_target && revolvers.Call<IObjRev::bIsBusy>(m_revolver) == 0;
}

void ObjectiveControlModel::StartStop() {
    Act([&] {
        if (m_running) {
            m_display.startCaption = "Start";
            StopParfocalAdjustment();
        } else {
            // Set before the start, because StartParfocalAdjustment puts the caption back to
            // "Start" when no adjustment is possible.
            m_display.startCaption = "Stop";
            StartParfocalAdjustment();
        }
    });
}

void ObjectiveControlModel::StartParfocalAdjustment() {
    Display& d = m_display;
    const ClassCalls& revolvers = m_hardware.revolvers;
    const ClassCalls& objectives = m_hardware.objectives;
    m_running = true;
    d.adjustAllEnabled = false;
    d.writeParfocalEnabled = false;
    m_motorised = revolvers.Call<IObjRev::lKind>(m_revolver) == kMotorised;
    // Starting at 0 means an objective with magnification 0 can never become the reference. With
    // dry objectives of 10, 50 and 50 at positions 1 to 3, the reference moves from 1 to 2 and
    // stays there, since the third is not greater.
    double best = 0;
    std::int32_t reference = 0;
    std::int32_t referenceCorrection = 0;
    const std::int32_t positions = Positions();
    for (std::int32_t p = 1; p <= positions; ++p) {
        const Object mounted = m_hardware.Mounted(m_revolver, p);
        if (!mounted)
            continue;
        const double magnification = objectives.Call<IObjective::dMagnification>(mounted);
        if (objectives.Call<IObjective::dImmersionRefraction>(mounted) == 1 &&
            magnification > best) {
            best = std::nearbyint(magnification); // halves to the even number
            reference = p;
            platform::Variant correction;
            (void)revolvers.Call<IObjRev::bGetParfocalCorrByPosition>(
                m_revolver, p, platform::Variant::byRef(correction));
            referenceCorrection = correction.toI4().valueOr(0);
        }
    }
    // Decides whether every usable position is measured or only the replaced ones. WriteParfocal
    // stores 0 for the reference, so a nonzero correction here means the stored values relate to
    // another zero and must all be measured again. The same holds when the reference itself was
    // replaced.
    const bool all =
        d.adjustAll || referenceCorrection != 0 ||
        (reference > 0 && m_records[static_cast<std::size_t>(reference - 1)].ObjectiveReplaced);
    int others = 0;
    // Runs over all records, including those beyond the revolver's positions, so no flag of an
    // earlier run survives. ObjectiveReplaced is not reset here because the selection below needs
    // it.
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        ParfocalPositionRecord& record = m_records[i];
        const auto p = static_cast<std::int32_t>(i) + 1;
        record.Measured = false;
        record.IsReference = false;
        record.FocusStepPosition = 0;
        record.Included = false;
        if (reference == 0 || p > positions)
            continue;
        const Object mounted = m_hardware.Mounted(m_revolver, p);
        if (!mounted || objectives.Call<IObjective::dMagnification>(mounted) == 0)
            continue;
        record.Included = all || record.ObjectiveReplaced;
        // The reference is not counted: a run needs at least one other position to compare with
        // it.
        if (record.Included && p != reference)
            ++others;
    }
    if (reference == 0 || others == 0) {
        d.message = reference == 0 ? kNoDryObjective : kNotPossible;
        d.startCaption = "Start";
        StopParfocalAdjustment();
        return;
    }
    d.nextEnabled = false;
    // The reference is measured even when it is not Included. It then gets no correction written,
    // and needs none, because its stored one is already 0; otherwise all positions would have been
    // included.
    m_records[static_cast<std::size_t>(reference - 1)].IsReference = true;
    m_target = reference;
    BringInTarget();
    // The reference may already be in the light path, so "Next step" is checked at once without
    // waiting for a position event.
    CheckNextStepp();
}

// A motorised revolver is sent to the target by the mounted objective's ID; otherwise the message
// asks the user to turn it. Neither waits: CheckNextStepp releases the next step once the position
// is reached.
void ObjectiveControlModel::BringInTarget() {
    const std::string position = std::to_string(m_target);
    if (m_motorised) {
        if (const Object mounted = m_hardware.Mounted(m_revolver, m_target))
            (void)m_hardware.revolvers.Call<IObjRev::bSetByPotentialID>(
                m_revolver, m_hardware.objectives.Call<IObjective::strIDPotential>(mounted));
        m_display.message = "Objective at position " + position + " will move" + kFocusHint;
    } else {
        m_display.message = "Set objective at position " + position + kFocusHint;
    }
}

void ObjectiveControlModel::NextStep() {
    Act([&] {
        if (!m_running)
            return;
        // Locked first, so a second click cannot record again before CheckNextStepp has seen the
        // next target in place.
        m_display.nextEnabled = false;
        std::int32_t p = m_hardware.revolvers.Call<IObjRev::lGetPosition>(m_revolver);
        // The measurement belongs to the position the revolver reports now. The range check
        // protects the record index, and a position outside it records nothing.
        if (p >= 1 && p <= kLastPosition) {
            ParfocalPositionRecord& record = m_records[static_cast<std::size_t>(p - 1)];
            record.Measured = true;
            platform::Variant steps;
            // Without a focus drive the variant stays empty and the step position is recorded as
            // 0.
            if (m_focus)
                (void)m_hardware.focus.Call<IFocus::bGetStepPosition>(
                    m_focus, platform::Variant::byRef(steps));
            record.FocusStepPosition = steps.toI4().valueOr(0);
        }
        std::int32_t reference = 0;
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i].IsReference)
                reference = static_cast<std::int32_t>(i) + 1;
        // On from the position, wrapping after the last row, until the reference comes again.
        for (int step = 0; step <= kLastPosition; ++step) {
            // Position 7, or one outside the range, continues at 1. With four positions included
            // and reference 2, the order is 2, 3, 4, then past 5 to 7 to position 1; the next
            // search meets 2 again and the run ends.
            p = p >= 1 && p < kLastPosition ? p + 1 : 1;
            const ParfocalPositionRecord& record = m_records[static_cast<std::size_t>(p - 1)];
            if (!record.Measured && record.Included) {
                m_target = p;
                BringInTarget();
                // The run goes on: the search resumes from the new position at the next call.
                return;
            }
            if (p == reference)
                break;
        }
        m_display.startCaption = "Start";
        m_display.message = kFinished;
        StopParfocalAdjustment();
        // Only a completed run releases Write here. StopParfocalAdjustment leaves this flag alone,
        // so stopping with the button does not release it.
        m_display.writeParfocalEnabled = true;
    });
}

// Shared by the button, a start that is not possible and a completed run. It leaves caption,
// message and records alone, so the callers set the texts and measurements taken so far can still
// be written.
void ObjectiveControlModel::StopParfocalAdjustment() {
    m_running = false;
    m_display.adjustAllEnabled = true;
    m_display.nextEnabled = false;
}

void ObjectiveControlModel::WriteParfocal() {
    Act([&] {
        {
            const UpdatesSuspended suspended(m_hardware);
            const std::int32_t positions = Positions();
            // The reference must be found before any correction is computed, since it can stand
            // after other positions in the row.
            std::int32_t referenceFocus = 0;
            for (std::int32_t p = 1; p <= positions; ++p)
                if (m_records[static_cast<std::size_t>(p - 1)].IsReference) {
                    referenceFocus = m_records[static_cast<std::size_t>(p - 1)].FocusStepPosition;
                    break;
                }
            for (std::int32_t p = 1; p <= positions; ++p) {
                ParfocalPositionRecord& record = m_records[static_cast<std::size_t>(p - 1)];
                // A position a stopped run never measured keeps its stored correction.
                if (record.Included && record.Measured) {
                    // The correction is signed: with the reference at 12000 steps, a position
                    // measured at 12150 gets 150 and one at 11900 gets -100.
                    const std::int32_t correction =
                        record.IsReference ? 0 : record.FocusStepPosition - referenceFocus;
                    (void)m_hardware.revolvers.Call<IObjRev::bSetParfocalCorrByPosition>(
                        m_revolver, p, correction);
                }
                record.ObjectiveReplaced = false;
            }
            (void)m_hardware.revolvers.Call<IObjRev::bSetParfocalActivation>(
                m_revolver, static_cast<std::int16_t>(m_display.parfocalActive ? 1 : 0));
        }
        // Reached only when no call threw, so after a failure Write stays available for another
        // try.
        m_display.writeParfocalEnabled = false;
    });
}

} // namespace kyr710
