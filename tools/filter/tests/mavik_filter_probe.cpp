// What the hardware control program makes of a wheel's stored placement, for the filter
// program's walk: creates "Mavik.Document" through its registration, boots the offline
// instrument and prints the name of the filter at a position of a wheel, then moves the wheel
// there and prints the name of its current filter, one a line.
//   mavik_filter_probe WHEEL POSITION     (exit 1 when a call fails, naming it)
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::ComPtr;
using platform::IDispatch;

[[noreturn]] void Fail(const char* what, const std::string& why) {
    std::fprintf(stderr, "mavik_filter_probe: %s: %s\n", what, why.c_str());
    std::exit(1);
}

template <class... A>
platform::Variant Call(const ComPtr<IDispatch>& object, const char* member, A&&... args) {
    auto result = platform::callByName(object, member, std::forward<A>(args)...);
    if (!result)
        Fail(member, result.error().message);
    return std::move(result).value();
}

template <class... A>
ComPtr<IDispatch> Object(const ComPtr<IDispatch>& object, const char* member, A&&... args) {
    auto dispatch = Call(object, member, std::forward<A>(args)...).toDispatch();
    if (!dispatch || !*dispatch)
        Fail(member, "no object");
    return *dispatch;
}

std::string Name(const ComPtr<IDispatch>& filter) {
    auto name = Call(filter, "strName").toString();
    if (!name)
        Fail("strName", name.error().message);
    return *name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mavik_filter_probe WHEEL POSITION\n");
        return 2;
    }
    const std::string wheelName = argv[1];
    const std::int32_t position = std::atoi(argv[2]);
    platform::remote::installActivation();
    auto document = platform::remote::createObject("Mavik.Document");
    if (!document)
        Fail("Mavik.Document", document.error().message);
    if (Call(*document, "bBootAll", std::int32_t{2}).toI4().valueOr(0) != 1)
        Fail("bBootAll", "the offline boot failed");
    const ComPtr<IDispatch> wheel =
        Object(Object(Object(*document, "pHardwareObjects"), "pFilterSets"), "pItem", wheelName);
    std::printf("%s\n", Name(Object(wheel, "pFilterByPosition", position)).c_str());
    if (Call(wheel, "bSetByPosition", position).toI4().valueOr(0) == 0)
        Fail("bSetByPosition", "refused");
    std::printf("%s\n", Name(Object(wheel, "pCurrentFilter")).c_str());
    (void)Call(*document, "bBootAll", std::int32_t{0});
    return 0;
}
