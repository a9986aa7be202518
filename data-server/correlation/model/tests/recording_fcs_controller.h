// A correlation controller for tests: a dispatch object built from the published IFcsController
// rows that writes down every call in order ("DisableLighting(1)", "DetectorCount=2",
// "DetectorPinholeName[0]=FCS_PH1") and keeps the values put, so that a read gives back the
// last value put. Methods answer 1 unless `answers` names their answer (a test may change it
// between calls, or let `onCall` change it as calls arrive).
#pragma once

#include <hardware-control/interface/fcs_controller_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/base/cformat.h>
#include <platform/base/strings.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

class RecordingFcsController final : public platform::IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        for (const platform::MemberInfo* row : mavik::kIFcsControllerRows)
            if (platform::equalsNoCase(row->name, name))
                return row->id;
        return platform::Error{platform::DISP_E_UNKNOWNNAME, std::string(name)};
    }

    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        const platform::MemberInfo* row = RowOf(id);
        if (!row)
            return platform::Error{platform::DISP_E_MEMBERNOTFOUND, std::to_string(id)};
        const bool put = platform::hasKind(kind, platform::InvokeKind::PropertyPut);
        const bool method = row->kinds == platform::kMethod;
        std::string key = row->name;
        const std::size_t indices = method ? 0 : args.size() - (put ? 1 : 0);
        for (std::size_t i = 0; i < indices; ++i)
            key += "[" + Text(args[i]) + "]";
        if (method) {
            std::string call = key + "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                call += (i ? "," : "") + Text(args[i]);
            calls.push_back(call + ")");
            if (onCall)
                onCall(row->name);
            if (result) {
                const auto answer = answers.find(row->name);
                *result =
                    answer != answers.end() ? answer->second : platform::Variant(std::int16_t{1});
            }
        } else if (put) {
            calls.push_back(key + "=" + Text(args.back()));
            values[key] = args.back().deref();
        } else if (result) {
            const auto held = values.find(key);
            *result = held != values.end() ? held->second : platform::Variant();
        }
        return {};
    }

    // The calls from `first` on, and those to one member alone.
    std::vector<std::string> CallsFrom(std::size_t first) const {
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())),
                calls.end()};
    }

    // The calls of one member alone, by its name.
    std::size_t CountOf(std::string_view member) const {
        std::size_t n = 0;
        for (const std::string& call : calls)
            if (call.compare(0, member.size(), member) == 0 &&
                (call.size() == member.size() || call[member.size()] == '(' ||
                 call[member.size()] == '=' || call[member.size()] == '['))
                ++n;
        return n;
    }

    std::vector<std::string> calls;
    std::map<std::string, platform::Variant> values;
    std::map<std::string, platform::Variant, std::less<>> answers;
    std::function<void(std::string_view)> onCall;

private:
    static const platform::MemberInfo* RowOf(platform::DispId id) {
        for (const platform::MemberInfo* row : mavik::kIFcsControllerRows)
            if (row->id == id)
                return row;
        return nullptr;
    }

    static std::string Text(const platform::Variant& value) {
        const platform::Variant& v = value.deref();
        switch (v.type()) {
        case platform::VarType::Bstr:
            return v.stringValue();
        case platform::VarType::R4:
        case platform::VarType::R8:
            return platform::formatC("%g", v.realValue());
        case platform::VarType::Empty:
            return "<empty>";
        default:
            return v.toString().valueOr("<?>");
        }
    }
};

} // namespace ostra::testing
