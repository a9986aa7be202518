// ExperimentWizzardMain: step 0 of guided mode, where the user picks the examination method: up
// to five standard methods as large buttons with their thumbnails, the pool of user methods as
// a list with a preview and the scan-type icons of the one selected, "Add method ..." for the
// method loading dialog, "Next >>" once a user method is applied. Applying a method fills the
// current recording and decides the steps that follow.
//
// The window is hidden, not closed, while steps 1-5 are on view, so its choice survives a return;
// each load reads the stored method list afresh. A handler whose database call fails shows
// "Guided-mode database not available" and changes nothing. User-interface thread only.
#pragma once

#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/guided/ui/method_sources.h>

#include <array>

namespace platform {
class ListBox;
class PackFrame;
} // namespace platform

namespace kyr710 {

class MethodThumbnail;

class ExperimentWizzardMain final : public GuideStepForm {
    Q_OBJECT
public:
    ExperimentWizzardMain(ShellForms& forms, GlobGuide& glob, IMethodSources& sources);

    platform::PackFrame* Frame2;
    std::array<platform::PackButton*, kStandardMethodCount> StandardMethod{};
    std::array<MethodThumbnail*, kStandardMethodCount> KyrBmp1{};
    std::array<platform::Label*, kStandardMethodCount> StdName{};
    platform::PackFrame* Frame3;
    platform::ListBox* FreeList;
    QWidget* Frame1;
    MethodThumbnail* Thumbnail;
    std::array<platform::Label*, 3> ScanTypePic{};
    platform::Label* LScanMode;
    platform::Label* Label1;
    platform::PackButton* AddMethod;
    platform::PackButton* Previous;

protected:
    void onLoad() override;
    void showEvent(QShowEvent* event) override;
    void OnNext() override;

private:
    void LoadMethods();
    void ResetNames();
    void OnStandardClick(int slot);
    void OnListClick(int row);
    void OnListDoubleClick();
    void OnAddMethod();
    void ShowScanType(const ScanTypeView& view);
    // The method applied: its steps listed and the next one on view.
    void GoOn();
    void DatabaseNotAvailable();

    IMethodSources& m_sources;
    bool m_ignoreListClick = false;
};

} // namespace kyr710
