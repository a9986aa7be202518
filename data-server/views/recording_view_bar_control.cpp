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

namespace {

// The reference of a bar, which the bar's operations need before they show or hide it.
const void* BarReference(const RecordingViewReferences& r, RecordingDialogBar bar) {
    using B = RecordingDialogBar;
    switch (bar) {
    case B::Readout:
        return r.readoutBar;
    case B::Select:
        return r.selectBar;
    case B::Display:
        return r.displayBar;
    case B::LineScanDiagram:
        return r.linscanDiagramBar;
    case B::LineScanXy:
        return r.linscanXyBar;
    case B::Zoom:
        return r.zoomBar;
    case B::Channels:
        return r.channelsBar;
    case B::Colocalisation:
        return r.colocalisationBar;
    case B::MeanOfRois:
        return r.meanOfRoiBar;
    case B::ScanMeanOfRois:
        return r.scanMeanOfRoiBar;
    case B::Topography:
        return r.topographyBar;
    case B::Render3d:
        return r.render3dBar;
    case B::MeanOfLine:
        return r.meanOfLineBar;
    case B::IntensityProfile:
        return r.intensityProfileBar;
    case B::AspectXz:
        return r.aspectXzBar;
    case B::AspectXt:
        return r.aspectXtBar;
    case B::Gallery:
        return r.galleryBar;
    case B::Slice:
        return r.sliceBar;
    case B::Overlay:
        return r.overlayBar;
    case B::OrthogonalSections:
        return r.orthoBar;
    case B::Cut:
        return r.cutBar;
    case B::Pseudo3d:
        return r.pseudo3dBar;
    case B::Profile:
        return r.profileBar;
    case B::Histogram:
        return r.histogramBar;
    case B::Print:
        return r.printBar;
    }
    return nullptr;
}

} // namespace

void CRecordingViewBarControl::ShowViewBar(RecordingDialogBar bar, bool show) {
    if (BarReference(m_links.Refs(), bar))
        (void)m_links.ShowDialogBar(bar, show);
}

#define OSTRA_SHOW_PLAIN(Operation, Bar)                                                           \
    void CRecordingViewBarControl::Operation(bool show) {                                          \
        ShowViewBar(RecordingDialogBar::Bar, show);                                                \
    }
OSTRA_SHOW_PLAIN(ShowSelectBar, Select)
OSTRA_SHOW_PLAIN(ShowDisplayBar, Display)
OSTRA_SHOW_PLAIN(ShowColocalisationBar, Colocalisation)
OSTRA_SHOW_PLAIN(ShowMeanOfRoiBar, MeanOfRois)
OSTRA_SHOW_PLAIN(ShowScanMeanOfRoiBar, ScanMeanOfRois)
OSTRA_SHOW_PLAIN(ShowTopographyBar, Topography)
OSTRA_SHOW_PLAIN(ShowRender3dBar, Render3d)
OSTRA_SHOW_PLAIN(ShowMeanOfLineBar, MeanOfLine)
OSTRA_SHOW_PLAIN(ShowIntensityProfileBar, IntensityProfile)
OSTRA_SHOW_PLAIN(ShowGalleryBar, Gallery)
OSTRA_SHOW_PLAIN(ShowOrthoBar, OrthogonalSections)
OSTRA_SHOW_PLAIN(ShowCutBar, Cut)
OSTRA_SHOW_PLAIN(ShowPseudo3dBar, Pseudo3d)
OSTRA_SHOW_PLAIN(ShowProfileBar, Profile)
OSTRA_SHOW_PLAIN(ShowHistogramBar, Histogram)
OSTRA_SHOW_PLAIN(ShowPrintBar, Print)
OSTRA_SHOW_PLAIN(ShowLinscanDiagramBar, LineScanDiagram)
OSTRA_SHOW_PLAIN(ShowLinscanXyBar, LineScanXy)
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
