# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metadata as committed pass the validators that software
# centres and distributions run (the AppStream check without the network).
# Run as: cmake -DVALIDATE_DESKTOP=... -DAPPSTREAMCLI=... -DDIST=<dist/linux> -DID=<id> -P validate_dist.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${VALIDATE_DESKTOP} ${DIST}/${ID}.desktop RESULT_VARIABLE desktop OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT desktop EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ID}.desktop:\n${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${DIST}/${ID}.metainfo.xml
                RESULT_VARIABLE metainfo OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT metainfo EQUAL 0 OR out MATCHES "(^|\n)[EWI]: ")
  message(FATAL_ERROR "appstreamcli validate ${ID}.metainfo.xml:\n${out}")
endif()
message(STATUS "desktop entry and AppStream metadata are valid")
