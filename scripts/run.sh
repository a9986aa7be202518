#!/usr/bin/env bash
# Sets up the machine, builds everything and starts the hardware control program with the
# offline (dummy) instrument: mavik opens its main window and boots the offline database.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

stage=build/default/stage
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No screen: mavik draws offscreen and its boxes take their default answers (listed in the
  # file KYR_DIALOG_LOG names, when set). It keeps running until stopped with Ctrl+C.
  echo "run.sh: no display found; mavik runs offscreen and non-interactive." >&2
  export QT_QPA_PLATFORM=offscreen KYR_NONINTERACTIVE=1
fi
exec "$stage/mavik" -bootdummy "$@"
