#!/usr/bin/env bash
# Builds the suite and starts one program: ./scripts/run.sh [program] (loadcalc by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-loadcalc}
declare -A folder=(
  [loadcalc]=loadcalc
  [Tessel1]=tessel1
  [Lensmetra]=lensmetra
  [Gensetsize]=gensetsize
  [Pfaudit]=pfaudit
  [cablora]=cablora
  [Estatecap]=estatecap
)
if [ -z "${folder[$program]:-}" ]; then
  echo "Unknown program '$program'. Programs: ${!folder[*]}" >&2
  exit 2
fi
"$root/scripts/build.sh"

# The default program and user folders on drive C:, laid out from data/ where they are missing.
drive=${ELECSUITE_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/elecsuite/drives/C}
mkdir -p "$drive/User"
if [ -d "$root/data/Kta40" ]; then
  mkdir -p "$drive/Kta40"
  cp -rn "$root/data/Kta40/." "$drive/Kta40/"
fi

exec "$root/build/${folder[$program]}/$program"
