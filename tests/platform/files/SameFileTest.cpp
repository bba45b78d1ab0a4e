/*
 * Checks that SameFile compares the files two paths lead to, not the spelling of the paths or the
 * bytes behind them. Links, a detour through a subfolder and a relative path all count as a.txt,
 * while b.txt with equal bytes does not. A path that leads to no file matches nothing, not even
 * itself.
 */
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
  WriteBytes(dir.File("a.txt"), "same bytes");
  WriteBytes(dir.File("b.txt"), "same bytes");
  fs::create_hard_link(dir.File("a.txt"), dir.File("hard.txt"));
  fs::create_symlink("a.txt", dir.File("soft.txt"));
  fs::create_directory(dir.File("sub"));
  fs::create_symlink("missing.txt", dir.File("dangling.txt"));
  // Relative to the working directory, which must stay the same until the comparisons are done.
  const std::string relative = fs::relative(dir.File("a.txt")).string();
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {dir.File("a.txt"), dir.File("a.txt"), true},
      {dir.File("a.txt"), dir.File("hard.txt"), true},
      {dir.File("soft.txt"), dir.File("a.txt"), true},
      {dir.File("soft.txt"), dir.File("hard.txt"), true},
      {dir.File("sub/../a.txt"), dir.File("a.txt"), true},
      {relative, dir.File("a.txt"), true},
      {dir.File("a.txt"), dir.File("b.txt"), false},
      {dir.File("a.txt"), dir.File("sub"), false},
      {dir.File("missing.txt"), dir.File("missing.txt"), false},
      {dir.File("a.txt"), dir.File("missing.txt"), false},
      {dir.File("dangling.txt"), dir.File("missing.txt"), false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(files::SameFile(c.a, c.b), c.same);
    // The answer must not depend on the order of the two paths.
    EXPECT_EQ(files::SameFile(c.b, c.a), c.same);
  }
}

}  // namespace
