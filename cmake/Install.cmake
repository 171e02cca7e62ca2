# What `cmake --install` puts where: the programs people start, the demo home, the help pages,
# and what the desktop needs to list the program (menu entry, icons, software-centre entry).
include(GNUInstallDirs)

# Every program of src/ that people start. Another one is one more name here.
set(VELMORA_PROGRAMS velmora)
if(VELMORA_BUILD_GUI)
  # The windows, which `velmora` starts from its own folder.
  list(APPEND VELMORA_PROGRAMS velmora-desktop)
endif()

set(VELMORA_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/velmora")

foreach(program IN LISTS VELMORA_PROGRAMS)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "Install.cmake: ${program} is not a target of src/")
  endif()
endforeach()
install(TARGETS ${VELMORA_PROGRAMS} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The demo home: copied by the user (velmora --home COPY), never used in place, since the
# program writes its settings and lists into its home.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/demo/" DESTINATION "${VELMORA_INSTALL_DATADIR}/demo")

if(EXISTS "${PROJECT_SOURCE_DIR}/resources/help")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/help/" DESTINATION "${VELMORA_INSTALL_DATADIR}/help")
endif()

if(VELMORA_BUILD_GUI)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/velmora.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  # Software centres find the entry by its identifier, which names the file.
  install(FILES "${PROJECT_SOURCE_DIR}/resources/velmora.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
          RENAME fr.velmora.velmora.metainfo.xml)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/velmora.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  foreach(size IN ITEMS 48 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/velmora-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME velmora.png)
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
