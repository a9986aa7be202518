// The modeless display dialogs of a recording frame, as plain dialogs until the real ones
// exist. Each tells its owner when it is shown or hidden (the animation dialog's owner then
// starts or stops the animation thread).
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/views/view_references.h>

#include <QDialog>

#include <cstdint>
#include <functional>

namespace ostra {

class CDisplayDialogStandIn final : public QDialog {
public:
    // `changed` is told of every change of visibility.
    CDisplayDialogStandIn(RecordingDisplayDialog kind, std::function<void()> changed,
                          QWidget* parent);

    RecordingDisplayDialog Kind() const { return m_kind; }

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
    COptionsPipe m_optionsPipe;
    CImagePipe m_imagePipe;
};

} // namespace ostra
