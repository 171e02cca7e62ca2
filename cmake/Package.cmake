# The Debian package, built by CPack from the install rules: `cpack -G DEB` in a build folder
# (scripts/package.sh makes a release build into build-package/ and runs it).
set(VELMORA_PACKAGE_MAINTAINER "Équipe Velmora <velmora@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classement du courrier médical au format HPRIM")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Velmora classe les courriers et comptes rendus qu'un cabinet médical reçoit
en RTF, souvent accompagnés d'un PDF. Il reconnaît dans le texte l'identité
du patient (civilité, nom, prénom, date de naissance) et la date du courrier,
les fait confirmer ou corriger, puis écrit un fichier HPRIM pour le logiciel
de dossiers médicaux, range le RTF et le PDF dans un dossier d'archives par
patient et tient des journaux.
La commande « velmora batch » classe sans fenêtre les courriers reconnus sans
doute possible ; un dossier de démonstration est dans /usr/share/velmora/demo.")

# The libraries the program links (Debian 12 names), the Qt platform plugins that open its
# windows, and Qt's French translations of its own dialogs.
set(VELMORA_PACKAGE_DEPENDS
  "libc6 (>= 2.34)"
  "libstdc++6 (>= 12)"
  "libgcc-s1"
  "libpcre2-16-0 (>= 10.42)"
  "libqt6core6 (>= 6.4)")
if(VELMORA_BUILD_GUI)
  list(APPEND VELMORA_PACKAGE_DEPENDS
    "libqt6gui6 (>= 6.4)"
    "libqt6widgets6 (>= 6.4)"
    "libqt6pdf6 (>= 6.4)"
    "libqt6pdfwidgets6 (>= 6.4)"
    "qt6-qpa-plugins"
    "qt6-translations-l10n")
endif()
list(JOIN VELMORA_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# Debian wants the licence beside every package's documentation.
set(VELMORA_COPYRIGHT "${PROJECT_BINARY_DIR}/package/copyright")
file(WRITE "${VELMORA_COPYRIGHT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: velmora

Files: *
Copyright: les auteurs de Velmora
License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify it under the terms of
 the GNU General Public License as published by the Free Software Foundation, either version 3
 of the License, or (at your option) any later version.
 .
 On Debian systems, the complete text of the GNU General Public License version 3 can be found
 in /usr/share/common-licenses/GPL-3.
")
install(FILES "${VELMORA_COPYRIGHT}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

include(CPack)
