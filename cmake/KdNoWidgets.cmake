# kd_forbid_links(target forbidden...): stops the configuration when the
# target reaches one of the forbidden libraries through its link libraries,
# directly or through any library it links (PUBLIC, PRIVATE or INTERFACE).

include(${CMAKE_CURRENT_LIST_DIR}/KdLinkClosure.cmake)

# kd_expect_links(target lib): the walk must find lib; a walk that finds
# nothing would let every kd_forbid_links pass.
function(kd_expect_links target lib)
  if(NOT TARGET ${target} OR NOT TARGET ${lib})
    return()
  endif()
  _kd_reaches(${target} ${lib} found)
  if(NOT found)
    message(FATAL_ERROR "the link check does not see ${lib} under ${target}; it cannot be trusted")
  endif()
endfunction()

function(kd_forbid_links target)
  if(NOT TARGET ${target})
    return()
  endif()
  foreach(bad IN LISTS ARGN)
    if(TARGET ${bad})
      _kd_reaches(${target} ${bad} found)
      if(found)
        message(FATAL_ERROR "${target} links ${bad}; it must build without it "
                            "(put what needs it in a separate library)")
      endif()
    endif()
  endforeach()
endfunction()
