// Inputs from outside the program, damaged: each loader meets copies of a real input (a shipped file or a
// reply as the servers send it) mutated by a seeded mutator, and must answer with an error line or its own
// failure, never a memory error (the sanitizer builds run these too) or a hang (a watchdog ends the run, naming
// the input). MERIDIAN_MUTATIONS sets the copies of each input (a short run by default), MERIDIAN_SEED the seed
// of the mutator.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "content/LaidOutAssets.h"

#include "core/FConsoleCore.h"
#include "core/FCoreUtil.h"
#include "core/FSaveFile.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FProtoUnitManager.h"
#include "data/TmxMap.h"
#include "engine/resources/Resources.h"
#include "hardening/RunLength.h"
#include "services/links/FCustomLinks.h"
#include "services/news/FNewsManager.h"
#include "support/GameDataFixture.h"
#include "text/FTextBuilder.h"
#include "ui2d/FAtlas.h"

namespace hardening_tests {
namespace {

/// Copies of each input when MERIDIAN_MUTATIONS is not set.
constexpr int cDefaultMutations = 40;
/// Edits made to one copy, at most.
constexpr int cMostEdits = 4;
/// The longest a loader may take over one damaged input before the run counts as hung.
constexpr auto cMostSecondsPerInput = std::chrono::seconds(20);
/// Bytes that mean something to the formats read here.
constexpr char cTellingBytes[] = {'<', '>', '/', '"', '\'', '=', '{',  '}',  '[',  ']',    ',',    ':',
                                  '&', ';', '(', ')', '-',  '9', '\0', '\n', '\\', '\x7f', '\xff', '\xc3'};

int MutationsAsked() {
    return static_cast<int>(RunLength("MERIDIAN_MUTATIONS", cDefaultMutations));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Damages a copy of an input by a few random edits: a flipped bit, a byte that means something to the format,
/// a cut, a repeated or moved piece, a number made huge or negative, or an early end.
class Mutator {
public:
    explicit Mutator(unsigned seed) : mRandom(seed) {}

    std::string Mutate(std::string text) {
        const int edits = Pick(1, cMostEdits);
        for (int edit = 0; edit < edits; ++edit) Edit(text);
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }
    std::size_t At(const std::string& text) {
        return text.empty() ? 0 : static_cast<std::size_t>(Pick(0, static_cast<int>(text.size()) - 1));
    }
    std::size_t Length(const std::string& text, std::size_t from) {
        const std::size_t left = text.size() - from;
        return left == 0 ? 0 : static_cast<std::size_t>(Pick(1, static_cast<int>(std::min<std::size_t>(left, 64))));
    }

    void Edit(std::string& text) {
        if (text.empty()) {
            text.push_back(cTellingBytes[Pick(0, sizeof cTellingBytes - 1)]);
            return;
        }
        const std::size_t at = At(text);
        switch (Pick(0, 6)) {
            case 0: text[at] = static_cast<char>(text[at] ^ (1 << Pick(0, 7))); break;
            case 1: text[at] = cTellingBytes[Pick(0, sizeof cTellingBytes - 1)]; break;
            case 2: text.erase(at, Length(text, at)); break;
            case 3: text.insert(at, text.substr(At(text), Length(text, at))); break;
            case 4: {
                const std::string piece = text.substr(at, Length(text, at));
                text.erase(at, piece.size());
                text.insert(At(text), piece);
                break;
            }
            case 5: {
                static const char* cNumbers[] = {"-1",    "0",   "2147483647", "-2147483648", "99999999999999999999",
                                                 "1e308", "nan", "-0.5"};
                text.insert(at, cNumbers[Pick(0, 7)]);
                break;
            }
            default: text.resize(at); break;
        }
    }

    std::mt19937 mRandom;
};

/// Ends the process, naming the input, when one loader call takes too long.
class Watchdog {
public:
    Watchdog() : mThread([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mLock);
            mStop = true;
        }
        mSignal.notify_all();
        mThread.join();
    }
    void Start(std::string what) {
        std::lock_guard lock(mLock);
        mWhat = std::move(what);
        mSince = std::chrono::steady_clock::now();
        mBusy = true;
    }
    void Stop() {
        std::lock_guard lock(mLock);
        mBusy = false;
    }

private:
    void Watch() {
        std::unique_lock lock(mLock);
        while (!mStop) {
            mSignal.wait_for(lock, std::chrono::milliseconds(200));
            if (mBusy && std::chrono::steady_clock::now() - mSince > cMostSecondsPerInput) {
                std::fprintf(stderr, "hung on %s\n", mWhat.c_str());
                std::abort();
            }
        }
    }

    std::mutex mLock;
    std::condition_variable mSignal;
    std::string mWhat;
    std::chrono::steady_clock::time_point mSince;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;
};

class MutatedInputsTest : public testing_support::GameDataFixture {
protected:
    /// Feeds `loader` the mutated copies of `original`; a copy that throws is the loader's own failure too.
    void Feed(const std::string& kind, const std::string& original,
              const std::function<void(const std::string&)>& loader) {
        ASSERT_FALSE(original.empty()) << kind;
        Mutator mutator(RunSeed() + static_cast<unsigned>(std::hash<std::string>{}(kind)));
        const int copies = MutationsAsked();
        for (int copy = 0; copy < copies; ++copy) {
            const std::string input = mutator.Mutate(original);
            mWatchdog.Start(kind + " #" + std::to_string(copy) + " (seed " + std::to_string(RunSeed()) + ")");
            try {
                loader(input);
            } catch (const std::exception&) {
            }
            mWatchdog.Stop();
            mLog->Clear();
        }
        ++mKinds;
    }
    static std::string Shipped(const std::string& relative) {
        return ReadFile(content_tests::LaidOutAssets() / relative);
    }

    Watchdog mWatchdog;
    int mKinds = 0;
};

TEST_F(MutatedInputsTest, DamagedInputsGiveErrorsNeverCrashesOrHangs) {
    // A player's save, as the save file stores it (compressed, scrambled, signed).
    const std::string saveName = (DataFolder() / "Mutated.xml").string();
    std::string saveFile;
    {
        core::FSaveFile first(saveName, true, true, false, false, false);
        first.Save(Shipped("Data/Loot.xml"), true);
        saveFile = first.Names().binFileName;
    }
    Feed("a save", ReadFile(saveFile), [&](const std::string& input) {
        std::ofstream(saveFile, std::ios::binary | std::ios::trunc) << input;
        core::FSaveFile save(saveName, true, true, false, false, false);
        if (save.Load(false)) save.DataAsUTF8String();
    });

    Feed("a map", Shipped("Data/Maps/Cistern.json"),
         [](const std::string& input) { game::TmxMap::Parse(input, "Cistern"); });

    Feed("the unit prototypes", Shipped("Data/ProtoUnits.xml"), [](const std::string& input) {
        game::FProtoUnitManager units;
        units.LoadXml(core::FCoreUtil::LoadXmlString(input));
    });
    Feed("the loot tables", Shipped("Data/Loot.xml"), [](const std::string& input) {
        game::FLootTableManager loot;
        loot.LoadXml(core::FCoreUtil::LoadXmlString(input));
    });
    Feed("the dialogues", Shipped("Data/Dialogue.xml"), [](const std::string& input) {
        game::FDialogueManager dialogues;
        dialogues.LoadXml(core::FCoreUtil::LoadXmlString(input));
    });

    Feed("an atlas's frame list", Shipped("Atlases/HUDAtlasHD.json"), [this](const std::string& input) {
        WriteAsset("Atlases/MutatedHD.json", input);
        engine::Resources::ClearCache();
        ui2d::FAtlas::CreateFromFiles("Atlases/Mutated", "Atlases/MutatedHD", "Atlases/MutatedHD", "", 0, false,
                                      ui2d::FAtlas::eUnloadStrategy::UnloadAnytime, engine::FilterMode::Point);
    });

    Feed("label markup", "Take <b>the <c=FF8800>lamp</c></b> to <i>Vesper</i>&amp; back<br/>now",
         [](const std::string& input) {
             core::FXmlElement doc;
             text::FTextBuilder::GetSpansFromMarkup(input, nullptr, engine::Color::White(), doc);
         });

    Feed("console text", "Load(\"Cistern\"); ChangeCharacter('Tamsin') 12 -3.5 true (a, \"b\\\"c\")",
         [](const std::string& input) { core::FConsoleCore::Execute(input); });

    Feed("a link reply",
         "<grant sig='0123456789abcdef0123456789abcdef01234567' id='Gem Pack'><i name='Gem' amount='3'/>"
         "<i name='Key' amount='1'/></grant>",
         [](const std::string& input) {
             game::FCustomLinks::ParseItemResponse(input, "Gem Pack", std::string(40, 'a'));
         });

    Feed("the news",
         "<Root><News><I ID='3' Title='Lamp lit' URL='https://example.invalid/a' Popup='true'>"
         "<T Language='en' Title='The lamp' Description='Lit again'/></I><I ID='1' Title='old'/></News>"
         "<BuildNotes Build='12'><Note Text='faster'/></BuildNotes></Root>",
         [](const std::string& input) {
             pugi::xml_document document;
             if (document.load_string(input.c_str())) game::FNewsManager::LoadNewsXML(document.document_element());
             game::FNewsManager::Reset();
         });

    std::printf("%d kinds of input, %d damaged copies of each: no crash, no hang\n", mKinds, MutationsAsked());
}

}  // namespace
}  // namespace hardening_tests
