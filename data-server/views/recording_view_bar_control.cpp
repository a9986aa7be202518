// The bar operations of an image view.
#include <data-server/views/recording_view_bar_control.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/views/recording_view_state.h>
#include <data-server/views/view_display_dialogs.h>
#include <data-server/views/view_document_links.h>

namespace ostra {

CRecordingViewBarControl::CRecordingViewBarControl(CViewDocumentLinks& links,
                                                   CRecordingViewState& state)
    : m_links(links), m_state(state) {}

ViewBarRecord CRecordingViewBarControl::Record() {
    ViewBarRecord record = ReadViewBarRecord(m_links, m_state.GetPlaneSliderCount());
    m_state.NoteBarsWorkedOut(record.running);
    return record;
}

void CRecordingViewBarControl::EnableSelect(std::int32_t id, bool wanted) {
    if (CDialogBarSelectDialogBar* select = m_links.Refs().selectBar)
        (void)select->EnableButton(id, SelectButtonEnabled(id, wanted, Record()));
}

void CRecordingViewBarControl::EnableInfoButton(bool wanted) {
    if (CDisplayDialogBar* display = m_links.Refs().displayBar)
        (void)display->EnableInfoButton(
            SelectButtonEnabled(DisplayBarButton::kInfo, wanted, Record()));
}

void CRecordingViewBarControl::EnableAnimateDialog(bool wanted) {
    if (CAnimateDialog* dialog = m_links.Refs().animateDialog)
        (void)dialog->Enable(AnimateEnabled(wanted, Record()));
}

void CRecordingViewBarControl::EnableDialog(std::int32_t which, bool wanted) {
    const RecordingViewReferences& r = m_links.Refs();
    CDisplayDialog* dialogs[] = {r.lutEditor,    r.paletteEditor,       r.renderProperties,
                                 r.renderDefine, r.topographyThreshold, r.renderThreshold,
                                 r.renderSeries};
    if (CDisplayDialog* dialog = dialogs[which])
        (void)dialog->Enable(wanted);
}

void CRecordingViewBarControl::EnableLutDialog(bool wanted) {
    EnableDialog(0, wanted);
}
void CRecordingViewBarControl::EnablePaletteDialog(bool wanted) {
    EnableDialog(1, wanted);
}
void CRecordingViewBarControl::EnableRenderPropertiesDialog(bool wanted) {
    EnableDialog(2, wanted);
}
void CRecordingViewBarControl::EnableRenderDefineDialog(bool wanted) {
    EnableDialog(3, wanted);
}
void CRecordingViewBarControl::EnableTopographyThresholdDialog(bool wanted) {
    EnableDialog(4, wanted);
}
void CRecordingViewBarControl::EnableRenderThresholdDialog(bool wanted) {
    EnableDialog(5, wanted);
}
void CRecordingViewBarControl::EnableRenderSeriesDialog(bool wanted) {
    EnableDialog(6, wanted);
}

void CRecordingViewBarControl::ShowPlain(std::int32_t bar, bool show) {
    (void)m_links.ShowDialogBar(static_cast<RecordingDialogBar>(bar), show);
}

#define OSTRA_SHOW_PLAIN(Operation, Bar, reference)                                                \
    void CRecordingViewBarControl::Operation(bool show) {                                          \
        if (m_links.Refs().reference)                                                              \
            ShowPlain(static_cast<std::int32_t>(RecordingDialogBar::Bar), show);                   \
    }
OSTRA_SHOW_PLAIN(ShowSelectBar, Select, selectBar)
OSTRA_SHOW_PLAIN(ShowDisplayBar, Display, displayBar)
OSTRA_SHOW_PLAIN(ShowColocalisationBar, Colocalisation, colocalisationBar)
OSTRA_SHOW_PLAIN(ShowMeanOfRoiBar, MeanOfRois, meanOfRoiBar)
OSTRA_SHOW_PLAIN(ShowScanMeanOfRoiBar, ScanMeanOfRois, scanMeanOfRoiBar)
OSTRA_SHOW_PLAIN(ShowTopographyBar, Topography, topographyBar)
OSTRA_SHOW_PLAIN(ShowRender3dBar, Render3d, render3dBar)
OSTRA_SHOW_PLAIN(ShowMeanOfLineBar, MeanOfLine, meanOfLineBar)
OSTRA_SHOW_PLAIN(ShowIntensityProfileBar, IntensityProfile, intensityProfileBar)
OSTRA_SHOW_PLAIN(ShowGalleryBar, Gallery, galleryBar)
OSTRA_SHOW_PLAIN(ShowOrthoBar, OrthogonalSections, orthoBar)
OSTRA_SHOW_PLAIN(ShowCutBar, Cut, cutBar)
OSTRA_SHOW_PLAIN(ShowPseudo3dBar, Pseudo3d, pseudo3dBar)
OSTRA_SHOW_PLAIN(ShowProfileBar, Profile, profileBar)
OSTRA_SHOW_PLAIN(ShowHistogramBar, Histogram, histogramBar)
OSTRA_SHOW_PLAIN(ShowPrintBar, Print, printBar)
OSTRA_SHOW_PLAIN(ShowLinscanDiagramBar, LineScanDiagram, linscanDiagramBar)
OSTRA_SHOW_PLAIN(ShowLinscanXyBar, LineScanXy, linscanXyBar)
#undef OSTRA_SHOW_PLAIN

void CRecordingViewBarControl::ShowOverlayBar(bool show) {
    const CDialogBarSelectDialogBar* select = m_links.Refs().selectBar;
    if (m_links.Refs().overlayBar)
        (void)m_links.ShowDialogBar(RecordingDialogBar::Overlay,
                                    show && select && select->IsOverlayChecked());
}

void CRecordingViewBarControl::ShowZoomBar(bool show) {
    const CDialogBarSelectDialogBar* select = m_links.Refs().selectBar;
    if (m_links.Refs().zoomBar)
        (void)m_links.ShowDialogBar(RecordingDialogBar::Zoom,
                                    show && select && select->IsZoomChecked());
}

void CRecordingViewBarControl::ShowChannelsBar(bool show) {
    const CDialogBarSelectDialogBar* select = m_links.Refs().selectBar;
    if (m_links.Refs().channelsBar)
        (void)m_links.ShowDialogBar(RecordingDialogBar::Channels,
                                    show && select && select->IsChannelsChecked());
}

void CRecordingViewBarControl::ShowStatusDialogBar(bool show) {
    if (!m_links.Refs().readoutBar)
        return;
    const CDisplayDialogBar* display = m_links.Refs().displayBar;
    (void)m_links.ShowDialogBar(RecordingDialogBar::Readout,
                                show && display && display->IsInfoChecked());
}

void CRecordingViewBarControl::ShowAspectRatioBars(bool show) {
    const IViewImageInfo& info = m_links.ImageInfo();
    if (m_links.Refs().aspectXzBar)
        (void)m_links.ShowDialogBar(RecordingDialogBar::AspectXz,
                                    show && (info.IsXzImage() || info.IsXzTimeSeries()));
    if (m_links.Refs().aspectXtBar)
        (void)m_links.ShowDialogBar(RecordingDialogBar::AspectXt,
                                    show && info.IsLineScanTimeSeries());
}

void CRecordingViewBarControl::ShowSliceBar(bool show, bool planeRowShown, bool timeRowShown,
                                            bool planeEnabled, bool timeEnabled) {
    CSliceDialogBar* slice = m_links.Refs().sliceBar;
    if (!slice)
        return;
    const std::int32_t times = m_state.GetTimeCount();
    const std::int32_t planes = m_state.GetPlaneSliderCount();
    slice->SetTimeRange(1, times);
    slice->SetPlaneRange(1, planes);
    slice->SetTimeEnabled(timeEnabled && times > 1);
    slice->SetPlaneEnabled(planeEnabled && planes > 1);
    slice->SetTimeWanted(timeRowShown && times > 1);
    slice->SetPlaneWanted(planeRowShown && planes > 1);
    const CDialogBarSelectDialogBar* select = m_links.Refs().selectBar;
    (void)m_links.ShowDialogBar(RecordingDialogBar::Slice,
                                show && select && select->IsSliceChecked());
}

void CRecordingViewBarControl::SelectDisplayButton(std::int32_t id) {
    if (CDisplayDialogBar* display = m_links.Refs().displayBar)
        (void)display->SelectDisplay(id);
}

void CRecordingViewBarControl::UpdateDisplayBar() {
    CDisplayDialogBar* display = m_links.Refs().displayBar;
    CDialogBarSelectDialogBar* select = m_links.Refs().selectBar;
    if (!display || !select || !m_links.GetImageContainer())
        return;
    const ViewBarRecord record = Record();
    const std::vector<DisplayButtonRow> rows = DisplayBarRows(record);
    bool changed = false;
    for (const DisplayButtonRow& row : rows)
        changed = display->ShowButton(row.id, row.shown) != 0 || changed;
    if (changed)
        display->RequestLayout();
    const bool kindShown = SelectKindButtonShown(record);
    bool selectChanged = false;
    for (const std::int32_t id :
         {SelectBarButton::kSlice, SelectBarButton::kAnimate, SelectBarButton::kCrop})
        selectChanged = select->ShowButton(id, kindShown) != 0 || selectChanged;
    if (selectChanged)
        select->RequestLayout();
    display->SetXzLabels(UsesXzLabels(record));
    for (const DisplayButtonRow& row : rows)
        if (row.id != DisplayBarButton::kInfo)
            (void)display->EnableButton(row.id, row.enabled);
}

} // namespace ostra
