# The parts of the installation that depend on the prefix, run at install time so that they
# are right for `cmake --install --prefix ...` as well as for /usr inside the Debian package.
# Set beforehand (packaging/CMakeLists.txt): KESTRIX_PROGRAMDIR, KESTRIX_BINDIR,
# KESTRIX_ARCHIVE_DIR, KESTRIX_INSTALL_ARCHIVES, KESTRIX_ADDITIONAL_SETTINGS,
# KESTRIX_DESKTOP_TEMPLATE, KESTRIX_STAGING_DIR.

set(prefix "${CMAKE_INSTALL_PREFIX}")
set(programdir "${prefix}/${KESTRIX_PROGRAMDIR}")
set(bindir "${prefix}/${KESTRIX_BINDIR}")

# The optional archives of the build's program folder go beside the installed programs; the
# program looks for them there and switches the features off where one is missing.
if(KESTRIX_INSTALL_ARCHIVES)
  file(GLOB archives LIST_DIRECTORIES false
       "${KESTRIX_ARCHIVE_DIR}/Pictures.PIC"
       "${KESTRIX_ARCHIVE_DIR}/OperatingInstructions.CAT"
       "${KESTRIX_ARCHIVE_DIR}/Datasheets.*.DAT"
       "${KESTRIX_ARCHIVE_DIR}/Catalog.*.CAT")
  if(archives)
    file(INSTALL ${archives} DESTINATION "${programdir}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endif()
if(KESTRIX_ADDITIONAL_SETTINGS)
  file(INSTALL "${KESTRIX_ADDITIONAL_SETTINGS}" DESTINATION "${programdir}" RENAME AdditionalSettings.txt
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The commands are relative links into the program folder: the programs resolve them to their
# real folder, and the tree can be moved or unpacked elsewhere as a whole.
file(RELATIVE_PATH to_programdir "${bindir}" "${programdir}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bindir}")
foreach(program kestrix kestrix-cli)
  set(link "$ENV{DESTDIR}${bindir}/${program}")
  message(STATUS "Installing: ${link} -> ${to_programdir}/${program}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${to_programdir}/${program}" "${link}" SYMBOLIC)
endforeach()

# The desktop entry starts the installed command by its full path, quoted by the rules of the
# desktop-entry format where the path needs it (blanks and other reserved characters).
set(exec "${bindir}/kestrix")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(KESTRIX_DESKTOP_EXEC "${exec}")
string(MD5 destination_key "$ENV{DESTDIR}${prefix}")
set(desktop "${KESTRIX_STAGING_DIR}/${destination_key}/com.norvane.Kestrix.desktop")
configure_file("${KESTRIX_DESKTOP_TEMPLATE}" "${desktop}" @ONLY)
file(INSTALL "${desktop}" DESTINATION "${prefix}/share/applications"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
