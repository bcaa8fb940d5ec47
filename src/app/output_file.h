#pragma once
// Where a script's dumps and screenshots may go. They are written under a temporary name and
// renamed into place, so a reader never sees half a file; a rename replaces whatever is at the
// path, so anything there but a regular file (a device such as /dev/full, a pipe, a folder) is
// refused instead.
#include <string>

namespace velmora {

// Makes the file's folder; an error message naming the file, or empty when it may be written.
std::string PrepareOutputFile(const std::string& file);

}  // namespace velmora
