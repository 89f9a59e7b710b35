# libFuzzer builds (BLOCKHAT_FUZZ=ON, clang only): every library is compiled with coverage
# instrumentation and the sanitizers, and tests/fuzz/ adds one executable per fuzz target.
# scripts/test.sh configures such a tree in build/fuzz and builds only the fuzz targets.
if(BLOCKHAT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BLOCKHAT_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # clang 14 cannot emit the "function" check's data for some inline functions ("Cannot represent a
  # difference across sections"), so that one check of UBSan is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
