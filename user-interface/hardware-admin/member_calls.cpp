// Calls by member name with the DISPIDs kept per class.
#include <user-interface/hardware-admin/member_calls.h>

#include <user-interface/shell/late_call.h>

namespace kyr710 {

// The key pairs the class text with the address of the row, so the same row used under two classes
// is asked for twice, and two rows with equal names stay apart. Only a DISPID that was found is
// kept. A failed lookup goes back to the caller as an error, and the next call asks the server
// again.
platform::Expected<platform::DispId> MemberNames::IdOf(std::string_view remoteClass,
                                                       platform::IDispatch& object,
                                                       const platform::MemberInfo& row) {
    const auto key = std::make_pair(remoteClass, &row);
    if (const auto known = m_ids.find(key); known != m_ids.end())
        return known->second;
    auto id = platform::dispIdOfName(&object, row.name);
    if (id)
        m_ids.emplace(key, *id);
    return id;
}

namespace member_calls_detail {

// Every failure leaves by an exception that carries the row's member name, so a returned Variant
// always means that the call succeeded. The object is tested first because the lookup dereferences
// it.
platform::Variant Invoke(MemberNames& names, std::string_view remoteClass,
                         const platform::ComPtr<platform::IDispatch>& object,
                         const platform::MemberInfo& row, platform::InvokeKind kind,
                         std::vector<platform::Variant> args, std::size_t declared) {
    if (!object)
        late_detail::ThrowNotSet(row.name);
    const auto id = names.IdOf(remoteClass, *object, row);
    if (!id)
        late_detail::ThrowFailure(id.error(), row.name);
    // This has to come before the invoke, which moves the arguments away. The declared count is
    // the row's parameter count for a method or read, and one more for a write, where the new
    // value follows the index arguments.
    if (const platform::Status converted =
            platform::dispatch_detail::convertToDeclared(row, declared, args);
        !converted)
        late_detail::ThrowFailure(converted.error(), row.name);
    auto answer = platform::invokeDispatch(object.get(), *id, kind, std::move(args));
    if (!answer)
        late_detail::ThrowFailure(answer.error(), row.name);
    return std::move(*answer);
}

void ThrowConversion(const platform::Error& error, const char* member) {
    late_detail::ThrowFailure(error, member);
}

} // namespace member_calls_detail

platform::Variant ClassCalls::CallRow(const platform::ComPtr<platform::IDispatch>& object,
                                      const platform::MemberInfo& row,
                                      std::vector<platform::Variant> args) const {
    // A row that answers as a method is called as one; any other row is read as a property.
    const platform::InvokeKind kind = row.answers(platform::kMethod)
                                          ? platform::InvokeKind::Method
                                          : platform::InvokeKind::PropertyGet;
    return member_calls_detail::Invoke(*m_names, m_class, object, row, kind, std::move(args),
                                       row.paramCount);
}

void ClassCalls::PutRow(const platform::ComPtr<platform::IDispatch>& object,
                        const platform::MemberInfo& row, platform::Variant value) const {
    // The value is the only argument, which matches the declared count for a row without index
    // arguments: 0 + 1 = 1.
    std::vector<platform::Variant> args;
    args.push_back(std::move(value));
    (void)member_calls_detail::Invoke(*m_names, m_class, object, row,
                                      platform::InvokeKind::PropertyPut, std::move(args),
                                      row.paramCount + 1);
}

} // namespace kyr710
