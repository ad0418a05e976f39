#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"
"$root/scripts/sanitize.sh"
