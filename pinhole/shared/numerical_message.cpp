// The numerical module's messages: the handler the program installs, or the log.
#include <pinhole/shared/message_slot.h>
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/numerical_p.h>

namespace pinhole {

namespace {

MessageSlot& Slot() {
    static MessageSlot slot(kMathModuleCaption);
    return slot;
}

} // namespace

void ShowMathMessage(std::string_view text) {
    Slot().Show(text);
}

MathMessageHandler SetMathMessageHandler(MathMessageHandler handler) {
    return Slot().Set(std::move(handler));
}

} // namespace pinhole
