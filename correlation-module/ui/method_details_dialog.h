// CMethodDetailsDlg (template 232, "Method Details"): the read-only text report of a method
// (edit 1172, a fixed-width font so that its columns line up), copied to the clipboard with
// "Copy All" (1184) or printed with "Print..." (1185) on as many pages as it needs.
// User-interface thread only.
#pragma once

#include <correlation-module/ui/fcs_module_dialog.h>

#include <platform/base/result.h>

class QPlainTextEdit;

namespace platform {
class PrintSurface;
}

namespace fluctor {

inline constexpr int kMethodDetailsTemplate = 232;
inline constexpr int kReportEditId = 1172;
inline constexpr const char* kMethodDetailsDocumentName = "Mirovane 2 Method Details";

class CMethodDetailsDlg final : public CFcsModuleDialog {
    Q_OBJECT
public:
    explicit CMethodDetailsDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent = nullptr);

    void SetReport(const std::string& text, const std::string& methodName);
    const std::string& Report() const { return m_text; }
    QPlainTextEdit* Edit() const { return m_edit; }

    void OnCopyAll();
    void OnPrint();

    // Draws the text on the surface with word breaks, continued on further pages; the surface's
    // document is ended.
    static platform::Status PrintReport(platform::PrintSurface& surface, const QString& text);

protected:
    void OnInitDialog() override;

private:
    std::string m_text;
    std::string m_methodName;
    QPlainTextEdit* m_edit;
};

} // namespace fluctor
