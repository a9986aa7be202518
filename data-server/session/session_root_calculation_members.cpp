// The root's members that open the ratio and arithmetic dialogs.
#include <data-server/session/session_member_guard.h>
#include <data-server/session/session_root.h>

namespace ostra {

namespace {

// The image-operation job's numbers of the two-recording operations.
enum CalculationOperation : std::int32_t {
    kRatioOperation = 3,
    kAddOperation = 4,
    kSubtractOperation = 5,
    kMultiplyOperation = 6,
    kDivideOperation = 7,
};

platform::ComPtr<platform::IDispatch> RunModal(COstraSessionRoot& root, std::int32_t operation) {
    ISessionCommands* commands = root.GetSessionCommands();
    return commands ? commands->RunCalculationDialog(operation) : nullptr;
}

std::int16_t OpenModeless(COstraSessionRoot& root, std::int32_t operation) {
    ISessionCommands* commands = root.GetSessionCommands();
    return commands && commands->OpenCalculationDialog(operation) ? -1 : 0;
}

} // namespace

#define OSTRA_CALCULATION_MEMBERS(Name, Operation)                                                 \
    platform::ComPtr<platform::IDispatch> COstraSessionRoot::Calculate##Name() {                   \
        return Guarded(platform::ComPtr<platform::IDispatch>{},                                    \
                       [&] { return RunModal(*this, Operation); });                                \
    }                                                                                              \
    std::int16_t COstraSessionRoot::Calculate##Name##ModlessDialog() {                             \
        return Guarded(std::int16_t{0}, [&] { return OpenModeless(*this, Operation); });           \
    }

OSTRA_CALCULATION_MEMBERS(Ratio, kRatioOperation)
OSTRA_CALCULATION_MEMBERS(Add, kAddOperation)
OSTRA_CALCULATION_MEMBERS(Subtract, kSubtractOperation)
OSTRA_CALCULATION_MEMBERS(Multiply, kMultiplyOperation)
OSTRA_CALCULATION_MEMBERS(Divide, kDivideOperation)

#undef OSTRA_CALCULATION_MEMBERS

} // namespace ostra
