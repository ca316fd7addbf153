# velmora_add_test(NAME <target> LABEL <folder> SOURCES <files...>
#                  [LIBS <targets...>] [ENV <VAR=value...>])
# One GoogleTest program per source folder, registered with CTest under the
# folder's label. Every test gets a fresh settings folder of its own, and
# ::testing::TempDir() names a folder of the test program's own.
function(velmora_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  # Qt's keyword macros would turn the code's own names (slots, emit) into
  # Qt's; the tests use Qt's functions only.
  target_compile_definitions(${T_NAME} PRIVATE QT_NO_KEYWORDS)
  # Temporary files go in a folder of the build tree: tests of other build
  # trees, run at the same moment, use the same names.
  set(tmp "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-tmp")
  file(MAKE_DIRECTORY "${tmp}")
  set(env "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-config" "TEST_TMPDIR=${tmp}"
          "QT_QPA_PLATFORM=offscreen" ${T_ENV})
  # The environment goes in front of the test command: discovered tests get
  # their properties through a generated script that flattens a list value,
  # so an ENVIRONMENT property would keep only its first variable.
  set_property(TARGET ${T_NAME} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${VELMORA_OUTPUT_DIR}
    PROPERTIES LABELS ${T_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# velmora_add_bench(NAME <target> SOURCES <files...> [LIBS <targets...>])
function(velmora_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
endfunction()

# velmora_add_fuzz_target(NAME <name> SOURCES <files...> [LIBS <targets...>])
# A fuzz target fuzz_<name>, whose seeds and regression inputs live in
# tests/fuzz/corpus/<name>/. In the fuzz build (VELMORA_FUZZ, clang) it links
# libFuzzer; in every other build it links a replay main instead and CTest
# runs it over its corpus under the label "fuzz", so each input that once
# found a fault is tried again by every build.
function(velmora_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(target fuzz_${F_NAME})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${F_NAME})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${F_NAME} has no corpus folder ${corpus}")
  endif()
  add_executable(${target} ${F_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${F_LIBS} Threads::Threads)
  if(VELMORA_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets ${target})
  else()
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/FuzzReplayMain.cpp)
    # The replay main asks whether the target defines its optional hook,
    # which only a separate compilation leaves open.
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/FuzzReplayMain.cpp
                                TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    add_test(NAME ${target}_corpus
             COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${target}-config
                     QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${target}> ${corpus}
             WORKING_DIRECTORY ${VELMORA_OUTPUT_DIR})
    set_tests_properties(${target}_corpus PROPERTIES LABELS fuzz)
  endif()
endfunction()

# velmora_add_objects_to_every_executable(<object library>)
# Links the objects of the library into every executable target of the
# build, in whichever folder it was made; called once all folders are
# added, no executable is left out. The objects go in as sources, which
# takes no side in the plain or keyword forms of target_link_libraries.
function(velmora_add_objects_to_every_executable library)
  velmora_executables_below(${CMAKE_SOURCE_DIR} executables)
  foreach(target IN LISTS executables)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
  endforeach()
endfunction()

# velmora_executables_below(<folder> <variable>): the executable targets
# made in the folder and every folder below it.
function(velmora_executables_below folder variable)
  set(found)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    velmora_executables_below(${subfolder} below)
    list(APPEND found ${below})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()
