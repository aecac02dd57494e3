#include "services/reports/FReportArchive.h"

#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "core/FLog.h"

namespace game {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::optional<std::vector<char>> ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

FReportArchive::FReportArchive(std::string path) : mPath(std::move(path)) {
    int code = 0;
    mArchive = zip_open(mPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!mArchive) core::FLog::KilnError("Could not create the report archive " + mPath + ": " + ZipErrorText(code));
}

FReportArchive::~FReportArchive() {
    Close();
}

bool FReportArchive::AddFileWithItsTime(const std::string& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return false;
    const auto system = std::chrono::file_clock::to_sys(written);
    return AddFile(file, std::chrono::system_clock::to_time_t(
                             std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

bool FReportArchive::AddFile(const std::string& file, std::time_t stamp) {
    if (!mArchive || file.empty()) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    const std::optional<std::vector<char>> bytes = ReadWhole(file);
    if (!bytes) {
        core::FLog::KilnError("Could not read " + file + " for the report archive");
        return false;
    }
    // The source owns a copy that libzip frees once the archive is written; an empty file needs none (and libzip
    // would not free a buffer of no length).
    void* copy = nullptr;
    if (!bytes->empty()) {
        copy = std::malloc(bytes->size());
        if (!copy) return false;
        std::memcpy(copy, bytes->data(), bytes->size());
    }
    zip_source_t* source = zip_source_buffer(mArchive, copy, bytes->size(), copy ? 1 : 0);
    if (!source) {
        std::free(copy);
        core::FLog::KilnError("Could not add " + file + " to the report archive: " + zip_strerror(mArchive));
        return false;
    }
    const std::string name = std::filesystem::path(file).filename().string();
    const zip_int64_t index = zip_file_add(mArchive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        core::FLog::KilnError("Could not add " + file + " to the report archive: " + zip_strerror(mArchive));
        return false;
    }
    zip_set_file_compression(mArchive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_file_set_mtime(mArchive, static_cast<zip_uint64_t>(index), stamp, 0);
    ++mEntries;
    return true;
}

bool FReportArchive::Close() {
    if (!mArchive) return false;
    zip* archive = mArchive;
    mArchive = nullptr;
    if (mEntries == 0) {
        // libzip writes no file for an empty archive; an archive is made all the same, as the mail expects one.
        zip_discard(archive);
        constexpr unsigned char cEmptyZip[22] = {0x50, 0x4b, 0x05, 0x06};
        std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(cEmptyZip), sizeof cEmptyZip);
        if (out) return true;
        core::FLog::KilnError("Could not write the report archive " + mPath);
        return false;
    }
    if (zip_close(archive) == 0) return true;
    core::FLog::KilnError("Could not write the report archive " + mPath + ": " + zip_strerror(archive));
    zip_discard(archive);
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
    return false;
}

}  // namespace game
