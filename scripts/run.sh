#!/usr/bin/env bash
# Sets up the machine, builds everything and starts the user-interface program kyr710: its
# switchboard connects to the automation server and the data server in its process; the
# hardware control program mavik, registered here, starts when the first login asks for it; the
# pinhole adjustment library, registered here too, loads when a pinhole adjustment is asked for;
# the support library, registered here as well, loads when a macro creates one of its classes.
# Arguments go to kyr710 ("/DUMMY" offers only the offline boot).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# A configured build folder configures itself again when a CMake file changes: only a new one is
# configured here.
if [ ! -f build/default/build.ninja ]; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)"

stage=build/default/stage
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No screen: kyr710 draws offscreen and its boxes take their default answers (listed in the
  # file KYR_DIALOG_LOG names, when set). It keeps running until stopped with Ctrl+C.
  echo "run.sh: no display found; kyr710 runs offscreen and non-interactive." >&2
  export QT_QPA_PLATFORM=offscreen KYR_NONINTERACTIVE=1
fi
"$stage/mavik" /register
"$stage/kyr_regsvr" "$stage/libtolven.so" >/dev/null
"$stage/kyr_regsvr" "$stage/libcalivox.so" >/dev/null
exec "$stage/kyr710" "$@"
