// A program that shows its boxes as the game does, for the message box's tests of the box's own run:
//   meridian_box_run_program TITLE LETTERS
// shows an error box whose text is that many letters, and prints how it ended and whether the box came up in the
// program's own process.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/MessageBox.h"

int main(int argc, char** argv) {
    if (const std::optional<int> boxShown = engine::MessageBox::ServeIfAsked(argc, argv)) return *boxShown;
    constexpr int cArguments = 3;
    if (argc != cArguments) return 2;
    engine::MessageBox::SetShower([](const std::string& title, const std::string&) {
        std::printf("shown in the program's own process: %s\n", title.c_str());
    });
    const std::string text(std::stoul(argv[2]), 'x');
    constexpr const char* cOutcomes[] = {"Answered", "Interrupted", "Unshown", "NotStarted"};
    std::printf("%s\n", cOutcomes[static_cast<int>(engine::MessageBox::ShowError(argv[1], text))]);
    return 0;
}
