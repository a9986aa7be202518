#!/usr/bin/env bash
# Sets up the machine, builds everything and starts the hardware control program with the
# offline (dummy) instrument.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

stage=build/default/stage
if [ -x "$stage/mavik" ]; then
  exec "$stage/mavik" "$@"
fi
echo "Built the platform layer in build/default. The hardware control program does not exist yet, so there is nothing to start."
