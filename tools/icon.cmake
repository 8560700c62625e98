# The desktop icons: the diamond picture scaled up to 64, 128 and 256 pixels
# and a scalable SVG (the Windows program's is frontend/win32/grottix.ico).
# They are kept in packaging/ so installing needs no tool; after the art
# changes, `cmake --build build --target grottix_icon` paints them again.
add_executable(grottix_make_icon ${CMAKE_SOURCE_DIR}/tools/MakeIcon.cpp)
target_compile_options(grottix_make_icon PRIVATE ${GROTTIX_WARNINGS})
target_link_libraries(grottix_make_icon PRIVATE grottix_game)
add_custom_target(grottix_icon
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix-64.png 64
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix-128.png 128
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix-256.png 256
  COMMAND grottix_make_icon ${CMAKE_SOURCE_DIR}/packaging/grottix.svg
  DEPENDS grottix_make_icon
  COMMENT "Painting the desktop icons"
  VERBATIM)
