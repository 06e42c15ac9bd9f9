# The image-target tracker: camera input, tracker library and tool, page generator,
# tests and benchmark.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../src/platform/camera ${CMAKE_BINARY_DIR}/platform/camera)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../src/platform/tracker ${CMAKE_BINARY_DIR}/platform/tracker)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/make_pages ${CMAKE_BINARY_DIR}/tools/make_pages)
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/platform/camera ${CMAKE_BINARY_DIR}/tests/platform/camera)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/platform/tracker ${CMAKE_BINARY_DIR}/tests/platform/tracker)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/platform/ar_camera ${CMAKE_BINARY_DIR}/tests/platform/ar_camera)
endif()
if(FA_BENCH AND NOT FA_SANITIZE)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../bench/tracker ${CMAKE_BINARY_DIR}/bench/tracker)
endif()
