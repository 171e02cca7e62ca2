# Installs the build into WORK_DIR/prefix and checks the result (run by CTest, see CMakeLists.txt).
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

set(expected bin/velmora share/doc/velmora/copyright)
if(WITH_GUI)
  list(APPEND expected
    bin/velmora-desktop
    share/applications/velmora.desktop
    share/metainfo/fr.velmora.velmora.metainfo.xml
    share/icons/hicolor/scalable/apps/velmora.svg
    share/icons/hicolor/48x48/apps/velmora.png
    share/icons/hicolor/256x256/apps/velmora.png)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The demo home, file for file.
file(GLOB_RECURSE demo_source RELATIVE "${SOURCE_DIR}/resources/demo" "${SOURCE_DIR}/resources/demo/*")
file(GLOB_RECURSE demo_installed RELATIVE "${prefix}/share/velmora/demo" "${prefix}/share/velmora/demo/*")
list(SORT demo_source)
list(SORT demo_installed)
if(NOT demo_source OR NOT demo_source STREQUAL demo_installed)
  message(FATAL_ERROR "demo home installed as [${demo_installed}], expected [${demo_source}]")
endif()

# The PNG sizes are the pictures their folders announce.
if(WITH_GUI)
  foreach(size IN ITEMS 48 256)
    file(READ "${prefix}/share/icons/hicolor/${size}x${size}/apps/velmora.png" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" hex_size "${hex_size}")
    string(LENGTH "${hex_size}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    if(NOT dimensions STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
      message(FATAL_ERROR "velmora.png in ${size}x${size} is not ${size} pixels square (${dimensions})")
    endif()
  endforeach()

  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    run("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/velmora.desktop")
    if(out MATCHES "error|warning")
      message(FATAL_ERROR "desktop-file-validate:\n${out}")
    endif()
  else()
    message(STATUS "desktop-file-validate not found (package desktop-file-utils): desktop entry not checked")
  endif()
  if(APPSTREAMCLI)
    # The tree, not the file alone: the entry must name the installed menu entry and icon.
    run("appstreamcli validate-tree" "${APPSTREAMCLI}" validate-tree --pedantic "${prefix}")
  else()
    message(STATUS "appstreamcli not found (package appstream): metainfo not checked")
  endif()
endif()

# The installed program, on a copy of the installed demo home.
file(COPY "${prefix}/share/velmora/demo/" DESTINATION "${WORK_DIR}/home")
run("velmora status" "${prefix}/bin/velmora" status --home "${WORK_DIR}/home")
if(NOT out MATCHES "Dossier de l'application : ${WORK_DIR}/home/")
  message(FATAL_ERROR "velmora status:\n${out}")
endif()
# The "?" menu opens the pages installed beside the program, and those of the build tree when it
# runs from the build.
foreach(program IN ITEMS "${prefix}/bin/velmora" "${BUILD_DIR}/src/velmora")
  run("velmora status" "${program}" status --home "${WORK_DIR}/home")
  if(NOT out MATCHES "\nAide : file://([^\n]*)/mesprogrammes/velmora-2-/index.html\n")
    message(FATAL_ERROR "${program} status: no help pages\n${out}")
  endif()
  set(help_root "${CMAKE_MATCH_1}")
  if(program MATCHES "^${prefix}")
    set(expected_root "${prefix}/share/velmora/help")
  else()
    set(expected_root "${BUILD_DIR}/resources/help")
  endif()
  if(NOT help_root STREQUAL expected_root OR NOT EXISTS "${help_root}/mesprogrammes/velmora-2-echec/index.html")
    message(FATAL_ERROR "${program}: help pages at ${help_root}, expected ${expected_root}")
  endif()
endforeach()
run("velmora analyse" "${prefix}/bin/velmora" analyse --home "${WORK_DIR}/home"
    "${WORK_DIR}/home/courrier/2020-09-23 echo DUPONT.rtf")
if(NOT out MATCHES "\"NOM\":\"DUPONT\",\"PRENOM\":\"Marie\",\"DDN\":\"12/05/1980\"")
  message(FATAL_ERROR "velmora analyse:\n${out}")
endif()
message(STATUS "installed tree checked in ${prefix}")
