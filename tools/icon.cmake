# The desktop icon: the diamond picture scaled up to 64 x 64 and 128 x 128.
# The PNGs are kept in packaging/ so installing needs no tool; after the art
# changes, `cmake --build build --target grottix_icon` paints them again.
add_executable(grottix_make_icon ${CMAKE_SOURCE_DIR}/tools/MakeIcon.cpp)
target_compile_options(grottix_make_icon PRIVATE ${GROTTIX_WARNINGS})
target_link_libraries(grottix_make_icon PRIVATE grottix_game)
add_custom_target(grottix_icon
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix.png 64
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix-128.png 128
  DEPENDS grottix_make_icon
  COMMENT "Painting the desktop icon"
  VERBATIM)
