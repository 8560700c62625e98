# Run by CPack on the laid-out package before it is packed: strips the
# program as Debian's dh_strip does (symbols, the compiler's .comment and
# the .note section), which CPack's own stripping leaves in.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/*")
if(NOT programs)
  message(FATAL_ERROR "strip.cmake: no program under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_GROTTIX_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip.cmake: could not strip ${program}")
  endif()
endforeach()
