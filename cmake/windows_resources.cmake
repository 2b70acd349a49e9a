# SPDX-License-Identifier: MIT
# A Windows program's resources: its icon, the manifest (per-monitor DPI awareness, UTF-8 as
# the process's code page, no elevation asked), a version resource, and files kept as
# RCDATA resources by name.
#   emberquiver_windows_resources(<target> ICON <file> DESCRIPTION <text> FILE_NAME <name.exe>
#                                 [DATA <resource name> <file> ...])
function(emberquiver_windows_resources target)
  cmake_parse_arguments(RES "" "ICON;DESCRIPTION;FILE_NAME" "DATA" ${ARGN})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set(text "#include <windows.h>\n")
  string(APPEND text "1 ICON \"${RES_ICON}\"\n")
  string(APPEND text "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${PROJECT_SOURCE_DIR}/dist/windows/emberquiver.manifest\"\n")
  set(v "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  string(APPEND text "VS_VERSION_INFO VERSIONINFO\nFILEVERSION ${v}\nPRODUCTVERSION ${v}\nFILEOS VOS_NT_WINDOWS32\nFILETYPE VFT_APP\n"
    "BEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040904B0\"\n  BEGIN\n"
    "   VALUE \"CompanyName\", \"The Emberquiver developers\"\n"
    "   VALUE \"FileDescription\", \"${RES_DESCRIPTION}\"\n"
    "   VALUE \"FileVersion\", \"${PROJECT_VERSION}\"\n"
    "   VALUE \"InternalName\", \"${target}\"\n"
    "   VALUE \"LegalCopyright\", \"Copyright (c) 2026 The Emberquiver developers, MIT licence\"\n"
    "   VALUE \"OriginalFilename\", \"${RES_FILE_NAME}\"\n"
    "   VALUE \"ProductName\", \"Emberquiver\"\n"
    "   VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"\n"
    "  END\n END\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x409, 1200\n END\nEND\n")
  set(data_files)
  while(RES_DATA)
    list(POP_FRONT RES_DATA name path)
    string(APPEND text "${name} RCDATA \"${path}\"\n")
    list(APPEND data_files ${path})
  endwhile()
  file(CONFIGURE OUTPUT ${rc} CONTENT "${text}")
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${RES_ICON} ${data_files}
               ${PROJECT_SOURCE_DIR}/dist/windows/emberquiver.manifest)
endfunction()
