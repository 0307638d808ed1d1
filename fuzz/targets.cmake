# The fuzz targets, shared by the fuzz build and the replay test of the main
# build. Seeds are in seeds/NAME, inputs that once failed in crashes/NAME.
set(ROSK_FUZZ_TARGETS form_fuzz copybook_fuzz records_fuzz settings_fuzz)
set(ROSK_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(rosk_fuzz_target name)
  add_executable(${name} ${ROSK_FUZZ_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE rosk_core)
  if(name STREQUAL records_fuzz)
    target_link_libraries(${name} PRIVATE rosk_cli)
    target_compile_definitions(${name} PRIVATE ROSK_FIXTURES="${ROSK_FUZZ_DIR}/../tests/fixtures")
  endif()
  target_include_directories(${name} PRIVATE ${ROSK_FUZZ_DIR})
  rosk_defaults(${name})
endfunction()
