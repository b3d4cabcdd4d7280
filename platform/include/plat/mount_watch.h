// Disks coming and going: the device-change message every top-level window gets, and the watch
// over the host's mount table that posts it.
#pragma once

#include <set>
#include <string>

#include "plat/messages.h"

namespace plat {

// First parameter of the device-change message.
namespace device_event {
inline constexpr FirstParam kArrival = 0x8000;
inline constexpr FirstParam kRemovalComplete = 0x8004;
}  // namespace device_event

// Posts the device-change message to every top-level window.
void PostDeviceChange(FirstParam event);

// Watches the host's mount table: each Check that finds a mount gone posts removal-complete,
// one that finds a new mount posts arrival. Backends that block may wait on Descriptor().
class MountTableWatch {
 public:
  explicit MountTableWatch(std::string mountTable = "/proc/self/mounts");
  ~MountTableWatch();
  MountTableWatch(const MountTableWatch&) = delete;
  MountTableWatch& operator=(const MountTableWatch&) = delete;
  // True when something changed (and was posted).
  bool Check();
  int Descriptor() const { return descriptor_; }
  const std::set<std::string>& MountPoints() const { return mounts_; }

 private:
  std::set<std::string> Read() const;
  std::string table_;
  int descriptor_ = -1;
  std::set<std::string> mounts_;
};

}  // namespace plat
