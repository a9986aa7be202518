// The stand-in displays' use of their bars.
#include <data-server/views/analysis_bar_stand_in.h>

#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_palettes.h>

namespace ostra {

namespace {

// Links four types of analysis window to their control bars, the window type number choosing the
// branch. Update pushes kept values into the bar, and OnCommand passes a command id to the handler
// of the type, which takes the new value from the id or the bar into a member. The next Update
// writes the 2.5-D and enlargement values back, so a command has to be handled before that update
// or the user's change is overwritten. Bars come as pointers with each call and may be null.
constexpr std::int32_t kStandInGalleryType = 10;
constexpr std::int32_t kStandInPseudo3dType = 11;
constexpr std::int32_t kStandInProfileType = 15;
constexpr std::int32_t kStandInPrintPreviewType = 22;

bool IdWithin(std::int32_t id, std::int32_t first, std::int32_t last) {
    return id >= first && id <= last;
}

} // namespace

// Mode and palette hold control ids, not indexes from zero. Update hands them to the bar
// unchanged, so they need valid ids before the first command arrives.
CAnalysisBarStandIn::CAnalysisBarStandIn(std::int32_t windowType)
    : m_windowType(windowType), m_mode(Pseudo3dBarControl::kProfileMode),
      m_palette(PaletteButton::kMono) {}

std::optional<RecordingDialogBar> CAnalysisBarStandIn::Bar() const {
    switch (m_windowType) {
    case kStandInGalleryType:
        return RecordingDialogBar::Gallery;
    case kStandInPseudo3dType:
        return RecordingDialogBar::Pseudo3d;
    case kStandInProfileType:
        return RecordingDialogBar::Profile;
    case kStandInPrintPreviewType:
        return RecordingDialogBar::Print;
    default:
        return std::nullopt;
    }
}

void CAnalysisBarStandIn::Update(const RecordingViewReferences& refs,
                                 const StandInRecording& recording) {
    if (m_windowType == kStandInGalleryType && refs.galleryBar) {
        CGalleryDialogBar& bar = *refs.galleryBar;
        // Time is tested first: 1 time and 1 plane select the z gallery, 5 times and 1 plane the
        // time gallery, and 5 times with 3 planes leave the choice open.
        if (recording.times <= 1)
            bar.SelectZGallery();
        else if (recording.planes <= 1)
            bar.SelectTimeGallery();
        else
            bar.EnableGalleryKinds();
    } else if (m_windowType == kStandInPseudo3dType && refs.pseudo3dBar) {
        CPseudo3dDialogBar& bar = *refs.pseudo3dBar;
        (void)bar.SetChannelCount(recording.channels);
        (void)bar.SelectMode(m_mode);
        bar.SetDistance(m_distance);
        (void)bar.SelectPalette(m_palette);
    } else if (m_windowType == kStandInPrintPreviewType && refs.printBar) {
        CPrintDialogBar& bar = *refs.printBar;
        // The option sets "Info" only on the first update that has a bar; later updates leave the
        // user's choice alone. The state is then read back, so m_infoShown holds what the bar
        // really shows.
        if (!m_sheetLaidOut) {
            m_sheetLaidOut = true;
            (void)bar.SetInfo(bar.OptionsPipe().GetPrintStatusDisplay());
            m_infoShown = bar.IsInfoChecked() != 0;
        }
        // No image of the sheet is selected in the stand-in.
        bar.EnableEnlargement(false);
        bar.SetEnlargement(m_enlargement);
    }
}

bool CAnalysisBarStandIn::OnCommand(const RecordingViewReferences& refs, std::int32_t id) {
    bool taken = false;
    switch (m_windowType) {
    case kStandInGalleryType:
        taken = OnGalleryCommand(id);
        break;
    case kStandInPseudo3dType:
        taken = OnPseudo3dCommand(refs, id);
        break;
    case kStandInProfileType:
        taken = OnProfileCommand(refs, id);
        break;
    case kStandInPrintPreviewType:
        taken = OnPrintCommand(refs, id);
        break;
    default:
        break;
    }
    // Refused ids stay out of the log, so Commands() lists handled commands only.
    if (taken)
        m_commands.push_back(id);
    return taken;
}

bool CAnalysisBarStandIn::OnGalleryCommand(std::int32_t id) {
    namespace G = GalleryBarButton;
    // The kind is the distance from the first id, so these ids must stay consecutive: kZ gives 0,
    // and kZAndTime the 2 that stands for both.
    if (IdWithin(id, G::kZ, G::kZAndTime)) {
        m_galleryKind = id - G::kZ;
        return true;
    }
    return id == G::kDataLabels || id == G::kLabelColorChanged || id == G::kSubset;
}

bool CAnalysisBarStandIn::OnPseudo3dCommand(const RecordingViewReferences& refs, std::int32_t id) {
    namespace P = Pseudo3dBarControl;
    // Without the bar every command is refused, even a mode or palette id that could be kept
    // without it.
    CPseudo3dDialogBar* bar = refs.pseudo3dBar;
    if (!bar)
        return false;
    // A mode or palette id is itself the new value. For distance and channel the id only tells
    // which control changed, so the value is read from the bar; slider and edit field share one
    // distance.
    if (IdWithin(id, P::kProfileMode, P::kFilledMode))
        m_mode = id;
    else if (IdWithin(id, PaletteButton::kMono, PaletteButton::kSixStep))
        m_palette = id;
    else if (id == P::kDistanceSlider || id == P::kDistanceEdit)
        m_distance = bar->GetDistance();
    else if (id == P::kChannelList)
        m_channel = bar->GetChannel();
    else
        return false;
    return true;
}

bool CAnalysisBarStandIn::OnProfileCommand(const RecordingViewReferences& refs, std::int32_t id) {
    namespace P = ProfileBarControl;
    // A line width command is taken and logged even without a bar; the width kept so far then
    // stays.
    if (IdWithin(id, P::kFirstLineWidth, P::kLastLineWidth)) {
        if (refs.profileBar)
            m_lineWidth = refs.profileBar->GetLineWidth();
        return true;
    }
    // These commands change no member; being taken puts them in the log.
    return id == P::kColorGrid || id == P::kSetLine || id == P::kMoveLine ||
           IdWithin(id, P::kMarker1, P::kAutoZoom) || id == P::kDiagramInImage ||
           IdWithin(id, P::kShowTable, P::kSaveTable);
}

bool CAnalysisBarStandIn::OnPrintCommand(const RecordingViewReferences& refs, std::int32_t id) {
    namespace P = PrintBarControl;
    CPrintDialogBar* bar = refs.printBar;
    if (!bar)
        return false;
    // Print, setup and arrange are taken without changing a member, and any other id is refused.
    if (id == P::kInfo)
        m_infoShown = bar->IsInfoChecked() != 0;
    else if (id == P::kEnlargementField)
        m_enlargement = bar->GetEnlargement();
    else if (id != P::kPrint && id != P::kSetup && id != P::kArrange)
        return false;
    return true;
}

} // namespace ostra
