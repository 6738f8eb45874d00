# The libraries of the browser build, under the target names the native build gets from Debian's
# packages. SDL2, SQLite, pugixml and Recast/Detour were built for WebAssembly by scripts/setup-web
# into POMPON_WEB_DEPS; GL ES 3 (WebGL 2) and EGL come with emscripten; the header-only libraries
# (GLM, nlohmann-json, stb) are Debian's own headers, reached through links in the build folder so
# that no other host header is on the include path.
set(POMPON_WEB_DEPS ${CMAKE_CURRENT_SOURCE_DIR}/build/web-deps/prefix
    CACHE PATH "Where scripts/setup-web installed the libraries built for the web")
if(NOT EXISTS ${POMPON_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "${POMPON_WEB_DEPS}: no libraries built for the web; run scripts/setup-web")
endif()

# GoogleTest's CMake package, found under the prefix only (the toolchain keeps host paths out).
list(APPEND CMAKE_FIND_ROOT_PATH ${POMPON_WEB_DEPS})

function(pompon_web_library name lib)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${POMPON_WEB_DEPS}/lib/${lib}
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
pompon_web_library(SDL2::SDL2 libSDL2.a ${POMPON_WEB_DEPS}/include/SDL2)
pompon_web_library(SQLite::SQLite3 libsqlite3.a ${POMPON_WEB_DEPS}/include)
pompon_web_library(pugixml::pugixml libpugixml.a ${POMPON_WEB_DEPS}/include)
foreach(lib Recast Detour DetourCrowd)
  pompon_web_library(Recast::${lib} lib${lib}.a ${POMPON_WEB_DEPS}/include/recastnavigation)
endforeach()

set(header_links ${CMAKE_CURRENT_BINARY_DIR}/web-host-headers)
file(MAKE_DIRECTORY ${header_links})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir}: missing; run scripts/setup")
  endif()
  if(NOT EXISTS ${header_links}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${header_links}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_links})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${header_links})
set(STB_INCLUDE_DIR ${header_links}/stb)
# emscripten's own GLES3 headers; its GL and EGL libraries are linked by the settings below.
set(GLES_LIBRARY "")
set(EGL_LIBRARY "")
set(GLES3_INCLUDE_DIR "")

# Exceptions as WebAssembly's own (smaller and faster than emulated through JavaScript).
add_compile_options(-fwasm-exceptions)
# clang 14 with libc++ 13 has coroutines only under std::experimental (engine/routine includes it
# in one place) and warns at every coroutine of its coming removal.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/node-file-loading.js" -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                 -sALLOW_MEMORY_GROWTH=1
                 # SDL2's audio resumes the page's audio context after the first touch and feeds
                 # it through `dynCall`: library functions emscripten leaves out by default. A
                 # response file, because CMake would mangle the `$` of their names.
                 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/library-functions.json")
