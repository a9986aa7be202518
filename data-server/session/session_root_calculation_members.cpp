// The root's members that open the ratio, arithmetic, filter, channel copy, channel shift,
// interpolation, projection, depth-coding and stereo-image dialogs.
#include <data-server/session/session_member_guard.h>
#include <data-server/session/session_root.h>

namespace ostra {

namespace {

// The image-operation job's numbers of the dialogs' operations.
enum CalculationOperation : std::int32_t {
    // These values go unchanged to the session commands, so an entry may be moved but not
    // renumbered. They are written out because they have a gap: copy is 8 and filter is 12. Depth
    // coding is 0, so 0 cannot serve as "no operation".
    kDepthCodingOperation = 0,
    kProjectionOperation = 1,
    kStereoImagesOperation = 2,
    kRatioOperation = 3,
    kAddOperation = 4,
    kSubtractOperation = 5,
    kMultiplyOperation = 6,
    kDivideOperation = 7,
    kCopyOperation = 8,
    kFilterOperation = 12,
    kChannelShiftOperation = 13,
    kInterpolateOperation = 14,
};

// The null result has two sources that a caller cannot tell apart: the session has no commands
// object, or the dialog call itself returned null.
platform::ComPtr<platform::IDispatch> RunModal(COstraSessionRoot& root, std::int32_t operation) {
    ISessionCommands* commands = root.GetSessionCommands();
    return commands ? commands->RunCalculationDialog(operation) : nullptr;
}

// The result is an automation boolean, -1 for TRUE and 0 for FALSE. Without session commands the
// && stops before the call, giving 0.
std::int16_t OpenModeless(COstraSessionRoot& root, std::int32_t operation) {
    ISessionCommands* commands = root.GetSessionCommands();
    return commands && commands->OpenCalculationDialog(operation) ? -1 : 0;
}

} // namespace

// Defines both members of a dialog from one operation number, so the modal and the modeless form
// cannot drift apart. The names must match the declarations in the class exactly, including the
// spelling "Modless".
#define OSTRA_CALCULATION_MEMBERS(Modal, Modeless, Operation)                                      \
    platform::ComPtr<platform::IDispatch> COstraSessionRoot::Modal() {                             \
        return Guarded(platform::ComPtr<platform::IDispatch>{},                                    \
                       [&] { return RunModal(*this, Operation); });                                \
    }                                                                                              \
    std::int16_t COstraSessionRoot::Modeless() {                                                   \
        return Guarded(std::int16_t{0}, [&] { return OpenModeless(*this, Operation); });           \
    }

// For example, this line makes CalculateRatio call RunModal with 3 and CalculateRatioModlessDialog
// call OpenModeless with 3.
OSTRA_CALCULATION_MEMBERS(CalculateRatio, CalculateRatioModlessDialog, kRatioOperation)
OSTRA_CALCULATION_MEMBERS(CalculateAdd, CalculateAddModlessDialog, kAddOperation)
OSTRA_CALCULATION_MEMBERS(CalculateSubtract, CalculateSubtractModlessDialog, kSubtractOperation)
OSTRA_CALCULATION_MEMBERS(CalculateMultiply, CalculateMultiplyModlessDialog, kMultiplyOperation)
OSTRA_CALCULATION_MEMBERS(CalculateDivide, CalculateDivideModlessDialog, kDivideOperation)
OSTRA_CALCULATION_MEMBERS(CalculateFilter, CalculateFilterModlessDialog, kFilterOperation)
OSTRA_CALCULATION_MEMBERS(DisplayChannelCopy, DisplayChannelCopyModlessDialog, kCopyOperation)
OSTRA_CALCULATION_MEMBERS(CalculateProjection, CalculateProjectionModlessDialog,
                          kProjectionOperation)
OSTRA_CALCULATION_MEMBERS(CalculateDepthCoding, CalculateDepthCodingModlessDialog,
                          kDepthCodingOperation)
OSTRA_CALCULATION_MEMBERS(CalculateStereoImage, CalculateStereoImageModlessDialog,
                          kStereoImagesOperation)

#undef OSTRA_CALCULATION_MEMBERS

std::int16_t COstraSessionRoot::CalculatePixelShiftModlessDialog() {
    // Written out by hand because the macro would also define a modal member, which the class does
    // not declare for this dialog.
    return Guarded(std::int16_t{0}, [&] { return OpenModeless(*this, kChannelShiftOperation); });
}

std::int16_t COstraSessionRoot::InterpolateContrastModlessDialog() {
    return Guarded(std::int16_t{0}, [&] { return OpenModeless(*this, kInterpolateOperation); });
}

} // namespace ostra
