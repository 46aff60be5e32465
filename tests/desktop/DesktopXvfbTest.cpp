// The program in a real window: zorvel started on its own Xvfb display (skipped
// where Xvfb is not installed), its window found, its screenshot checked, and
// keys typed into the window reaching the engine's controller record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

bool HaveTool(const char* name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string TempDir() {
  char pattern[] = "/tmp/zorvel_xvfb_XXXXXX";
  char* d = mkdtemp(pattern);
  return d ? d : "/tmp";
}

// An Xvfb server on the first free display (it picks the number itself).
class Xvfb {
 public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) return false;
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// zorvel on that display, its output in a file; extra arguments and
// environment variables on top of the window run's own.
class Zorvel {
 public:
  // prime: a save is made first; without one the boot's card dialog waits.
  Zorvel(const std::string& display, const std::string& dir, int frames, bool prime = true,
         std::vector<std::string> args = {}, std::vector<std::pair<std::string, std::string>> env = {})
      : out_(dir + "/out.txt") {
    shot_ = dir + "/shot.png";
    // A headless run first answers the card's questions (it makes the save),
    // so that the window's run boots without waiting for a player.
    std::string card = dir + "/card";
    std::string run = std::string(ZORVEL_BINARY_DIR "/zorvel --headless --renderer recording --frames 1 --card ") + card + " > /dev/null 2>&1";
    if (prime && std::system(run.c_str()) != 0) std::fprintf(stderr, "the headless run that makes the save failed\n");
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      int fd = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      std::string n = std::to_string(frames);
      std::vector<std::string> all = {"zorvel", "--frames", n, "--screenshot", shot_, "--card", card};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(ZORVEL_BINARY_DIR "/zorvel", argv.data());
      _exit(127);
    }
  }
  // Exit status, or -1 when it had to be stopped after the time limit.
  // tap, when given, runs every half second while the program runs (the
  // boot's card messages wait for a player's A).
  int Wait(int seconds, const std::function<void()>& tap = nullptr) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    int tick = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      if (tap && ++tick % 10 == 0) tap();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }
  ~Zorvel() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  std::string Output() const {
    std::ifstream f(out_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  const std::string& Shot() const { return shot_; }

 private:
  pid_t pid_ = -1;
  std::string out_, shot_;
};

std::string Capture(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// How long a test waits for the window: on a fresh machine the first X server
// and the first GL context of the run are slow to come up under a full test load.
constexpr int kWindowWait = 60;

// Waits (at most seconds) for a window named Zorvel; its id, or "" for none.
std::string FindWindow(const std::string& display, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    std::string out = Capture("DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep '\"Zorvel\"'");
    if (!out.empty()) {
      std::istringstream s(out);
      std::string id;
      s >> id;
      return id;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The window runs in real time; under the sanitizers the boot (loading,
    // card messages, movies) outlasts the test's limits. The normal build runs it.
    GTEST_SKIP() << "the window test runs in the normal build";
#endif
#endif
    if (!HaveTool("Xvfb") || !HaveTool("xwininfo")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xvfb_.Start());
    dir_ = TempDir();
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }
  Xvfb xvfb_;
  std::string dir_;
};

TEST_F(DesktopWindow, OpensAWindowAndShowsTheStartUpPicture) {
  Zorvel z(xvfb_.Display(), dir_, 90);
  std::string window = FindWindow(xvfb_.Display(), kWindowWait);
  EXPECT_FALSE(window.empty()) << z.Output();
  if (!window.empty()) {
    std::string info = Capture("DISPLAY=" + xvfb_.Display() + " xwininfo -id " + window);
    EXPECT_NE(info.find("Width: 640"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 480"), std::string::npos) << info;
  }
  // The boot's autosave warning waits for A or B; taps of B answer it and do
  // nothing on the title, so the picture at frame 90 is the title's however
  // busy the machine (a tap of A could land in a screen's fade, all dark).
  std::string x = "DISPLAY=" + xvfb_.Display() + " xdotool ";
  auto tapB = [&] {
    if (HaveTool("xdotool") && !window.empty()) std::system((x + "key --window " + window + " b >/dev/null 2>&1").c_str());
  };
  ASSERT_EQ(z.Wait(150, tapB), 0) << z.Output();
  EXPECT_NE(z.Output().find("90 frames"), std::string::npos) << z.Output();

  // The shell has booted past the card messages: the title shows light text.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, z.Shot().c_str())) << z.Output();
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * 640 + x) * 3]; };
  int light = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const png_byte* p = at(x, y);
      if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++light;
    }
  }
  EXPECT_GT(light, 200) << "text is on screen";
}

// Left at the boot's card dialog (no save yet: it waits for a player), the
// program still ends at once on SIGTERM.
TEST_F(DesktopWindow, SigtermEndsTheProgramDuringTheBootsCardDialog) {
  Zorvel z(xvfb_.Display(), dir_, 600, false);
  ASSERT_FALSE(FindWindow(xvfb_.Display(), kWindowWait).empty()) << z.Output();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_EQ(z.Wait(0), -1) << "the run ended without a player: " << z.Output();
  z.Signal(SIGTERM);
  // It ends within a second on an idle machine; the limit leaves room for a
  // machine busy with other tests, where a field of the dialog can take long.
  EXPECT_NE(z.Wait(5), -1) << "SIGTERM did not end the program: " << z.Output();
}

TEST_F(DesktopWindow, KeysTypedIntoTheWindowReachTheController) {
  if (!HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  // The picture of the frame loop's first frame says the boot is over.
  Zorvel z(xvfb_.Display(), dir_, 120, true, {"--screenshots-at", "1"});
  std::string window = FindWindow(xvfb_.Display(), kWindowWait);
  ASSERT_FALSE(window.empty()) << z.Output();
  std::string x = "DISPLAY=" + xvfb_.Display() + " xdotool ";
  std::system((x + "windowfocus --sync " + window + " >/dev/null 2>&1").c_str());
  // Taps of A answer the boot's card messages and skip its movies, until the
  // frame loop has begun.
  const std::string first = dir_ + "/shot-1.png";
  for (int i = 0; i < 300 && !Exists(first) && z.Wait(0) == -1; ++i) {
    std::system((x + "key --window " + window + " a >/dev/null 2>&1").c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(Exists(first)) << z.Output();
  // A and X held down until the run ends: the engine's record of pad 0 holds them.
  std::system((x + "keydown a keydown x >/dev/null 2>&1").c_str());
  int status = z.Wait(150);
  std::system((x + "keyup a keyup x >/dev/null 2>&1").c_str());
  ASSERT_EQ(status, 0) << z.Output();
  EXPECT_NE(z.Output().find("pad 0 holds the buttons 0x0500"), std::string::npos) << z.Output();
}

// Taps of A of 50 ms, about half a second apart, from the start of the run: the first
// ones answer the boot's card message and skip the movies, the next moves the
// title on, later ones go on through the menus. A tap that short is over
// between two reads of the pads on a slow frame; each one must count.
void TapsOfA(const std::string& display, const std::string& window) {
  std::string x = "DISPLAY=" + display + " xdotool ";
  std::system((x + "windowfocus --sync " + window + " >/dev/null 2>&1").c_str());
  std::system((x + "keydown a sleep 0.05 keyup a >/dev/null 2>&1").c_str());
}

TEST_F(DesktopWindow, AFiftyMillisecondTapOfAMovesTheTitleOn) {
  if (!HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  // The frame loop starts at the title, which takes A after about a second:
  // 180 frames hold six taps or more, whatever the machine's speed (a slow
  // frame only puts more taps in each), and end long before the title would
  // time out by itself.
  Zorvel z(xvfb_.Display(), dir_, 180);
  std::string window = FindWindow(xvfb_.Display(), kWindowWait);
  ASSERT_FALSE(window.empty()) << z.Output();
  int status = z.Wait(150, [&] { TapsOfA(xvfb_.Display(), window); });
  ASSERT_EQ(status, 0) << z.Output();
  EXPECT_NE(z.Output().find("the run ends in "), std::string::npos) << z.Output();
  EXPECT_EQ(z.Output().find("the run ends in the title"), std::string::npos) << z.Output();
}

TEST_F(DesktopWindow, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOnSilently) {
  if (!HaveTool("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  // ALSA asked for a device that is not there: it fails, and complains.
  std::string wav = dir_ + "/audio.wav";
  constexpr int kFrames = 120;
  auto started = std::chrono::steady_clock::now();
  Zorvel z(xvfb_.Display(), dir_, kFrames, true, {"--audio-out", wav},
           {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "zorvel_no_such_device"}});
  std::string window = FindWindow(xvfb_.Display(), kWindowWait);
  ASSERT_FALSE(window.empty()) << z.Output();
  ASSERT_EQ(z.Wait(150, [&] { TapsOfA(xvfb_.Display(), window); }), 0) << z.Output();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::string out = z.Output();
  EXPECT_EQ(testsupport::CountOf(out, "no sound device"), 1) << out;
  EXPECT_EQ(testsupport::CountOf(out, "ALSA lib"), 0) << "the library's own complaints:\n" << out;

  // The audio clock ran on: the capture holds the run's time, as with sound.
  std::ifstream f(wav, std::ios::binary);
  ASSERT_TRUE(f) << out;
  unsigned char header[44] = {};
  f.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned channels = header[22] | header[23] << 8;
  const unsigned long bytes = header[40] | header[41] << 8 | header[42] << 16 | static_cast<unsigned long>(header[43]) << 24;
  ASSERT_GT(channels, 0u);
  const double seconds = bytes / (2.0 * channels * 32000.0);
  EXPECT_GT(seconds, kFrames / 60.0 * 0.9) << "at least the frame loop's time";
  EXPECT_LT(seconds, wall + 1.0) << "no more than the run's";
}

}  // namespace
