# Writes a C++ source that holds the files of a folder as bytes, for a program that installs
# them itself. Run as a script: cmake -DFOLDER=... -DOUTPUT=... -DHEADER=... -DFUNCTION=...
# -DNAMESPACE=... -P EmbedPackage.cmake. The function returns a span of PackageFile, each a
# path relative to the folder and its bytes (declared in HEADER).
file(GLOB_RECURSE files RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  file(READ "${FOLDER}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kFile${index}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "        {\"${file}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
get_filename_component(package "${FOLDER}" NAME)
file(WRITE "${OUTPUT}.new"
"// Made by cmake/EmbedPackage.cmake from the folder ${package}; edit the files there.\n"
"#include \"${HEADER}\"\n\n"
"namespace ${NAMESPACE} {\n\nnamespace {\n\n${arrays}\n}  // namespace\n\n"
"std::span<const PackageFile> ${FUNCTION}() {\n"
"    static constexpr PackageFile kFiles[] = {\n${entries}    };\n"
"    return kFiles;\n}\n\n}  // namespace ${NAMESPACE}\n")
# Rewritten only when it changes, so that an unchanged package does not rebuild its users.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
