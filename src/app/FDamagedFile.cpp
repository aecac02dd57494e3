/*
 * Finds out why a required resource cannot be used and ends the game with that reason. Describe
 * tests in order for a missing file, an empty one and bytes that the font or text checker rejects,
 * and returns at the first that holds. EndTheGame puts the resulting sentence in the log as it is
 * and in the message box with its lines broken.
 */
#include "app/FDamagedFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/FLog.h"
#include "engine/font/Font.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The box does not wrap its lines: a parser's message would run past the screen's edge.
std::string Wrapped(std::string_view text) {
    // The joining space counts too: after 85 columns a word of 4 still fits (85 + 1 + 4 = 90),
    // while a word of 5 starts a new line. A word longer than the limit is not cut.
    constexpr std::size_t cBoxColumns = 90;
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // After the last space find gives npos, which min turns into the text's end; start then
        // passes the end and the loop stops.
        const std::size_t space = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, space - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > cBoxColumns) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        start = space + 1;
    }
    return wrapped;
}

}  // namespace

FDamagedFile FDamagedFile::Describe(std::string_view path, engine::ResourceKind kind, std::string_view extension) {
    const auto extensions = engine::ResourceExtensions(kind);
    if (extension.empty() && !extensions.empty()) extension = extensions.front();
    FDamagedFile damaged;
    const std::optional<std::filesystem::path> found = engine::Resources::Locate(path, kind);
    if (!found) {
        damaged.file = std::string(path) + std::string(extension);
        damaged.why = "is missing";
        return damaged;
    }
    damaged.file = found->lexically_relative(engine::Resources::AssetsFolder()).generic_string();
    std::error_code error;
    // file_size must run before error is read. When it fails it returns the largest value, not 0,
    // so the second test is what catches that case.
    if (std::filesystem::file_size(*found, error) == 0 || error) {
        damaged.why = "is empty";
        return damaged;
    }
    const std::string bytes = ReadAll(*found);
    if (kind == engine::ResourceKind::Font) {
        // An empty problem means that the checker found nothing wrong; why still needs words,
        // because Sentence joins it to the file name.
        const std::string problem = engine::Font::ProblemOf(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        damaged.why = problem.empty() ? "cannot be read as a font" : problem;
        return damaged;
    }
    const std::string problem = engine::TextAsset::ProblemOf(*found, bytes);
    damaged.why = problem.empty() ? fmt::format("is no {} the game can read", engine::ResourceKindName(kind)) : problem;
    return damaged;
}

void FDamagedFile::EndTheGame() const {
    core::FLog::KilnError(fmt::format("The game cannot go on: {}.", Sentence()));
    engine::MessageBox::ShowError(std::string(cBoxTitle), "The game cannot go on.\n\n" + Wrapped(Sentence() + "."));
    engine::Application::Quit(cExitCode);
}

}  // namespace game
