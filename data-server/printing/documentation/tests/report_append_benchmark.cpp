// report_append_benchmark: the cost of appending a block of ten lines at the end of a long report
// beside the same append to an empty report, in the same run. A replacement touches only the
// chunks it changes, so the ratio stays near 1 however long the report is.
//
// 2,000 blocks on top of 90,000 lines would pass the 99,000-line limit, so each timed append is
// taken away again (untimed) before the next: every append meets a report of the same length.
#include <data-server/printing/documentation/docu_editor.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kAppends = 2000;

const std::string& TenLines() {
    static const std::string text = [] {
        std::string lines;
        for (int i = 0; i < 10; ++i)
            lines += "Count rate channel 1     12345.678 kHz\r\n";
        return lines;
    }();
    return text;
}

// Seconds per append of kAppends ten-line blocks to an editor that starts with `lines` lines.
double SecondsPerAppend(int lines) {
    ostra::CDocuEditor editor;
    std::string filler;
    for (int i = 0; i < lines - 1; ++i)
        filler += "Filler line of a long correlation report\r\n";
    if (editor.ReplaceSelection(filler) != ostra::kEditorOk)
        return -1.0;
    const std::int32_t last = editor.GetLineCount() - 1;
    std::chrono::duration<double> spent{0};
    for (int i = 0; i < kAppends; ++i) {
        editor.MoveCaretToEnd();
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t result = editor.ReplaceSelection(TenLines());
        spent += std::chrono::steady_clock::now() - start;
        editor.SetSelection(last, 0, -1, -1);
        if (result != ostra::kEditorOk || editor.ReplaceSelection("") != ostra::kEditorOk ||
            editor.GetLineCount() != last + 1)
            return -1.0;
    }
    return spent.count() / kAppends;
}

} // namespace

int main() {
    const double empty = SecondsPerAppend(1);
    const double full = SecondsPerAppend(90000);
    if (empty <= 0.0 || full <= 0.0) {
        std::fprintf(stderr, "report_append_benchmark: an append failed\n");
        return 1;
    }
    std::printf("append to an empty report:        %8.2f us\n", empty * 1e6);
    std::printf("append to a report of 90000 lines: %8.2f us\n", full * 1e6);
    std::printf("ratio: %.2f (goal: at most 3)\n", full / empty);
    return full / empty <= 3.0 ? 0 : 2;
}
