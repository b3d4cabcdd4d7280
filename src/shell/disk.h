// Finding the folder that holds a disk, and checking that the current disk is still there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexo {

// Disk numbers are 1 and 2; 9 stands for either.
inline constexpr int kAnyDisk = 9;
// Stored disk folders longer than this never hold a disk.
inline constexpr std::size_t kMaxDiskFolder = 260;

// "%sdisk%d.id" in `folder`.
std::string DiskMarkerPath(std::string_view folder, int disk);
bool HoldsDisk(std::string_view folder, int disk);

struct DiskRequest {
  int disk = 1;
  std::string folder;  // the candidate; after a failure, the last stored folder read
};

// Finds the disk in the candidate folder or the folders stored under "CDDir%d", remembers the
// folder and makes it current. 1 when found, 0 otherwise.
int LocateDisk(DiskRequest& request);

// For a prompt answered without a folder: finds the disk in the places a copied or unpacked set
// keeps it, then makes it current as LocateDisk does. The places, in order: the current disk
// folder and the program's folder, each itself, with the subfolder "DiskN" and with the folder
// "DiskN" beside it (N the disk asked for; 1 and 2 for kAnyDisk). 1 when found, 0 otherwise.
int LocateDiskNearby(DiskRequest& request);
// Those places for `disk`, in the order they are tried, without repeats.
std::vector<std::string> NearbyDiskFolders(int disk);

// The check behind the disk-removal watch: whether the current disk's marker is in DiskDir.
bool CurrentDiskPresent(int disk);

}  // namespace lexo
