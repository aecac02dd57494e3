# The libraries the engine stands on are reached only from its source files: no header anywhere under src/
# includes them, so that no other layer can come to depend on them. Run by CTest with -DSOURCE_DIR=<src>.
set(platform_include_pattern
    "#[ \t]*include[ \t]*[<\"](SDL|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/|AL/|ft2build|freetype|theora/|curl/|btBullet|bullet/)")
file(GLOB_RECURSE headers "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp")
set(offenders "")
foreach(header IN LISTS headers)
    file(STRINGS "${header}" lines REGEX "${platform_include_pattern}")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${header}")
        list(APPEND offenders "${shown}: ${line}")
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " shown)
    message(FATAL_ERROR "platform headers included from headers:\n  ${shown}")
endif()
