// Calls every member of a family interface on one object, as a client would: the conformance
// check that every family serves its rows.
#pragma once

#include <hardware-control/interface/family_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <string>

namespace mavik::test_support {

// For every row of `face`: the name resolves to the row's DISPID, a method answers a call, a
// property answers a read and takes the value read back. Arguments are zeros, `itemName` for
// texts and position 0 for a VARIANT; outputs get holders. Each failure is a test failure
// naming the row.
void CallEveryMember(const platform::ComPtr<platform::IDispatch>& object,
                     const FamilyInterface& face, const std::string& itemName);

} // namespace mavik::test_support
