/*
 * Tests a save file that compresses, scrambles and signs its data, writes it to the next of three
 * slots and loads it back. A cycle file or a secure-store entry records the current slot, and it
 * moves on just when a save has succeeded. The fixture points shared hooks at a temporary folder
 * and collects log lines and bad-hash events. Later tests hold worker saves inside the secure
 * store's hook, or fork a child process to lose its threads or be killed in the middle of a save.
 */
#include "core/FSaveFile.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FKeychainHooks.h"
#include "core/FLog.h"
#include "engine/resources/Preferences.h"
#include "support/TempFolder.h"

namespace {

using core::FBytes;
using core::FSaveFile;
namespace fs = std::filesystem;

// Names for the constructor's flags, which go by position: these are the second, third and last
// arguments. Of the two between them, the first turns the secure store on and the second keeps
// files beside it.
constexpr bool cCompress = true;
constexpr bool cObfuscate = true;
constexpr bool cCycle = true;

/// A save file's folder of its own, the log lines it writes and the times it cried bad hash.
class FSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is copied into the lambda, so the hook does not depend on the fixture's
        // lifetime.
        core::FCoreServices::PersistentDataPath = [folder = mFolder.string()] { return folder; };
        engine::Preferences::Close();
        core::FKeychainHooks::Reset();
        // A handler is known by its owner and name together, so TearDown must give the same pair
        // to remove it.
        core::FLog::OutputEvent.Add(this, "lines", [this](std::string_view text, bool) { Record(text); });
        core::FLog::ErrorEvent.Add(this, "lines", [this](std::string_view text, bool) { Record(text); });
        FSaveFile::BadHashEvent.Add(this, "bad", [this] { ++mBadHashes; });
    }
    void TearDown() override {
        // The handlers capture this fixture and would be called on a dead object if they stayed
        // registered.
        core::FLog::OutputEvent.Remove(this, "lines");
        core::FLog::ErrorEvent.Remove(this, "lines");
        FSaveFile::BadHashEvent.Remove(this, "bad");
        core::FKeychainHooks::Reset();
        core::FCoreServices::PersistentDataPath = nullptr;
        engine::Preferences::Close();
    }

    void Record(std::string_view text) {
        // Saves may log from a worker thread while the test reads the lines.
        std::lock_guard lock(mLinesLock);
        mLines.emplace_back(text);
    }
    bool Logged(std::string_view text) {
        std::lock_guard lock(mLinesLock);
        return std::any_of(mLines.begin(), mLines.end(), [&](const std::string& line) { return line == text; });
    }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }
    FBytes Read(const std::string& name) const {
        // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
        // instead of throwing.
        std::ifstream in(PathOf(name), std::ios::binary);
        return FBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string ReadText(const std::string& name) const { return ReadTextAt(PathOf(name)); }
    static std::string ReadTextAt(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& name, std::string_view text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mFolder)) names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    /// The per-file key as the format defines it: the built-in text with the name's characters mixed in.
    static FBytes MixedKey(std::string_view builtIn, std::string_view name) {
        FBytes key(builtIn.begin(), builtIn.end());
        // Stops at the shorter of the two: a short name leaves the rest of the key as built in,
        // and a long one has just its first characters mixed in.
        for (std::size_t i = 0; i < std::min<std::size_t>(name.size(), key.size()); ++i)
            key[i] ^= static_cast<std::uint8_t>(name[i]);
        return key;
    }

    testing_support::TempFolder mTemporary{"save"};
    // Refers into mTemporary, so it must be declared after it: members are initialized in the
    // order of their declaration.
    const fs::path& mFolder = mTemporary.Path();
    std::mutex mLinesLock;
    std::vector<std::string> mLines;
    int mBadHashes = 0;
};

TEST_F(FSaveFileTest, SavesRotateThroughThreeSlotsStartingAtTheFirst) {
    FSaveFile save("Player.xml", cCompress, cObfuscate, false, true, cCycle);
    EXPECT_EQ(save.CyclePosition(), 0);
    EXPECT_TRUE(Logged("FSaveFile.DetermineCyclePosition: Player.xml, defaulting to 0"));
    EXPECT_FALSE(save.DoesSaveFileExist());

    struct Step {
        const char* dataFile;
        const char* signatureFile;
        std::uint8_t slot;
    };
    // The slot moves on before the write, so the first save goes to slot 1 and the third comes
    // back to slot 0, whose file names carry no number.
    for (const Step& step :
         {Step{"Player.xml_1.bin", "Player.xml_1.sig", 1}, Step{"Player.xml_2.bin", "Player.xml_2.sig", 2},
          Step{"Player.xml.bin", "Player.xml.sig", 0}}) {
        save.Save("<Save slot=\"" + std::to_string(step.slot) + "\"/>", true);
        EXPECT_TRUE(fs::exists(PathOf(step.dataFile))) << step.dataFile;
        // A SHA-1 digest is 20 bytes, written as 40 hex digits.
        EXPECT_EQ(ReadText(step.signatureFile).size(), 40u);
        EXPECT_EQ(Read("Player.xml.cyc"), FBytes{step.slot});
        EXPECT_EQ(save.CyclePosition(), step.slot);
        EXPECT_TRUE(save.DoesSaveFileExist());
    }
    EXPECT_EQ(save.Names().backupPreferencesKey, "Player.xmlBackup");
    EXPECT_FALSE(save.SaveInProgess());

    // A new save file of the same name finds the slot and loads the newest save.
    FSaveFile reopened("Player.xml", cCompress, cObfuscate, false, true, cCycle);
    EXPECT_EQ(reopened.CyclePosition(), 0);
    ASSERT_TRUE(reopened.Load(false));
    EXPECT_EQ(reopened.DataAsUTF8String(), "<Save slot=\"0\"/>");
    EXPECT_FALSE(reopened.FromKeychain());
    ASSERT_TRUE(reopened.Load(true));  // no backup kept: the slot's file
    EXPECT_EQ(reopened.DataAsUTF8String(), "<Save slot=\"0\"/>");
    EXPECT_EQ(mBadHashes, 0);
    // Rewinding wraps from 0 to 2 and writes the cycle file too, so the next load gives the save
    // before the latest.
    reopened.RewindCyclePosition();
    EXPECT_EQ(reopened.CyclePosition(), 2);
    EXPECT_EQ(Read("Player.xml.cyc"), FBytes{2});
    ASSERT_TRUE(reopened.Load(false));
    EXPECT_EQ(reopened.DataAsUTF8String(), "<Save slot=\"2\"/>");
}

TEST_F(FSaveFileTest, WithoutCyclingOrCodingTheOneSlotHoldsTheTextItself) {
    FSaveFile plain("Export.xml", false, false, false, false, false);
    plain.Save("first", true);
    plain.Save("second", true);
    // Uncoded data gets no ".bin" ending, and the cycle file is written even though the slot stays
    // 0.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Export.xml", "Export.xml.cyc", "Export.xml.sig"}));
    EXPECT_EQ(ReadText("Export.xml"), "second");
    EXPECT_EQ(Read("Export.xml.cyc"), FBytes{0});
    // The signature covers the text followed by the salt, and the salt is mixed with the file's
    // name, so the same text saved under another name is signed differently.
    EXPECT_EQ(ReadText("Export.xml.sig"),
              core::FCoreUtil::SHA1HashToString(core::FCoreUtil::Concat<std::uint8_t>(
                  FBytes{'s', 'e', 'c', 'o', 'n', 'd'}, MixedKey(FSaveFile::cSalt, "Export.xml"))));
}

TEST_F(FSaveFileTest, AStoredSaveUnscramblesToAnLzmaFileAndItsSignatureIsTheSaltedSha1) {
    const std::string name = "Options.xml";
    const std::string text = "<Options volume=\"0.5\">" + std::string(3000, 'x') + "</Options>";
    FSaveFile save(name, cCompress, cObfuscate, false, true, cCycle);
    save.Save(text, true);

    FBytes stored = Read(name + "_1.bin");
    const FBytes key = MixedKey(FSaveFile::cXor, name);
    // XOR with the same key undoes itself; the key repeats over the length of the data.
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] ^= key[i % key.size()];
    // An LZMA file starts with 13 bytes: 5 of coder properties, then 8 for the length of the
    // unpacked data.
    ASSERT_GE(stored.size(), 13u);
    EXPECT_EQ(FBytes(stored.begin(), stored.begin() + 5), (FBytes{0x5D, 0x00, 0x10, 0x00, 0x00}));
    std::uint64_t length = 0;
    // The length is stored with its lowest byte first, so byte i counts 256 to the power i.
    for (int i = 0; i < 8; ++i) length |= std::uint64_t{stored[5 + i]} << (8 * i);
    EXPECT_EQ(length, text.size());
    // The long run of one letter shrinks well, so a file anywhere near the text's size would mean
    // that nothing was compressed.
    EXPECT_LT(stored.size(), text.size() / 4);

    std::ofstream(PathOf("plain.lzma"), std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    // A separate tool unpacks the file, so a mistake shared by this program's own packing and
    // unpacking would still show.
    ASSERT_EQ(std::system(("xz --format=lzma -dc " + PathOf("plain.lzma") + " > " + PathOf("decoded")).c_str()), 0);
    EXPECT_EQ(ReadText("decoded"), text);

    const FBytes salt = MixedKey(FSaveFile::cSalt, name);
    std::ofstream signed_(PathOf("signed"), std::ios::binary);
    signed_ << text;
    signed_.write(reinterpret_cast<const char*>(salt.data()), static_cast<std::streamsize>(salt.size()));
    // Closing flushes the text and salt to disk before sha1sum reads them.
    signed_.close();
    ASSERT_EQ(std::system(("sha1sum " + PathOf("signed") + " | cut -c1-40 > " + PathOf("digest")).c_str()), 0);
    // The tool's output ends with a line break, which the signature file does not have.
    EXPECT_EQ(ReadText("digest"), ReadText(name + "_1.sig") + "\n");
}

TEST_F(FSaveFileTest, TheShortTextCompressesBehindItsHeader) {
    FSaveFile save("abc", cCompress, false, false, true, false);
    save.Save("abc", true);
    const FBytes stored = Read("abc.bin");
    // The length 3 follows the properties as one byte and seven zeros; it counts the unpacked text
    // and not the stored bytes.
    EXPECT_EQ(FBytes(stored.begin(), stored.begin() + 13),
              (FBytes{0x5D, 0x00, 0x10, 0x00, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(save.Load(false));
    EXPECT_EQ(save.DataAsUTF8String(), "abc");
}

TEST_F(FSaveFileTest, ADocumentSavesAsIndentedTextAndLoadsBack) {
    core::FXmlElement root = core::FCoreUtil::LoadXmlString("<MeridianSave Version=\"18\"><Slot/></MeridianSave>");
    FSaveFile save("PlayerData_7.xml", cCompress, cObfuscate, false, true, cCycle);
    save.Save(root, true);
    ASSERT_TRUE(save.Load(false));
    const std::string text = save.DataAsUTF8String().value();
    EXPECT_NE(text.find("<MeridianSave Version=\"18\">"), std::string::npos);
    // A line break shows that the document was indented, since the source text has none.
    EXPECT_NE(text.find("\n"), std::string::npos);
    EXPECT_EQ(mBadHashes, 0);
}

TEST_F(FSaveFileTest, AMissingOrChangedSignatureStillLoadsButRaisesTheEvent) {
    FSaveFile save("Sig.xml", false, false, false, true, cCycle);
    save.Save("data", true);
    const std::string signature = ReadText("Sig.xml_1.sig");

    // Line breaks after the digits are ignored, so this one still counts as good.
    WriteFile("Sig.xml_1.sig", signature + "\r\n");
    EXPECT_TRUE(save.Load(false));
    EXPECT_EQ(mBadHashes, 0);

    // One wrong digit does not stop the load; it just raises the event.
    WriteFile("Sig.xml_1.sig", "0" + signature.substr(1));
    EXPECT_TRUE(save.Load(false));
    EXPECT_EQ(mBadHashes, 1);

    fs::remove(PathOf("Sig.xml_1.sig"));
    EXPECT_TRUE(save.Load(false));
    EXPECT_EQ(mBadHashes, 2);

    // A signature file far larger than any signature is damage, not read into memory.
    WriteFile("Sig.xml_1.sig", signature + std::string(8192, ' '));
    // The correct digits come first and blanks follow, so it is the size that makes this signature
    // bad and not its content.
    EXPECT_TRUE(save.Load(false));
    EXPECT_EQ(mBadHashes, 3);
    EXPECT_EQ(save.DataAsUTF8String(), "data");
}

TEST_F(FSaveFileTest, FailedLoadsReportAndKeepOrDropTheEarlierData) {
    FSaveFile save("Fail.xml", cCompress, cObfuscate, false, true, cCycle);
    EXPECT_EQ(save.DataStream(), std::nullopt);
    save.Save("kept", true);
    ASSERT_TRUE(save.Load(false));

    fs::rename(PathOf("Fail.xml_1.bin"), PathOf("aside"));
    // The file is gone before anything is read, so the earlier data stays. Once a file has been
    // read but cannot be unpacked, as below, the earlier data is dropped.
    EXPECT_FALSE(save.Load(false));
    EXPECT_TRUE(Logged("SAVEDATALOGGING: File does not exist!"));
    EXPECT_EQ(save.DataAsUTF8String(), "kept");

    // The header declares 4 GiB: damage, refused before anything that size is made.
    FBytes damaged = Read("aside");
    // Index 9 is the fifth byte of the length, which counts units of 2 to the power 32. Scrambling
    // is a plain XOR, so a bit flipped in the stored file is the same bit flipped in the header.
    damaged[9] ^= 0x01;
    std::ofstream(PathOf("Fail.xml_1.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    EXPECT_FALSE(save.Load(false));
    EXPECT_EQ(save.DataStream(), std::nullopt);

    damaged = Read("aside");
    // The header stays whole here, but the packed data ends two bytes early, so the failure comes
    // while unpacking.
    damaged.resize(damaged.size() - 2);
    std::ofstream(PathOf("Fail.xml_1.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    EXPECT_FALSE(save.Load(false));
    std::lock_guard lock(mLinesLock);
    // The two damaged files count; the missing file was reported with a different line.
    EXPECT_EQ(std::count_if(mLines.begin(), mLines.end(),
                            [](const std::string& line) {
                                return line.starts_with("SAVEDATALOGGING: Failed to decompress data: ");
                            }),
              2);
}

TEST_F(FSaveFileTest, AnUnusableCycleByteFallsBackToTheCycleFileOrTheFirstSlot) {
    // Slots run from 0 to 2, so 5 is refused and the position becomes 0.
    WriteFile("Cyc.xml.cyc", "\x05");
    FSaveFile save("Cyc.xml", false, false, false, true, cCycle);
    EXPECT_EQ(save.CyclePosition(), 0);
    EXPECT_EQ(save.Names().name, "Cyc.xml");
    save.Save("next", true);
    // The save after the fallback moves on from 0 as usual and so writes slot 1.
    EXPECT_EQ(save.CyclePosition(), 1);

    // The cycle file must hold exactly one byte; two valid slot numbers in a row are refused as
    // well.
    WriteFile("Cyc.xml.cyc", "\x01\x02");
    EXPECT_EQ(FSaveFile("Cyc.xml", false, false, false, true, cCycle).CyclePosition(), 0);

    // A secure-store entry that is not one byte leaves the slot to the cycle file beside it.
    core::FKeychainHooks::Available = [] { return true; };
    core::FKeychainHooks::GetBytes = [](std::string_view) -> std::optional<FBytes> { return FBytes{1, 2}; };
    WriteFile("Cyc.xml.cyc", "\x02");
    EXPECT_EQ(FSaveFile("Cyc.xml", false, false, true, true, cCycle).CyclePosition(), 2);
}

TEST_F(FSaveFileTest, AFailedSaveLeavesNamesSlotAndFilesAsTheyWere) {
    FSaveFile save("Full.xml", false, false, false, true, cCycle);
    save.Save("good", true);
    // A folder where the next slot's temporary signature file should go makes that write fail.
    fs::create_directories(PathOf("Full.xml_2.sig.tmp"));
    // The call returns normally, so the failure shows just in the state. Position, name and cycle
    // file still point to slot 1, which means that they change after the new files are complete
    // and not before.
    save.Save("lost", true);
    EXPECT_EQ(save.CyclePosition(), 1);
    EXPECT_EQ(save.Names().name, "Full.xml_1");
    EXPECT_EQ(Read("Full.xml.cyc"), FBytes{1});
    EXPECT_FALSE(save.SaveInProgess());
    ASSERT_TRUE(save.Load(false));
    EXPECT_EQ(save.DataAsUTF8String(), "good");
    EXPECT_EQ(mBadHashes, 0);
}

TEST_F(FSaveFileTest, ALongNameMixesInItsFirstCharactersAndAnAbsolutePathStays) {
    const std::string path = (mFolder / std::string(200, 'n')).string() + ".xml";
    // Makes sure that the name is longer than the key, so that mixing has to stop at the key's
    // end.
    ASSERT_GT(path.size(), FSaveFile::cKeyLength);
    FSaveFile save(path, cCompress, cObfuscate, false, true, false);
    save.Save("exported", true);
    EXPECT_TRUE(fs::exists(path + ".bin"));
    EXPECT_EQ(ReadTextAt(path + ".sig"),
              core::FCoreUtil::SHA1HashToString(core::FCoreUtil::Concat<std::uint8_t>(
                  FBytes{'e', 'x', 'p', 'o', 'r', 't', 'e', 'd'}, MixedKey(FSaveFile::cSalt, path))));
    ASSERT_TRUE(save.Load(false));
    EXPECT_EQ(save.DataAsUTF8String(), "exported");
    EXPECT_EQ(mBadHashes, 0);
}

TEST_F(FSaveFileTest, ThePreferenceBackupHoldsTheLastSaveUnderItsSlotsKey) {
    FSaveFile save("Backup.xml", cCompress, cObfuscate, false, true, cCycle);
    save.SavePreferencesBackup();  // nothing saved yet
    EXPECT_FALSE(engine::Preferences::HasKey("Backup.xmlBackup"));
    EXPECT_FALSE(save.Load(true));  // no backup and no file

    save.Save("one", true);
    save.SavePreferencesBackup();
    // The backup is the stored file, still packed and scrambled, as Base64 text. Its key comes
    // from the slot's name, so each slot has a backup of its own.
    EXPECT_EQ(engine::Preferences::GetString("Backup.xml_1Backup"),
              core::FCoreUtil::EncodeBase64(Read("Backup.xml_1.bin")));
    // With the file gone, the backup alone can supply the data.
    fs::remove(PathOf("Backup.xml_1.bin"));
    ASSERT_TRUE(save.Load(true));
    EXPECT_EQ(save.DataAsUTF8String(), "one");

    // The asterisk is not a Base64 character, and there is no file left to fall back on.
    engine::Preferences::SetString("Backup.xml_1Backup", "not*base64");
    EXPECT_FALSE(save.Load(true));
    EXPECT_TRUE(Logged("SAVEDATALOGGING: Failed to read preferences backup! Message : the text is not valid Base64"));
}

TEST_F(FSaveFileTest, ABackupAskedForDuringAWorkerSaveStoresThatSaveOnceFinished) {
    // The secure store's write holds the worker inside the save until the backup has been asked for.
    std::mutex mutex;
    std::condition_variable changed;
    bool backupAsked = false;
    std::map<std::string, FBytes> store;
    core::FKeychainHooks::Available = [] { return true; };
    core::FKeychainHooks::SetBytes = [&](std::string_view key, const FBytes& bytes) {
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping too, so it does not matter whether the worker
        // or the test gets here first.
        changed.wait(lock, [&] { return backupAsked; });
        store[std::string(key)] = bytes;
    };
    {
        // Declared in an inner block so that its destructor waits for the worker while the mutex,
        // the flag and the map still exist.
        FSaveFile save("Worker.xml", cCompress, cObfuscate, true, true, cCycle);
        // False asks for a worker thread, which now stops inside the hook above with the save
        // unfinished.
        save.Save("in the background", false);
        EXPECT_TRUE(save.SaveInProgess());
        save.SavePreferencesBackup();  // returns without waiting
        EXPECT_FALSE(engine::Preferences::HasKey("Worker.xmlBackup"));
        {
            // The flag is set under the lock; otherwise the worker could check it, miss the
            // notification and sleep on.
            std::lock_guard lock(mutex);
            backupAsked = true;
        }
        changed.notify_all();
    }  // the save file waits for its worker
    // The backup uses the name of slot 1, which the worker saved, and not the slot that was
    // current when it was asked for.
    EXPECT_FALSE(engine::Preferences::HasKey("Worker.xmlBackup"));
    EXPECT_EQ(engine::Preferences::GetString("Worker.xml_1Backup"),
              core::FCoreUtil::EncodeBase64(Read("Worker.xml_1.bin")));
    EXPECT_EQ(store.at("Worker.xml_1"), Read("Worker.xml_1.bin"));
}

TEST_F(FSaveFileTest, AWorkerSavesTheDocumentAsItWasWhenAskedNotAsItBecame) {
    // The first save holds the save file inside the secure store's write, so the second waits behind it while
    // the document changes.
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    core::FKeychainHooks::Available = [] { return true; };
    core::FKeychainHooks::SetBytes = [&](std::string_view, const FBytes&) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return release; });
    };
    core::FXmlElement root = core::FCoreUtil::LoadXmlString("<MeridianSave/>");
    {
        FSaveFile save("Doc.xml", false, false, true, true, cCycle);
        save.Save("first", false);
        save.Save(root, false);
        // The save has been asked for but cannot have been written yet, so the text is right just
        // if Save took its own copy of the document before returning.
        root.Node().append_attribute("Changed") = "later";
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
    }
    // The two workers may take the save file in either order.
    std::string document = ReadText("Doc.xml_2");
    // Slots 1 and 2 hold the two saves in either order: if slot 2 has the plain text, the document
    // is in slot 1.
    if (document == "first") document = ReadText("Doc.xml_1");
    // Without this check an empty file would pass the next one as well.
    EXPECT_NE(document.find("<MeridianSave"), std::string::npos);
    EXPECT_EQ(document.find("Changed"), std::string::npos);
}

TEST_F(FSaveFileTest, AWorkerSaveThatGetsNoThreadSavesOnTheCallingOne) {
    // The thread setting applies to the whole process, so it is made in a child and the other
    // tests keep working threads.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A default stack far larger than any address space makes every new thread fail to start.
        constexpr std::size_t cImpossibleStack = std::size_t{1} << 46;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, cImpossibleStack);
        // Exit code 2 means that the setting itself was refused, and 1 that the save went wrong.
        // _exit also keeps the child from running the test program's own shutdown.
        if (pthread_setattr_default_np(&attributes) != 0) _exit(2);
        FSaveFile save("Threadless.xml", cCompress, cObfuscate, false, true, cCycle);
        save.Save("kept all the same", false);
        // The save must be complete when the call returns: nothing in progress, slot 1 current and
        // the text loadable.
        const bool saved = !save.SaveInProgess() && save.CyclePosition() == 1 && save.Load(false) &&
                           save.DataAsUTF8String() == "kept all the same";
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FSaveFileTest, TheSecureStoreAloneKeepsDataSignatureAndSlot) {
    // These maps play the secure store: data and slot number go in as bytes, signatures as text.
    std::map<std::string, FBytes> bytes;
    std::map<std::string, std::string> texts;
    core::FKeychainHooks::Available = [] { return true; };
    core::FKeychainHooks::SetBytes = [&](std::string_view key, const FBytes& value) {
        bytes[std::string(key)] = value;
    };
    // An unknown key gives no value, which is what the save file meets before its first save.
    core::FKeychainHooks::GetBytes = [&](std::string_view key) -> std::optional<FBytes> {
        const auto found = bytes.find(std::string(key));
        return found == bytes.end() ? std::nullopt : std::optional<FBytes>(found->second);
    };
    core::FKeychainHooks::SetString = [&](std::string_view key, std::string_view value, bool) {
        texts[std::string(key)] = value;
    };
    core::FKeychainHooks::GetString = [&](std::string_view key, bool) -> std::optional<std::string> {
        const auto found = texts.find(std::string(key));
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    {
        FSaveFile save("Keys.xml", cCompress, cObfuscate, true, false, cCycle);
        save.Save("secure", true);
        // Files are turned off, so the cycle file must not appear either.
        EXPECT_TRUE(Files().empty());
        EXPECT_EQ(bytes.at("Keys.xml_cyc"), FBytes{1});
        EXPECT_EQ(texts.at("Keys.xml_1_sig").size(), 40u);
        // Delete does not work with the secure store in use; it throws instead of leaving the
        // entries behind unnoticed.
        EXPECT_THROW(save.Delete(), std::logic_error);
    }
    // A new object has nothing in memory, so slot, data and signature must all come from the
    // store.
    FSaveFile again("Keys.xml", cCompress, cObfuscate, true, false, cCycle);
    EXPECT_EQ(again.CyclePosition(), 1);
    EXPECT_TRUE(again.DoesSaveFileExist());
    ASSERT_TRUE(again.Load(false));
    EXPECT_TRUE(again.FromKeychain());
    EXPECT_EQ(again.DataAsUTF8String(), "secure");
    EXPECT_EQ(mBadHashes, 0);
}

TEST_F(FSaveFileTest, DeleteRemovesEverySlotAndTheCycleFile) {
    FSaveFile save("Gone.xml", cCompress, cObfuscate, false, true, cCycle);
    // Three saves fill every slot, ending at slot 0.
    for (int i = 0; i < 3; ++i) save.Save("x", true);
    // Temporary files belong to the save as well and must go with it, while "Other.txt" shows that
    // the rest of the folder is left alone.
    WriteFile("Gone.xml_1.bin.tmp", "left by a save cut short");
    WriteFile("Gone.xml.cyc.tmp", "\x01");
    WriteFile("Other.txt", "stays");
    save.Delete();
    EXPECT_EQ(Files(), std::vector<std::string>{"Other.txt"});
    EXPECT_EQ(save.CyclePosition(), 0);
    EXPECT_EQ(save.Names().name, "Gone.xml");
    // Deleting again with nothing left must not throw.
    save.Delete();
}

TEST_F(FSaveFileTest, AbsentInputSavesNothing) {
    FSaveFile save("None.xml", cCompress, cObfuscate, false, true, cCycle);
    // Each kind of absent input must return before the slot moves on or a file is made.
    save.Save(std::optional<std::string>(), true);
    save.Save(std::optional<FBytes>(), true);
    save.Save(core::FXmlElement(), true);
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(save.SaveInProgess());
    EXPECT_EQ(save.CyclePosition(), 0);
}

TEST_F(FSaveFileTest, AProcessKilledWhileSavingAlwaysLeavesTheLastOrThePreviousSave) {
    constexpr int cKills = 40;
    // The delays come from the test program's seed, so a run can be repeated with the same ones.
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    const auto textOf = [](int n) {
        // The number tells the saves apart, and the long filler gives each of them some work for
        // the kill to interrupt.
        return "<Save n=\"" + std::to_string(n) + "\">" + std::string(20000, 'p') + "</Save>";
    };

    {
        // One finished save comes first, so that a child killed before its own first save still
        // leaves something to load.
        FSaveFile first("Crash.xml", cCompress, cObfuscate, false, true, cCycle);
        first.Save(textOf(0), true);
    }
    int lastSeen = 0;
    for (int round = 0; round < cKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Save after save, each reported once its call has returned.
            close(pipeEnds[0]);
            FSaveFile save("Crash.xml", cCompress, cObfuscate, false, true, cCycle);
            for (int n = lastSeen + 1;; ++n) {
                save.Save(textOf(n), true);
                // A write this small to a pipe is not split, so the parent reads whole numbers
                // even if the child dies right after it.
                if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        // The parent must close its own writing end, or the read loop below would wait forever for
        // the end of the pipe.
        close(pipeEnds[1]);
        // The kill comes 2 to 22 milliseconds after the fork, so it lands at different steps of a
        // save.
        usleep(static_cast<useconds_t>(2000 + delayMicros(random)));
        kill(child, SIGKILL);
        // Waits until the child is gone, so nothing is still writing when the files are loaded.
        waitpid(child, nullptr, 0);
        int reported = lastSeen;
        // Empties the pipe; the last number is the newest save whose call had returned. If there
        // is none, the save seen in the round before still counts.
        for (int n; read(pipeEnds[0], &n, sizeof n) == sizeof n;) reported = n;
        close(pipeEnds[0]);

        FSaveFile loaded("Crash.xml", cCompress, cObfuscate, false, true, cCycle);
        ASSERT_TRUE(loaded.Load(false)) << "round " << round;
        const std::string text = loaded.DataAsUTF8String().value();
        // The kill may fall between finishing a save and reporting it. With 7 reported and 8 under
        // way, both 7 and 8 are right, but an older save or a mixture is not.
        const bool lastOrPrevious = text == textOf(reported) || text == textOf(reported + 1);
        ASSERT_TRUE(lastOrPrevious) << "round " << round << " reported " << reported << " loaded "
                                    << text.substr(0, 20);
        // No bad hash means that the data and the signature found come from the same save.
        EXPECT_EQ(mBadHashes, 0);
        // The next child counts on from the save that is really on disk, so the numbers keep
        // matching the files.
        lastSeen = text == textOf(reported) ? reported : reported + 1;
    }
}

}  // namespace
