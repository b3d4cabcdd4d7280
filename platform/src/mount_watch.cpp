// The mount table watch: reads the mount points, compares them with the last reading and posts
// the device-change message to the top-level windows.
#include "plat/mount_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "plat/window.h"

namespace plat {

// Watches a mount table file and reports when its mount points change. The constructor opens the
// file and takes a first reading. Each Check reads the set of mount points again and compares it
// with the last reading. When the set differs, Check stores the new set and posts a device-change
// message to every top-level window: removal first, then arrival.
void PostDeviceChange(FirstParam event) {
  for (Window t : TopLevelWindows()) PostMessage(t, msg::kDeviceChange, event, 0);
}

MountTableWatch::MountTableWatch(std::string mountTable) : table_(std::move(mountTable)) {
  descriptor_ = ::open(table_.c_str(), O_RDONLY | O_CLOEXEC);
  mounts_ = Read();
}

MountTableWatch::~MountTableWatch() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// The mount point is the second whitespace-separated field of a line; lines with fewer than two
// fields are skipped, and the set keeps a point mounted twice only once.
std::set<std::string> MountTableWatch::Read() const {
  std::set<std::string> mounts;
  std::ifstream in(table_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, point;
    if (fields >> device >> point) mounts.insert(point);
  }
  return mounts;
}

bool MountTableWatch::Check() {
  std::set<std::string> now = Read();
  if (now == mounts_) return false;
  bool removed = false;
  bool added = false;
  // Both flags can be set at once, e.g. when one point is swapped for another, and then both
  // messages are posted.
  for (const std::string& point : mounts_) removed |= !now.contains(point);
  for (const std::string& point : now) added |= !mounts_.contains(point);
  mounts_ = std::move(now);
  if (removed) PostDeviceChange(device_event::kRemovalComplete);
  if (added) PostDeviceChange(device_event::kArrival);
  return true;
}

}  // namespace plat
