// CMethodDevelopFrame (template 218, "Method Optimization"): the modeless window in which a
// correlation method is developed. Its radio row shows one of three pages (instrumentation,
// analysis procedure, result handling) hosted at the placeholders 176, 177 and 178; its buttons
// measure at one position, stop, show the count rate, save into the method database and run a
// z-scan, each after the checks of all pages. The rules are CMethodDevelopment's; this window
// draws them and feeds them the person's actions.
//
// The document creates it once and shows it again afterwards; closing (the "Close" button, the
// window's close box or Escape) runs the clean-up and hides it, the object stays.
// User-interface thread only.
#pragma once

#include <correlation-module/method_development.h>
#include <correlation-module/ui/fcs_dialog_controls.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <array>
#include <memory>

class QAbstractButton;
class QStackedLayout;

namespace fluctor {

class CDevelopConfPage;
class CDevelopControlParent;
class CDevelopEvaluatePage;
class CDevelopMeasPage;

class CMethodDevelopFrame final : public CFcsModuleDialog, public IDevelopWindow {
    Q_OBJECT
public:
    explicit CMethodDevelopFrame(std::shared_ptr<CFluctorProfile> profile,
                                 QWidget* parent = nullptr);
    ~CMethodDevelopFrame() override;

    // Null until the window was first shown with a connection.
    CMethodDevelopment* Model() const { return m_model.get(); }
    CDevelopConfPage* ConfPage() const { return m_conf; }
    CDevelopMeasPage* MeasPage() const { return m_meas; }
    CDevelopEvaluatePage* EvaluatePage() const { return m_evaluate; }
    CDevelopControlParent* PageWidget(int page) const;
    QAbstractButton* Button(int id) const;
    QAbstractButton* PageRadio(int page) const { return m_radios[static_cast<std::size_t>(page)]; }

    // The document shows the hidden window again.
    void ShowAgain();

    // ---- the buttons, as their clicks run them ----
    void OnMeasure();
    void OnStop();
    void OnCountRate();
    void OnSave();
    void OnZScan();
    // "Close": the window closes (and hides; the object stays).
    void OnClose() { close(); }

    // Runs a person's action; a failing data server call is shown, never thrown on.
    template <class Action>
    void Guarded(Action&& action) {
        RunShowingFailure(*this, std::forward<Action>(action));
    }

    // ---- IFcsModuleDialog ----
    // The hidden window still hears the module's events, so that it is current when shown again.
    bool HasWindow() const override { return m_model != nullptr; }
    void OnModuleEvent(std::int32_t event, const platform::Variant* value) override;

    // ---- IDevelopWindow ----
    void ShowMessage(std::string_view text) override { CFcsModuleDialog::ShowMessage(text); }
    bool AskOkCancel(std::string_view question) override;
    void ShowInputError(int page, int controlId, std::string_view message) override;
    void ShowPage(int page) override;
    void PageChanged(int page) override;
    void SetCaptionSuffix(const std::string& name) override {
        CFcsModuleDialog::SetCaptionSuffix(name);
    }
    void OpenAdjust() override;
    void OpenPinhole() override;
    void OpenLaser() override;
    std::string DocumentBeamPath() override;

protected:
    void OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The clean-up of closing: once per showing.
    void CleanUp();
    void TakeAllValues();
    void RefreshAll();

    std::unique_ptr<CMethodDevelopment> m_model;
    QWidget* m_frame = nullptr;
    QStackedLayout* m_stack = nullptr;
    std::array<QAbstractButton*, kDevelopPageCount> m_radios{};
    CDevelopConfPage* m_conf = nullptr;
    CDevelopMeasPage* m_meas = nullptr;
    CDevelopEvaluatePage* m_evaluate = nullptr;
    bool m_cleanedUp = false;
};

} // namespace fluctor
