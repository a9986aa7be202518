// CGalleryExtractDialog: the gallery's "Subset" dialog, which chooses the planes and time points
// of a recording that go into a new recording: start, end and every n-th of the time points
// (template 4083), of the planes (4084) or of both (4085), the current plane or time point only,
// and 12-bit data made 8-bit. Its "Click" buttons capture the mouse and take the start or end
// from the gallery tile the button is released over. The rules are GalleryExtractChoice's.
#pragma once

#include <data-server/image-operations/dialogs/gallery_extract_choice.h>
#include <data-server/ui/extended_dialog.h>

#include <cstdint>
#include <functional>
#include <optional>

class QMouseEvent;

namespace ostra {

class CGalleryExtractDialog final : public CExtendedDialog {
    Q_OBJECT
public:
    // The gallery tile under a point of the screen: its time index and plane index (from 0, -1
    // for the dimension the gallery does not show); none when no tile is there.
    struct Tile {
        std::int32_t time = -1;
        std::int32_t plane = -1;
    };
    using TileAt = std::function<std::optional<Tile>(const QPoint& global)>;

    // Control ids of the three templates.
    static constexpr unsigned kStartTimeEdit = 1957, kEndTimeEdit = 1960, kTimeStepEdit = 1973;
    static constexpr unsigned kStartSliceEdit = 1964, kEndSliceEdit = 1967, kSliceStepEdit = 1970;
    static constexpr unsigned kCurrentZOnly = 1962, kCurrentTimeOnly = 1975, kForce8Bit = 9445;

    // On template 4083, 4084 or 4085 (the gallery of time points, of planes, of both).
    CGalleryExtractDialog(int templateId, QWidget* parent);
    ~CGalleryExtractDialog() override;

    // Runs modally on a working copy of `parameters`, whose counts and current indices the
    // gallery filled in; `galleryView` finds the tiles. On OK the copy goes back into
    // `parameters`; either way `parameters` is then stored in the profile. True for OK; false
    // at once without a gallery view.
    bool Run(GalleryExtractParameters& parameters, TileAt galleryView,
             ParameterProfile& profile = ApplicationParameterProfile());

    int TemplateId() const { return m_templateId; }
    // The working copy while the dialog runs; null before and after.
    const GalleryExtractParameters* Parameters() const;
    // 0, or the "Click" button whose capture runs.
    unsigned CaptureButton() const { return m_captureButton; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;
    bool onStepKeyMessage(unsigned editId, int code) override;
    void done(int result) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A bound start or end the user changed: the other end follows when they cross.
    void FollowEdits();
    void RefreshEnds();
    void EndCapture();

    int m_templateId;
    std::optional<GalleryExtractChoice> m_choice;
    GalleryExtractParameters m_seen; // the working copy's values last looked at
    TileAt m_tileAt;
    unsigned m_captureButton = 0;
};

} // namespace ostra
