// Articles for the display tests: a title built by the compiler in the test, simple picture
// procedures (a picture named "!name_WxH.jpg" is a W x H gradient) and rendering helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fixture.h"
#include "mv/compat.h"
#include "mv/compat_display.h"
#include "plat/canvas.h"
#include "plat/device_bitmap.h"
#include "plat/png_writer.h"
#include "plat/raster_op.h"
#include "support/headless_screen.h"

namespace displaytest {

// Source text the compiler turns into the shared title: styles first, then topics in order moscow,
// kremlin, the popup topic from mvtest::kPopupTopic, media_only, empty_one, pic_only, hyphen and
// video. Tests find words of these topics in the laid-out text and expect exact copies, sizes and
// neighbours. Editing a sentence, a picture name or the topic order changes what they expect. For
// example, "!big_237x180.jpg" is why pic_only measures 237 x 180, and moscow coming first is why
// it has no previous topic.
inline const std::string kArticles = R"(
@caption "Энциклопедия"
@style h1 face="Times New Roman Cyr" size=18 bold color=#7A1F12
@style h2 face="Arial Cyr" size=12 bold color=#23395B
@style body face="Times New Roman Cyr" size=11
@style note face="Arial Cyr" size=9 italic color=#555555
@style cellhead face="Arial Cyr" size=10 bold bg=#E4E8EE

@topic moscow
title: Москва
data: moscow;Москва;1147
heading:
[h1]Москва
body:
[body align=justify space=0,4]Москва — столица Российской Федерации, крупнейший по численности населения город страны и один из крупнейших городов мира. Город расположен на реке Москве в центре Восточно-Европейской равнины, в междуречье Оки и Волги. Первое упоминание о Москве в летописи относится к {b}1147 году{/b}, когда князь {i}Юрий Долгорукий{/i} пригласил туда своего союзника.

[h2 space=6,3]История

[body align=justify space=0,4]{anchor ctx=moscow_hist}В XIV веке Москва стала центром объединения русских земель. Подробнее см. статью {jump kremlin}Московский Кремль{/jump}, а также {link "?pop_term"}пояснение{/link} и {link "$pic_k,BIGPIC"}большую иллюстрацию{/link}. Северо-западная часть города застраивалась позднее.

[h2 space=6,3]Население

[body indent=20,0,0 tabs=200,300r]Год{tab}Жителей{tab}Рост{br}1897{tab}1 038 600{tab}—{br}1939{tab}4 137 000{tab}+298 %

[note align=right space=4,0]Данные переписей населения.

[body align=center]Текст по центру абзаца, чтобы проверить выравнивание строк посередине колонки.

[body indent=30,0,-15]Абзац с висячей строкой: первая строка выступает влево, остальные строки идут с отступом в тридцать точек от левого края колонки.
@end

@topic kremlin
title: Московский Кремль
heading:
[h1]Московский Кремль
body:
[body align=center]{pict "!kremlin_240x120.jpg" align=center link="$pic_kremlin,BIGPIC"}

[note align=center space=2,6]Вид на Кремль с Москвы-реки

[body]Небольшая схема {pict "!scheme_40x30.jpg" align=inline hot=206} стоит прямо в строке текста, а карта ниже разделена на области.

[body]{pict "!map_160x80.jpg" align=left area="0,0,80,80:$map_west" area="80,0,160,80:$map_east"}

[cellhead row widths=140,90,120]Башня{cell}Высота, м{cell}Построена

[body row widths=140,90,120]Спасская{cell}71{cell}1491

[body row widths=140,90,120]Троицкая{cell}80{cell}1495

[body row widths=140,90,120]Боровицкая (Предтеченская){cell}54{cell}1490

[body space=4,0]После таблицы текст продолжается обычным абзацем.
@end

)" + std::string(mvtest::kPopupTopic) +
                                     R"(

@topic media_only
title: Медиа
media: <<END
Список: первое
второе
END
body:
Текст.
@end

@topic empty_one
title: Пустая
@end

@topic pic_only
title: Картинка
heading:
{pict "!big_237x180.jpg" align=center}
body:
Подпись к картинке.
@end

@topic hyphen
title: Перенос
body:
Северо-западная сторона

[nowrap]Строка без переносов держит свою ширину
@end

@topic video
title: Видео
heading:
{ew QRSTMCI "video\\kremlin.avi" 320x120}
body:
Ролик о Кремле.
@end
)";

// The handle LoadPicture gives the display; DrawPicture and FreePicture cast the void pointer back
// to this type.
struct TestPicture {
  plat::DeviceBitmap pixels;
};

// Running totals for the whole test program, so picture tests compare differences taken before and
// after, never absolute values.
inline int g_loads = 0;
inline int g_frees = 0;

// Size comes from the text after the last '_' in the name, read as "WxH". sscanf stops at ".jpg",
// so "!kremlin_240x120.jpg" gives 240 x 120. A name with no '_', or a null name (taken as empty),
// keeps 240 x 200. If only the width parses, the height stays 200.
inline int LoadPicture(MVIMAGELOADREQUEST* request) {
  ++g_loads;
  int width = 240, height = 200;
  std::string name = request->name ? request->name : "";
  auto underscore = name.rfind('_');
  if (underscore != std::string::npos)
    std::sscanf(name.c_str() + underscore + 1, "%dx%d", &width, &height);
  auto* picture = new TestPicture{plat::DeviceBitmap(width, height)};
  // A hash of the name tints each picture differently but the same way on every run, so repeated
  // renders match pixel for pixel.
  unsigned seed = 0;
  for (char ch : name) seed = seed * 31 + static_cast<unsigned char>(ch);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each channel stays within a byte, so the casts never wrap. Red is at most 60 + 63 + 119 =
      // 242, green is at most 189, and blue stays between 61 and 191.
      auto r = static_cast<std::uint8_t>(60 + (seed & 0x3F) + 120 * y / std::max(1, height));
      auto g = static_cast<std::uint8_t>(90 + 100 * x / std::max(1, width));
      auto b = static_cast<std::uint8_t>(160 - 100 * y / std::max(1, height) + (seed >> 6 & 0x1F));
      picture->pixels.Row(y)[x] = plat::MakePixel(r, g, b);
    }
  }
  // The picture is handed back through the request; printCopy takes the request's print value
  // unchanged.
  request->picture = picture;
  request->printCopy = request->print;
  request->width = width;
  request->height = height;
  return 1;
}

// The source origin is the part's own top-left, so `part` is in picture coordinates and the same
// rectangle is read from the bitmap.
inline int DrawPicture(plat::Canvas* dc, void* handle, int, const plat::Rect* part) {
  auto* picture = static_cast<TestPicture*>(handle);
  dc->Blit(*part, picture->pixels, {part->left, part->top}, plat::rop::kSourceCopy);
  return 1;
}

// Every free is counted before the delete; the picture tests match this count against g_loads to
// prove each loaded picture is released.
inline int FreePicture(void* handle) {
  ++g_frees;
  delete static_cast<TestPicture*>(handle);
  return 1;
}

// With the default flag 1, the layout tests see each picture loaded once per display. With flag 0
// it is loaded again for every new layout and freed with the old one.
inline void InstallPictures(int flags = 1) {
  MVIMAGEInstallImageProcs("PICT", &LoadPicture, &DrawPicture, &FreePicture, flags);
}

// The function-local static builds the title once per program; later calls return the cached path.
inline std::string ArticlesPath() {
  static std::string path = [] {
    auto folder = mvtest::SharedFolder("display");
    return mvtest::Build(folder, "articles.m14", kArticles);
  }();
  return path;
}

// A title handle shared by the tests of one program.
inline HMVTITLE Articles() {
  // Opened on first use and kept for the program's life; every test and VaOf share this one
  // handle.
  static HMVTITLE title = hMVTitleOpen(ArticlesPath().c_str());
  return title;
}

// Turns a topic's context string into the address that fMVSetAddress and the tests' comparisons
// use.
inline std::int32_t VaOf(const char* ctx) {
  return vaMVConvertContextString(Articles(), ctx);
}

// A display on a topic, laid out in `rect`.
struct Shown {
  // Zero until the constructor's lpMVNew call fills it; the destructor passes whatever is here to
  // MVDelete.
  LPMV display = 0;
  // The magnifier is set before fMVRealize, so the first layout is already made at that scale;
  // changing it later forces a new layout.
  Shown(const char* ctx, plat::Rect rect, int region = kMVRegionBoth, int magnifier = 100) {
    display = lpMVNew(Articles(), region);
    fMVSetMagnifier(display, magnifier);
    fMVSetAddress(display, VaOf(ctx), 1);
    fMVRealize(display, &rect);
  }
  ~Shown() { MVDelete(display); }
  // Copying is deleted so each display is passed to MVDelete exactly once.
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;
  // Lets a Shown be passed straight to any call that takes an LPMV.
  operator LPMV() const { return display; }
};

// Paints the display's rectangle over white into a bitmap of the given size.
inline plat::DeviceBitmap Render(LPMV display, plat::Size size,
                                 const plat::Rect* update = nullptr) {
  // A white background lets tests treat any non-white pixel as ink the display painted.
  plat::DeviceBitmap bitmap(size.width, size.height);
  bitmap.Fill(0xFFFFFF);
  plat::Canvas canvas = plat::Canvas::ForBitmap(bitmap);
  plat::Rect all{0, 0, size.width, size.height};
  fMVApplyToDC(display, &canvas, update ? update : &all);
  return bitmap;
}

using lexo::testing::ShotPath;

// Falls back to a static empty layout, so text.find gives npos instead of reading through a null
// layout.
inline const mv::display::Layout& LayoutOf(LPMV display) {
  static const mv::display::Layout kNone;
  auto d = mv::DisplayOfHandle(display);
  return d && d->Layout() ? *d->Layout() : kNone;
}

// Client point over the first character of `cp1251` in the display (1 pixel into it).
inline plat::Point PointOfText(LPMV display, std::string_view cp1251) {
  // The steps are: find the text's unit index, take its line, then find the fragment holding that
  // unit. The x is the fragment's x plus the widths of the earlier characters in the fragment's
  // font. For example, fragment x 20 with two earlier characters 7 and 8 wide gives 35. In a
  // display at left 20 with no scroll, that is 20 + 35 + 1 = 56. The y is the line's middle.
  // (-1000, -1000) means not found.
  auto d = mv::DisplayOfHandle(display);
  const auto& layout = LayoutOf(display);
  auto at = layout.text.find(cp1251);
  if (!d || at == std::string::npos) return {-1000, -1000};
  auto unit = static_cast<std::int32_t>(at);
  const auto& line = layout.lines[static_cast<std::size_t>(layout.LineOfUnit(unit))];
  for (std::int32_t k = 0; k < line.fragmentCount; ++k) {
    const auto& f = layout.fragments[static_cast<std::size_t>(line.firstFragment + k)];
    if (unit < f.unit || unit >= f.unit + f.units) continue;
    std::int32_t x = f.x;
    const auto& font = *layout.fonts[static_cast<std::size_t>(f.font)];
    for (std::int32_t u = f.unit; u < unit; ++u)
      x += font.widths[static_cast<unsigned char>(layout.text[static_cast<std::size_t>(u)])];
    return {d->Rect().left - d->ScrollPositionX() + x + 1,
            d->Rect().top - d->ScrollPositionY() + line.top + line.height / 2};
  }
  return {-1000, -1000};
}

// Takes ownership: the block is copied up to its terminator, unlocked and freed, so wrapping a
// copy call in this leaks nothing. A null block gives an empty string.
inline std::string GlobalText(MVHGLOBAL block) {
  if (!block) return {};
  const auto& memory = mv::CurrentGlobalMemory();
  std::string text(static_cast<const char*>(memory.lock(block)));
  memory.unlock(block);
  MVGlobalFree(block);
  return text;
}

}  // namespace displaytest
