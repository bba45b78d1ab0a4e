// pcmac hands the windows over to pcmac-desktop beside it: the same process
// becomes the desktop program and shows its window on the X server, with no
// restart and no setting of the C library's on the way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RunPcmac.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
const std::string kJournal = std::string(PCMAC_SOURCE_DIR) + "/samples/journal.xlsx";

// A program started in the background, ended when the test is done with it.
class Started {
 public:
  Started(const TempDir& dir, const std::vector<std::string>& args)
      : pid_(SpawnProgram(PCMAC_BINARY, args, dir.File("stdout"), dir.File("stderr"))) {}
  ~Started() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = 0;
};

// The names of the X server's top-level windows.
std::vector<std::string> TopLevelNames(xcb_connection_t* x) {
  static const char kName[] = "_NET_WM_NAME";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof kName - 1, kName), nullptr), &free);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr), &free);
  std::vector<std::string> names;
  if (!atom || !tree) return names;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> name(
        xcb_get_property_reply(x, xcb_get_property(x, 0, children[i], atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr),
        &free);
    if (name && xcb_get_property_value_length(name.get()) > 0)
      names.emplace_back(static_cast<const char*>(xcb_get_property_value(name.get())),
                         xcb_get_property_value_length(name.get()));
  }
  return names;
}

// Waits, within a bound, for what a started program is to do.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// One connection for the whole run: the virtual server resets when its last
// client leaves, and a connection made during the reset fails.
xcb_connection_t* Display() {
  static xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
  return connection;
}

std::string Environment(pid_t pid) { return ReadBytes("/proc/" + std::to_string(pid) + "/environ"); }

struct WindowCase {
  const char* what;
  std::vector<std::string> args;
  const char* title;  // a part of the window's title
};

class TwoPrograms : public testing::TestWithParam<WindowCase> {};

TEST_P(TwoPrograms, PcmacBecomesTheDesktopProgramAndItsWindowOpens) {
  const WindowCase& c = GetParam();
  const TempDir dir;
  xcb_connection_t* x = Display();
  ASSERT_FALSE(xcb_connection_has_error(x)) << "no X server";
  const Started program(dir, c.args);
  ASSERT_GT(program.Pid(), 0);
  const bool shown = Eventually([&] {
    for (const std::string& name : TopLevelNames(x))
      if (name.find(c.title) != std::string::npos) return true;
    return !program.Running();
  });
  ASSERT_TRUE(shown && program.Running()) << ReadBytes(dir.File("stderr"));
  // The same process, now the desktop program: pcmac handed over by exec.
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(program.Pid()) + "/exe", error);
  EXPECT_EQ(exe.filename(), "pcmac-desktop");
  EXPECT_EQ(Environment(program.Pid()).find("GLIBC_TUNABLES"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir.File("stderr")).find("не удалось"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Windows, TwoPrograms,
                         testing::Values(WindowCase{"the desktop program", {}, "Form1"},
                                         WindowCase{"pcmac view", {"view", kJournal}, "journal"}),
                         [](const auto& info) { return info.index == 0 ? "Desktop" : "View"; });

// The desktop program's own arguments: nothing, or --view and the workbooks.
TEST(DesktopProgram, WrongArgumentsAreExplained) {
  const TempDir dir;
  const std::string desktop = (fs::path(PCMAC_BINARY).parent_path() / "pcmac-desktop").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--view"}, {"--view", "--"}, {kJournal}}) {
    const ProgramRun run = RunProgram(dir, desktop, args);
    EXPECT_EQ(run.status, 2) << args.front();
    EXPECT_NE(run.err.find("pcmac-desktop --view"), std::string::npos) << run.err;
  }
}

}  // namespace
