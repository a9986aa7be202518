// The 2.5-D window of a scanned document as the process tests reach it: a click on the display
// bar's 2.5-D button, and the colours a picture of it holds.
#pragma once

#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/recording/ui/tests/bar_window_access.h>

#include <platform/testing/qt_wait_until.h>

#include <QImage>

#include <set>

namespace ostra::test_support {

inline constexpr std::int32_t kPseudo3dDisplayButton = 1100;

// Every colour of the picture, 0x00RRGGBB.
inline std::set<QRgb> PictureColours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

class Pseudo3dScanFixture : public ScannedDocumentFixture {
protected:
    // The document's window switched to 2.5-D by the display bar, once it has drawn its relief;
    // null (with a failure) when it does not come.
    static CPseudo3dView* ShowPseudo3d(CRecordingWindowManager& windows) {
        using platform::testing::WaitProcessingEvents;
        if (!windows.ShowDialogBar(RecordingDialogBar::Display, true)) {
            ADD_FAILURE() << "no display bar";
            return nullptr;
        }
        ClickBarButton(BarWindow(windows, RecordingDialogBar::Display), kPseudo3dDisplayButton);
        if (!WaitProcessingEvents([&] { return windows.GetCurrentWindowType() == 11; })) {
            ADD_FAILURE() << "no 2.5-D window";
            return nullptr;
        }
        auto* view = dynamic_cast<CPseudo3dView*>(windows.GetActiveWindow());
        if (!view ||
            !WaitProcessingEvents([&] { return view->isVisible() && view->ScreenDraws() > 0; })) {
            ADD_FAILURE() << "the 2.5-D window drew nothing";
            return nullptr;
        }
        return view;
    }
};

} // namespace ostra::test_support
