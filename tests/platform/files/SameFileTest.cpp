#include "platform/files/SameFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SameFile, IsOneExistingFileByDeviceAndInode) {
  TempDir dir;
  WriteBytes(dir.file("a.txt"), "same bytes");
  WriteBytes(dir.file("b.txt"), "same bytes");
  fs::create_hard_link(dir.file("a.txt"), dir.file("hard.txt"));
  fs::create_symlink("a.txt", dir.file("soft.txt"));
  fs::create_directory(dir.file("sub"));
  fs::create_symlink("missing.txt", dir.file("dangling.txt"));
  const std::string relative = fs::relative(dir.file("a.txt")).string();
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {dir.file("a.txt"), dir.file("a.txt"), true},
      {dir.file("a.txt"), dir.file("hard.txt"), true},
      {dir.file("soft.txt"), dir.file("a.txt"), true},
      {dir.file("soft.txt"), dir.file("hard.txt"), true},
      {dir.file("sub/../a.txt"), dir.file("a.txt"), true},
      {relative, dir.file("a.txt"), true},
      {dir.file("a.txt"), dir.file("b.txt"), false},
      {dir.file("a.txt"), dir.file("sub"), false},
      {dir.file("missing.txt"), dir.file("missing.txt"), false},
      {dir.file("a.txt"), dir.file("missing.txt"), false},
      {dir.file("dangling.txt"), dir.file("missing.txt"), false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(files::sameFile(c.a, c.b), c.same);
    EXPECT_EQ(files::sameFile(c.b, c.a), c.same);
  }
}

}  // namespace
