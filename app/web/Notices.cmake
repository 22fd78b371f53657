# Writes OUT: the copyright notices of what the browser version ships, one file after another
# (cmake -DOUT=... -DSOURCES=a|b|c -P Notices.cmake). A missing file is named in the output.
file(WRITE ${OUT} "Word Runner ships these works; their notices follow.\n"
  "SQLite (compiled into wordrunner.wasm) is in the public domain.\n")
string(REPLACE "|" ";" sources "${SOURCES}")
foreach(source IN LISTS sources)
  file(APPEND ${OUT} "\n==================== ${source}\n\n")
  if(EXISTS ${source})
    file(READ ${source} text)
    file(APPEND ${OUT} "${text}")
  else()
    file(APPEND ${OUT} "(missing on the machine that built this copy)\n")
  endif()
endforeach()
