// Description files written inline in a test: sections of KEY=value lines given in UTF-8 and
// stored in code page 1251 with CR LF line ends, as the disk keeps them.
//
//   DescriptionFile file;
//   file.Section("FIND").Key("NOBJECT", "1").Key("OBJECTS", "GO")
//       .Key("GO", R"("BUTTON","GO","GO",{10,10,60,30},"but.bmp",0,0)");
//   std::string path = file.WriteTo(folder, "datanew.txt");
#pragma once

#include <string>
#include <string_view>

#include "plat/cp1251.h"
#include "support/temp_folder.h"

namespace lexo::testing {

class DescriptionFile {
 public:
  DescriptionFile& Section(std::string_view name) {
    if (!text_.empty()) text_ += "\r\n";
    text_ += "[" + std::string(name) + "]\r\n";
    return *this;
  }
  DescriptionFile& Key(std::string_view key, std::string_view value) {
    text_ += std::string(key) + "=" + std::string(value) + "\r\n";
    return *this;
  }
  // Any line as it is: comments, broken lines, lines without an equals sign.
  DescriptionFile& Line(std::string_view line) {
    text_ += std::string(line) + "\r\n";
    return *this;
  }
  // A block of lines written as in a file (LF or CR LF ends).
  DescriptionFile& Text(std::string_view block) {
    for (std::size_t start = 0; start < block.size();) {
      std::size_t end = block.find('\n', start);
      std::string_view line =
          block.substr(start, end == std::string_view::npos ? end : end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Line(line);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return *this;
  }

  // The file's bytes in code page 1251.
  std::string Bytes() const { return plat::cp1251::FromUtf8(text_); }

  // Writes the file into the folder and returns its program path.
  std::string WriteTo(const TempFolder& folder, std::string_view name) const {
    folder.WriteFile(name, Bytes());
    return folder / std::string(name);
  }

 private:
  std::string text_;  // UTF-8
};

}  // namespace lexo::testing
