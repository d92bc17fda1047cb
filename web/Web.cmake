# The browser build (em++ through emcmake; scripts/web drives it). It finds nothing on the
# host the usual way: Emscripten's sysroot carries an SDL2 package config of its own that
# would pull in its SDL port, and its find root hides the host's headers. So the window,
# text and sound use the browser backends (engine/platform/web, stb_truetype, OpenAL), the
# header-only libraries come from the host's Debian packages through a folder of links, and
# Bullet and GoogleTest are compiled from their Debian sources.
set(STAGEBREAK_WEB_HOST_INCLUDE /usr/include CACHE PATH
    "Host include folder holding nlohmann/, glm/ and stb/ (Debian: nlohmann-json3-dev, libglm-dev, libstb-dev)")
set(STAGEBREAK_WEB_GTEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources (Debian: googletest, pulled in by libgtest-dev)")
set(STAGEBREAK_WEB_BULLET_SOURCE "" CACHE PATH
    "Unpacked Bullet source tree (scripts/web fetches it with apt-get source bullet)")
# The interface font packed with the page: DejaVu Sans cut to the glyphs the game shows
# (web/gen/font.py makes it from Debian's fonts-dejavu-core).
set(STAGEBREAK_WEB_FONT ${PROJECT_SOURCE_DIR}/web/fonts/DejaVuSans.ttf)

# Exceptions are off in wasm unless asked for; native wasm exceptions are smaller and faster
# than the JavaScript-based ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 has coroutines only as std::experimental, which engine/core/Routine.h uses there.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Only the few header-only libraries are taken from the host: its whole include folder would
# shadow the sysroot's C library.
set(_web_host ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${_web_host})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS ${STAGEBREAK_WEB_HOST_INCLUDE}/${dir})
    message(FATAL_ERROR "web: ${STAGEBREAK_WEB_HOST_INCLUDE}/${dir} is missing (run scripts/web, which installs it)")
  endif()
  file(CREATE_LINK ${STAGEBREAK_WEB_HOST_INCLUDE}/${dir} ${_web_host}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_web_host})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${_web_host})

# Debian's libstb.so holds stb's implementations; here they are compiled once.
add_library(stagebreak_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/shims/StbImplementations.c)
target_include_directories(stagebreak_web_stb SYSTEM PUBLIC ${_web_host} ${_web_host}/stb)
target_compile_options(stagebreak_web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS stagebreak_web_stb)

# The renderer includes <epoxy/gl.h>; in the browser GL comes from WebGL 2's GLES 3 headers.
add_library(stagebreak_web_gl INTERFACE)
target_include_directories(stagebreak_web_gl INTERFACE ${PROJECT_SOURCE_DIR}/web/shims/include)
target_link_options(stagebreak_web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::EPOXY ALIAS stagebreak_web_gl)

# Bullet from source: its three unity files, single precision as Debian builds it.
if(NOT EXISTS ${STAGEBREAK_WEB_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
  message(FATAL_ERROR "web: no Bullet sources at '${STAGEBREAK_WEB_BULLET_SOURCE}' "
                      "(set STAGEBREAK_WEB_BULLET_SOURCE; scripts/web fetches them)")
endif()
set(_bullet ${STAGEBREAK_WEB_BULLET_SOURCE}/src)
add_library(stagebreak_web_bullet STATIC
  ${_bullet}/btLinearMathAll.cpp ${_bullet}/btBulletCollisionAll.cpp ${_bullet}/btBulletDynamicsAll.cpp)
target_include_directories(stagebreak_web_bullet SYSTEM PUBLIC ${_bullet})
target_compile_options(stagebreak_web_bullet PRIVATE -w -O2)
add_library(stagebreak_bullet INTERFACE)
target_link_libraries(stagebreak_bullet INTERFACE stagebreak_web_bullet)

# GoogleTest from source; the suites run under node with the real file system (NODERAWFS),
# from the repository root like the desktop ones.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${STAGEBREAK_WEB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock)
  target_compile_options(${t} PRIVATE -w)
endforeach()
# GoogleTest's own CMakeLists names them GTest::gtest_main and GTest::gmock as well.
add_library(stagebreak_web_test_runtime INTERFACE)
target_link_options(stagebreak_web_test_runtime INTERFACE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)

# stagebreak_web_drop_sources(target file...): leaves desktop-only sources (SDL backends, tests
# that need a desktop window or executable) out of a target that the module CMakeLists defines
# for both builds. Files are named as in the target's source list.
function(stagebreak_web_drop_sources target)
  get_target_property(_sources ${target} SOURCES)
  foreach(f ${ARGN})
    list(FILTER _sources EXCLUDE REGEX "(^|/)${f}$")
  endforeach()
  set_target_properties(${target} PROPERTIES SOURCES "${_sources}")
endfunction()

# A GoogleTest filter of tests the browser build leaves out; none now. (The autopilot's
# games take another course under wasm's floating point, its own libm, than on x86, and
# they are won there all the same.)
set(STAGEBREAK_WEB_SKIPPED_TESTS ""
    CACHE STRING "GoogleTest filter of the tests the browser build leaves out")
