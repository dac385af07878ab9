# shellcheck shell=bash
# Sourced by scripts/run.sh and scripts/make-demo-card.sh, from the repository root:
# the one way these commands configure build/. Only a missing configuration is made,
# for the program and its tools (Ninja, no tests); a folder that is configured already
# (by the test command, say) keeps its options, tests on or off. (CMake itself
# configures again when a CMakeLists.txt changed, with the options the folder has.)
zentrok_configure_build() {
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -GNinja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROK_BUILD_TESTS=OFF
    fi
}
