// The game's own figures for scripts/bench, printed one `name value` a line.
//
//   meridian_bench window --assets DIR --data-dir DIR   in a real window on the machine's clock: start to title
//                                                        page, processor time per frame and resident memory in the
//                                                        town and in each boss fight, the longest frame of each
//                                                        world load and of a save
//   meridian_bench logic --assets DIR --data-dir DIR    with nothing drawn, on the fixed step: the game's own work
//                                                        per frame in the town and in each boss fight, and a room
//                                                        of many units against one of few
//
// The data folder should be empty: the bench plays as a new player.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "ProcessFigures.h"
#include "engine/LoadedObjects.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "text/FFontMesh.h"
#include "text/FFontShaders.h"
#include "ui2d/FShader.h"

namespace {

constexpr const char* cTown = "Vesper";
/// Every world with a boss fight, and the unit whose room holds it (the game counts only a room with a unit tagged
/// Boss as a boss room, which not every fight's is); the bench reports each, and the busiest is the one with the
/// highest figure.
struct BossFight {
    const char* world;
    const char* boss;
};
constexpr BossFight cBossFights[] = {{"WatchHouse", "SquadSergeant"},
                                     {"Tollhouse", "Corriden"},
                                     {"Alembic", "Alchemist"},
                                     {"Athenaeum", "ArchiveWarden"},
                                     {"DrownedChapel", "Undertow"}};
constexpr double cTitleSeconds = 30.0;
/// What the starter waits on purpose before it begins, and what the title-page figure leaves out.
constexpr double cStartWaitMillis = 1000.0;
constexpr double cSettleSeconds = 2.0;
constexpr int cWindowFrames = 600;
constexpr int cBossWindowFrames = 300;
constexpr int cLogicFrames = 1200;
constexpr int cUnitFrames = 300;
constexpr const char* cCrowdPrototype = "Townsman";
constexpr int cFewUnits = 50;
constexpr int cManyUnits = 500;
constexpr double cPercentile = 0.99;
constexpr double cBytesPerPixel = 4.0;
constexpr double cBytesPerKib = 1024.0;

void Print(const std::string& name, double value) {
    std::printf("%s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

void Missing(const std::string& name, const char* why) {
    std::printf("%s none (%s)\n", name.c_str(), why);
    std::fflush(stdout);
}

/// Milliseconds since the process began, as the system counts it.
double MillisSinceProcessStart() {
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return 0.0;
    char text[1024] = {};
    const std::size_t read = std::fread(text, 1, sizeof(text) - 1, stat);
    std::fclose(stat);
    text[read] = '\0';
    // The command's name may hold spaces: fields are counted after its closing bracket.
    const char* field = std::strrchr(text, ')');
    unsigned long long startTicks = 0;
    for (int index = 2; field && index <= 22; ++index) {
        field = std::strchr(field + 1, ' ');
        if (field && index == 21) startTicks = std::strtoull(field + 1, nullptr, 10);
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMillis = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) * 1e-6;
    return nowMillis - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

/// Processor time per frame over `frames` frames; `longest` (when given) takes the longest of them.
double CpuPerFrame(bench::BenchProgram& program, int frames, double* longest = nullptr) {
    bench::CpuClock clock;
    const std::vector<double> lengths = program.Frames(frames);
    if (longest) *longest = *std::max_element(lengths.begin(), lengths.end());
    return clock.CpuMillis() / frames;
}

/// Where the start's time went: the processor time of every thread, the kernel's part of it apart, and the shader
/// programs compiled by then. Wall-clock time beyond the two is time the process waited for a processor.
void PrintStartShares() {
    const bench::ProcessTimes times = bench::ReadProcessTimes();
    Print("title.user_ms", times.userMillis);
    Print("title.kernel_ms", times.kernelMillis);
    Print("title.shaders_compiled", engine::Shader::CompiledCount());
}

/// What the heap holds in play, by what can be counted: the GL's copies of the pictures (four bytes a pixel), the
/// sound output's buffers, and the shader programs compiled, with the heap in use beside them.
void PrintMemoryShares() {
    double pictureBytes = 0.0;
    for (const engine::LoadedObjectRef& loaded : engine::LoadedObjects::All(engine::LoadedKind::Texture))
        if (const auto* texture = dynamic_cast<const engine::Texture*>(loaded.object.Get()))
            pictureBytes += static_cast<double>(texture->Width()) * texture->Height() * cBytesPerPixel;
    Print("play.heap_kib", static_cast<double>(bench::HeapKib()));
    Print("play.picture_kib", pictureBytes / cBytesPerKib);
    Print("play.sound_buffer_kib", static_cast<double>(engine::AudioDevice::BufferBytes()) / cBytesPerKib);
    Print("play.shaders_compiled", engine::Shader::CompiledCount());
}

/// Every program that the game compiles on its first draw rather than in the warm-up, registered now where its owner
/// makes it on first call.
std::vector<engine::Shader*> ProgramsLeftToFirstUse() {
    std::vector<engine::Shader*> programs{text::FFontMeshTextLine::LineShader()};
    for (const text::FFontShader preset :
         {text::FFontShader::Normal, text::FFontShader::DynamicFontOutline, text::FFontShader::DynamicFontOutlineShadow,
          text::FFontShader::DynamicFontShadow})
        programs.push_back(text::FFontShaders::Get(preset)->Shader.Get());
    programs.push_back(ui2d::FShader::Additive()->Shader.Get());
    for (const char* builtin : {"Engine/SpriteAdditive", "Engine/SpritePremultiplied", "Engine/UnlitTexture",
                                "Engine/UnlitColor", "Engine/TransparentColor", "Engine/Blit"})
        programs.push_back(engine::Shader::TryFind(builtin));
    std::erase(programs, nullptr);
    return programs;
}

/// What the first frame to draw with each of those programs adds to it: compiling it and its first draw, as the
/// warm-up did, one at a time on the main thread's clock. The longest is printed.
void PrintFirstDrawCost() {
    double longest = 0.0;
    for (engine::Shader* program : ProgramsLeftToFirstUse()) {
        const std::string_view name[] = {program->Name()};
        const double start = bench::ThreadCpuMillis();
        engine::Shader::WarmUp(name);
        longest = std::max(longest, bench::ThreadCpuMillis() - start);
    }
    Print("first_draw.longest_ms", longest);
}

void Settle(bench::BenchProgram& program) {
    program.FramesUntil([] { return false; }, cSettleSeconds);
}

int RunWindow(bench::BenchProgram& program) {
    if (!program.FramesUntil([&program] { return program.TitlePageShown(false); }, cTitleSeconds))
        return Missing("title_ms_beyond_wait", "the title page never showed"), 1;
    Print("title_ms_beyond_wait", MillisSinceProcessStart() - cStartWaitMillis);
    PrintStartShares();
    if (program.FramesUntil([&program] { return program.TitlePageShown(true); }, cTitleSeconds))
        Print("title_arrived_ms_beyond_wait", MillisSinceProcessStart() - cStartWaitMillis);
    Settle(program);

    double longestLoad = 0.0;
    if (!program.LoadWorld(cTown, &longestLoad)) return Missing("town.cpu_ms_per_frame", "the town did not run"), 1;
    Settle(program);
    double longestPlain = 0.0;
    Print("town.cpu_ms_per_frame", CpuPerFrame(program, cWindowFrames, &longestPlain));
    // What the frames of a load and a save are held against: the longest of plain play in the town.
    Print("town.longest_frame_ms", longestPlain);
    long resident = bench::ResidentKib();
    Print("town.resident_kib", static_cast<double>(resident));
    Print("town.heap_kib", static_cast<double>(bench::HeapKib()));
    double longestSave = 0.0;
    if (program.Save(&longestSave))
        Print("save.longest_frame_ms", longestSave);
    else
        Missing("save.longest_frame_ms", "nothing to save");

    for (const auto& [world, boss] : cBossFights) {
        const std::string name = std::string("boss.") + world;
        double longest = 0.0;
        if (!program.LoadWorld(world, &longest)) {
            Missing(name + ".cpu_ms_per_frame", "the world did not run");
            continue;
        }
        longestLoad = std::max(longestLoad, longest);
        if (!program.EnterBossRoom(boss)) {
            Missing(name + ".cpu_ms_per_frame", "no boss fight began");
            continue;
        }
        Print(name + ".cpu_ms_per_frame", CpuPerFrame(program, cBossWindowFrames));
        resident = std::max(resident, bench::ResidentKib());
    }
    Print("load.longest_frame_ms", longestLoad);
    Print("play.resident_kib", static_cast<double>(resident));
    PrintMemoryShares();
    PrintFirstDrawCost();
    return 0;
}

double CrowdStepMillis(bench::BenchProgram& program, int count) {
    double ignored = 0.0;
    if (!program.LoadWorld(cTown, &ignored)) return -1.0;
    const int made = program.SpawnUnits(cCrowdPrototype, count);
    if (made != count) std::fprintf(stderr, "meridian_bench: %d of %d units made\n", made, count);
    Settle(program);
    return Mean(program.Frames(cUnitFrames));
}

int RunLogic(bench::BenchProgram& program) {
    if (!program.FramesUntil([&program] { return program.TitlePageShown(true); }, cTitleSeconds))
        return Missing("logic.town.p99_ms", "the title page never arrived"), 1;
    // Frames here are the game's own work alone: what a world load or a save adds to a frame, drawing aside.
    double longestLoad = 0.0;
    if (program.LoadWorld(cTown, &longestLoad)) {
        Settle(program);
        Print("logic.town.p99_ms", Percentile(program.Frames(cLogicFrames), cPercentile));
        double longestSave = 0.0;
        if (program.Save(&longestSave)) Print("logic.save.longest_frame_ms", longestSave);
    }
    for (const auto& [world, boss] : cBossFights) {
        const std::string name = std::string("logic.boss.") + world + ".p99_ms";
        double longest = 0.0;
        const bool loaded = program.LoadWorld(world, &longest);
        Print(std::string("logic.load.") + world + ".longest_frame_ms", longest);
        longestLoad = std::max(longestLoad, longest);
        if (!loaded || !program.EnterBossRoom(boss)) {
            Missing(name, "no boss fight began");
            continue;
        }
        Print(name, Percentile(program.Frames(cLogicFrames), cPercentile));
    }
    Print("logic.load.longest_frame_ms", longestLoad);
    const double few = CrowdStepMillis(program, cFewUnits);
    const double many = CrowdStepMillis(program, cManyUnits);
    Print("crowd.few_ms", few);
    Print("crowd.many_ms", many);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string mode;
    std::string assets;
    std::string data;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--assets" && i + 1 < arguments.size())
            assets = arguments[++i];
        else if (arguments[i] == "--data-dir" && i + 1 < arguments.size())
            data = arguments[++i];
        else
            mode = arguments[i];
    }
    if ((mode != "window" && mode != "logic") || assets.empty() || data.empty()) {
        std::fprintf(stderr, "usage: meridian_bench window|logic --assets DIR --data-dir DIR\n");
        return 2;
    }
    const auto display = mode == "window" ? bench::BenchProgram::Display::Window : bench::BenchProgram::Display::None;
    bench::BenchProgram program(assets, data, display);
    if (!program.Started()) return 1;
    return mode == "window" ? RunWindow(program) : RunLogic(program);
}
