# Helpers shared by every folder of the tree.

# Automoc skips its scan while its own timestamp is newer than what it tracks, so a header that a re-glob adds to a
# target (a new class) would never be moc'ed in an existing build folder. Every configure therefore asks it to scan
# again; it regenerates only what changed.
function(ventrel_rescan_moc name)
  file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
endfunction()

# ventrel_library(<name> [LINKS <targets...>])
# A static library made of every .cpp/.h below the calling folder; the folder is its public include root,
# and every subfolder is also searchable, so headers are included by their bare name ("MyRoute.h").
function(ventrel_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// ${name} has no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  set(dirs "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE headers LIST_DIRECTORIES false CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(h ${headers})
    get_filename_component(d "${h}" DIRECTORY)
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  ventrel_rescan_moc(${name})
endfunction()

# ventrel_test(<name> SOURCES <files...> LINKS <targets...> [FRENCH] [LABELS <labels...>])
# A GoogleTest executable registered with CTest, run headless. FRENCH registers a second run under fr_FR.UTF-8,
# for tests whose numbers, files and settings must not depend on the user's locale.
function(ventrel_test name)
  cmake_parse_arguments(ARG "FRENCH" "" "SOURCES;LINKS;LABELS" ${ARGN})
  # A source not written yet (work in progress in a shared tree) is left out with a warning, not a failed configure.
  set(present "")
  foreach(source ${ARG_SOURCES})
    if(IS_ABSOLUTE "${source}" OR EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
      list(APPEND present "${source}")
    else()
      message(WARNING "${name}: ${source} does not exist yet")
    endif()
  endforeach()
  add_executable(${name} ${present})
  ventrel_rescan_moc(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} ventrel_test_main GTest::gtest GTest::gmock)
  set(env "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${ARG_LABELS}")
  if(ARG_FRENCH)
    add_test(NAME ${name}_fr COMMAND ${name})
    set_tests_properties(${name}_fr PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=fr_FR.UTF-8" LABELS "${ARG_LABELS};french")
  endif()
endfunction()

# ventrel_benchmark(<name> SOURCES <files...> LINKS <targets...>)
# A Google Benchmark executable; built with everything, run by `make bench`, never by `make test`.
function(ventrel_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} ventrel_bench_main benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt.
function(ventrel_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
