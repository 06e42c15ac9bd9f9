# Plays the tour into a fresh folder and checks that it left its pictures there and said
# what it did in its summary. ARGS (a list) are the program's options for the device the
# tour runs on; SNAPSHOT ("W x H", default the default screen's) is the size the snapshot
# must have there: the screen's size as the scene found it when loaded, width and height
# swapped when the device lies sideways.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PROGRAM} --out ${OUT} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE printed
                ERROR_VARIABLE complaints)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the tour with '${ARGS}' exited with status ${status}:\n${complaints}")
endif()
foreach(picture SavedScreen.png PictureShare.png contact-sheet.png)
  if(NOT EXISTS ${OUT}/${picture})
    message(FATAL_ERROR "the tour left no ${picture}")
  endif()
  string(FIND "${printed}" "  ${picture}" listed)
  if(listed EQUAL -1)
    message(FATAL_ERROR "the tour's summary does not list ${picture}:\n${printed}")
  endif()
endforeach()
if(NOT DEFINED SNAPSHOT)
  set(SNAPSHOT "1080 x 1920")
endif()
string(REGEX MATCH "PictureShare.png +[0-9]+ x [0-9]+" snapshot "${printed}")
string(REGEX REPLACE "PictureShare.png +" "" snapshot "${snapshot}")
if(NOT snapshot STREQUAL SNAPSHOT)
  message(FATAL_ERROR "the snapshot measures '${snapshot}', not ${SNAPSHOT}:\n${printed}")
endif()
string(FIND "${printed}" "checks held" held)
string(FIND "${printed}" "    | " traced)
if(held EQUAL -1 OR NOT traced EQUAL -1)
  message(FATAL_ERROR "the tour printed more or less than its summary:\n${printed}")
endif()
