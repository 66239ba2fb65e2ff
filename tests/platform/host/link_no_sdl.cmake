# cmake -DPROGRAMS=a;b;c -P link_no_sdl.cmake: fails when ldd shows SDL among the libraries
# one of the programs loads.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot read ${program}")
  endif()
  if(libraries MATCHES "libSDL")
    message(FATAL_ERROR "${program} links SDL:\n${libraries}")
  endif()
  message(STATUS "no SDL in ${program}")
endforeach()
