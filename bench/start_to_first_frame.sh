#!/bin/sh
# Whole-process start of the window to its first drawn and presented frame, then exit, under a
# private Xvfb display: a first run (a fresh data folder each time, the database seeded) and a
# warm start (a played folder). Prints the median wall time of RUNS runs of each, measured by
# /usr/bin/time. The machine is shared: medians, and repeat when the figures wander.
#
#   bench/start_to_first_frame.sh [RUNS]      (QM_BIN=path/to/quillmoor to pick a build)
set -eu
. "$(dirname "$0")/common.sh"
RUNS=${1:-9}
qm_start_xvfb

run() {
    /usr/bin/time -f %e -o "$QM_WORK/t" "$QM_BIN" --data-dir "$1" --clock "$QM_CLOCK" \
        --seconds 0 >/dev/null 2>&1
    cat "$QM_WORK/t"
}

for i in $(seq "$RUNS"); do run "$QM_WORK/first-$i"; done | qm_median | sed 's/^/first run, s: /'
qm_played_folder "$QM_WORK/warm"
run "$QM_WORK/warm" >/dev/null
for i in $(seq "$RUNS"); do run "$QM_WORK/warm"; done | qm_median | sed 's/^/warm start, s: /'
