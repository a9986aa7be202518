// The process's module values.
#include <pinhole/program/engine/program_state.h>

namespace irisett {

ProgramState& Program() {
    static ProgramState state;
    return state;
}

} // namespace irisett
