// Err: the object that describes the last run-time error of a macro (Number, Description,
// Source; Raise and Clear). The machine fills it in when an error is raised.
#pragma once

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::macro {

struct IErr {
    static constexpr MemberInfo Number{0, "Number", kProperty, VarType::I4};
    static constexpr MemberInfo Description{1, "Description", kProperty, VarType::Bstr};
    static constexpr MemberInfo Source{2, "Source", kProperty, VarType::Bstr};
    static constexpr MemberInfo Raise{3,
                                      "Raise",
                                      kMethod,
                                      VarType::Empty,
                                      {param("Number", VarType::I4),
                                       optionalParam("Source", VarType::Variant),
                                       optionalParam("Description", VarType::Variant)}};
    static constexpr MemberInfo Clear{4, "Clear", kMethod, VarType::Empty};
};

class ErrObject : public DispatchObject<ErrObject> {
public:
    static const DispatchMap& dispatchMap();

    void set(std::int32_t number, std::string description, std::string source = {});
    // An error reaching the running macro: its source is what Raise gave for it, else
    // `defaultSource` (the project's name).
    void setRaised(std::int32_t number, std::string description, std::string_view defaultSource);
    void clear();
    std::int32_t number() const { return m_number; }
    const std::string& description() const { return m_description; }
    const std::string& source() const { return m_source; }

    // The code a failed call carries so that the error reaches the macro as Err.Raise gave
    // it: VB's numbers travel as 0x800A0000 + number, as a server raises them.
    static HResult codeOfNumber(std::int32_t number);

private:
    void raise(std::int32_t number, const Variant& source, const Variant& description);

    std::int32_t m_number = 0;
    std::string m_description;
    std::string m_source;
    // What the last Raise gave, until the error it raised reaches setRaised.
    std::int32_t m_raisedNumber = 0;
    std::string m_raisedSource;
};

} // namespace platform::macro
