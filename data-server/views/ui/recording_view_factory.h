// CRecordingViewFactory: how the window manager makes the view of a window type (2 ... 25): one
// maker per type, registered when the data server starts. A made view is created at once (bound
// to its window manager); a view whose creation fails is destroyed, so no window remains.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace ostra {

class CRecordingDocument;
class CRecordingView;
class IRecordingViewOwner;

class CRecordingViewFactory {
public:
    static constexpr std::int32_t kFirstType = 2;
    static constexpr std::int32_t kLastType = 25;

    // Makes the (not yet created) view of the type as a child of `parent`.
    using Maker = std::function<CRecordingView*(std::int32_t type, QWidget* parent)>;

    // The factory every window manager makes its views with.
    static CRecordingViewFactory& Instance();

    // Replaces the maker of the type; types outside 2 ... 25 are ignored.
    void Register(std::int32_t type, Maker maker);
    bool IsRegistered(std::int32_t type) const;
    // The created view of the type; null when the type has no maker or the view's creation
    // failed (reported by the view).
    CRecordingView* Create(std::int32_t type, IRecordingViewOwner& owner, QWidget* parent) const;

private:
    Maker m_makers[kLastType + 1];
};

} // namespace ostra
