// What the walk of irisett does beside the program, from a process of its own:
//   focus-by-hand      the stand brought near the mirror by hand, as the person does it before
//                      S T A R T: the stand's upper travel limit raised to 1000 µm, so that the
//                      autofocus's steps of up to +750 µm stay on it (the simulated stand stops at
//                      250 µm), and the focus driven to 42 µm, 40 µm from where the simulated
//                      mirror is sharpest (2 µm of the drive's travel)
//   limits             prints the focus drive's bLimits, read over this second connection
//   append-history F N appends an entry of channel 3 ("walk") to the history file F, as the
//                      pinhole adjustment library does while the program runs; N (0 .. 511)
//                      picks its wheel positions, so that its key differs from a line an
//                      earlier walk appended in the same minute
//   irisett-document   creates "Irisett.Document" and prints "object" and the executable its
//                      registration names
// Exit code 0 when the step worked.
#include <pinhole/program/interface/irisett_interface.h>

#include <pinhole/shared/history_line.h>

#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/server_registration.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

ComPtr<IDispatch> Member(const ComPtr<IDispatch>& object, std::string_view name,
                         const Variant& index = {}) {
    auto value = index.type() == platform::VarType::Empty
                     ? platform::callByName(object, name)
                     : platform::callByName(object, name, index);
    return value ? value->toDispatch().valueOr(nullptr) : nullptr;
}

ComPtr<IDispatch> Focus() {
    auto mavik = platform::createObject(mavik::kMavikDocumentProgId);
    if (!mavik) {
        std::fprintf(stderr, "no %s: %s\n", mavik::kMavikDocumentProgId,
                     mavik.error().message.c_str());
        return nullptr;
    }
    const ComPtr<IDispatch> hardware = Member(*mavik, "pHardwareObjects");
    const ComPtr<IDispatch> focuses = hardware ? Member(hardware, "pFocus") : nullptr;
    return focuses ? Member(focuses, "pItem", Variant(std::int32_t{0})) : nullptr;
}

bool MoveTo(const ComPtr<IDispatch>& focus, double micrometres) {
    auto id = platform::dispIdOfName(focus.get(), "dPosition");
    if (!id || !platform::putProperty(focus, *id, Variant(micrometres)))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        auto busy = platform::callByName(focus, "bIsBusy");
        if (busy && busy->toI4().valueOr(1) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "append-history") {
        const int seed = std::atoi(argv[3]) & 511;
        pinhole::HistoryEntry entry;
        entry.channel = 3;
        entry.filters = {"HFT 488",    "NFT 545",        "NFT 635",     "Not Used",
                         1 + seed % 8, 1 + seed / 8 % 8, 1 + seed / 64, 0};
        entry.x = 100;
        entry.y = 101;
        entry.ratio = 0.5;
        entry.remark = "walk";
        const std::time_t now = std::time(nullptr);
        (void)localtime_r(&now, &entry.when);
        return pinhole::AppendHistoryEntry(argv[2], entry, pinhole::IntensDigits::Cut) ? 0 : 1;
    }
    if (argc != 2)
        return 2;
    const std::string_view step = argv[1];
    platform::remote::installActivation();
    if (step == "irisett-document") {
        auto object = platform::createObject(irisett::kIrisettDocumentProgId);
        if (!object || !*object) {
            std::fprintf(stderr, "no %s: %s\n", irisett::kIrisettDocumentProgId,
                         object ? "null" : object.error().message.c_str());
            return 1;
        }
        const auto entry = platform::remote::findLocalServer(irisett::kIrisettDocumentProgId);
        std::printf("object\n%s\n", entry ? entry->executable.c_str() : "");
        return 0;
    }
    const ComPtr<IDispatch> focus = Focus();
    if (!focus) {
        std::fprintf(stderr, "no focus drive\n");
        return 1;
    }
    if (step == "limits") {
        auto limits = platform::callByName(focus, "bLimits");
        if (!limits)
            return 1;
        std::printf("%d\n", limits->toI4().valueOr(-1));
        return 0;
    }
    if (step == "focus-by-hand") {
        auto upper = platform::dispIdOfName(focus.get(), "dUpperLimit");
        if (!upper || !platform::putProperty(focus, *upper, Variant(1000.0)) ||
            !MoveTo(focus, 42.0))
            return 1;
        return 0;
    }
    return 2;
}
