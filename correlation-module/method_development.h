// CMethodDevelopment: the Method Optimization window's work apart from its window (template
// 218): it owns the instrumentation, analysis procedure and result handling pages, shows one of
// them at a time, checks them all before a measurement, a z-scan or a save (the visible page
// first, then the others in order, showing the page that refuses), runs the buttons measure,
// stop, count rate, save and Z-Scan on the data server, forwards module events to the pages and
// cleans up when the window is closed (the window itself stays).
//
// Every report of a page goes through the frame, which shows that page before the message.
//
// States:
//   closed --Open--> open (writing into methods allowed) --Close--> closed
// User-interface thread only.
#pragma once

#include <correlation-module/develop_conf.h>
#include <correlation-module/develop_evaluate.h>
#include <correlation-module/develop_meas.h>
#include <correlation-module/develop_page.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fluctor {

enum MethodDevelopControl : int {
    kDevelopInstrumentationRadio = 1056,
    kDevelopAnalysisRadio = 1057,
    kDevelopResultRadio = 1058,
    kDevelopFrame = 1009,
    kDevelopClose = 1085,
    kDevelopMeasure = 1086,
    kDevelopStop = 1088,
    kDevelopCountRate = 1089,
    kDevelopSave = 1090,
    kDevelopZScan = 1170,
};

class IDevelopWindow {
public:
    virtual ~IDevelopWindow() = default;
    virtual void ShowMessage(std::string_view text) = 0;
    // True for OK.
    virtual bool AskOkCancel(std::string_view question) = 0;
    // Focuses the control of the (visible) page and shows the message.
    virtual void ShowInputError(int page, int controlId, std::string_view message) = 0;
    // Shows page i, hides the others and sets the radio buttons.
    virtual void ShowPage(int page) = 0;
    virtual void PageChanged(int page) = 0;
    virtual void SetCaptionSuffix(const std::string& name) = 0;
    virtual void OpenAdjust() = 0;
    virtual void OpenPinhole() = 0;
    virtual void OpenLaser() = 0;
    // The document's current beam path name.
    virtual std::string DocumentBeamPath() = 0;
};

class CMethodDevelopment final : public IDevelopHost {
public:
    CMethodDevelopment(CFcsDataServer& server, IDevelopWindow& window, DateText dateText);

    void Open();
    void ShowPage(int page);
    int VisiblePage() const { return m_visible; }
    bool ValidateAll(int mode);
    bool MethodLoaded() const { return m_methodLoaded; }

    // ---- the buttons ----
    bool Measure();
    void Stop();
    void CountRate();
    bool Save();
    bool ZScan();
    // "Close", WM_CLOSE and Escape: the clean-up; the window hides itself.
    void Close();
    // The document shows the hidden window again.
    void ShowAgain();
    void OnModuleEvent(std::int32_t code, const platform::Variant* value);

    CDevelopConf& Conf() { return m_conf; }
    CDevelopMeas& Meas() { return m_meas; }
    CDevelopEvaluate& Evaluate() { return m_evaluate; }
    CDevelopPage& Page(int index);

    // ---- IDevelopHost ----
    void ShowMessage(int page, std::string_view text) override;
    bool AskOkCancel(int page, std::string_view question) override;
    void ShowInputError(int page, int controlId, std::string_view message) override;
    void PageChanged(int page) override { m_window.PageChanged(page); }
    void SetCaptionSuffix(const std::string& name) override { m_window.SetCaptionSuffix(name); }
    void OpenAdjust() override { m_window.OpenAdjust(); }
    void OpenPinhole() override { m_window.OpenPinhole(); }
    void OpenLaser() override { m_window.OpenLaser(); }
    std::string DocumentBeamPath() override { return m_window.DocumentBeamPath(); }
    CDevelopConf* Instrumentation() override { return &m_conf; }
    CDevelopEvaluate* ResultHandling() override { return &m_evaluate; }

private:
    void Reveal(int page);

    CFcsDataServer& m_server;
    IDevelopWindow& m_window;
    CDevelopConf m_conf;
    CDevelopMeas m_meas;
    CDevelopEvaluate m_evaluate;
    int m_visible = 0;
    bool m_methodLoaded = false;
    bool m_open = false;
};

} // namespace fluctor
