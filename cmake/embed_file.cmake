# Writes a C++ source that holds the bytes of a file, so a program carries
# the file within itself:
#
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE.cpp -DNAMESPACE=NS -DNAME=NAME -P embed_file.cmake
#
# The source defines `const unsigned char NS::NAME[]` and `const std::size_t
# NS::NAMESize`, both with external linkage; a header of the code that uses
# them declares them. The source is rewritten only when its text changes.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line)  # a line of 16 bytes
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(input_name "${INPUT}" NAME)
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "// The bytes of ${input_name}, written by embed_file.cmake.
#include <cstddef>

namespace ${NAMESPACE} {

extern const unsigned char ${NAME}[${size}];
extern const std::size_t ${NAME}Size;

const unsigned char ${NAME}[${size}] = {
    ${bytes}
};
const std::size_t ${NAME}Size = ${size};

}  // namespace ${NAMESPACE}
" @ONLY)
