// The four time-image windows: x-t (window type 3) and t-x (4) show all channels mixed in one
// tile, with event strips for time series; their split forms (5 and 6) add one tile per channel
// before the mixed one, side by side for x-t and one above the other for t-x.
#pragma once

#include <data-server/views/ui/recording_view_time_images.h>

namespace ostra {

class CRecordingViewXT : public CRecordingViewTimeImages {
public:
    explicit CRecordingViewXT(QWidget* parent);

protected:
    // For the analysis displays' x-t panes.
    CRecordingViewXT(std::int32_t windowType, QWidget* parent);
};

class CRecordingViewTX : public CRecordingViewTimeImages {
public:
    explicit CRecordingViewTX(QWidget* parent);
};

class CRecordingViewSplitTimeImages : public CRecordingViewTimeImages {
protected:
    CRecordingViewSplitTimeImages(std::int32_t windowType, TileForm form, QWidget* parent);
};

class CRecordingViewSplitXT : public CRecordingViewSplitTimeImages {
public:
    explicit CRecordingViewSplitXT(QWidget* parent);
};

class CRecordingViewSplitTX : public CRecordingViewSplitTimeImages {
public:
    explicit CRecordingViewSplitTX(QWidget* parent);
};

} // namespace ostra
