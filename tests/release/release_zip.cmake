# The release zip, made as scripts/package.sh makes it, unpacked into a fresh
# folder and the program started there on an example (under Wine).
# -DSOURCE=<source tree> -DOUT=<scratch folder> -DPROBE=<release_probe.exe>
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${SOURCE}/scripts/package.sh --prebuilt ${OUT}/package
                RESULT_VARIABLE made OUTPUT_VARIABLE listing)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "package.sh failed")
endif()
file(GLOB zips ${OUT}/package/Rosk64-*-win64.zip)
list(LENGTH zips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one zip, found: ${zips}")
endif()
file(READ ${zips}.sha256 recorded)
file(SHA256 ${zips} actual)
if(NOT recorded MATCHES "^${actual} ")
  message(FATAL_ERROR "the SHA-256 file does not match the zip")
endif()

set(fresh ${OUT}/unpacked)
file(MAKE_DIRECTORY ${fresh})
file(ARCHIVE_EXTRACT INPUT ${zips} DESTINATION ${fresh})
file(GLOB unpacked LIST_DIRECTORIES true ${fresh}/Rosk64-*-win64)
foreach(part Rosk64.exe rosk.exe README.txt examples/customer.cpy examples/customer.dat)
  if(NOT EXISTS ${unpacked}/${part})
    message(FATAL_ERROR "the zip lacks ${part}")
  endif()
endforeach()
file(SIZE ${unpacked}/Rosk64.exe size)
if(size GREATER 8000000)
  message(FATAL_ERROR "Rosk64.exe is ${size} bytes: not stripped")
endif()

# Wine sees the Linux root as drive Z:.
string(REPLACE "/" "\\" exe "Z:${unpacked}/Rosk64.exe")
string(REPLACE "/" "\\" copybook "Z:${unpacked}/examples/customer.cpy")
execute_process(COMMAND ${SOURCE}/scripts/wine-run.sh ${PROBE} ${exe} ${copybook}
                RESULT_VARIABLE ran OUTPUT_VARIABLE said ERROR_VARIABLE complained TIMEOUT 180)
message("${said}${complained}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the unpacked program did not come up and analyse the example")
endif()
