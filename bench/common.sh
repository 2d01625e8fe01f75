# Shared by the window benchmarks: the binary, a private Xvfb display, fresh data folders and
# a board of sixteen cats. Sourced, not run.

QM_BIN=${QM_BIN:-build/dev/app/quillmoor}
QM_CLOCK=2026-03-01T10:00:00Z
QM_WORK=$(mktemp -d "${TMPDIR:-/tmp}/qm-bench-XXXXXX")

qm_cleanup() {
    [ -n "$QM_XVFB_PID" ] && kill "$QM_XVFB_PID" 2>/dev/null
    rm -rf "$QM_WORK"
}
trap qm_cleanup EXIT INT TERM

# Starts Xvfb on the first free display from :90 and exports DISPLAY.
qm_start_xvfb() {
    n=90
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    QM_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    exit 1
}

# A data folder whose first-run panels are closed (a played game with an empty board).
qm_played_folder() {
    dir=$1
    printf 'tap SettingsCloseButton\ntap TutorialNextButton\ntap TutorialCloseButton\nwait 1\n' \
        >"$QM_WORK/close-panels.txt"
    "$QM_BIN" --headless --script "$QM_WORK/close-panels.txt" --data-dir "$dir" \
        --clock "$QM_CLOCK" >/dev/null 2>&1
}

# A played data folder with a cat in each of the sixteen slots.
qm_sixteen_cats_folder() {
    dir=$1
    qm_played_folder "$dir"
    {
        echo "DELETE FROM EspacioJuego;"
        for p in $(seq 0 15); do
            castle=$((p < 4 ? -1 : (p - 4) / 4))
            echo "INSERT INTO EspacioJuego VALUES($p, $((p % 12)), 0," \
                "'RGBA(0.816, 0.992, 0.945, 1.000)', 'RGBA(0.796, 0.969, 1.000, 1.000)', $castle);"
        done
    } | sqlite3 "$dir/QuillmoorDB.db"
}

# The median of numbers, one a line on standard input.
qm_median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
