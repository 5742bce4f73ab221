#!/usr/bin/env bash
# Installs what is missing, builds and starts TALLEMO with its default library.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh --target tallemo
exec "${TALLEMO_BUILD_DIR:-build}/bin/tallemo" "$@"
