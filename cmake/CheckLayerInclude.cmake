# Proves that a layer's include path stops at the layer: a source that includes a header of the
# layer itself compiles, and a source that includes a header of a layer above fails because that
# header is not found. Run by CTest in script mode:
#   cmake -DCOMPILER=... -DINCLUDES="dir|dir|..." -DWORK_DIR=... -DLAYER=name
#         -DOWN_HEADER=engine/scene/Ref.h -DFOREIGN_HEADERS="framework/AppBase.h|game/X.h"
#         -P CheckLayerInclude.cmake
foreach(var COMPILER INCLUDES WORK_DIR LAYER OWN_HEADER FOREIGN_HEADERS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLayerInclude: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" foreign_headers "${FOREIGN_HEADERS}")
set(flags)
foreach(dir ${includes})
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

# Preprocesses a probe that includes `header`; sets `rc` and `output` in the caller.
function(probe header)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(source ${WORK_DIR}/${LAYER}_${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -E ${flags} ${source}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  set(rc ${result} PARENT_SCOPE)
  set(output "${errors}" PARENT_SCOPE)
endfunction()

probe(${OWN_HEADER})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ${LAYER} layer cannot include its own ${OWN_HEADER}:\n${output}")
endif()
foreach(header ${foreign_headers})
  probe(${header})
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
  if(rc EQUAL 0)
    message(FATAL_ERROR "the ${LAYER} layer can include ${header}, a header of a layer above")
  elseif(NOT output MATCHES "${pattern}.*(No such file|not found)")
    message(FATAL_ERROR "including ${header} in the ${LAYER} layer failed, but not because it "
                        "is out of reach:\n${output}")
  endif()
endforeach()
message(STATUS "the ${LAYER} layer includes its own ${OWN_HEADER} and none of: ${foreign_headers}")
