// RecordLoad: the method loading dialog ("Select Method To Add"). It lists every method of the
// guided-mode database with its mark (standard method, user method or neither), shows the
// selected one's description and notes, and lets the user mark it. "Close" stores the whole
// method list at once; when that fails it says "Method list not saved" and stays open with the
// choices kept. "Cancel" and the close box drop the choices. Whichever way it is left, step 0 is
// shown again and reads the stored list afresh. A database call that fails shows "Guided-mode
// database not available". User-interface thread only.
#pragma once

#include <user-interface/guided/method_pool_editor.h>
#include <user-interface/guided/ui/method_sources.h>

#include <platform/ui/forms/form.h>

class QListWidget;
class QPlainTextEdit;

namespace platform {
class PackButton;
class PackOptionButton;
} // namespace platform

namespace kyr710 {

class GlobGuide;
class ShellForms;

class RecordLoad final : public platform::Form {
    Q_OBJECT
public:
    RecordLoad(ShellForms& forms, GlobGuide& glob, IMethodSources& sources);

    const MethodPoolEditor& Editor() const { return m_editor; }

    QListWidget* LVRecording;
    QPlainTextEdit* EdDescription;
    QPlainTextEdit* EdNotes;
    platform::PackOptionButton* OptBtMarkStandard;
    platform::PackOptionButton* OptBtMarkUser;
    platform::PackButton* BtnOk;
    platform::PackButton* BtnCancel;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowEntry(int row);
    void ShowRecord();
    void ShowMarks();
    void OnClose();
    void OnCancel();
    void BackToStepZero();

    ShellForms& m_forms;
    GlobGuide& m_glob;
    IMethodSources& m_sources;
    MethodPoolEditor m_editor;
};

} // namespace kyr710
