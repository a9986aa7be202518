// Whether two sides of a dispatch interface agree: the rows a client calls by against the rows
// the server declares, or against a live object's names.
//
// Usage (in a test of the client's table):
//   EXPECT_TRUE(checkRowsAgree(kMyClientRows, kServerRows).ok());
//   EXPECT_TRUE(checkRowsAnswer(liveObject.get(), kMyClientRows).ok());
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>

#include <string>
#include <vector>

namespace platform {

enum class NameRule : std::uint8_t {
    Exact,  // the same member name, spelled the same
    Ignore, // the caller binds by DISPID alone (a sink whose members the server names otherwise)
};

// Every client row has a server row of the same DISPID that answers at least the client's
// kinds, with the same result type and the same parameters (type and by-reference flag each).
// The message lists every disagreement, one per line, with the DISPID and both spellings.
Status checkRowsAgree(InterfaceRows client, InterfaceRows server, NameRule names = NameRule::Exact);

// Every client row's name resolves on `object` to the row's DISPID. Where the object carries
// its table (GetTypeInfo), the rows are compared with it as well. With `unknown`, names the
// object does not know yet are listed there instead of failing (an interface the server serves
// in part); a name it knows under another DISPID, or with other types, still fails.
Status checkRowsAnswer(IDispatch* object, InterfaceRows client,
                       std::vector<std::string>* unknown = nullptr);

} // namespace platform
