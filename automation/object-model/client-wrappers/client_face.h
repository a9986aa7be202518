// A face: the rows this server calls on one interface of another program (the platform's
// ClientFace, see platform/automation/client_face.h).
#pragma once

#include <platform/automation/client_face.h>

namespace kyr7vba {

using platform::ClientFace;
using platform::faceHasRow;

} // namespace kyr7vba
