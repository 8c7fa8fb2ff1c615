# velmorix_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest executable per subsystem test folder; runs offscreen.
function(velmorix_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport GTest::gtest Qt6::Test)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8"
    TIMEOUT 600)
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
