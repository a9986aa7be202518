// The objective data's objects, found by member name.
#include <user-interface/configuration/objective_hardware.h>

#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>

namespace kyr710 {
namespace {

using mavik::IHardware;
using mavik::IObjRev;
using mavik::ISalesObjectivOle;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;
using FocusCommon = mavik::FamilyCommonRows<mavik::kFocusIds>;

// Reaches the objective-related objects of the hardware program through calls by member name,
// starting from the root object in the shell state. The lookups that start at the root give null
// when it or a collection is absent, while a failing call throws through to the caller. A caller
// takes the revolver first and hands it to the lookups of favourites and mounted objectives.
// UpdatesSuspended brackets a run of such calls, suspending in its constructor and resuming in its
// destructor.
constexpr const char* kHardwareClass = "IHardware";
constexpr const char* kObjectiveClass = "IObjective";
constexpr const char* kFavouriteClass = "ISalesObjectivOle";

} // namespace

ObjectiveHardware::ObjectiveHardware(const ShellState& shellState, MemberNames& names)
    : state(shellState), hardware(names, kHardwareClass),
      revolvers(names, mavik::kObjRevInterface.interfaceName), objectives(names, kObjectiveClass),
      favourites(names, kFavouriteClass),
      catalogue(names, mavik::kPotentialObjInterface.interfaceName),
      focus(names, mavik::kFocusInterface.interfaceName),
      links(names, mavik::kInterfacesInterface.interfaceName) {}

Object ObjectiveHardware::Revolver() const {
    if (!state.hardwareObjects)
        return nullptr;
    const Object collection = hardware.Call<IHardware::pObjectiveRevolvers>(state.hardwareObjects);
    if (!collection || revolvers.Call<RevolverCommon::lCount>(collection) <= 0)
        return nullptr;
    const Object first =
        revolvers.Call<RevolverCommon::pItem>(collection, platform::Variant(std::int32_t{0}));
    if (!first)
        return nullptr;
    // Item 0 serves to learn the name; the object handed out is the one the collection gives for
    // that name.
    const std::string name = revolvers.Call<RevolverCommon::strName>(first);
    return revolvers.Call<RevolverCommon::pItem>(collection, platform::Variant(name));
}

Object ObjectiveHardware::Catalogue() const {
    if (!state.hardwareObjects)
        return nullptr;
    return hardware.Call<IHardware::pPotentialObjectives>(state.hardwareObjects);
}

Object ObjectiveHardware::FocusDrive() const {
    if (!state.hardwareObjects)
        return nullptr;
    const Object drives = hardware.Call<IHardware::pFocus>(state.hardwareObjects);
    // The count is tested first, so item 0 is not asked of an empty collection.
    if (!drives || focus.Call<FocusCommon::lCount>(drives) <= 0)
        return nullptr;
    return focus.Call<FocusCommon::pItem>(drives, platform::Variant(std::int32_t{0}));
}

// A linear search in which the first match wins. The revolver is not tested here, so the caller
// checks the result of Revolver() before passing it on.
Object ObjectiveHardware::EmptyPositionFavourite(const Object& revolver) const {
    const std::int32_t count = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(revolver);
    for (std::int32_t j = 0; j < count; ++j) {
        // Indices run from 0 to count - 1. A null entry is passed over before its ID is read.
        const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(revolver, j);
        if (favourite &&
            favourites.Call<ISalesObjectivOle::strIDPotential>(favourite) == kEmptyPositionId)
            return favourite;
    }
    return nullptr;
}

Object ObjectiveHardware::Mounted(const Object& revolver, std::int32_t position) const {
    return revolvers.Call<IObjRev::pObjectiveByPosition>(revolver, position);
}

// Keeps a reference to the hardware, which must therefore outlive this object. Without hardware
// objects or a link collection m_links stays null and the destructor has nothing to resume.
UpdatesSuspended::UpdatesSuspended(const ObjectiveHardware& hardware) : m_hardware(hardware) {
    if (hardware.state.hardwareObjects)
        m_links = hardware.hardware.Call<IHardware::pInterfaces>(hardware.state.hardwareObjects);
    if (m_links)
        hardware.links.Call<mavik::IInterfaces::SuspendUpdate>(m_links);
}

UpdatesSuspended::~UpdatesSuspended() {
    if (!m_links)
        return;
    // A destructor is noexcept by default, so an exception leaving it would end the program, above
    // all while another one is already unwinding.
    try {
        m_hardware.links.Call<mavik::IInterfaces::ResumeUpdate>(m_links);
    } catch (const platform::DispatchException&) {
        // The link collection is gone with its server: nothing is suspended any more.
    }
}

} // namespace kyr710
