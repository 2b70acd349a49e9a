# SPDX-License-Identifier: MIT
# Writes a C++ source holding files' bytes as arrays, with a table by file name (without its
# extension), so the program carries its pictures inside it on every system.
# Run as: cmake -DOUTPUT=<file.cpp> -DHEADER=<header to include> -DFILES="<a;b;...>" -P embed_files.cmake
# with -DTYPE=, -DTABLE= and -DCOUNT= naming the entry's type, the table and its count where
# they are not the pictures' (EmbeddedFile, kEmbeddedFiles, kEmbeddedFileCount).
cmake_minimum_required(VERSION 3.25)
if(NOT TYPE)
  set(TYPE EmbeddedFile)
endif()
if(NOT TABLE)
  set(TABLE kEmbeddedFiles)
endif()
if(NOT COUNT)
  set(COUNT kEmbeddedFileCount)
endif()
set(body "// Generated from the game's files; do not edit.\n#include \"${HEADER}\"\n\nnamespace {\n")
set(table "")
set(index 0)
list(SORT FILES)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME_WE)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Lines of a sensible length keep compilers and editors comfortable.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kFile${index}[${size}] = {\n${bytes}};\n")
  string(APPEND table "    {\"${name}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst ${TYPE} ${TABLE}[] = {\n${table}};\n"
       "const std::size_t ${COUNT} = ${index};\n")
# Only a changed output is rewritten, so an unchanged picture set recompiles nothing.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL body)
  file(WRITE ${OUTPUT} "${body}")
endif()
