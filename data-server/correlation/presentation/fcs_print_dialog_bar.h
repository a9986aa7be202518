// CFcsPrintDialogBar: the "Print" bar of a correlation window: print and printer set-up, the
// paper orientation (set by the preview view), the report type and what is printed. The report
// type is kept in the profile ("FcsPrint" "ReportType"); the print selection is read from it
// but not written back.
#pragma once

#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

namespace ostra {

namespace FcsPrintButton {
inline constexpr std::int32_t kPrint = 1207;
inline constexpr std::int32_t kSetup = 1208;
inline constexpr std::int32_t kLandscape = 1291;
inline constexpr std::int32_t kPortrait = 1292;
inline constexpr std::int32_t kStandard = 1459;
inline constexpr std::int32_t kFull = 1460;
inline constexpr std::int32_t kCompressed = 1461;
inline constexpr std::int32_t kAll = 1547;
inline constexpr std::int32_t kSelection = 1548;
inline constexpr std::int32_t kCurrent = 1549;
} // namespace FcsPrintButton

class CFcsPrintDialogBar final : public CFcsDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 353; // "Print"
    static constexpr const char* kSection = "FcsPrint";
    static constexpr const char* kReportTypeKey = "ReportType";
    static constexpr const char* kSelectionKey = "Selection";

    CFcsPrintDialogBar();

    // The buttons' pictures and labels, then the report type and selection from the profile.
    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    // A report type button writes the report type.
    void OnBarCommand(std::int32_t id) override;

    bool IsFullReport() const { return IsChecked(FcsPrintButton::kFull) != 0; }
    bool IsStandardReport() const { return IsChecked(FcsPrintButton::kStandard) != 0; }
    bool IsCompressedReport() const { return IsChecked(FcsPrintButton::kCompressed) != 0; }
    void EnableOrientation(bool enable);
    void SetLandscape(bool landscape);
    bool IsLandscape() const { return IsChecked(FcsPrintButton::kLandscape) != 0; }
    bool IsPrintAll() const { return IsChecked(FcsPrintButton::kAll) != 0; }
    bool IsPrintSelection() const { return IsChecked(FcsPrintButton::kSelection) != 0; }
    bool IsPrintCurrent() const { return IsChecked(FcsPrintButton::kCurrent) != 0; }
};

} // namespace ostra
