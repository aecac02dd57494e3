#pragma once

// The standard regular expressions, for the tests that read the shipped files with them; the game itself never
// uses them (core::FRegex and the console's token rules match under core::FRegex's bounds). At -O1 under the address
// sanitizer the compiler warns that moving one of the expression compiler's states reads an uninitialised matcher: only
// the states that test a character hold one, and the move copies it only for those, which the optimiser loses sight of.
// The warning is about the library's own code, so it is quieted here alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
