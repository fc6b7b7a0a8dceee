# Writes a C++ source that holds the CSV files of data/colorimetry as string literals, so that the
# engine carries its standard tables and needs no data folder at run time.
# Called with -DTABLE_DIR=<folder> -DOUTPUT=<file> -DTABLES=<name;name;...>.
set(_body "// Generated from data/colorimetry by EmbedTables.cmake; do not edit.\n#include \"StandardTableData.h\"\n\n#include <cstring>\n\nnamespace corvex {\n\nnamespace {\n\nstruct Entry {\n    const char* name;\n    const char* text;\n};\n\nconst Entry kTables[] = {\n")
foreach(_name IN LISTS TABLES)
  file(READ "${TABLE_DIR}/${_name}.csv" _text)
  string(APPEND _body "    {\"${_name}\", R\"corvextable(${_text})corvextable\"},\n")
endforeach()
string(APPEND _body "};\n\n} // namespace\n\nconst char* standardTableText(const std::string& name)\n{\n    for (const Entry& entry : kTables)\n        if (name == entry.name)\n            return entry.text;\n    return nullptr;\n}\n\n} // namespace corvex\n")
file(WRITE "${OUTPUT}.tmp" "${_body}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
