# Sourced by the suites that run the game with a scratch home folder. The game
# writes nothing there; the platform beneath it may keep caches of its own:
# fontconfig's, and Mesa's compiled shaders (SDL 3 tries OpenGL when it opens
# a window).
PLATFORM_CACHES=(.cache/fontconfig .cache/mesa_shader_cache)

# Prints the first entry of the home folder HOME that those caches do not
# explain, and nothing when there is none.
home_writes() { # HOME
    local cache prune=()
    for cache in "${PLATFORM_CACHES[@]}"; do
        prune+=(-path "$1/$cache" -o)
    done
    find "$1" -mindepth 1 \( "${prune[@]}" -false \) -prune -o ! -path "$1/.cache" -print -quit
}
