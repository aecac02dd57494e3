# Shared by the scripts: configure and build one preset, with a job count that suits the machine.
MERIDIAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MERIDIAN_JOBS="${MERIDIAN_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$MERIDIAN_ROOT/.cache/ccache}"

meridian_build() {
    local preset="$1"; shift
    "$MERIDIAN_ROOT/scripts/deps"
    cd "$MERIDIAN_ROOT"
    # Configure anew when the presets changed, so that a build folder picks up new settings.
    if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" --parallel "$MERIDIAN_JOBS" "$@"
}
