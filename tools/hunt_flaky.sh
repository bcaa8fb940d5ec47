#!/usr/bin/env bash
# Runs tests again and again on a loaded machine, to find those whose result depends on timing or
# on which thread runs first (docs/testing.md, "Tests that never flake"). The load is contained:
# stress-ng and the tests share a few cores, so the rest of the machine stays usable.
#
#   tools/hunt_flaky.sh [--short] [BUILD_DIR]
#
# --short (what ./test runs): each test of the thread- and time-sensitive files below twice.
# Without it: the whole suite five times over, then each sensitive suite 300 times in one
# process with gtest's repeat, which is how a one-in-thirty-three race is found.
set -euo pipefail
cd "$(dirname "$0")/.."

short=0
build=build
for arg in "$@"; do
    case "$arg" in
        --short) short=1 ;;
        -*) echo "usage: tools/hunt_flaky.sh [--short] [BUILD_DIR]" >&2; exit 2 ;;
        *) build="$arg" ;;
    esac
done

# The files whose tests use threads, the background jobs, real time or another process. Add a
# file here when its tests do.
SENSITIVE_FILES=(
    tests/app/frame_log_test.cpp
    tests/app/stdin_test.cpp
    tests/game/outreach/parental_gate_test.cpp
    tests/game/outreach/rate_me_test.cpp
    tests/game/photo/gallery_test.cpp
    tests/game/photo/photo_hand_over_test.cpp
    tests/game/photo/photo_in_play_test.cpp
    tests/game/photo/save_test.cpp
    tests/platform/ads/desktop_networks_test.cpp
    tests/platform/ads/main_thread_queue_test.cpp
    tests/platform/ads/plugins_test.cpp
    tests/platform/audio/late_clip_test.cpp
    tests/platform/audio/sdl_audio_device_test.cpp
    tests/platform/core/background_jobs_test.cpp
    tests/platform/device/application_test.cpp
    tests/platform/device/device_recorder_test.cpp
    tests/platform/device/new_file_test.cpp
    tests/platform/device/prefs_held_back_test.cpp
    tests/platform/device/sqlite_preference_store_test.cpp
    tests/platform/render/png_textures_test.cpp
    tests/platform/render/png_writer_test.cpp
)

# The gtest suites those files define (TEST, TEST_F and TEST_P all name theirs first).
suites=$(grep -ohE '^(TEST|TEST_F|TEST_P)\([A-Za-z0-9_]+' "${SENSITIVE_FILES[@]}" |
    sed -E 's/^[A-Z_]+\(//' | sort -u)
# CTest names them Suite.Test, or Prefix/Suite.Test/Param for a parametrised one.
regex="(^|/)($(paste -sd'|' <<<"$suites"))\\."

cores=$(nproc)
pinned=$(( cores < 4 ? cores : 4 ))
cpus="0-$(( pinned - 1 ))"
stress_pid=""
stop_load() { [ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_load EXIT
# The timeout only ends a load left behind if this script is killed.
taskset -c "$cpus" stress-ng --cpu "$pinned" --timeout 3600 --quiet &
stress_pid=$!

if [ "$short" -eq 1 ]; then
    echo "velmora: the thread- and time-sensitive tests, twice each, on $pinned loaded cores"
    taskset -c "$cpus" ctest --test-dir "$build" -R "$regex" --repeat until-fail:2 \
        -j $(( 3 * pinned )) --output-on-failure
    exit
fi

echo "velmora: the whole suite five times, on $pinned loaded cores"
taskset -c "$cpus" ctest --test-dir "$build" --repeat until-fail:5 -j $(( 3 * pinned )) \
    --output-on-failure
echo "velmora: each sensitive suite 300 times in one process"
status=0
for suite in $suites; do
    for binary in "$build"/*_tests; do
        listed=$("$binary" --gtest_list_tests --gtest_filter="$suite.*:*/$suite.*")
        grep -q '^ ' <<<"$listed" || continue
        taskset -c "$cpus" "$binary" --gtest_filter="$suite.*:*/$suite.*" --gtest_repeat=300 \
            --gtest_break_on_failure=0 --gtest_brief=1 >"$build/hunt-$suite.log" 2>&1 || {
            echo "velmora: $suite failed under load: $build/hunt-$suite.log" >&2
            status=1
        }
    done
done
exit $status
