// Calls on automation objects from the client side.
#include <platform/automation/dispatch_client.h>

namespace platform {

Expected<Variant> invokeDispatch(IDispatch* object, DispId id, InvokeKind kind,
                                 std::vector<Variant> args) {
    if (!object) {
        return automationError(E_POINTER, "Object variable not set: no object to call member " +
                                              std::to_string(id) + " on");
    }
    Variant result;
    Status status = object->Invoke(id, kind, args, &result);
    if (!status) {
        return status.error();
    }
    return result;
}

Expected<DispId> dispIdOfName(IDispatch* object, std::string_view name) {
    if (!object) {
        return automationError(E_POINTER, "Object variable not set: no object to look up " +
                                              std::string(name) + " on");
    }
    return object->GetIDsOfNames(name);
}

} // namespace platform
