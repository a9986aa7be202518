// The objective revolver panel's lists, details and handlers.
#include <user-interface/hardware-admin/objective_revolver_panel_model.h>

#include <hardware-control/interface/objective_revolver_interface.h>

#include <platform/base/vb.h>

namespace kyr710 {
namespace {

using mavik::IObjective;
using mavik::IObjRev;
using ObjectiveRevolverPanelModelCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

// The class whose member names the objectives' calls are looked up by.
constexpr const char* kObjectiveClass = "IObjective";

// An unknown kind gives an empty text, which ShowRevolver takes as the sign to leave the shown
// kind alone.
std::string KindText(std::int32_t kind) {
    switch (kind) {
    case 0:
        return "manual";
    case 1:
        return "coded";
    case 2:
        return "motorized";
    default:
        return {};
    }
}

// The entry of a list, or nothing when no entry is chosen.
const std::string* ObjectiveRevolverPanelModelEntryOf(const std::vector<std::string>& list,
                                                      int index) {
    // The negative test comes first, because -1 means no selection and would turn into a huge
    // number in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The entry a place selects: place p is entry p - 1; a place outside the list selects nothing.
int EntryOfPlace(std::int32_t place, std::size_t entries) {
    // With six entries, place 1 gives entry 0 and place 6 gives entry 5, while places 0 and 7 give
    // -1.
    return place >= 1 && static_cast<std::size_t>(place) <= entries ? place - 1 : -1;
}

} // namespace

ObjectiveRevolverPanelModel::ObjectiveRevolverPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kObjRevInterface.interfaceName) {}

// An empty object is stored too; ShowRevolver then returns at once and the display keeps its
// earlier contents.
void ObjectiveRevolverPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_revolver = choice.object;
    ShowRevolver();
}

// Rebuilds the lists from the revolver, place by place, and then runs each list's selection for
// the present place. The lists must be full before that, since the selections look up their
// entries in them.
void ObjectiveRevolverPanelModel::ShowRevolver() {
    if (!m_revolver)
        return;
    // Timer does nothing unless the panel is idle, so clearing the flag keeps a tick from reading
    // the revolver in the middle of the rebuild.
    const FlagCleared gate(IdleFlag());
    const ClassCalls& revolver = Calls();
    const ClassCalls objective(Shared().names, kObjectiveClass);
    Display& d = m_display;
    d.names.clear();
    d.positions.clear();
    d.magnifications.clear();
    d.potentials.clear();
    // The old indices belonged to the lists just emptied.
    d.nameIndex = d.positionIndex = d.magnificationIndex = d.potentialIndex = -1;
    const std::int32_t kind = revolver.Call<IObjRev::lKind>(m_revolver);
    if (const std::string text = KindText(kind); !text.empty())
        d.kind = text;
    const std::int32_t count = revolver.Call<IObjRev::lPositionCount>(m_revolver);
    d.positionCount = FieldText(count);
    const bool useLoad = revolver.Call<IObjRev::bUseLoadPosition>(m_revolver) != 0;
    // The revolver is written to only if its answer differs from the shown box, so a refresh
    // without a change sends nothing here.
    if (useLoad != d.useLoadPosition) {
        d.useLoadPosition = useLoad;
        WriteUseLoadPosition(useLoad); // the box's handling writes what it now shows
    }
    for (std::int32_t place = 1; place <= count; ++place) {
        const Object item = revolver.Call<IObjRev::pObjectiveByPosition>(m_revolver, place);
        if (!item) {
            // Each list gets an entry for the empty place as well. This keeps entry p - 1 meaning
            // place p in all four lists, on which EntryOfPlace relies.
            for (auto* list : {&d.names, &d.positions, &d.magnifications, &d.potentials})
                list->push_back(kEmptyPlace);
            continue;
        }
        d.names.push_back(objective.Call<IObjective::strName>(item));
        d.positions.push_back(FieldText(objective.Call<IObjective::lPosition>(item)));
        d.magnifications.push_back(FieldText(objective.Call<IObjective::dMagnification>(item)));
        d.potentials.push_back(objective.Call<IObjective::strIDPotential>(item));
    }
    // At place 0 the first name is selected before the place is asked again. If the form is ready
    // and that entry names an objective, this sends the revolver there, so the selections below
    // may already find another place.
    if (revolver.Call<IObjRev::lGetPosition>(m_revolver) == 0) {
        SelectName(d.names.empty() ? -1 : 0);
        d.actual = FieldText(0.0);
    }
    // Each list asks the revolver's place anew.
    SelectName(EntryOfPlace(revolver.Call<IObjRev::lGetPosition>(m_revolver), d.names.size()));
    SelectPosition(
        EntryOfPlace(revolver.Call<IObjRev::lGetPosition>(m_revolver), d.positions.size()));
    SelectMagnification(
        EntryOfPlace(revolver.Call<IObjRev::lGetPosition>(m_revolver), d.magnifications.size()));
    SelectPotential(
        EntryOfPlace(revolver.Call<IObjRev::lGetPosition>(m_revolver), d.potentials.size()));
    // Any other kind leaves the lists as they were.
    if (kind == 0 || kind == 2)
        d.listsEnabled = true;
    else if (kind == 1)
        d.listsEnabled = false; // a coded revolver tells its place itself
}

// ---- the lists' handling, whoever selects ----

void ObjectiveRevolverPanelModel::SelectName(int index) {
    // The index is stored even when nothing is sent, so -1 or an empty place still shows in the
    // list.
    m_display.nameIndex = index;
    const std::string* name = ObjectiveRevolverPanelModelEntryOf(m_display.names, index);
    if (name != nullptr && *name != kEmptyPlace && Ready())
        (void)Calls().Call<IObjRev::bSetByObjectiveID>(m_revolver, *name);
}

// Unlike the other three selections, this one also fills in the objective's details, and does so
// whether or not the form is ready; readiness decides only about the move.
void ObjectiveRevolverPanelModel::SelectPosition(int index) {
    Display& d = m_display;
    d.positionIndex = index;
    const std::string* text = ObjectiveRevolverPanelModelEntryOf(d.positions, index);
    // Val reads the leading number of the text: "3" gives 3, while "(empty)" gives 0. A place of 0
    // ends the handling with the details unchanged.
    const std::int32_t place =
        text != nullptr ? static_cast<std::int32_t>(platform::vb::Val(*text)) : 0;
    if (place == 0)
        return;
    if (Ready())
        (void)Calls().Call<IObjRev::bSetByPosition>(m_revolver, place);
    const Object item = Calls().Call<IObjRev::pObjectiveByPosition>(m_revolver, place);
    if (!item) {
        // The details are blanked so that those of the objective shown before do not stay beside a
        // place without one.
        d.aperture = d.freeWorkingDistance = d.immersionRefraction = d.description = std::string();
        return;
    }
    const ClassCalls objective(Shared().names, kObjectiveClass);
    d.aperture = FieldText(objective.Call<IObjective::dAperture>(item));
    d.freeWorkingDistance = FieldText(objective.Call<IObjective::dFreeWorkingDistance>(item));
    d.immersionRefraction = FieldText(objective.Call<IObjective::dImmersionRefraction>(item));
    d.description = objective.Call<IObjective::strSummary>(item);
}

void ObjectiveRevolverPanelModel::SelectMagnification(int index) {
    m_display.magnificationIndex = index;
    const std::string* text = ObjectiveRevolverPanelModelEntryOf(m_display.magnifications, index);
    // The number sent is read back from the shown text, so it is only as exact as FieldText wrote
    // it.
    if (text != nullptr && *text != kEmptyPlace && Ready())
        (void)Calls().Call<IObjRev::bSetByMagnification>(m_revolver, platform::vb::Val(*text));
}

void ObjectiveRevolverPanelModel::SelectPotential(int index) {
    m_display.potentialIndex = index;
    const std::string* text = ObjectiveRevolverPanelModelEntryOf(m_display.potentials, index);
    if (text != nullptr && *text != kEmptyPlace && Ready())
        (void)Calls().Call<IObjRev::bSetByPotentialID>(m_revolver, *text);
}

void ObjectiveRevolverPanelModel::WriteUseLoadPosition(bool checked) {
    // The flag travels as a 16-bit 1 or 0; ShowRevolver reads any nonzero answer as checked.
    Calls().Put<IObjRev::bUseLoadPosition>(m_revolver, static_cast<std::int16_t>(checked ? 1 : 0));
}

// ---- events and the tick ----

void ObjectiveRevolverPanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    if (!m_revolver)
        return;
    const FlagCleared gate(IdleFlag());
    if (subCode == 1) {
        // A value that does not convert counts as place 0, which no entry stands for, so all four
        // lists end with no selection.
        const auto place = static_cast<std::int32_t>(value.toI4().valueOr(0));
        const Display& d = m_display;
        SelectName(EntryOfPlace(place, d.names.size()));
        SelectPosition(EntryOfPlace(place, d.positions.size()));
        SelectMagnification(EntryOfPlace(place, d.magnifications.size()));
        SelectPotential(EntryOfPlace(place, d.potentials.size()));
    } else if (subCode == 2) {
        // Changed objectives alter the entries themselves, so the lists are read anew instead of
        // only selected in.
        ShowRevolver();
    }
}

// The tick refreshes the actual place and the busy state but leaves the list selections alone;
// those follow the events handled in Update.
void ObjectiveRevolverPanelModel::Timer() {
    if (!Idle() || !m_revolver)
        return;
    const Redraw redraw(*this);
    m_display.actual = FieldText(Calls().Call<IObjRev::lGetPosition>(m_revolver));
    ShowBusy(Calls().Call<IObjRev::bIsBusy>(m_revolver));
}

// ---- a person's choices ----

void ObjectiveRevolverPanelModel::PickName(int index) {
    // The pick goes through the same selection as an event or a refresh, with the idle flag
    // cleared meanwhile to hold off the tick. The other three picks work alike.
    Act("ObjCmb", [&] {
        const FlagCleared gate(IdleFlag());
        SelectName(index);
    });
}

void ObjectiveRevolverPanelModel::PickPosition(int index) {
    Act("ObjRevPosCmb", [&] {
        const FlagCleared gate(IdleFlag());
        SelectPosition(index);
    });
}

void ObjectiveRevolverPanelModel::PickMagnification(int index) {
    Act("MagnificationCmb", [&] {
        const FlagCleared gate(IdleFlag());
        SelectMagnification(index);
    });
}

void ObjectiveRevolverPanelModel::PickPotential(int index) {
    Act("PotentialCmb", [&] {
        const FlagCleared gate(IdleFlag());
        SelectPotential(index);
    });
}

void ObjectiveRevolverPanelModel::ClickUseLoadPosition(bool checked) {
    Act("UseLoadPos", [&] {
        if (!m_revolver)
            return;
        const FlagCleared gate(IdleFlag());
        // The display is set first, so the next ShowRevolver compares the revolver's answer with
        // the person's choice.
        m_display.useLoadPosition = checked;
        WriteUseLoadPosition(checked);
    });
}

void ObjectiveRevolverPanelModel::Boot() {
    Act("BootOR", [&] {
        if (!m_revolver)
            return;
        const FlagCleared gate(IdleFlag());
        (void)Calls().Call<ObjectiveRevolverPanelModelCommon::bReboot>(m_revolver);
        // After the reboot call everything is read again, since the lists and the place shown date
        // from before it.
        ShowRevolver();
    });
}

} // namespace kyr710
