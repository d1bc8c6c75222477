# Writes INPUT as a C++ byte array registered under NAME (run with cmake -P).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" id)
file(WRITE "${OUTPUT}" "// Generated from ${NAME}; do not edit.\n#include \"platform/resources.h\"\n\nnamespace {\nconst unsigned char data[${size}] = {\n${bytes}};\nconst TResourceRegistration registration(\"${NAME}\", data, sizeof data);\n} // namespace\n")
