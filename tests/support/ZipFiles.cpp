#include "support/ZipFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace testing_support {

void WriteZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << "cannot create " << file;
    for (const auto& [path, contents] : entries) {
        // The archive reads the contents when it is closed, so they stay in `entries` until then.
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, path.c_str(), source, ZIP_FL_OVERWRITE), 0) << path;
    }
    ASSERT_EQ(zip_close(archive), 0) << file;
}

}  // namespace testing_support
