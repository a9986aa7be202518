// Fuzz target: a client driving the options automation object with calls of any shape.
//
// Input: a sequence of calls, each made of a DISPID byte, a kind byte (get, put, method), an
// argument type byte and eight value bytes; the rest of the input, when shorter than a call,
// is asked for as a member name. Whatever the calls, every switch reads -1 or 0, every option
// of the store stays in its range, a name resolves only to a member's DISPID, and once the
// session has ended every call fails as not connected.
#include "fuzz_check.h"

#include <data-server/core/profile.h>
#include <data-server/options/ole_options.h>
#include <data-server/options/options_store.h>

#include <platform/automation/hresult.h>
#include <platform/registry/registry.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ostra;
using platform::InvokeKind;
using platform::Variant;

class QuietSession : public IOptionsSession {
public:
    void ApplyOptions() override {}
};

struct World {
    World() {
        char pattern[] = "/tmp/kyr-fuzz-ole-options-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        SetProfileStore(std::make_shared<platform::RegistryStore>(std::filesystem::path(made)));
        store = std::make_unique<COptionsStore>();
    }
    std::unique_ptr<COptionsStore> store;
    QuietSession session;
};

World& world() {
    static World w;
    return w;
}

Variant argument(std::uint8_t type, const std::uint8_t* bytes) {
    std::int64_t raw = 0;
    std::memcpy(&raw, bytes, sizeof raw);
    switch (type % 6) {
    case 0:
        return Variant(static_cast<std::int16_t>(raw));
    case 1:
        return Variant(static_cast<std::int32_t>(raw));
    case 2: {
        double real = 0;
        std::memcpy(&real, bytes, sizeof real);
        return Variant(real);
    }
    case 3:
        return Variant(std::string(reinterpret_cast<const char*>(bytes), 8));
    case 4:
        return Variant(raw % 2 == 0);
    default:
        return Variant();
    }
}

void checkRanges(const COptionsStore& store) {
    for (const OptionSpec& spec : OptionTable()) {
        if (spec.kind == OptionKind::Flag || spec.kind == OptionKind::Long) {
            const std::int32_t v = store.GetLong(spec.id);
            FUZZ_CHECK(v >= spec.minimum && v <= spec.maximum, spec.key);
        } else if (spec.kind == OptionKind::Double) {
            const double v = store.GetDouble(spec.id);
            FUZZ_CHECK(v >= spec.minimum && v <= spec.maximum, spec.key);
        }
    }
}

bool isSwitch(platform::DispId id) {
    for (const platform::MemberInfo* row : kIOleOptionsRows) {
        if (row->id == id)
            return row->result == platform::VarType::I2;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    auto options = platform::makeCom<COleOptions>(*w.store, w.session);
    constexpr std::size_t kCall = 11;
    std::size_t at = 0;
    for (; at + kCall <= size; at += kCall) {
        const platform::DispId id = data[at] % 132;
        const InvokeKind kinds[] = {InvokeKind::PropertyGet, InvokeKind::PropertyPut,
                                    InvokeKind::Method};
        const InvokeKind kind = kinds[data[at + 1] % 3];
        std::vector<Variant> args;
        if (kind == InvokeKind::PropertyPut || data[at + 2] >= 128)
            args.push_back(argument(data[at + 2], data + at + 3));
        Variant result;
        const platform::Status status = options->Invoke(id, kind, args, &result);
        if (status.ok() && kind != InvokeKind::PropertyPut && isSwitch(id)) {
            const std::int16_t value = result.toI2().valueOr(1);
            FUZZ_CHECK(value == -1 || value == 0, "switch " + std::to_string(id));
        }
    }
    checkRanges(*w.store);

    const std::string name(reinterpret_cast<const char*>(data + at), size - at);
    if (auto id = options->GetIDsOfNames(name)) {
        bool known = false;
        for (const platform::MemberInfo* row : kIOleOptionsRows)
            known = known || row->id == *id;
        FUZZ_CHECK(known, "name " + kyrfuzz::escaped(name));
    }

    options->Detach();
    Variant result;
    std::vector<Variant> none;
    const platform::Status after =
        options->Invoke(size > 0 ? data[0] % 130 + 1 : 1, InvokeKind::PropertyGet, none, &result);
    FUZZ_CHECK(!after.ok(), "a call after the session ended succeeded");
    return 0;
}
