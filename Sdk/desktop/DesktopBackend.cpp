// Desktop backend: the host's monotonic clock, an SDL2 window, and an interrupt
// thread that fires timed events (the retrace, alarms) as real time reaches them.
#include <SDL.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Sdk/backend.h"
#include "Sdk/desktop/DesktopWindow.h"
#include "Sdk/gx_present.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/restart.h"

namespace {

using Clock = std::chrono::steady_clock;

void StopInterrupts();

// Ctrl+C or SIGTERM: noted here, acted on by the main thread at its next look.
volatile sig_atomic_t gQuitSignal = 0;
void OnQuitSignal(int sig) { gQuitSignal = sig; }

// A request to end that nothing acts on (a wait outside the frame loop: the
// boot's card dialogs, an error screen) ends the program after this long.
constexpr auto kQuitGrace = std::chrono::milliseconds(250);

class DesktopBackend final : public SdkBackend {
 public:
  bool Open() {
    SdkHostScope host;
    // The signals are the backend's own, so that they end the program in any
    // wait, not only where the frame loop reads SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    window_ = SDL_CreateWindow("Zorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window_) {
      SDL_Quit();
      return false;
    }
    // A console reset restarts the program; the window comes back as it was.
    if (SdkCarried().fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    start_ = Clock::now();
    thread_ = std::thread([this] { InterruptThread(); });
    // The interrupt thread must be gone before the program's statics are torn
    // down: its handlers touch them.
    std::atexit([] { StopInterrupts(); });
    return true;
  }

  const char* Name() const override { return "desktop"; }
  SDL_Window* Window() const { return window_; }

  OSTime Now() override { return ToTicks(Clock::now() - start_); }

  void WaitUntil(OSTime t) override {
    std::this_thread::sleep_until(start_ + ToDuration(t));
    SdkFireDueEvents(t);
  }

  void EventsChanged() override {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_ = true;
    cv_.notify_one();
  }

  bool PumpEvents() override {
    SdkHostScope host;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_KEYDOWN:
          // F11 or Alt+Enter: the window fills the screen, or stops filling it.
          if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            ToggleFullscreen();
          }
          break;
        case SDL_WINDOWEVENT:
          // A new size or an uncovered window needs the picture again at once.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SdkPresentInvalidate();
          }
          break;
        default:
          break;
      }
    }
    if (gQuitSignal) quit_ = true;
    return !quit_;
  }

  // Each field the main thread waited for: the window's events are looked at,
  // so that a close or a signal is seen in any wait, and one that has gone
  // unanswered for a while ends the program from here.
  void FieldWaited() override {
    if (PumpEvents()) return;
    if (quitSeen_ == Clock::time_point{}) quitSeen_ = Clock::now();
    if (Clock::now() - quitSeen_ < kQuitGrace) return;
    if (int sig = gQuitSignal) {
      signal(sig, SIG_DFL);
      raise(sig);
    }
    std::exit(0);
  }

  bool Fullscreen() const override {
    SdkHostScope host;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  void PrepareForRestart() override {
    Stop();
    SdkHostScope host;
    SDL_Quit();
  }

  void ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SdkPresentInvalidate();
  }

 private:
  static OSTime ToTicks(Clock::duration d) {
    __int128 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return static_cast<OSTime>(ns * OS_TIMER_CLOCK / 1000000000);
  }
  static Clock::duration ToDuration(OSTime t) {
    __int128 ns = static_cast<__int128>(t) * 1000000000 / OS_TIMER_CLOCK;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(static_cast<s64>(ns)));
  }

public:
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      cv_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

private:
  void InterruptThread() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      changed_ = false;
      OSTime next = SdkNextEventTime();
      if (next < 0) {
        cv_.wait(lock, [this] { return changed_ || stop_; });
        continue;
      }
      if (cv_.wait_until(lock, start_ + ToDuration(next), [this] { return changed_ || stop_; })) continue;
      lock.unlock();
      SdkFireDueEvents(Now());
      lock.lock();
    }
  }

  SDL_Window* window_ = nullptr;
  Clock::time_point start_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool changed_ = false;
  bool stop_ = false;
  bool quit_ = false;
  Clock::time_point quitSeen_{};
};

}  // namespace

namespace {
DesktopBackend* gDesktop = nullptr;

void StopInterrupts() {
  if (gDesktop) gDesktop->Stop();
}
}  // namespace

SDL_Window* SdkDesktopWindow() { return gDesktop ? gDesktop->Window() : nullptr; }

SdkBackend* SdkCreateDesktopBackend() {
  DesktopBackend*& backend = gDesktop;
  if (!backend) {
    auto* b = new DesktopBackend();
    if (!b->Open()) {
      delete b;
      return nullptr;
    }
    backend = b;
  }
  return backend;
}
