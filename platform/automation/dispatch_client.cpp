// Calls on automation objects from the client side.
#include <platform/automation/dispatch_client.h>

#include <string>
#include <utility>

namespace platform {

Expected<Variant> invokeDispatch(IDispatch* object, DispId id, InvokeKind kind,
                                 std::vector<Variant> args) {
    return dispatch_detail::invokeIn(object, id, kind, args);
}

Expected<DispId> dispIdOfName(IDispatch* object, std::string_view name) {
    if (!object) {
        return automationError(E_POINTER, "Object variable not set: no object to look up " +
                                              std::string(name) + " on");
    }
    return object->GetIDsOfNames(name);
}

namespace dispatch_detail {

Expected<Variant> invokeIn(IDispatch* object, DispId id, InvokeKind kind, std::span<Variant> args) {
    // One object returned on every path, so that the answer is made where the caller holds it.
    Expected<Variant> answer(std::in_place);
    if (!object) {
        answer = Expected<Variant>(
            automationError(E_POINTER, "Object variable not set: no object to call member " +
                                           std::to_string(id) + " on"));
    } else if (Status status = object->Invoke(id, kind, args, &*answer); !status) {
        answer = Expected<Variant>(status.error());
    }
    return answer;
}

Status convertToDeclared(const MemberInfo& row, std::size_t declared, std::span<Variant> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const VarType type = i < row.paramCount ? row.params[i].type : row.result;
        const bool byRef = i < row.paramCount && row.params[i].byRef;
        if (byRef || values[i].isByRef() || values[i].isMissing() || i >= declared) {
            continue;
        }
        // A value of the declared type (or any value for a VARIANT) is its own conversion.
        if (type == VarType::Variant || values[i].type() == type) {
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

Expected<Variant> callRowWith(IDispatch* object, const MemberInfo& row, std::span<Variant> values) {
    // Most reads of a property have nothing to convert.
    if (!values.empty()) {
        if (Status converted = convertToDeclared(row, row.paramCount, values); !converted) {
            return converted.error();
        }
    }
    const InvokeKind kind = row.answers(kMethod) ? InvokeKind::Method : InvokeKind::PropertyGet;
    return invokeIn(object, row.id, kind, values);
}

Status putRowWith(IDispatch* object, const MemberInfo& row, std::span<Variant> values) {
    if (Status converted = convertToDeclared(row, row.paramCount + 1, values); !converted) {
        return converted.error();
    }
    return invokeIn(object, row.id, InvokeKind::PropertyPut, values).status();
}

Expected<Variant> callRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values) {
    return callRowWith(object, row, values);
}

Status putRow(IDispatch* object, const MemberInfo& row, std::vector<Variant> values) {
    return putRowWith(object, row, values);
}

} // namespace dispatch_detail

} // namespace platform
