#!/usr/bin/env bash
# Builds the parameter store's tests alone under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs them; any fault the sanitizers find fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DELECSUITE_PARAMSTORE_ONLY=ON -DELECSUITE_SANITIZE=ON
cmake --build "$root/build-asan" --parallel
cd "$root/build-asan"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --parallel "$(nproc)"
