# Every configure preset that builds with the undefined-behaviour sanitizer makes it halt on its
# first report: one that reports and carries on fails no test.
#   cmake -DPRESETS=CMakePresets.json -P SanitizersHalt.cmake
file(READ "${PRESETS}" _json)
string(JSON _count LENGTH "${_json}" configurePresets)
math(EXPR _last "${_count} - 1")
set(_checked 0)
foreach(_i RANGE ${_last})
  string(JSON _name GET "${_json}" configurePresets ${_i} name)
  foreach(_var CMAKE_CXX_FLAGS CMAKE_C_FLAGS)
    string(JSON _flags ERROR_VARIABLE _missing GET "${_json}" configurePresets ${_i}
      cacheVariables ${_var})
    if(_missing OR NOT _flags MATCHES "-fsanitize=[a-z,=-]*undefined")
      continue()
    endif()
    math(EXPR _checked "${_checked} + 1")
    if(NOT _flags MATCHES "-fno-sanitize-recover=(all|[a-z,]*undefined)")
      message(FATAL_ERROR "The preset '${_name}' lets the undefined-behaviour sanitizer carry on "
        "after a report (${_var} lacks -fno-sanitize-recover=undefined)")
    endif()
  endforeach()
endforeach()
if(_checked EQUAL 0)
  message(FATAL_ERROR "No preset builds with the undefined-behaviour sanitizer")
endif()
