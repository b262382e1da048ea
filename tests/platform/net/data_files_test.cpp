// Names from outside the program reach files only when they are plain names inside their folder.
#include "platform/net/data_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace sniper::net {
namespace {

// A view into the string, not a copy, so the string must outlive its use. A temporary made from a
// literal lasts until the full call ends, which is enough here.
std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(DataFiles, PlainNames) {
  for (const char* name : {"a.png", "promo image 1.jpg", "x..png", ".hidden", "p.png?v=2"})
    EXPECT_TRUE(isPlainFileName(name)) << name;
  // Strings rather than char pointers, so that the name with a zero byte keeps all 5 characters; a
  // pointer would end at "nul" and look plain. The last name is refused for its length.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "../x.png", "/etc/x", "a/b.png", "a\\b.png", "tab\tname", "line\nname",
                           std::string("nul\0x", 5), std::string(129, 'a')})
    EXPECT_FALSE(isPlainFileName(name)) << name;
}

TEST(DataFiles, AWriteReplacesTheFileWholeAndReadsBack) {
  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeDataFile(dir.path() / "pictures", "a.png", bytesOf("first"), error)) << error;
  ASSERT_TRUE(writeDataFile(dir.path() / "pictures", "a.png", bytesOf("second"), error)) << error;
  const auto back = readDataFile(dir.path() / "pictures", "a.png", 100, error);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), "second");
  // A single entry means the second write replaced the first and left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "pictures"), {}), 1);
}

TEST(DataFiles, NamesLeavingTheFolderWriteNothing) {
  testing::TempDir dir;
  const auto folder = dir.path() / "data" / "pictures";
  for (const char* name : {"../x.png", "/etc/x", "a/b.png", "..", "."}) {
    std::string error;
    EXPECT_FALSE(writeDataFile(folder, name, bytesOf("png"), error)) << name;
    // Looked at before the read below, which writes to the same error string.
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    EXPECT_FALSE(readDataFile(folder, name, 100, error)) << name;
  }
  // The folder did not exist beforehand, so this shows a bad name is refused before any folder is
  // created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(DataFiles, MissingAndOversizedFilesAreNotRead) {
  testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(readDataFile(dir.path(), "none.png", 100, error));
  // The temporary stream closes at the end of this statement, so all 101 bytes are on disk before
  // the read.
  std::ofstream(dir.path() / "big.png") << std::string(101, 'x');
  EXPECT_FALSE(readDataFile(dir.path(), "big.png", 100, error));
  EXPECT_NE(error.find("larger than 100 bytes"), std::string::npos);
  // The limit is inclusive: 101 bytes pass a limit of 101.
  EXPECT_TRUE(readDataFile(dir.path(), "big.png", 101, error));
}

}  // namespace
}  // namespace sniper::net
