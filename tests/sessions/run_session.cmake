# Plays one session script with a fresh output folder and checks the exit status.
file(REMOVE_RECURSE ${OUT})
separate_arguments(extra UNIX_COMMAND "${EXTRA_ARGS}")
execute_process(COMMAND ${PROGRAM} --session ${SESSION} --out ${OUT} --quiet ${extra}
                RESULT_VARIABLE status)
if(NOT status STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "${SESSION}: exit status ${status}, expected ${EXPECT_EXIT}")
endif()
