# Runs the program as the game runs it to put up a message box, with no display: it must end at once with the code
# for "no box could be shown". Run by CTest with -DPROGRAM=<the program>.
set(cNoBoxShownExit 1)
# Only against a hang: the run needs no time of its own.
set(cHangGuardSeconds 60)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${PROGRAM}" --message-box-for-the-game "A title" "A text"
    RESULT_VARIABLE code
    ERROR_VARIABLE errors
    TIMEOUT ${cHangGuardSeconds})
if(NOT code STREQUAL "${cNoBoxShownExit}")
    message(FATAL_ERROR "the box's run without a display ended with '${code}', not ${cNoBoxShownExit}:\n${errors}")
endif()
