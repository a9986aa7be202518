// The predefined channel colours automation object of a session.
#include <data-server/session/ole_predefined_channel_colors.h>

#include <data-server/interface/ole_predefined_channel_colors_interface.h>

#include <platform/automation/hresult.h>

namespace ostra {

namespace {
// Translates automation calls into calls on a channel-colour pipe whose peer is the session's
// colour table. The colour members reach the pipe through Pipe(), which throws once Detach has
// cleared the peer, so a late call fails instead of touching a table that is gone. A refusal by
// the table itself is no such failure: it comes back as 0, -1 or false, or is dropped where
// nothing is returned.
constexpr std::int16_t kOlePredefinedChannelColorsTrue = -1;
constexpr std::int16_t kOlePredefinedChannelColorsFalse = 0;
} // namespace

// Keeps a plain pointer to the table, which has to call Detach before it goes.
COlePredefinedChannelColors::COlePredefinedChannelColors(CChannelColorPipe& table) {
    m_pipe.SetPeer(&table);
}

const platform::DispatchMap& COlePredefinedChannelColors::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    using O = COlePredefinedChannelColors;
    using I = IOlePredefinedChannelColors;
    static const platform::DispatchMap map("IOlePredefinedChannelColors",
                                           {
                                               bind<I::Count>(&O::Count),
                                               bindProperty<I::Value>(&O::GetValue, &O::PutValue),
                                               bind<I::AddNew>(&O::AddNew),
                                               bind<I::Remove>(&O::Remove),
                                               bind<I::ColorDialogBox>(&O::ColorDialogBox),
                                           },
                                           kIOlePredefinedChannelColorsInterfaceId);
    return map;
}

void COlePredefinedChannelColors::Detach() {
    m_pipe.SetPeer(nullptr);
}

CChannelColorPipe& COlePredefinedChannelColors::Pipe() {
    // Thrown because the members return plain numbers, which leave no room for an error code; the
    // exception carries the HRESULT.
    if (!IsAttached())
        throw platform::DispatchException(
            platform::CO_E_OBJNOTCONNECTED,
            "The channel colours object is no longer connected to a session.");
    return m_pipe;
}

std::int32_t COlePredefinedChannelColors::Count() {
    std::int32_t count = 0;
    return Pipe().GetColorCount(count) ? count : 0;
}

std::int32_t COlePredefinedChannelColors::GetValue(std::int32_t index) {
    ColorRef color = 0;
    // 0 is also the value of black, so a client tells a bad index from black by comparing the
    // index with Count.
    return Pipe().GetColor(index, color) ? static_cast<std::int32_t>(color) : 0;
}

// A put on a fixed colour or beyond the list changes nothing and is no error.
void COlePredefinedChannelColors::PutValue(std::int32_t index, std::int32_t color) {
    (void)Pipe().SetColor(index, static_cast<ColorRef>(color));
}

std::int32_t COlePredefinedChannelColors::AddNew(std::int32_t color) {
    CChannelColorPipe& pipe = Pipe();
    std::int32_t count = 0;
    // The count is taken before adding, which makes it the index of the new colour: with five
    // fixed and two user colours it is 7, and the new one lands at index 7. A refused colour gives
    // -1.
    if (!pipe.GetColorCount(count) || !pipe.AddColor(static_cast<ColorRef>(color)))
        return -1;
    return count;
}

std::int16_t COlePredefinedChannelColors::Remove(std::int32_t index) {
    // Automation's boolean true is -1, all bits set, so clients that compare with it need exactly
    // that value.
    return Pipe().RemoveColor(index) ? kOlePredefinedChannelColorsTrue
                                     : kOlePredefinedChannelColorsFalse;
}

void COlePredefinedChannelColors::ColorDialogBox() {
    (void)Pipe().EditColorsDialog();
}

} // namespace ostra
