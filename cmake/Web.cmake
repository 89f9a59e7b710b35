# The browser build (Emscripten): the libraries come from BLOCKHAT_WEB_PREFIX, which scripts/build-web.sh
# fills from Debian's source packages, instead of the host's packages. Only the game binary is built.
if(NOT BLOCKHAT_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DBLOCKHAT_WEB_PREFIX (scripts/build-web.sh sets it)")
endif()
set(BLOCKHAT_TESTS OFF CACHE BOOL "" FORCE)
set(BLOCKHAT_BENCH OFF CACHE BOOL "" FORCE)

# clang 14's libc++ has coroutines only in <experimental/coroutine> (src/engine/Coro.h falls back to it);
# a coroutine handing over to the next one (symmetric transfer) is a tail call, so WebAssembly's tail
# calls are on; the game catches exceptions, so they are compiled in (as WebAssembly exceptions).
# Only those required tail calls are made: clang 14 also turns plain `return f(x)` calls into tail calls,
# and one that passes a struct by value (an art colour, a vector) hands the callee a copy in the caller's
# stack frame, which the tail call has already freed: the callee reads whatever overwrote it.
add_compile_options(-fcoroutines-ts -fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -flto)
# The whole page is downloaded at a first visit: the game is optimised across its libraries at the link
# (-flto) and the link optimises for size before speed (-Oz).
add_link_options(-fwasm-exceptions -mtail-call -flto -Oz)

set(web_include ${BLOCKHAT_WEB_PREFIX}/include)
set(web_lib ${BLOCKHAT_WEB_PREFIX}/lib)

# Header-only libraries (copied from Debian's -dev packages by the build script).
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${web_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
foreach(target IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${web_include})
endforeach()

# Static libraries built by the script; the targets carry the names the host packages give them.
function(blockhat_web_static target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${web_lib}/${file})
  target_include_directories(${target} INTERFACE ${web_include})
endfunction()
blockhat_web_static(ZLIB::ZLIB libz.a)
blockhat_web_static(PkgConfig::SQLITE3 libsqlite3.a)
blockhat_web_static(PNG::PNG libpng16.a)
target_link_libraries(PNG::PNG INTERFACE ZLIB::ZLIB)

# SDL2 and its companions: their headers sit in include/SDL2/, as the game includes <SDL.h>.
find_package(Freetype REQUIRED)
blockhat_web_static(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 INTERFACE ${web_include}/SDL2)
blockhat_web_static(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2::SDL2 Freetype::Freetype ZLIB::ZLIB)
