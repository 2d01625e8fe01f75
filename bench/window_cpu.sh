#!/bin/sh
# CPU the window uses over SECONDS of play under a private Xvfb display: an idle first run
# (no cats, the first-run panel open) and a board of sixteen earning cats, each with SDL's
# default renderer and with its software renderer. Prints cores = (user + system) / wall,
# the median of RUNS runs. The machine is shared: medians, and repeat when figures wander.
#
#   bench/window_cpu.sh [SECONDS] [RUNS]      (QM_BIN=path/to/quillmoor to pick a build)
set -eu
. "$(dirname "$0")/common.sh"
SECONDS_=${1:-20}
RUNS=${2:-3}
qm_start_xvfb
qm_sixteen_cats_folder "$QM_WORK/cats16"

cores() {  # renderer, data folder (copied so every run starts the same)
    for i in $(seq "$RUNS"); do
        rm -rf "$QM_WORK/run"
        if [ -d "$2" ]; then cp -r "$2" "$QM_WORK/run"; fi
        env ${1:+SDL_RENDER_DRIVER=$1} /usr/bin/time -f "%U %S %e" -o "$QM_WORK/t" \
            "$QM_BIN" --data-dir "$QM_WORK/run" --seconds "$SECONDS_" >/dev/null 2>&1
        awk '{ printf "%.3f\n", ($1 + $2) / $3 }' "$QM_WORK/t"
    done | qm_median
}

echo "idle first run, default renderer, cores: $(cores "" "$QM_WORK/none")"
echo "idle first run, software renderer, cores: $(cores software "$QM_WORK/none")"
echo "16 cats, default renderer, cores: $(cores "" "$QM_WORK/cats16")"
echo "16 cats, software renderer, cores: $(cores software "$QM_WORK/cats16")"
