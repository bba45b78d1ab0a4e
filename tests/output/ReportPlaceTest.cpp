// Where the shortfall report goes: beside the executable when its folder is
// writable, else in the XDG state folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "output/ShortfallReport.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Builds inputs whose writable answer is fixed, so the choice of path can be tested without real
// folders. The lambda copies the askedAbout pointer, not the string, so that string must outlive
// the inputs.
ReportPlaceInputs Inputs(const std::string& executable, bool writable, std::optional<std::string> xdgStateHome,
                         const std::string& home, std::string* askedAbout = nullptr) {
  return {executable, std::move(xdgStateHome), home, [=](const std::string& folder) {
            if (askedAbout) *askedAbout = folder;
            return writable;
          }};
}

// Gives the permission bits without the file type. A failed stat gives 0, which matches none of
// the modes expected here.
unsigned Mode(const fs::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sets or unsets a variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty old_ means the variable was not set, which differs from being set to an empty
    // string, so it is unset again.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

// The expected order of choice: a writable executable folder wins even when XDG_STATE_HOME is set,
// and the report takes the executable's full name plus .AAG. Otherwise an absolute XDG_STATE_HOME
// is used, then .local/state under the home; unset, empty and relative values all fall through to
// the home. In a state folder the name is pcmac.AAG even for pcmac2. With no home either, the path
// beside the executable is the last resort.
TEST(ReportPlace, TheTable) {
  struct Case {
    const char* what;
    std::string executable;
    bool writable;
    std::optional<std::string> xdgStateHome;
    std::string home;
    std::string expected;
  } cases[] = {
      {"a build tree", "/src/build/pcmac", true, "/state", "/home/u", "/src/build/pcmac.AAG"},
      {"a copy under another name", "/home/u/bin/pcmac-old", true, std::nullopt, "/home/u",
       "/home/u/bin/pcmac-old.AAG"},
      {"installed, XDG_STATE_HOME set", "/usr/bin/pcmac", false, "/var/tmp/st", "/home/u",
       "/var/tmp/st/pcmac/pcmac.AAG"},
      {"installed, XDG_STATE_HOME with a slash", "/usr/bin/pcmac", false, "/var/tmp/st/", "/home/u",
       "/var/tmp/st/pcmac/pcmac.AAG"},
      {"installed, XDG_STATE_HOME unset", "/usr/bin/pcmac", false, std::nullopt, "/home/u",
       "/home/u/.local/state/pcmac/pcmac.AAG"},
      {"installed, XDG_STATE_HOME empty", "/usr/bin/pcmac", false, "", "/home/u",
       "/home/u/.local/state/pcmac/pcmac.AAG"},
      {"installed, XDG_STATE_HOME relative", "/usr/bin/pcmac", false, "state", "/home/u",
       "/home/u/.local/state/pcmac/pcmac.AAG"},
      {"installed under another name", "/usr/local/bin/pcmac2", false, std::nullopt, "/home/u",
       "/home/u/.local/state/pcmac/pcmac.AAG"},
      {"installed, no home at all", "/usr/bin/pcmac", false, std::nullopt, "", "/usr/bin/pcmac.AAG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string asked;
    EXPECT_EQ(ChooseReportPath(Inputs(c.executable, c.writable, c.xdgStateHome, c.home, &asked)), c.expected);
    EXPECT_EQ(asked, fs::path(c.executable).parent_path().string()) << "the executable's folder is the one asked about";
  }
}

TEST(ReportPlace, TheStateFolderIsMadeWithItsParentsForTheOwnerOnly) {
  TempDir dir;
  const fs::path state = dir.Path() / "a" / "b";
  const std::string path = PrepareReportPath(Inputs("/usr/bin/pcmac", false, state.string(), "/nonexistent"));
  EXPECT_EQ(path, (state / "pcmac" / "pcmac.AAG").string());
  // Each level is checked, since parents made with default permissions would be open wider than
  // the last folder.
  for (const fs::path& folder : {dir.Path() / "a", state, state / "pcmac"}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  }
  EXPECT_FALSE(fs::exists(path)) << "the folder is made, not the report";
}

TEST(ReportPlace, AnExistingStateFolderKeepsItsMode) {
  TempDir dir;
  const fs::path state = dir.Path() / "state";
  fs::create_directories(state / "pcmac");
  // Set by chmod because the modes from create_directories depend on the umask. Neither value is
  // 0700, so a reset to the mode of new folders would show.
  chmod(state.c_str(), 0755);
  chmod((state / "pcmac").c_str(), 0750);
  const std::string path = PrepareReportPath(Inputs("/usr/bin/pcmac", false, state.string(), "/nonexistent"));
  EXPECT_EQ(path, (state / "pcmac" / "pcmac.AAG").string());
  EXPECT_EQ(Mode(state), 0755u);
  EXPECT_EQ(Mode(state / "pcmac"), 0750u);
}

TEST(ReportPlace, AWritableExecutableFolderMakesNoStateFolder) {
  TempDir dir;
  const fs::path state = dir.Path() / "state";
  const std::string executable = dir.File("pcmac");
  // The home is the temporary folder too, so a .local made there by mistake would also appear in
  // Entries.
  EXPECT_EQ(PrepareReportPath(Inputs(executable, true, state.string(), dir.Path().string())), executable + ".AAG");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{});
}

TEST(ReportPlace, AStateFolderThatCannotBeMadeIsStillTheAnswer) {
  TempDir dir;
  // A regular file in the middle of the path makes creating the folder fail even for root, which a
  // permission bit would not. The failure must not throw or change the path returned.
  WriteBytes(dir.File("file"), "not a folder");
  const fs::path state = dir.Path() / "file" / "state";
  EXPECT_EQ(PrepareReportPath(Inputs("/usr/bin/pcmac", false, state.string(), "/nonexistent")),
            (state / "pcmac" / "pcmac.AAG").string());
}

TEST(ReportPlace, TheRunningProgramsInputs) {
  TempDir dir;
  {
    ScopedEnv xdg("XDG_STATE_HOME", "/var/tmp/st");
    ScopedEnv home("HOME", "/home/someone");
    const ReportPlaceInputs in = CurrentReportPlaceInputs();
    EXPECT_EQ(in.executable, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(in.xdgStateHome, std::optional<std::string>("/var/tmp/st"));
    EXPECT_EQ(in.home, "/home/someone");
    EXPECT_TRUE(in.writable(dir.Path().string()));
    // A path that does not exist counts as not writable.
    EXPECT_FALSE(in.writable(dir.File("missing")));
    if (geteuid() != 0) {
      // Root may write anywhere; an ordinary user may not write here.
      fs::create_directory(dir.File("locked"));
      chmod(dir.File("locked").c_str(), 0555);
      EXPECT_FALSE(in.writable(dir.File("locked")));
    }
  }
  {
    // An empty variable must arrive as no value, the same as an unset one.
    ScopedEnv xdg("XDG_STATE_HOME", "");
    ScopedEnv home("HOME", nullptr);
    const ReportPlaceInputs in = CurrentReportPlaceInputs();
    EXPECT_EQ(in.xdgStateHome, std::nullopt);
    EXPECT_FALSE(in.home.empty()) << "the home from the user database";
  }
}

TEST(ReportPlace, ARunningProgramInABuildTreeKeepsItsReportBesideIt) {
  // The test program's own folder is writable to whoever builds it.
  EXPECT_EQ(DefaultReportPath(), fs::read_symlink("/proc/self/exe").string() + ".AAG");
}
