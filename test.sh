#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration with AddressSanitizer and
# UndefinedBehaviorSanitizer, gives each fuzz target a short run in a clang build of its own
# (build/fuzz), then runs every test. Extra arguments go to the suite's ctest (./test.sh -R core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/install-deps.sh
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DRR_SANITIZE=ON
cmake --build build/debug -j"$(nproc)"

# Any sanitizer report fails the test that triggered it; the caller's own settings win.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# Each fuzz target tries a fixed number of inputs from its samples in fuzz/corpus (fuzz/CMakeLists.txt).
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DRR_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/fuzz -j"$(nproc)" --target rr_fuzz_targets
ctest --test-dir build/fuzz --output-on-failure --no-tests=error -j"$(nproc)"

# The suite last, so its summary closes the output.
ctest --test-dir build/debug --output-on-failure --no-tests=error -j"$(nproc)" "$@"
