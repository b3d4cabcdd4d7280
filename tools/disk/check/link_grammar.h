// The link grammar of hotspots, followed as the program follows a link: a disk digit, media
// lists and big windows in the media title, filter lists, popups, timeline and panel links,
// web and mail addresses, and plain context strings of the main title.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "check_context.h"

namespace lexo::disk {

class LinkGrammar {
 public:
  LinkGrammar(CheckContext& context, const DiskFolder& disk);

  // Every command hotspot, picture area and picture of a title of the disk.
  void CheckTitle(const std::filesystem::path& title);

  // One link text (UTF-8); empty result when it resolves, else what does not.
  // `popupTitle`: the title '?' popups are looked up in (null: the main title).
  std::string Problem(std::string_view link, mv::Title* popupTitle);

  // A timeline event text: "ctx[;hint][,krug]" (a main-title topic), "+ctx" and "?ctx" (topics
  // of the panel's title), ")..." or "^k".
  std::string EventProblem(std::string_view text, mv::Title* panelTitle);

 private:
  std::string Section(std::string_view file, std::string_view section);
  std::string Plain(std::string_view ctx, const DiskFolder& disk);
  std::string PictureProblem(std::string_view name, mv::Title& title);
  std::string WindowProblem(std::string_view className, std::string_view parameter);

  CheckContext& context_;
  const DiskFolder& disk_;
  // A timeline title's article window opens "$" pictures of the title itself (set while such a
  // title is checked).
  mv::Title* ownPictures_ = nullptr;
  // Whether each picture read (by its file, or its title and stored name) has a JPEG header.
  std::map<std::string, bool> readable_;
};

}  // namespace lexo::disk
