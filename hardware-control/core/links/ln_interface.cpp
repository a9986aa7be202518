// The placeholder link of the kind "RADedover".
#include <hardware-control/core/links/ln_interface.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

CiLN::CiLN(std::shared_ptr<const LinkEnvironment> environment)
    : CInterfacesOle("CiLN", std::move(environment)) {
    m_hardwareType = hwtype::kNone;
}

} // namespace mavik
