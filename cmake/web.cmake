# The libraries of the web build (emscripten), under the names the desktop build finds them
# by. scripts/web/build.sh builds them from Debian's sources and passes their install folders
# in WF_WEB_DEPS; the header-only ones come from Debian's own packages, seen through a folder
# of links so that the rest of /usr/include (glibc's) stays out of the compiler's view.
set(WF_WEB_DEPS "" CACHE STRING "install folders of the web build's libraries (scripts/web/build.sh)")
if(NOT WF_WEB_DEPS)
  message(FATAL_ERROR "the web build is made by scripts/web/build.sh (scripts/setup.sh web-build)")
endif()

set(WF_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WF_WEB_HEADERS})
foreach(h glm nlohmann stb fast_float tiny_gltf.h recastnavigation)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing (scripts/setup.sh web-build installs it)")
  endif()
  file(CREATE_LINK /usr/include/${h} ${WF_WEB_HEADERS}/${h} SYMBOLIC)
endforeach()

# A static library LIB (lib/LIB.a) from the first install folder that has it.
function(wf_web_lib target lib)
  cmake_parse_arguments(ARG "FIRST" "" "INCLUDES;LINKS" ${ARGN})
  foreach(d ${WF_WEB_DEPS})
    if(EXISTS ${d}/lib/${lib}.a)
      add_library(${target} STATIC IMPORTED GLOBAL)
      set(includes)
      foreach(i ${ARG_INCLUDES})
        list(APPEND includes ${d}/include/${i})
      endforeach()
      set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${d}/lib/${lib}.a
        INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${ARG_LINKS}")
      if(ARG_FIRST)
        # Searched before the system folders: emscripten has SDL 1.2's headers there.
        set_target_properties(${target} PROPERTIES IMPORTED_NO_SYSTEM ON)
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${lib}.a is in none of WF_WEB_DEPS")
endfunction()

add_library(wf_web_headers INTERFACE)
target_include_directories(wf_web_headers SYSTEM INTERFACE ${WF_WEB_HEADERS})
add_library(glm::glm ALIAS wf_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS wf_web_headers)

wf_web_lib(wf_web_linearmath libLinearMath INCLUDES bullet)
wf_web_lib(wf_web_bulletcollision libBulletCollision INCLUDES bullet LINKS wf_web_linearmath)
set(BULLET_LIBRARIES wf_web_bulletcollision wf_web_linearmath)
set(BULLET_INCLUDE_DIRS "")
wf_web_lib(PkgConfig::LIBYAML libyaml INCLUDES .)
wf_web_lib(SDL2::SDL2 libSDL2 FIRST INCLUDES SDL2)
wf_web_lib(freetype libfreetype INCLUDES freetype2)
wf_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf FIRST INCLUDES SDL2 LINKS "SDL2::SDL2;freetype")
wf_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer FIRST INCLUDES SDL2 LINKS SDL2::SDL2)

# tinygltf and stb, compiled here (the desktop links Debian's builds of them); tinygltf
# names stb's headers without their folder.
enable_language(C)
add_library(wf_web_third_party STATIC ${CMAKE_SOURCE_DIR}/app/web/third_party.c ${CMAKE_SOURCE_DIR}/app/web/tinygltf.cpp)
target_include_directories(wf_web_third_party SYSTEM PUBLIC ${WF_WEB_HEADERS} ${WF_WEB_HEADERS}/stb)
target_compile_options(wf_web_third_party PRIVATE -w)
add_library(TinyGLTF::TinyGLTF ALIAS wf_web_third_party)
add_library(PkgConfig::STB ALIAS wf_web_third_party)
# What the asset decoders look for (app/assets): all of it is here.
foreach(found SDL2 SDL2_mixer TinyGLTF STB)
  set(${found}_FOUND TRUE)
endforeach()

# The exception model every library was built with (WebAssembly's own), and no tests or
# benchmarks: they run on the desktop build.
add_compile_options(-fwasm-exceptions)
# libc++ 14 has coroutines only under std::experimental (engine/core/coroutine_std.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Lean: -O2 (emscripten's -O3 grows the download for little), no debug information.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(-fwasm-exceptions)
set(WF_BUILD_TESTS OFF)
set(WF_BUILD_BENCH OFF)
set(WF_MIMALLOC OFF)
