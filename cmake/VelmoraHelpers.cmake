# velmora_add_test(NAME <target> LABEL <folder> SOURCES <files...>
#                  [LIBS <targets...>] [ENV <VAR=value...>])
# One GoogleTest program per source folder, registered with CTest under the
# folder's label. Every test gets a fresh settings folder of its own.
function(velmora_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set(env "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}-config"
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
