// The random generator, the real and virtual clocks, and the other small runtime services.
#include "plat/runtime.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace plat {
namespace {

// The generator starts from seed 1 until SeedRandom is called.
std::uint32_t randomState = 1;
bool virtualClock = false;
std::uint32_t virtualNow = 0;

// Milliseconds since the first call, truncated to 32 bits, so it wraps after about 49.7 days.
std::uint32_t RealTicks() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
  randomState = seed;
}

int Random() {
  // A linear congruential step; the result is bits 16 to 30, in 0..32767. From seed 1 the state
  // becomes 2745024, and the first value is 41.
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

std::uint32_t TickCount() {
  return virtualClock ? virtualNow : RealTicks();
}

void UseVirtualClock(bool on) {
  // Switching on starts the virtual clock from the current real time so ticks do not jump.
  // Switching on again while already on keeps virtualNow.
  if (on && !virtualClock) virtualNow = RealTicks();
  virtualClock = on;
}

void AdvanceVirtualClock(std::uint32_t milliseconds) {
  // Wraps modulo 2^32 like the real tick count.
  virtualNow += milliseconds;
}

bool IsVirtualClock() {
  return virtualClock;
}

std::uint32_t WallClockSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

std::optional<SingleInstanceLock> SingleInstanceLock::Acquire(std::string_view name) {
  // An abstract socket name: the kernel frees it with the process, even after a crash.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  // The user id is part of the name, so different users do not block each other. The name is
  // truncated to fit after the leading NUL that marks it abstract.
  std::string id = "lexoview-" + std::to_string(::getuid()) + "-" + std::string(name);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::size_t length = std::min(id.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, id.data(), length);
  // The length covers only the bytes used, since abstract names are not NUL-terminated and
  // trailing zeros would join the name.
  auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  // Binding fails while another process holds the name, which means another instance is running.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return SingleInstanceLock(fd);
}

SingleInstanceLock::~SingleInstanceLock() {
  if (socket_ >= 0) ::close(socket_);
}

// The moved-from lock gets -1, so its destructor does not close the socket.
SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)) {}

}  // namespace plat
