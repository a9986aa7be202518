// CFcsDialogBarWithPipes: the state of a bar of a correlation window, apart from its window. It
// is the image windows' bar state with a second interface: besides the options pipe (the general
// interface) a data pipe, both connected by the window manager to its own two pipes, which lead
// to the document. The bars of a correlation window keep their user choices in the per-user
// profile: each reads them when it is prepared and writes a choice in its own handler, before the
// command is posted on to the frame.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <cstdint>

namespace ostra {

// One switch of a bar kept in the profile: its control (check box or button), label and key.
struct FcsProfileSwitch {
    std::int32_t controlId = 0;
    std::int32_t labelId = 0;
    const char* key = nullptr;
    std::int32_t defaultValue = 0;
};

// A 0/1 value of a section, clamped as the profile reads it.
std::int32_t ReadFcsSwitch(const char* section, const FcsProfileSwitch& entry);

class CFcsDialogBarWithPipes : public CDialogBarWithPipes {
public:
    COptionsPipe& GeneralPipe() { return OptionsPipe(); }
    CFcsDataPipe& DataPipe() { return m_dataPipe; }

private:
    CFcsDataPipe m_dataPipe;
};

} // namespace ostra
