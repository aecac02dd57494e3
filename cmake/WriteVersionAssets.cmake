# Writes the build's three version texts into the laid-out assets folder, run at every build so that a new commit
# or branch is seen without configuring again. Each file is replaced only when its text changed.
#
# Inputs (-D): OUTPUT_DIR (the assets' Data folder), SOURCE_DIR, VERSION (the project version), BUILD_NUMBER (may
# be empty: the commit count is used when there is git), GIT_EXECUTABLE (may be empty).
#
# The game reads them as text assets by name plus ".txt": "Data/BuildNumber", "Data/VersionNumber.txt" and
# "Data/Branch.txt".

set(build_number "${BUILD_NUMBER}")
set(branch "unset")
if(GIT_EXECUTABLE)
    if(build_number STREQUAL "")
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-list --count HEAD
            OUTPUT_VARIABLE count RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT failed)
            set(build_number "${count}")
        endif()
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --abbrev-ref HEAD
        OUTPUT_VARIABLE name RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A detached checkout answers "HEAD", which names no branch.
    if(NOT failed AND NOT name STREQUAL "" AND NOT name STREQUAL "HEAD")
        set(branch "${name}")
    endif()
endif()

function(write_if_changed file text)
    set(path "${OUTPUT_DIR}/${file}")
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${text}")
endfunction()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
# Without a build number the file stays empty, which the game reads as an unknown build.
write_if_changed("BuildNumber.txt" "${build_number}\n")
write_if_changed("VersionNumber.txt.txt" "${VERSION}\n")
write_if_changed("Branch.txt.txt" "${branch}\n")
