// Windows names its files in UTF-16; the program's texts are UTF-8.  The
// conversions both ways, for the files and the command line.
#pragma once

#include <string>

namespace orbits {

// False (EILSEQ in errno) when `text` is no valid UTF-8.
bool toWide(const std::string& text, std::wstring& wide);
std::string fromWide(const std::wstring& wide);

}  // namespace orbits
