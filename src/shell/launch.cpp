// Reading the command line into LaunchOptions, the usage text and the version line.
#include "shell/launch.h"

#include <charconv>
#include <filesystem>

#include "lexo_version.h"
#include "plat/path.h"

namespace lexo {
namespace {

// The whole text must be one decimal int. "3" gives 3, while "3x", "" and values out of range give
// nothing.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

LaunchParse ParseLaunchOptions(const std::vector<std::string>& arguments) {
  LaunchParse parse;
  LaunchOptions& o = parse.options;
  bool headless = false;
  // Takes the next argument as the value and moves i past it. At the end of the list it records an
  // error and leaves i alone, so the loop finishes.
  auto value = [&](std::size_t& i, const std::string& name) -> std::optional<std::string> {
    if (i + 1 >= arguments.size()) {
      parse.errors.push_back("после " + name + " нужно значение");
      return std::nullopt;
    }
    return arguments[++i];
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Names are matched exactly. An unknown one is recorded and parsing goes on, so every problem
    // is reported in one pass.
    const std::string& a = arguments[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--tour") {
      o.tour = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--help") {
      o.showHelp = true;
    } else if (a == "--script") {
      if (auto v = value(i, a)) o.scriptFile = *v;
    } else if (a == "--shots") {
      if (auto v = value(i, a)) o.shotsFolder = *v;
    } else if (a == "--disk") {
      if (auto v = value(i, a)) {
        std::error_code error;
        // The error_code overload makes a missing or unreadable folder count as absent instead of
        // throwing.
        if (!std::filesystem::is_directory(*v, error)) {
          parse.errors.push_back("папки " + *v + " нет");
        } else {
          // Made absolute and turned into program form, with a trailing backslash added to match
          // how the other folders are kept.
          o.diskFolder = plat::ToProgramPath(std::filesystem::absolute(*v).string());
          if (o.diskFolder.back() != '\\') o.diskFolder += '\\';
        }
      }
    } else if (a == "--scale") {
      if (auto v = value(i, a)) {
        std::optional<int> n = WholeNumber(*v);
        if (!n || *n < 1 || *n > 4) {
          parse.errors.push_back("--scale: целое число от 1 до 4");
        } else {
          o.scale = n;
        }
      }
    } else if (a == "--size") {
      if (auto v = value(i, a)) {
        // Splits at the first 'x': "1024x768" gives 1024 and 768. "1024X768", "1024" and
        // "1024x768x2" fail, because WholeNumber needs the whole part.
        std::size_t x = v->find('x');
        std::optional<int> w = x == std::string::npos ? std::nullopt : WholeNumber(v->substr(0, x));
        std::optional<int> h =
            x == std::string::npos ? std::nullopt : WholeNumber(v->substr(x + 1));
        // Width must be 800 to 8192 and height 600 to 8192.
        if (!w || !h || *w < 800 || *h < 600 || *w > 8192 || *h > 8192) {
          parse.errors.push_back("--size: ШИРИНАxВЫСОТА, не меньше 800x600");
        } else {
          o.size = plat::Size{*w, *h};
        }
      }
    } else {
      parse.errors.push_back("неизвестный параметр " + a);
    }
  }
  // Applied after the loop, so --tour implies headless wherever it appears.
  if (o.tour) headless = true;
  // With --tour, headless is already set, so --script together with --tour gives only the next
  // error.
  if (!o.scriptFile.empty() && !headless) {
    parse.errors.push_back("--script работает только вместе с --headless");
  }
  if (!o.scriptFile.empty() && o.tour) parse.errors.push_back("--script и --tour вместе нельзя");
  // The backend is chosen even when there are errors; the caller has to check errors before using
  // the options.
  if (headless) o.backend = BackendChoice::Headless;
  return parse;
}

std::string UsageText() {
  return "Использование: lexoview [ПАРАМЕТРЫ]\n"
         "Энциклопедия спорта на диске. Без параметров открывает окно программы.\n"
         "\n"
         "  --headless          без окна: экран в памяти, виртуальные часы\n"
         "  --script ФАЙЛ       выполнить сценарий (только с --headless)\n"
         "  --shots ПАПКА       куда сценарий пишет снимки экрана\n"
         "  --tour              показать встроенный обзор (включает --headless)\n"
         "  --disk ПАПКА        где сначала искать диск\n"
         "  --scale N           увеличение окна в N раз (1-4)\n"
         "  --size ШxВ          размер экрана программы, по умолчанию 1024x768\n"
         "  --version           версия программы\n"
         "  --help              эта справка\n"
         "\n"
         "Коды выхода: 0 - обычное завершение, 1 - программа уже запущена или сценарий не\n"
         "прошёл, 2 - неверная командная строка, нет экрана или сценарий не читается.\n";
}

std::string VersionText() {
  return std::string("lexoview ") + kLexoVersion + "\n";
}

}  // namespace lexo
