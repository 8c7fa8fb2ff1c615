# velmorix_add_test(NAME name SOURCES ... LIBS ... [SHARDS n])
# One GoogleTest executable per subsystem test folder; runs offscreen. CTest
# runs it as n shards (GoogleTest's own sharding: every n-th case), so the
# cases of a long program spread over the cores.
set(VELMORIX_TEST_SHARDS 4 CACHE STRING "Shards of a test program unless it says otherwise")
function(velmorix_add_test)
  cmake_parse_arguments(T "" "NAME;SHARDS" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SHARDS)
    set(T_SHARDS ${VELMORIX_TEST_SHARDS})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport GTest::gtest Qt6::Test)
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${T_NAME}/${shard})
    add_test(NAME ${test} COMMAND ${T_NAME})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}"
      LABELS ${T_NAME}
      TIMEOUT 600)
  endforeach()
endfunction()

# velmorix_embed_sql(TARGET target NAME symbol FILE path)
# Compiles an SQL file into the target as `const char *const symbol`.
function(velmorix_embed_sql)
  cmake_parse_arguments(E "" "TARGET;NAME;FILE" "" ${ARGN})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/${E_FILE})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${E_NAME}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DNAME=${E_NAME}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${src} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    VERBATIM)
  target_sources(${E_TARGET} PRIVATE ${out})
endfunction()

# velmorix_add_subsystem(NAME lib SOURCES ... [SCHEMA symbol] [LIBS ...])
# One subsystem folder: a static library on core, its schema.sql embedded as
# `symbol`, and its tests/ folder.
function(velmorix_add_subsystem)
  cmake_parse_arguments(S "" "NAME;SCHEMA" "SOURCES;LIBS" ${ARGN})
  add_library(${S_NAME} STATIC ${S_SOURCES})
  if(S_SCHEMA)
    velmorix_embed_sql(TARGET ${S_NAME} NAME ${S_SCHEMA} FILE schema.sql)
  endif()
  target_include_directories(${S_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${S_NAME} PUBLIC core ${S_LIBS})
  add_subdirectory(tests)
endfunction()
