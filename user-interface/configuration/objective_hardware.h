// The objective data of the hardware program as the objective windows reach it by member name:
// the first objective revolver with its mounted and favourite objectives, the objective
// catalogue, the focus drive and the hardware link collection, whose periodic update the two
// Write actions suspend. Objectives are told apart by their ID potential; the catalogue entry and
// the favourite whose ID potential is "0" stand for an empty position. A call that cannot be made
// throws platform::DispatchException. User-interface thread only.
#pragma once

#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/shell/shell_state.h>

#include <cstdint>
#include <string>

namespace kyr710 {

// The ID potential of "no objective".
inline constexpr const char* kEmptyPositionId = "0";

struct ObjectiveHardware {
    ObjectiveHardware(const ShellState& state, MemberNames& names);

    // The first revolver (by the name of item 0 of its collection), or null.
    Object Revolver() const;
    // The catalogue collection, or null.
    Object Catalogue() const;
    // Item 0 of the focus drives, or null.
    Object FocusDrive() const;
    // The favourite of `revolver` with the ID potential "0", or null.
    Object EmptyPositionFavourite(const Object& revolver) const;
    // The objective mounted at `position`, or null.
    Object Mounted(const Object& revolver, std::int32_t position) const;

    const ShellState& state;
    ClassCalls hardware;
    ClassCalls revolvers;
    ClassCalls objectives;
    ClassCalls favourites;
    ClassCalls catalogue;
    ClassCalls focus;
    ClassCalls links;
};

// Suspends the hardware program's periodic update of its objects for its lifetime: ResumeUpdate
// follows on every way out, also when a call in between threw.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(const ObjectiveHardware& hardware);
    ~UpdatesSuspended();
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    const ObjectiveHardware& m_hardware;
    Object m_links;
};

} // namespace kyr710
