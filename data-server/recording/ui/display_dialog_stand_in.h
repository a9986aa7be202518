// The modeless display dialogs of a recording frame, as plain dialogs until the real ones
// exist. The animation dialog keeps its play state (command, step, range, rate); whenever that
// or its visibility changes it tells its owner, which starts or stops the animation thread.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/animation_steps.h>
#include <data-server/views/view_references.h>

#include <QDialog>

#include <cstdint>
#include <functional>

namespace ostra {

class CDisplayDialogStandIn final : public QDialog {
public:
    // `changed` is told of every change of the play state or visibility.
    CDisplayDialogStandIn(RecordingDisplayDialog kind, std::function<void()> changed,
                          QWidget* parent);

    RecordingDisplayDialog Kind() const { return m_kind; }

    // The animation dialog's play state; playing with 9000 (stop) moves nothing.
    void SetPlayState(const AnimationSettings& settings);
    // The settings as the animation thread reads them: shown is the window's visibility.
    AnimationSettings GetAnimationSettings() const;
    // Unconnected until the window manager points them at its own (the lookup-table and
    // palette editors).
    COptionsPipe& OptionsPipe() { return m_optionsPipe; }
    CImagePipe& ImagePipe() { return m_imagePipe; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Changed();

    RecordingDisplayDialog m_kind;
    std::function<void()> m_changed;
    AnimationSettings m_play;
    COptionsPipe m_optionsPipe;
    CImagePipe m_imagePipe;
};

} // namespace ostra
