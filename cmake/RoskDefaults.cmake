# Every target of ours: CP932 literals, strict warnings, optional sanitizers.
# Third-party code (GoogleTest built from source) does not get these.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "Rosk64 builds with GCC only: -fexec-charset=CP932 is not accepted by other compilers")
endif()

set(ROSK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wformat=2 -Werror)
set(ROSK_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
set(ROSK_THREAD_SANITIZER -fsanitize=thread -fno-omit-frame-pointer)

function(rosk_defaults target)
  target_compile_options(${target} PRIVATE -fexec-charset=CP932 ${ROSK_WARNINGS})
  if(ROSK_SANITIZE)
    target_compile_options(${target} PRIVATE ${ROSK_SANITIZERS})
    target_link_options(${target} PRIVATE ${ROSK_SANITIZERS})
  elseif(ROSK_TSAN)
    target_compile_options(${target} PRIVATE ${ROSK_THREAD_SANITIZER})
    target_link_options(${target} PRIVATE ${ROSK_THREAD_SANITIZER})
  endif()
  if(WIN32)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
