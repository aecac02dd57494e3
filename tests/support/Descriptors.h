#pragma once

#include <set>

namespace testing_support {

/// The process's open descriptors that a program it runs would inherit: those not closed on exec. A file the
/// game keeps open must not be among them, or a program it starts (the message box's run) holds the file too.
std::set<int> DescriptorsKeptAcrossExec();

}  // namespace testing_support
