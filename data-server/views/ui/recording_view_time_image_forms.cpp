// The four time-image windows and their registration.
#include <data-server/views/ui/recording_view_time_image_forms.h>

#include <data-server/views/ui/recording_view_factory.h>

namespace ostra {

namespace {

// Registers a creator for each of the four time-image windows and sets the options in which they
// differ. The shared base does the work according to the tile form passed to it; the constructors
// here only turn on event strips and, for the split forms, separators.
constexpr std::int32_t kXtWindowType = 3;
constexpr std::int32_t kTxWindowType = 4;
constexpr std::int32_t kSplitXtWindowType = 5;
constexpr std::int32_t kSplitTxWindowType = 6;

template <class View>
void RegisterTimeImageView(std::int32_t type) {
    // The creator ignores the type it is given, because each view's constructor passes its own
    // number to the base. The number registered for a class therefore has to match the one in its
    // constructor.
    CRecordingViewFactory::Instance().Register(
        type, [](std::int32_t, QWidget* parent) -> CRecordingView* { return new View(parent); });
}

} // namespace

void RegisterTimeImageViews() {
    RegisterTimeImageView<CRecordingViewXT>(kXtWindowType);
    RegisterTimeImageView<CRecordingViewTX>(kTxWindowType);
    RegisterTimeImageView<CRecordingViewSplitXT>(kSplitXtWindowType);
    RegisterTimeImageView<CRecordingViewSplitTX>(kSplitTxWindowType);
}

CRecordingViewXT::CRecordingViewXT(QWidget* parent) : CRecordingViewXT(kXtWindowType, parent) {}

// Lets a derived window keep the x-t form and its strips under another window type.
CRecordingViewXT::CRecordingViewXT(std::int32_t windowType, QWidget* parent)
    : CRecordingViewTimeImages(windowType, TileForm::kXt, parent) {
    SetStrips(true);
}

CRecordingViewTX::CRecordingViewTX(QWidget* parent)
    : CRecordingViewTimeImages(kTxWindowType, TileForm::kTx, parent) {
    SetStrips(true);
}

CRecordingViewSplitTimeImages::CRecordingViewSplitTimeImages(std::int32_t windowType, TileForm form,
                                                             QWidget* parent)
    : CRecordingViewTimeImages(windowType, form, parent) {
    SetSeparators(true);
}

CRecordingViewSplitXT::CRecordingViewSplitXT(QWidget* parent)
    : CRecordingViewSplitTimeImages(kSplitXtWindowType, TileForm::kSplitXt, parent) {
    SetStrips(true);
}

CRecordingViewSplitTX::CRecordingViewSplitTX(QWidget* parent)
    : CRecordingViewSplitTimeImages(kSplitTxWindowType, TileForm::kSplitTx, parent) {
    SetStrips(true);
}

} // namespace ostra
