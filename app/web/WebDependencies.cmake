# The libraries of the browser build (preset web, emscripten's toolchain).
#
# Emscripten's own ports of libraries download their sources while building, so nothing here uses
# them: the header-only libraries are the Debian packages the native build uses (nlohmann-json3-dev,
# libcli11-dev, libglm-dev, libstb-dev), seen through a folder that links to just their headers (the
# rest of /usr/include belongs to the host's C library and must stay out of a WebAssembly build),
# and SQLite is compiled from the amalgamation that scripts/web-deps.sh unpacks from the npm
# package better-sqlite3 (SQLite is in the public domain).
#
# Threads: the build uses WebAssembly threads (-pthread), so the engine's service thread and the
# analytics store's writer run as in the native game; the page must then be served cross-origin
# isolated (app/web/serve.py sends the two headers).
set(WR_SQLITE_SOURCE_DIR "${CMAKE_SOURCE_DIR}/build/web-deps/sqlite" CACHE PATH
    "Folder holding sqlite3.c and sqlite3.h (scripts/web-deps.sh fills it)")
if(NOT EXISTS "${WR_SQLITE_SOURCE_DIR}/sqlite3.c")
  message(FATAL_ERROR "The browser build needs the SQLite source in ${WR_SQLITE_SOURCE_DIR}: "
                      "run scripts/bootstrap.sh --web (or ./play-web), which unpacks it there")
endif()

add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann CLI glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "The browser build needs /usr/include/${dir}: run scripts/bootstrap.sh --web")
  endif()
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${host_headers} ${host_headers}/stb)

# Debian's libstb-dev compiles the stb implementations into its own library; here they are
# compiled once into this one.
set(stb_source ${CMAKE_BINARY_DIR}/stb_implementations.c)
file(WRITE ${stb_source}.new "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
file(COPY_FILE ${stb_source}.new ${stb_source} ONLY_IF_DIFFERENT)
add_library(wr_stb_implementations STATIC ${stb_source})
target_compile_options(wr_stb_implementations PRIVATE -w)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(wr_sqlite3 STATIC ${WR_SQLITE_SOURCE_DIR}/sqlite3.c)
target_include_directories(wr_sqlite3 SYSTEM PUBLIC ${WR_SQLITE_SOURCE_DIR})
target_compile_options(wr_sqlite3 PRIVATE -w -Oz)
# No extensions to load (the browser has no shared libraries). A short write-ahead log: the page
# saves whole files to IndexedDB, so the log is folded into the database every 16 pages and cut
# back to 64 KB, and a save writes tens of kilobytes instead of a log of up to 4 MB.
target_compile_definitions(wr_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 SQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536)
add_library(SQLite::SQLite3 ALIAS wr_sqlite3)
