// The step list of an applied method and its scan-type icons.
#include <user-interface/guided/method_steps.h>

namespace kyr710 {
namespace {

// Words under three icons; without a stack the type's word moves under the middle icon.
constexpr std::string_view kLineStackTime = "Line  Stack Time";
constexpr std::string_view kLineStack = "Line  Stack";
constexpr std::string_view kStackWord = "Stack";
constexpr std::string_view kFrameCentred = "        Frame";
constexpr std::string_view kLineCentred = "         Line";
// Length of "Line", the start of both texts above, which ScanTypeFor replaces with "Frame" for a
// frame method.
constexpr std::size_t kLineWordLength = 4;

} // namespace

std::string MethodStepList(std::int32_t objectiveCount, std::int32_t framesPerStack,
                           bool timeSeries) {
    // A step left out leaves '*' in its place, so step n stays at position n of a text that is
    // seven characters long. Three objectives, one frame per stack and a time series give
    // "012*45*".
    std::string list = objectiveCount - 1 > 1 ? "012" : "0*2";
    list += framesPerStack < 2 ? '*' : '3';
    list += timeSeries ? '4' : '*';
    return list + "5*";
}

bool IsFrameScanMode(std::string_view scanMode, std::string_view lineModeName,
                     std::string_view zScanModeName) {
    return scanMode != lineModeName && scanMode != zScanModeName;
}

ScanTypeView ScanTypeFor(bool frame, bool stack, bool time) {
    ScanTypeView view;
    const ScanTypeIcon type = frame ? ScanTypeIcon::Frame : ScanTypeIcon::Line;
    std::string words(time ? kLineStackTime : kLineStack);
    if (frame)
        words.replace(0, kLineWordLength, "Frame");
    if (stack) {
        view.icons = {type, ScanTypeIcon::Stack, time ? ScanTypeIcon::Time : ScanTypeIcon::None};
    } else {
        view.icons = {ScanTypeIcon::None, type, time ? ScanTypeIcon::Time : ScanTypeIcon::None};
        // Keeps what follows "Stack", which is " Time" or nothing; both texts contain the word, so
        // the search succeeds. A frame method with time but no stack turns "Frame  Stack Time"
        // into eight blanks and "Frame Time".
        const std::size_t after = words.find(kStackWord) + kStackWord.size();
        words = std::string(frame ? kFrameCentred : kLineCentred) + words.substr(after);
    }
    view.words = std::move(words);
    return view;
}

} // namespace kyr710
