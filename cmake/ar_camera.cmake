# The app's camera tracker service, on top of the tracker library.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../src/platform/ar_camera ${CMAKE_BINARY_DIR}/platform/ar_camera)
# A generator of short camera clips for the session scripts that play a camera.
if(NOT FA_SANITIZE)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/make_clip ${CMAKE_BINARY_DIR}/tools/make_clip)
endif()
