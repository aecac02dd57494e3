/*
 * Points PATH at a temporary folder of generated shell scripts. The scripts and the test
 * communicate through files there: each run appends a name to "ran.txt", and a file called
 * "released" ends the waiting ones.
 */
#include "support/FakePrograms.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

namespace testing_support {

FakePrograms::FakePrograms() {
    const char* path = std::getenv("PATH");
    mOldPath = path ? path : "";
    setenv("PATH", mFolder.Path().c_str(), 1);
}

FakePrograms::~FakePrograms() {
    // Lets waiting scripts finish before the folder is deleted.
    Release();
    setenv("PATH", mOldPath.c_str(), 1);
}

void FakePrograms::Write(std::string_view name, const std::string& body) {
    const std::filesystem::path ran = mFolder.Path() / "ran.txt";
    // The name is logged before the body runs, so a staying program is listed while it still
    // waits. Add("x", 3) gives a script that echoes x, then runs "exit 3".
    const std::filesystem::path program =
        mFolder.Write(name, fmt::format("#!/bin/sh\necho {} >> '{}'\n{}", name, ran.string(), body));
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

void FakePrograms::Add(std::string_view name, int exitCode) {
    Write(name, fmt::format("exit {}\n", exitCode));
}

void FakePrograms::AddStaying(std::string_view name) {
    // It ends with its folder too, so that none is left behind by a test that failed.
    const std::string released = (mFolder.Path() / "released").string();
    // sleep needs its full path, as PATH holds only the fakes.
    Write(name, fmt::format("while [ -d '{}' ] && [ ! -e '{}' ]; do /bin/sleep 0.02; done\n", mFolder.Path().string(),
                            released));
}

void FakePrograms::Release() {
    std::ofstream(mFolder.Path() / "released");
}

std::vector<std::string> FakePrograms::Ran() const {
    std::vector<std::string> names;
    // With no program run yet the file is missing, and the result is empty.
    std::ifstream list(mFolder.Path() / "ran.txt");
    for (std::string name; std::getline(list, name);) names.push_back(name);
    return names;
}

}  // namespace testing_support
