// What the play bot remembers between runs on a folder: the dates it wrote come back, and a file
// that is not its memory (damaged, oversized, odd fields) is said so and forgotten.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/PlayMemory.h"

namespace zandrove {
namespace {

struct MemoryFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zandrove-play-memory-" + std::to_string(::getpid()));
    MemoryFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~MemoryFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& text) const { std::ofstream(path / PlayMemory::kFileName) << text; }
};

TEST(PlayMemory, WhatTheBotSavedComesBackAtTheNextRun) {
    const MemoryFolder folder;
    std::ostringstream out;
    EXPECT_TRUE(PlayMemory::Load(folder.path, out).Empty());
    PlayMemory memory;
    memory.lastDay = DayFromText("2027-01-10");
    memory.lastPackDay = DayFromText("2027-01-04");
    memory.Save(folder.path, out);
    const PlayMemory back = PlayMemory::Load(folder.path, out);
    EXPECT_EQ(back.lastDay, memory.lastDay);
    EXPECT_EQ(back.lastPackDay, memory.lastPackDay);
    EXPECT_EQ(back.Text(), "last played 2027-01-10, last diamond pack 2027-01-04");
    EXPECT_EQ(*back.lastDay - *back.lastPackDay, 6);
    EXPECT_EQ(out.str(), "");  // a missing file is a new player's memory, nothing to say
}

TEST(PlayMemory, AFileThatIsNotTheBotsMemoryIsSaidSoAndForgotten) {
    const struct {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"not JSON", "{\"lastDay\": \"2027-01-", "is not two dates"},
        {"not an object", "[\"2027-01-04\"]", "is not two dates"},
        {"a number for a date", "{\"lastDay\": 20270104}", "is not two dates"},
        {"a date out of range", "{\"lastPackDay\": \"2027-02-30\"}", "is not two dates"},
        {"a date with a time", "{\"lastDay\": \"2027-01-04T09:00\"}", "is not two dates"},
        {"larger than a memory can be", "{\"lastDay\": \"2027-01-04\", \"x\": \"" + std::string(5000, 'x') + "\"}",
         "cannot be read"},
    };
    for (const auto& c : cases) {
        const MemoryFolder folder;
        folder.Write(c.text);
        std::ostringstream out;
        EXPECT_TRUE(PlayMemory::Load(folder.path, out).Empty()) << c.name;
        EXPECT_NE(out.str().find(std::string("Bot's memory: play-bot.json ") + c.said), std::string::npos)
            << c.name << ": " << out.str();
        EXPECT_NE(out.str().find("the bot remembers nothing"), std::string::npos) << c.name;
    }
    // A memory with only one of its dates is still a memory.
    const MemoryFolder folder;
    folder.Write("{\"lastPackDay\": \"2027-01-04\"}");
    std::ostringstream out;
    const PlayMemory memory = PlayMemory::Load(folder.path, out);
    EXPECT_FALSE(memory.lastDay);
    EXPECT_EQ(memory.lastPackDay, DayFromText("2027-01-04"));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace zandrove
