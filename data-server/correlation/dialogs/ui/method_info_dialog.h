// CMethodInfoDialog: "Method Information", the method text of a correlation method in a
// fixed-pitch, read-only field, with "Copy All" (the whole text as plain text on the clipboard)
// and "Print..." (the print dialog, then the text over as many pages as it needs).
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <QFont>

#include <string>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace platform {
class PrintSurface;
class PrintTarget;
} // namespace platform

namespace ostra {

class CFcsMeasureParameters;

namespace MethodInfoIds {
inline constexpr int kTemplate = 4115;
inline constexpr unsigned kText = 2167, kCopyAll = 2165, kPrint = 2166;
inline constexpr int kCopyAllBitmap = 6211, kPrintBitmap = 6200;
inline constexpr const char* kPrintDocumentName = "Mirovane 2 Method Details";
} // namespace MethodInfoIds

// The lines of `text` (CR LF, LF or CR ends) broken at blanks to fit `width` in `metrics`
// (a word longer than the width is broken inside), then grouped into pages of as many lines as
// `height` holds (at least one).
std::vector<std::vector<std::string>>
PaginateText(const std::string& text, const QFontMetricsF& metrics, double width, double height);

class CMethodInfoDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CMethodInfoDialog(QWidget* parent = nullptr);

    // The method whose text the dialog shows (its data set's measure parameters).
    void SetMethod(CFcsMeasureParameters* method) { m_method = method; }
    // Builds the text into the field, nothing selected; false without a method.
    bool BuildMethodInformationText();
    std::string Text() const;

    bool CopyAll();
    // The print dialog on `target` (none: the default target), then the pages; false after
    // Cancel or a failure.
    bool Print(platform::PrintTarget* target = nullptr);
    // The text drawn on an open surface, page after page; the number of pages.
    int PrintOn(platform::PrintSurface& surface);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    CFcsMeasureParameters* m_method = nullptr;
    QFont m_font;
};

} // namespace ostra
