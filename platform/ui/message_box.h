// Message boxes with the button sets and answers of the callers (IDOK ... IDNO, vbOK ... vbNo).
#pragma once

#include <platform/base/answers.h>
#include <platform/ui/modal.h>

#include <string_view>

class QWidget;

namespace platform {

// A box of this type stays on top of every other window while it is open.
constexpr unsigned MB_TOPMOST = 0x40000;

// Shows a box and returns the answer. `type` combines a button set, an icon and a default
// button (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2). An empty caption shows the
// application's name. The box keeps handling posted messages while open and closes when
// `handle` is ended; an answer given that way is returned as it is.
// Non-interactive: nothing is shown; the answer is the first preset rule matching the caption or
// text, else the default answer, else the box's default button; an answer the box does not
// offer is replaced by its default button. The box is logged with that answer.
int messageBox(std::string_view text, std::string_view caption = {}, unsigned type = MB_OK,
               QWidget* parent = nullptr, const ModalHandle& handle = {});

// True when `answer` is one of the buttons of `type`'s button set.
bool boxOffers(unsigned type, int answer);
// The answer of the default button of `type`.
int boxDefaultAnswer(unsigned type);

} // namespace platform
