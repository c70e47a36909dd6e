# Helpers that give every layer, test folder and program the same build settings.

function(zam_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ZAM_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_USE_QSTRINGBUILDER)
endfunction()

# zam_own_files(<var> <dir> <pattern>...): the files below DIR matching the patterns, leaving out
# every subfolder that holds a CMakeLists.txt of its own (a separate target).
function(zam_own_files var dir)
  list(TRANSFORM ARGN PREPEND ${dir}/ OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir} ${patterns})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir}
       ${dir}/*/CMakeLists.txt)
  set(own "")
  foreach(f ${found})
    set(mine TRUE)
    foreach(l ${lists})
      get_filename_component(sub ${l} DIRECTORY)
      string(FIND "${f}" "${sub}/" at)
      if(at EQUAL 0)
        set(mine FALSE)
        break()
      endif()
    endforeach()
    if(mine)
      list(APPEND own ${dir}/${f})
    endif()
  endforeach()
  list(SORT own)
  set(${var} ${own} PARENT_SCOPE)
endfunction()

if(ZAM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZAM_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The fuzz targets' libraries are instrumented for coverage too, so that the fuzzer sees the
# paths inside the parsers it drives (the targets themselves link libFuzzer's main).
if(ZAM_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# zam_add_layer(NAME <target> TYPE SHARED|STATIC [DEPS ...])
# Sources are every .cpp/.h below the calling folder; form descriptions (.dfm) and other
# resources below it are compiled in under ":/dfm/<file name>".
function(zam_add_layer)
  cmake_parse_arguments(L "" "NAME;TYPE" "DEPS" ${ARGN})
  zam_own_files(srcs ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  if(NOT srcs)
    # A layer with no units yet: an interface target, so that the layers above can link it.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${L_NAME} ${L_TYPE} ${srcs})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
  zam_compile_options(${L_NAME})
  zam_own_files(dfms ${CMAKE_CURRENT_SOURCE_DIR} *.dfm)
  if(dfms)
    foreach(f ${dfms})
      get_filename_component(base ${f} NAME)
      set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS ${base})
    endforeach()
    qt_add_resources(${L_NAME} "${L_NAME}_dfm" PREFIX "/dfm" FILES ${dfms})
  endif()
endfunction()

# zam_add_test_dir(NAME <exe> [LIBS ...]): one GoogleTest program of every .cpp/.h below the
# folder, except in subfolders that hold a CMakeLists.txt of their own.
function(zam_add_test_dir)
  cmake_parse_arguments(T "" "NAME" "LIBS" ${ARGN})
  zam_own_files(srcs ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zam_test_main GTest::gtest GTest::gmock)
  zam_compile_options(${T_NAME})
  # The test main sets the environment (offscreen platform, fonts, source and build folders).
  # Parameter values stay out of the test names, which must not change from one run to the next;
  # tables name their cases (TestPaths::CaseName).
  gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES)
endfunction()

# Adds every folder below DIR, at any depth, that holds a CMakeLists.txt. Such a folder is its own
# target: the globs of the folders above it leave its files out (zam_own_files).
function(zam_add_subfolders dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
