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

namespace dispatch_detail {

Status convertToDeclared(const MemberInfo& row, std::size_t declared,
                         std::vector<Variant>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const VarType type = i < row.paramCount ? row.params[i].type : row.result;
        const bool byRef = i < row.paramCount && row.params[i].byRef;
        if (byRef || values[i].isByRef() || values[i].isMissing() || i >= declared) {
            continue;
        }
        auto converted = values[i].changeType(type);
        if (!converted) {
            return converted.error();
        }
        values[i] = std::move(*converted);
    }
    return {};
}

Expected<Variant> callRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values) {
    if (Status converted = convertToDeclared(row, row.paramCount, values); !converted) {
        return converted.error();
    }
    const InvokeKind kind = row.answers(kMethod) ? InvokeKind::Method : InvokeKind::PropertyGet;
    return invokeDispatch(object, row.id, kind, std::move(values));
}

Status putRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values) {
    if (Status converted = convertToDeclared(row, row.paramCount + 1, values); !converted) {
        return converted.error();
    }
    return invokeDispatch(object, row.id, InvokeKind::PropertyPut, std::move(values)).status();
}

} // namespace dispatch_detail

} // namespace platform
