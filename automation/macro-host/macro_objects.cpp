// Creating a macro's objects.
#include <automation/macro-host/macro_objects.h>

#include <platform/automation/remote/inproc_activation.h>

namespace kyr7vba {

platform::Expected<platform::ComPtr<platform::IDispatch>>
CreateMacroObject(platform::ClassRegistry& classes, std::string_view progIdOrClassId) {
    auto object = classes.createObject(progIdOrClassId);
    if (object || object.error().code != platform::REGDB_E_CLASSNOTREG)
        return object;
    return platform::remote::createInprocServerObject(progIdOrClassId);
}

} // namespace kyr7vba
