// CGallerySubsetFlow: the size reduction of a recording window's gallery: the "Subset" dialog
// over the gallery, then the chosen planes and time points extracted into a new recording by
// the document's session.
#pragma once

#include <data-server/views/ui/recording_view_gallery.h>

namespace ostra {

class CRecordingWindowManager;

class CGallerySubsetFlow final : public IGallerySubsetFlow {
public:
    // For the gallery of `windows`, which outlives the gallery and with it the flow.
    explicit CGallerySubsetFlow(CRecordingWindowManager& windows) : m_windows(windows) {}

    // The dialog of `ask.dialogTemplate` in front of the document's frame, its "Click" buttons
    // finding the tiles through `ask.tileAt`.
    bool AskSubset(GallerySubsetAsk& ask) override;
    bool ExtractSubset(const GalleryExtractParameters& block) override;

private:
    CRecordingWindowManager& m_windows;
};

// Gives a gallery view made for `windows` its size reduction when the document's session
// extracts slices; other views are left as they are.
void OfferGallerySubset(CRecordingWindowManager& windows, CRecordingView& view);

} // namespace ostra
