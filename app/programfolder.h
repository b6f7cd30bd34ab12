#pragma once

#include <QString>

namespace kx {

// Whether the program can write into its own folder. The self-update replaces the program in
// place, so it is offered only where this holds; an installed package lives in a folder of the
// system that only the package manager changes, and its users get the manual route.
// The answer comes from creating and removing a file there, not from permission bits, so access
// lists, read-only mounts and the administrator's rights all count as they really are.
bool isProgramFolderWritable(const QString& folder);

} // namespace kx
