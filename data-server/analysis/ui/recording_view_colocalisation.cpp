// The colocalisation display: its panes, bars, refresh, computation, channels and colours.
#include <data-server/analysis/ui/recording_view_colocalisation.h>

#include <data-server/analysis/colocalisation_pane_kinds.h>
#include <data-server/analysis/colocalisation_tools.h>
#include <data-server/analysis/ui/colocalisation_view_scatter.h>
#include <data-server/analysis/ui/colocalisation_view_xy.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/display/analysis/colocalisation.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <algorithm>

namespace ostra {

namespace {

// The painters' work buffers: the masked image's mask and the mask painted on the diagram.
constexpr std::int32_t kImageMaskKind = 0x50;
constexpr std::int32_t kScatterMaskKind = 0x90;

// The kernel's A and B become the bar's sources 1 and 2, in the order in which the channels were
// set, and its counted and other pixels become the matching and differing ones.
ColocalisationResults ResultsOf(const ColocalisationStats& stats) {
    ColocalisationResults results;
    results.area = stats.area;
    results.standardDeviation1 = stats.sdA;
    results.standardDeviation2 = stats.sdB;
    results.mean1 = stats.meanA;
    results.mean2 = stats.meanB;
    results.matchingPixels = stats.countedPixels;
    results.differingPixels = stats.otherPixels;
    return results;
}

// Makes the pane, runs its first update and puts it at child `index` of the layout, shown.
template <class Pane>
Pane* AddPaneAt(CMultiPaneRecordingView& display, IRecordingViewOwner* owner, CPaneLayout& root,
                std::int32_t index) {
    auto* pane = new Pane(&display);
    if (!pane->Create(owner)) {
        // A pane that could not be created is not yet in the layout, so it is deleted here. Once
        // AddPane has taken it, this function no longer deletes it.
        delete pane;
        return nullptr;
    }
    pane->OnInitialUpdate();
    if (!root.SetWindow(display.AddPane(pane), 1, {index}) || !root.SetVisible(true, 1, {index}))
        return nullptr; // the layout destroys the attached window with the display
    return pane;
}

} // namespace

void RegisterColocalisationView() {
    RegisterDisplay<CRecordingViewColocalisation>(CRecordingViewFactory::Instance());
}

CRecordingViewColocalisation::CRecordingViewColocalisation(QWidget* parent)
    : CMultiPaneRecordingView(kWindowType, parent) {}

// Null before Create has made the pane and again after the pane is destroyed, since a QPointer
// clears itself. Callers must test the result.
CColocalisationViewXY* CRecordingViewColocalisation::ImagePane() const {
    return m_image;
}

CColocalisationViewScatter* CRecordingViewColocalisation::ScatterPane() const {
    return m_scatter;
}

// Handlers can run before Create has finished or while the panes are being torn down; both
// QPointers are null or cleared then, and this test stops the work.
bool CRecordingViewColocalisation::HasPanes() const {
    return m_image && m_scatter;
}

// Looked up afresh at each call and null when there is no such bar, so callers test it each time.
CColocalisationDialogBar* CRecordingViewColocalisation::Bar() const {
    return Links().Refs().colocalisationBar;
}

bool CRecordingViewColocalisation::IsLinePerPlane() {
    const IViewImageInfo& info = Links().ImageInfo();
    return info.IsXzImage() || info.IsXzTimeSeries();
}

bool CRecordingViewColocalisation::Create(IRecordingViewOwner* owner) {
    if (!CMultiPaneRecordingView::Create(owner))
        return false;
    CPaneLayout& root = CreatePaneLayout();
    if (!root.SplitHorizontal(2, 0))
        return false;
    // The child indices matter later: PanesSize gives the image's share to child 0 and the
    // diagram's to child 1.
    m_image = AddPaneAt<CColocalisationViewXY>(*this, owner, root, 0);
    if (!m_image)
        return false;
    m_scatter = AddPaneAt<CColocalisationViewScatter>(*this, owner, root, 1);
    return m_scatter != nullptr;
}

// ---- bars, switches and refresh
// --------------------------------------------------------------------

void CRecordingViewColocalisation::OnSwitchComplete() {
    CMultiPaneRecordingView::OnSwitchComplete();
    // The mouse mode is settled before the refresh, whose handlers work on the display as it is
    // then.
    ResetShownMouseMode();
    RefreshDisplayState();
}

void CRecordingViewColocalisation::RefreshDisplayState() {
    CMultiPaneRecordingView::RefreshDisplayState();
    const IViewImageInfo& info = Links().ImageInfo();
    // For a recording that holds the mean of regions only the base class's refresh applies: no
    // ranges, display kind or colours are set.
    if (info.IsMeanOfRois())
        return;
    const RecordingViewReferences& refs = Links().Refs();
    // Times and planes are counted from 1 on the bar, so ten planes give the range 1 to 10.
    if (CSliceDialogBar* slice = refs.sliceBar) {
        slice->SetTimeRange(1, GetTimeCount());
        slice->SetPlaneRange(1, GetPlaneSliderCount());
    }
    (void)Links().DisplayKind().SetPreset(ColocalisationKindPreset(false, IsLinePerPlane()));
    Links().Draw().InvalidateSurfaces();
    CColocalisationDialogBar* bar = Bar();
    CChannelColorSelectModel* colors = refs.channelsBar ? refs.channelsBar->Control() : nullptr;
    if (bar && colors) {
        // The sources as this recording allows them, then the colour they leave free.
        (void)bar->SetChannelCount(info.GetChannels());
        const std::uint32_t mask =
            ColocalisationMaskColor(colors->GetChannelColor(bar->GetSource1Channel()),
                                    colors->GetChannelColor(bar->GetSource2Channel()));
        bar->SetMaskColor(static_cast<std::int32_t>(mask));
    }
    // From here the handlers are called directly, as if the user had changed each control, so that
    // the panes take over the bars' present state.
    OnFitToWindow(ZoomViewCommand::kFit);
    OnSliceChanged(SliceBarControl::kPlaneSlider);
    (void)SyncZoomWithBar();
    UpdateScrollSizes();
    // This goes before the source colours. It copies the channels' colours into the bar, while the
    // two colour handlers write the bar's colours back to the channels. In the other order,
    // colours left in the bar from an earlier recording would overwrite those of the channels.
    OnChannelsChanged(ColocalisationBarControl::kSource1List);
    OnMaskColorChanged(ColocalisationBarControl::kMaskColor);
    OnColor2Changed(ColocalisationBarControl::kSource2Color);
    OnColor1Changed(ColocalisationBarControl::kSource1Color);
    OnChannelColorsChanged(RecordingViewCommand::kChannelColors);
}

void CRecordingViewColocalisation::ReleaseResources() {
    CMultiPaneRecordingView::ReleaseResources();
    const RecordingViewReferences& refs = Links().Refs();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    if (refs.channelsBar && refs.channelsBar->Control()) {
        // The channel count is set before the colours are copied, so that the copy covers the
        // channels of this recording.
        refs.channelsBar->Control()->SetChannelCount(channels);
        State().CopyChannelColors();
    }
    if (CColocalisationDialogBar* bar = Bar())
        (void)bar->SetChannelCount(channels);
    // The document's painter draws the view that is shown: its kind stays as that view set it.
    CImagePainter* painter = Links().Painter();
    // Read before the refresh, whose SetPreset call can change it. The 0 stands in only when there
    // is no painter and is then never written back.
    const std::int32_t word = painter ? painter->GetFormat().m_formatWord : 0;
    RefreshDisplayState();
    if (painter)
        painter->GetFormat().m_formatWord = word;
    RedrawPanes();
}

void CRecordingViewColocalisation::OnImageChanged() {
    CMultiPaneRecordingView::OnImageChanged();
    RefreshDisplayState();
    RedrawPanes();
}

void CRecordingViewColocalisation::RedrawPanes() {
    // update only schedules a repaint, so the several redraws that one refresh can ask for are
    // merged by Qt.
    for (CRecordingView* pane : ViewPanes(false))
        pane->update();
}

// ---- sizes
// -------------------------------------------------------------------------------------------

QSize CRecordingViewColocalisation::PanesSize() {
    // A pane's content at its zoom now; fitted to its window it has none: its natural size.
    const auto sizeOf = [](CRecordingView& pane) {
        // The content rectangle is preferred and the natural image rectangle is asked for only if
        // there is none. If the rectangle obtained is empty, the pane's window size is used.
        ClipRect content;
        if ((pane.GetContentRect(content) || pane.GetNaturalImageRect(content)) &&
            !RectIsEmpty(content))
            return QSize(RectWidth(content), RectHeight(content));
        return pane.size();
    };
    // Both panes are dereferenced without a test, so callers must check HasPanes first, as
    // GetContentRect and RelayoutPanes do.
    const QSize image = sizeOf(*m_image);
    const QSize scatter = sizeOf(*m_scatter);
    std::int32_t bar = CPaneLayout::kDefaultBarSize;
    // Measuring also sets the layout's shares, which RelayoutPanes relies on. The lower bound of 1
    // keeps a pane of width 0 from getting a share of nothing. Without a layout the default
    // splitter width is used.
    if (CPaneLayout* layout = PaneLayout()) {
        (void)layout->GetBarSize(bar, 1, {0});
        (void)layout->SetProportion(std::max(image.width(), 1), 1, {0});
        (void)layout->SetProportion(std::max(scatter.width(), 1), 1, {1});
    }
    // An image of 512 x 512 and a diagram of 256 x 300 with a splitter of 5 give 773 x 512: the
    // widths add up and the larger height counts.
    return {image.width() + bar + scatter.width(), std::max(image.height(), scatter.height())};
}

bool CRecordingViewColocalisation::GetContentRect(ClipRect& content) {
    if (!HasPanes())
        return false;
    // This query has an effect: PanesSize also updates the panes' shares in the layout.
    const QSize size = PanesSize();
    content = {0, 0, size.width(), size.height()};
    return true;
}

void CRecordingViewColocalisation::RelayoutPanes() {
    if (!HasPanes())
        return;
    (void)PanesSize();
    // The order matters: the shares were just set by PanesSize, LayoutPanes turns them into the
    // panes' rectangles, and each pane then lays out its content in its new rectangle.
    LayoutPanes();
    m_image->Relayout();
    m_scatter->Relayout();
}

bool CRecordingViewColocalisation::ZoomFrame(bool redraw, std::int32_t step,
                                             std::int32_t exponent) {
    // The base class is told not to redraw, because the panes still have their old places. The
    // drawing follows below, once they are laid out.
    const bool fitted = CMultiPaneRecordingView::ZoomFrame(false, step, exponent);
    RelayoutPanes();
    if (redraw) {
        update();
        // Repaints at once instead of waiting for the event loop, so the new zoom is visible when
        // the call returns.
        repaint();
    }
    return fitted;
}

// ---- the computation
// --------------------------------------------------------------------------------

void CRecordingViewColocalisation::Compute() {
    // The panes' finished pictures are kept here; only the masks and the statistics are worked out
    // again.
    RunCompute(false);
}

// Everything that may be missing is tested before the document is locked. There is no return
// between locking and unlocking, and one added there would have to unlock first.
void CRecordingViewColocalisation::RunCompute(bool recomputePictures) {
    CColocalisationDialogBar* bar = Bar();
    if (!HasPanes() || !bar)
        return;
    CImagePainter* imagePainter = m_image->Links().Painter();
    CImagePainter* scatterPainter = m_scatter->Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!imagePainter || !scatterPainter || !container)
        return;
    LockDocument();
    // Any value of the bar other than 0 becomes 1, and both panes get the same flag, so the
    // diagram and the image agree on which side of the mask counts.
    const std::int32_t inverse = bar->IsInverseMask() != 0 ? 1 : 0;
    m_image->Links().OptionsA().SetScatterMaskInverted(inverse);
    m_scatter->Links().OptionsA().SetScatterMaskInverted(inverse);
    // The formats name the panes' kinds and the plane shown.
    (void)m_image->SelectTile(0);
    (void)m_scatter->SelectTile(0);
    if (recomputePictures) {
        m_image->Links().Draw().InvalidateSurfaces();
        m_scatter->Links().Draw().InvalidateSurfaces();
    }
    // Each mask comes from its own pane's painter, after SelectTile has set up the formats that
    // are handed to the kernel with it.
    CRowBuffer* mask = imagePainter->GetWorkBufferForKind(kImageMaskKind);
    CRowBuffer* scatterMask = scatterPainter->GetWorkBufferForKind(kScatterMaskKind);
    ColocalisationStats stats;
    // When the kernel fails, the bar keeps its last results and the mask is not marked as changed.
    if (ComputeColocalisation(mask, scatterMask, &imagePainter->GetFormat(),
                              &scatterPainter->GetFormat(), container, &stats, true)) {
        bar->SetResults(ResultsOf(stats));
        // The masked picture is rendered again with the new mask.
        mask->m_changed = 1;
    }
    UnlockDocument();
    // The repaints are requested after unlocking and whether or not the kernel succeeded.
    m_image->update();
    m_scatter->update();
}

// ---- channels and colours
// --------------------------------------------------------------------------

void CRecordingViewColocalisation::OnChannelsChanged(std::int32_t) {
    CColocalisationDialogBar* bar = Bar();
    if (!HasPanes() || !bar)
        return;
    const std::int32_t first = bar->GetSource1Channel();
    const std::int32_t second = bar->GetSource2Channel();
    // A negative channel means that a source has no selection. Nothing has been changed yet at
    // this point, so the panes stay with the former pair.
    if (first < 0 || second < 0)
        return;
    IPainterOptionsA& image = m_image->Links().OptionsA();
    image.SetFirstChannel(first);
    image.SetSecondChannel(second);
    image.SetPairLayer(bar->GetMaskDisplay());
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    // The channels' colours go into the bar first and are read from there below. Without a
    // channels bar the panes thus take the colours the bar already has.
    if (CChannelColorSelectModel* colors = channels ? channels->Control() : nullptr) {
        bar->SetSource1Color(static_cast<std::int32_t>(colors->GetChannelColor(first)));
        bar->SetSource2Color(static_cast<std::int32_t>(colors->GetChannelColor(second)));
    }
    image.SetFirstColor(static_cast<std::uint32_t>(bar->GetSource1Color()));
    image.SetSecondColor(static_cast<std::uint32_t>(bar->GetSource2Color()));
    // The diagram needs only the channel pair here; the one colour it takes, that of the mask,
    // comes from TakeColors.
    IPainterOptionsA& scatter = m_scatter->Links().OptionsA();
    scatter.SetFirstChannel(first);
    scatter.SetSecondChannel(second);
    m_image->Links().Draw().InvalidateSurfaces();
    m_scatter->Links().Draw().InvalidateSurfaces();
    RedrawPanes();
    // Another pair of channels means other values to compare, so the statistics must follow. A
    // change of colour does not affect them, and TakeColors therefore only redraws.
    Compute();
}

void CRecordingViewColocalisation::TakeColors() {
    CColocalisationDialogBar* bar = Bar();
    if (!HasPanes() || !bar)
        return;
    // The bar holds colours as signed numbers and the painter options take unsigned ones; the cast
    // keeps the bits.
    const auto mask = static_cast<std::uint32_t>(bar->GetMaskColor());
    IPainterOptionsA& image = m_image->Links().OptionsA();
    image.SetFirstColor(static_cast<std::uint32_t>(bar->GetSource1Color()));
    image.SetSecondColor(static_cast<std::uint32_t>(bar->GetSource2Color()));
    image.SetPairMaskColor(mask);
    m_scatter->Links().OptionsA().SetPairMaskColor(mask);
    m_image->Links().Draw().InvalidateSurfaces();
    m_scatter->Links().Draw().InvalidateSurfaces();
    RedrawPanes();
}

// Carries a source colour chosen in the bar to the channel it belongs to, the opposite direction
// to OnChannelsChanged. With no channel selected or no channels bar, only the panes take the
// colour.
void CRecordingViewColocalisation::TakeSourceColor(bool first) {
    CColocalisationDialogBar* bar = Bar();
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    if (!bar)
        return;
    const std::int32_t channel = first ? bar->GetSource1Channel() : bar->GetSource2Channel();
    const std::int32_t other = first ? bar->GetSource2Channel() : bar->GetSource1Channel();
    const std::int32_t color = first ? bar->GetSource1Color() : bar->GetSource2Color();
    if (CChannelColorSelectModel* colors = channels ? channels->Control() : nullptr;
        colors && channel >= 0)
        (void)colors->SetChannelColor(channel, static_cast<std::uint32_t>(color));
    // One channel for both sources has one colour.
    if (channel == other) {
        // If both sources are set to channel 2, a new colour for source 1 becomes the colour of
        // channel 2 and so of source 2 as well. Otherwise the bar would show two colours for one
        // channel.
        if (first)
            bar->SetSource2Color(color);
        else
            bar->SetSource1Color(color);
    }
    // Comes last, because it reads both source colours back from the bar.
    TakeColors();
}

void CRecordingViewColocalisation::OnColor1Changed(std::int32_t) {
    TakeSourceColor(true);
}

void CRecordingViewColocalisation::OnColor2Changed(std::int32_t) {
    TakeSourceColor(false);
}

void CRecordingViewColocalisation::OnMaskColorChanged(std::int32_t) {
    // The mask colour belongs to no channel, so the channels' colours are left alone.
    TakeColors();
}

} // namespace ostra
