// The media window: a plain child window whose slot holds its state. Time is the layer's tick
// count, so frames follow the clock (late ones are skipped, never queued) and the virtual clock
// of tests drives playback exactly as a desktop's real one does.
#include "article/media_window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "plat/canvas.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/runtime.h"
#include "plat/sound.h"
#include "shell/folders.h"
#include "window/bitmap.h"
#include "window/floating_item_window.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
namespace tf = plat::text_format;

// The only timer the window uses. OnClock runs on each of its ticks while playing, and Pause,
// Rewind and the destroy message stop it by this id.
constexpr std::uint32_t kClockTimer = 1;
// For a sound the timer only moves the waveform's played part and the bar on. Video and strips
// tick at their frame time instead, as TickPeriod chooses.
constexpr std::uint32_t kSoundTickMs = 100;  // how often a sound's strip moves on
// Pixel gaps: kTrackMargin on both sides of the track, kThumbWidth for the thumb that ThumbLeft
// and TrackTime place by its left edge, and kTimeMargin added to the measured width of the time
// text in MediaBarOf.
constexpr int kTrackMargin = 6;
constexpr int kThumbWidth = 9;
constexpr int kTimeMargin = 8;

// Cells of the "?mediabar" skin, 24 x 24 each, left to right.
namespace bar_cell {
// A cell starts at x = index * kMediaBarHeight in the skin, so a skin narrower than kCount cells
// is not used at all by DrawCell and DrawBar.
constexpr int kBackground = 0;
constexpr int kPlay = 1;
constexpr int kPause = 2;
constexpr int kStop = 3;
constexpr int kThumb = 4;
// kCount is not a cell. It is only the count used to check the skin's width.
constexpr int kCount = 5;
}  // namespace bar_cell

// The plain bar colours are used when the skin is missing. The screen, wave and still colours back
// the picture area for each clip kind.
constexpr plat::Colour kScreenColour = plat::MakeColour(0x10, 0x10, 0x14);
constexpr plat::Colour kBarColour = plat::MakeColour(0xE4, 0xDE, 0xCF);
constexpr plat::Colour kBarEdge = plat::MakeColour(0x94, 0x8C, 0x7A);
constexpr plat::Colour kSymbolColour = plat::MakeColour(0x3A, 0x32, 0x28);
constexpr plat::Colour kDisabledColour = plat::MakeColour(0xA8, 0xA0, 0x92);
constexpr plat::Colour kGrooveColour = plat::MakeColour(0x6E, 0x64, 0x55);
constexpr plat::Colour kPlayedColour = plat::MakeColour(148, 19, 0);
constexpr plat::Colour kThumbColour = plat::MakeColour(0xF8, 0xF4, 0xEA);
constexpr plat::Colour kWaveColour = plat::MakeColour(0x6C, 0xC6, 0x5A);
constexpr plat::Colour kWavePlayed = plat::MakeColour(0xF2, 0xD0, 0x4A);
constexpr plat::Colour kStillColour = plat::MakeColour(0x30, 0x2C, 0x28);
constexpr plat::Colour kStillText = plat::MakeColour(0xF0, 0xEC, 0xE0);
constexpr plat::Colour kStillNote = plat::MakeColour(0xB8, 0xB0, 0xA0);

// Track is only a press-and-drag target. Hover turns it into None, so it never gets a hint.
enum class Part { None, Play, Stop, Track };

// Owned through the window's slot: MakeMediaWindow stores it there, and the destroy message clears
// the slot and deletes it.
struct MediaWindowState {
  MediaParameter parameter;
  MediaClip clip;
  // Present only when the clip has wave data. Its own end is reported to the window by the
  // kSoundDone message.
  std::optional<plat::WaveDevice> sound;
  // The frame is the last decoded picture that Paint draws. shownFrame is its index, and -1 before
  // any frame, so ShowFrame's equality check cannot skip frame 0 at the start.
  Dib frame;
  int shownFrame = -1;
  MediaState state = MediaState::Stopped;
  std::uint32_t position = 0;  // when not playing; when playing, where it started
  // The tick count at Play. Position adds the ticks since then to position: position 2000 with
  // 1500 ticks gone reads 3500.
  std::uint32_t startedAt = 0;
  // Set by a press on the track. resumeAfterDrag records whether the clip was playing, so a
  // release or a lost capture starts it again.
  bool dragging = false;
  bool resumeAfterDrag = false;
  // The part whose hint is on show, so Hover reaches the floating window only when the part
  // changes.
  Part hover = Part::None;
  // The "?mediabar" skin. When it is empty or narrower than all its cells, plain shapes are drawn
  // instead.
  Bitmap bar;
};

// The class name is checked before the slot is read, because MediaWindowFactsOf may be given any
// window. MediaProcedure reads its own slot directly.
MediaWindowState* StateOf(plat::Window window) {
  if (!plat::IsWindow(window) || plat::ClassNameOf(window) != kMediaWindowClassName) {
    return nullptr;
  }
  return reinterpret_cast<MediaWindowState*>(plat::WindowSlot(window));
}

std::uint32_t Position(const MediaWindowState& s) {
  // The time is worked out from the clock, not counted per tick, so a late or skipped timer
  // message loses nothing.
  if (s.state != MediaState::Playing) return s.position;
  return s.position + (plat::TickCount() - s.startedAt);
}

// Where the strip shows the clip: strips loop, everything else stops at its length.
std::uint32_t ShownPosition(const MediaWindowState& s) {
  std::uint32_t duration = s.clip.DurationMs();
  std::uint32_t at = Position(s);
  // A 3000 ms strip at 7200 reads 1200. A 5000 ms video at 7200 reads 5000. A strip of zero length
  // falls through to min and reads 0.
  if (s.clip.Kind() == ClipKind::Strip && duration) return at % duration;
  return std::min(at, duration);
}

plat::Rect PictureArea(plat::Window window) {
  // The picture is the client area above the bar. A window shorter than the bar gets a picture
  // area whose top equals its bottom.
  plat::Rect client = plat::ClientRect(window);
  return {client.left, client.top, client.right,
          std::max(client.top, client.bottom - kMediaBarHeight)};
}

// Repaints only the bar, for changes that leave the picture as it is.
void InvalidateBar(plat::Window window) {
  plat::Rect bar = MediaBarOf(plat::ClientRect(window)).bar;
  plat::Invalidate(window, &bar, false);
}

// Shows frame `index` when it differs from the one on show; a damaged frame keeps the old one.
void ShowFrame(plat::Window window, MediaWindowState& s, int index) {
  // Sounds and unplayable clips have no frames, so a call for them does nothing.
  if (s.clip.Kind() != ClipKind::Video && s.clip.Kind() != ClipKind::Strip) return;
  // An unchanged index decodes and repaints nothing, so repeated ticks or drag moves on one frame
  // cost nothing.
  if (index == s.shownFrame) return;
  s.clip.DecodeFrame(index, s.frame);
  // shownFrame is set even when decoding fails. A damaged frame is therefore not decoded again on
  // the next tick, and the old picture stays.
  s.shownFrame = index;
  plat::Rect area = PictureArea(window);
  plat::Invalidate(window, &area, false);
}

std::uint32_t TickPeriod(const MediaWindowState& s) {
  // At least 1 ms, so a clip that reports a frame time of zero still gets a timer period.
  return s.clip.Kind() == ClipKind::Sound ? kSoundTickMs
                                          : std::max<std::uint32_t>(1, s.clip.FrameMs());
}

void Play(plat::Window window, MediaWindowState& s) {
  // Calling Play while already playing would reset startedAt and drop the elapsed time, so it
  // returns. Unplayable clips never start.
  if (!s.clip.Playable() || s.state == MediaState::Playing) return;
  // A video or sound at or past its end starts again from 0. Strips are left as they are, because
  // ShownPosition wraps them.
  if (s.clip.Kind() != ClipKind::Strip && s.position >= s.clip.DurationMs()) s.position = 0;
  s.state = MediaState::Playing;
  s.startedAt = plat::TickCount();
  // The device starts only when the position lies inside the sound. A video whose track is shorter
  // plays its remaining frames silently.
  if (s.sound && s.position < s.sound->Length()) {
    s.sound->Seek(s.position);
    s.sound->Play(window);
  }
  plat::StartTimer(window, kClockTimer, TickPeriod(s));
  // The whole window is repainted because the play cell turns into pause.
  plat::Invalidate(window, nullptr, false);
}

void Pause(plat::Window window, MediaWindowState& s) {
  if (s.state != MediaState::Playing) return;
  // The position is frozen at what is shown, so a looped strip keeps its offset within the loop:
  // 7200 on a 3000 ms strip keeps 1200.
  s.position = ShownPosition(s);
  s.state = MediaState::Paused;
  // A tick already on its way finds the state no longer Playing, and OnClock stops the timer
  // itself.
  plat::StopTimer(window, kClockTimer);
  if (s.sound && s.sound->IsPlaying()) s.sound->Stop();
  InvalidateBar(window);
}

// Stopped at the start: the stop button, message 32904 and the end of the clip.
void Rewind(plat::Window window, MediaWindowState& s) {
  plat::StopTimer(window, kClockTimer);
  if (s.sound) {
    if (s.sound->IsPlaying()) s.sound->Stop();
    // The device is put back at its start as well as stopped, so it matches position 0.
    s.sound->SeekStart();
  }
  s.state = MediaState::Stopped;
  s.position = 0;
  // Frame 0 is shown again for video and strips. ShowFrame ignores the call for other kinds.
  ShowFrame(window, s, 0);
  // The whole window is repainted so the waveform loses its played part and the first cell shows
  // play again.
  plat::Invalidate(window, nullptr, false);
}

void SeekTo(plat::Window window, MediaWindowState& s, std::uint32_t ms) {
  // Clamped to the clip's length, so a track time past the end, or a clip of zero length, never
  // leaves position beyond the duration. The state is left alone; the track press pauses first, so
  // Position returns this value.
  s.position = std::min(ms, s.clip.DurationMs());
  if (s.sound) s.sound->Seek(s.position);
  // The frame is taken from the clamped position, not from the requested one.
  ShowFrame(window, s, s.clip.FrameAt(s.position));
  InvalidateBar(window);
}

void OnClock(plat::Window window, MediaWindowState& s) {
  // A tick arriving after Pause or Rewind stops the timer instead of moving anything on.
  if (s.state != MediaState::Playing) {
    plat::StopTimer(window, kClockTimer);
    return;
  }
  std::uint32_t at = Position(s);
  // A sound ends with the device's own report; a video when its last frame has had its time
  // and its track has ended too.
  if (s.clip.Kind() != ClipKind::Strip && at >= s.clip.DurationMs() &&
      !(s.sound && s.sound->IsPlaying())) {
    // The end of a video or sound: stopped at 0 with frame 0 on show. Strips never come here and
    // keep looping.
    Rewind(window, s);
    return;
  }
  // The frame follows the shown time, so a strip steps through its frames again after each wrap.
  ShowFrame(window, s, s.clip.FrameAt(ShownPosition(s)));
  if (s.clip.Kind() == ClipKind::Sound) {
    // ShowFrame has already invalidated the picture when the frame changed, so other kinds need
    // only the bar.
    plat::Invalidate(window, nullptr, false);  // the waveform shows what has been heard
  } else {
    InvalidateBar(window);
  }
}

// ---- drawing ----

void FillTriangle(plat::Canvas& canvas, const plat::Rect& box, plat::Colour colour) {
  // Draws a right-pointing triangle column by column. Each column's half-height falls linearly
  // from height/2 to 0: with width 10 and height 12, column 0 gets 10*12/20 = 6 and column 5 gets
  // 3.
  int height = box.Height();
  for (int x = 0; x < box.Width(); ++x) {
    // max(width, 1) keeps the divisor non-zero. With a width of zero the loop does not run anyway.
    int half = (box.Width() - x) * height / (2 * std::max(box.Width(), 1));
    int middle = box.top + height / 2;
    canvas.FillRect({box.left + x, middle - half, box.left + x + 1, middle + half + 1},
                    plat::Brush::Solid(colour));
  }
}

// A 24 x 24 cell of the skin, or the plain shape when the skin is missing.
void DrawCell(plat::Canvas& canvas, const Bitmap& bar, int cell, const plat::Rect& at,
              bool enabled) {
  // The skin is used only when it holds every cell side by side. A wider skin is accepted.
  if (!bar.IsEmpty() && bar.Width() >= bar_cell::kCount * kMediaBarHeight) {
    // A disabled button is the skin's bare background with the plain shape greyed on it.
    int from = enabled ? cell : bar_cell::kBackground;
    // Copies the cell from x = from * kMediaBarHeight on the skin's top row.
    bar.Blit(canvas, at.left, at.top, at.Width(), at.Height(), from * kMediaBarHeight, 0);
    // An enabled cell is complete from the skin. A disabled one falls through so the grey plain
    // shape is drawn over the bare background.
    if (enabled) return;
  }
  plat::Colour colour = enabled ? kSymbolColour : kDisabledColour;
  // Inset 7 at the sides and 6 at the top and bottom. A 24 by 24 cell leaves a 10 by 12 box.
  plat::Rect inner{at.left + 7, at.top + 6, at.right - 7, at.bottom - 6};
  switch (cell) {
    case bar_cell::kPlay:
      FillTriangle(canvas, {inner.left + 1, inner.top, inner.right + 1, inner.bottom}, colour);
      break;
    case bar_cell::kPause:
      // Two 4-pixel bars against the box's left and right edges.
      canvas.FillRect({inner.left, inner.top, inner.left + 4, inner.bottom},
                      plat::Brush::Solid(colour));
      canvas.FillRect({inner.right - 4, inner.top, inner.right, inner.bottom},
                      plat::Brush::Solid(colour));
      break;
    case bar_cell::kStop:
      canvas.FillRect({inner.left, inner.top + 1, inner.right, inner.bottom - 1},
                      plat::Brush::Solid(colour));
      break;
    // The background and thumb cells have no plain shape, so nothing is drawn.
    default:
      break;
  }
}

int ThumbLeft(const MediaBarLayout& layout, std::uint32_t at, std::uint32_t duration) {
  // room is the span the thumb's left edge may cover, so the whole thumb stays inside the track.
  int room = std::max(0, layout.track.Width() - kThumbWidth);
  // A zero duration puts the thumb at the start and avoids dividing by zero.
  if (duration == 0) return layout.track.left;
  // Computed in 64 bits so the product cannot overflow. Example: a track 209 wide gives room 200,
  // and 30000 of 60000 ms puts the thumb at left + 100.
  return layout.track.left +
         static_cast<int>(std::uint64_t{std::min(at, duration)} * room / duration);
}

void DrawBar(plat::Canvas& canvas, plat::Window window, const MediaWindowState& s) {
  MediaBarLayout layout = MediaBarOf(plat::ClientRect(window));
  bool skin = !s.bar.IsEmpty() && s.bar.Width() >= bar_cell::kCount * kMediaBarHeight;
  if (skin) {
    // Tiles the background cell across the whole bar.
    s.bar.Tile(canvas, layout.bar.left, layout.bar.top, layout.bar.Width(), layout.bar.Height(),
               bar_cell::kBackground * kMediaBarHeight, 0, kMediaBarHeight, kMediaBarHeight);
  } else {
    canvas.FillRect(layout.bar, plat::Brush::Solid(kBarColour));
    canvas.FillRect({layout.bar.left, layout.bar.top, layout.bar.right, layout.bar.top + 1},
                    plat::Brush::Solid(kBarEdge));
  }
  bool playable = s.clip.Playable();
  // The first button shows pause while playing and play otherwise. Both buttons are greyed when
  // the clip cannot play.
  DrawCell(canvas, s.bar, s.state == MediaState::Playing ? bar_cell::kPause : bar_cell::kPlay,
           layout.play, playable);
  DrawCell(canvas, s.bar, bar_cell::kStop, layout.stop, playable);

  std::uint32_t duration = s.clip.DurationMs();
  std::uint32_t at = ShownPosition(s);
  int middle = layout.track.top + layout.track.Height() / 2;
  canvas.FillRect({layout.track.left, middle - 2, layout.track.right, middle + 2},
                  plat::Brush::Solid(playable ? kGrooveColour : kDisabledColour));
  if (playable) {
    int thumb = ThumbLeft(layout, at, duration);
    // The played part runs from the track's left edge to the thumb's left edge.
    canvas.FillRect({layout.track.left, middle - 1, thumb, middle + 1},
                    plat::Brush::Solid(kPlayedColour));
    plat::Rect thumbRect{thumb, layout.track.top + 3, thumb + kThumbWidth, layout.track.bottom - 3};
    if (skin) {
      // The skin's thumb cell is copied over the full bar height, from the thumb's left edge,
      // rather than into the inset rectangle.
      s.bar.Blit(canvas, thumbRect.left, layout.bar.top, kThumbWidth, kMediaBarHeight,
                 bar_cell::kThumb * kMediaBarHeight, 0);
    } else {
      canvas.FillRect(thumbRect, plat::Brush::Solid(kThumbColour));
      canvas.FrameRect(thumbRect, plat::Brush::Solid(kGrooveColour));
    }
  }
  canvas.SelectFont(UiFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SetTextColour(playable ? kSymbolColour : kDisabledColour);
  plat::Rect time = layout.time;
  // Uses the shown position, so a strip's time text loops along with it.
  canvas.DrawText(MediaTimeText(at, duration), time,
                  tf::kRight | tf::kVerticalCentre | tf::kSingleLine | tf::kNoPrefix);
}

// The frame scaled to fit the area, its aspect kept, centred on the screen colour.
void DrawFrame(plat::Canvas& canvas, const plat::Rect& area, const Dib& frame) {
  // The screen colour fills the whole area first, so the bands beside a fitted frame keep it.
  canvas.FillRect(area, plat::Brush::Solid(kScreenColour));
  if (frame.IsEmpty() || area.Width() <= 0 || area.Height() <= 0) return;
  std::int64_t w = frame.Width();
  std::int64_t h = frame.Height();
  if (w <= 0 || h <= 0) return;
  std::int64_t fitW = area.Width();
  // Fits to the width, then to the height if that is too tall. A 320x240 frame in a 400x200 area
  // gives 400x300, then 266x200, placed 67 pixels in from the left.
  std::int64_t fitH = fitW * h / w;
  if (fitH > area.Height()) {
    fitH = area.Height();
    fitW = fitH * w / h;
  }
  // At least one pixel each way, so a very thin frame still gets a target rectangle.
  fitW = std::max<std::int64_t>(fitW, 1);
  fitH = std::max<std::int64_t>(fitH, 1);
  int left = area.left + static_cast<int>((area.Width() - fitW) / 2);
  int top = area.top + static_cast<int>((area.Height() - fitH) / 2);
  plat::Rect target{left, top, left + static_cast<int>(fitW), top + static_cast<int>(fitH)};
  // A frame that fits exactly is drawn unscaled. Any other size is stretched.
  if (fitW == w && fitH == h) {
    frame.Draw(canvas, target.left, target.top, 0, 0, 0, 0);
  } else {
    frame.DrawStretched(canvas, target);
  }
}

void DrawWaveform(plat::Canvas& canvas, const plat::Rect& area, const MediaWindowState& s) {
  canvas.FillRect(area, plat::Brush::Solid(kScreenColour));
  // One column per pixel, with a 4-pixel margin on each side.
  int columns = std::max(0, area.Width() - 8);
  // Too small to draw: only the background is shown.
  if (columns <= 0 || area.Height() < 6) return;
  std::vector<int> peaks = s.clip.Peaks(columns);
  std::uint32_t duration = s.clip.DurationMs();
  // The columns before played get kWavePlayed. 1500 of 6000 ms over 200 columns marks 50 of them.
  int played =
      duration ? static_cast<int>(std::uint64_t{ShownPosition(s)} * columns / duration) : 0;
  int middle = area.top + area.Height() / 2;
  // half leaves 4 pixels at the top and bottom.
  int half = (area.Height() - 8) / 2;
  canvas.FillRect({area.left + 4, middle, area.right - 4, middle + 1},
                  plat::Brush::Solid(kGrooveColour));
  for (int c = 0; c < columns; ++c) {
    // A peak of 1000 reaches half. Every column is at least 1 pixel, so silent parts still show a
    // mark across the centre line.
    int extent = std::max(1, peaks[static_cast<std::size_t>(c)] * half / 1000);
    canvas.FillRect({area.left + 4 + c, middle - extent, area.left + 5 + c, middle + extent + 1},
                    plat::Brush::Solid(c < played ? kWavePlayed : kWaveColour));
  }
}

// What the area shows for a clip that does not play: the fact and the file's name.
void DrawStill(plat::Canvas& canvas, const plat::Rect& area, const MediaWindowState& s) {
  canvas.FillRect(area, plat::Brush::Solid(kStillColour));
  canvas.FrameRect(area, plat::Brush::Solid(kBarEdge));
  canvas.SelectFont(UiFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  // Two lines around the middle, each the font height plus 4: the title above the middle and the
  // file name below it.
  int line = canvas.GetFontMetrics().height + 4;
  int middle = area.top + area.Height() / 2;
  plat::Rect title{area.left + 6, middle - line, area.right - 6, middle};
  canvas.SetTextColour(kStillText);
  canvas.DrawText("Запись не воспроизводится"_cp, title,
                  tf::kCentre | tf::kBottom | tf::kSingleLine | tf::kNoPrefix);
  plat::Rect name{area.left + 6, middle + 2, area.right - 6, middle + line + 2};
  canvas.SetTextColour(kStillNote);
  canvas.DrawText(s.parameter.file, name, tf::kCentre | tf::kSingleLine | tf::kNoPrefix);
}

void Paint(plat::Window window, MediaWindowState& s) {
  // PaintScope opens the paint for this window. Everything is drawn through its canvas.
  plat::PaintScope paint(window);
  plat::Canvas& canvas = paint.GetCanvas();
  plat::Rect area = PictureArea(window);
  // The kind picks what the picture shows. The bar is always drawn under it.
  switch (s.clip.Kind()) {
    case ClipKind::Sound:
      DrawWaveform(canvas, area, s);
      break;
    case ClipKind::Video:
    case ClipKind::Strip:
      DrawFrame(canvas, area, s.frame);
      break;
    case ClipKind::Unplayable:
      DrawStill(canvas, area, s);
      break;
  }
  DrawBar(canvas, window, s);
}

// ---- input ----

Part PartAt(plat::Window window, plat::Point p) {
  // Tested in the order play, stop, track. The time text and the picture give None.
  MediaBarLayout layout = MediaBarOf(plat::ClientRect(window));
  if (layout.play.Contains(p)) return Part::Play;
  if (layout.stop.Contains(p)) return Part::Stop;
  if (layout.track.Contains(p)) return Part::Track;
  return Part::None;
}

std::uint32_t TrackTime(plat::Window window, const MediaWindowState& s, int x) {
  MediaBarLayout layout = MediaBarOf(plat::ClientRect(window));
  // The inverse of ThumbLeft, with x taken as the thumb's centre and clamped. With track.left at
  // 60 and a width of 209, x = 164 gives offset 100 of 200, half the duration.
  int room = std::max(1, layout.track.Width() - kThumbWidth);
  int offset = std::clamp(x - layout.track.left - kThumbWidth / 2, 0, room);
  return static_cast<std::uint32_t>(std::uint64_t{s.clip.DurationMs()} * offset / room);
}

xListItemWindowClass* FloatingItemWindow() {
  // Found by class name. The object comes from its slot, and dynamic_cast gives null when it is
  // another class.
  plat::Window window = plat::FindWindow("xListItemWindowClass");
  if (!window) return nullptr;
  auto* object = reinterpret_cast<DefaultWindowClass*>(plat::WindowSlot(window));
  return dynamic_cast<xListItemWindowClass*>(object);
}

// Play's hint depends on the state, so it has to be shown again after a click changes that state.
std::string_view HintFor(const MediaWindowState& s, Part part) {
  if (part == Part::Play) {
    return s.state == MediaState::Playing ? "Пауза"_cp : "Воспроизвести"_cp;
  }
  if (part == Part::Stop) return "Остановить"_cp;
  return {};
}

void Hover(plat::Window window, MediaWindowState& s, Part part) {
  // Unplayable clips and the track show no hint. Moving from a button onto the track hides that
  // button's hint.
  if (!s.clip.Playable()) part = Part::None;
  if (part == Part::Track) part = Part::None;
  if (part == s.hover) return;
  s.hover = part;
  xListItemWindowClass* floating = FloatingItemWindow();
  if (!floating) return;
  if (part == Part::None) {
    floating->HideItem();
  } else {
    floating->ShowTooltip(5, HintFor(s, part), window);
  }
}

void TogglePlay(plat::Window window, MediaWindowState& s) {
  if (s.state == MediaState::Playing) {
    Pause(window, s);
  } else {
    Play(window, s);
  }
}

plat::Answer MediaProcedure(plat::Window window, std::uint32_t message, plat::FirstParam first,
                            plat::SecondParam second) {
  // The slot is null before MakeMediaWindow fills it and after the destroy message clears it, so
  // messages in those times get the default handling.
  MediaWindowState* s = reinterpret_cast<MediaWindowState*>(plat::WindowSlot(window));
  if (!s) return plat::DefaultProcedure(window, message, first, second);
  switch (message) {
    case plat::msg::kPaint:
      Paint(window, *s);
      return 0;
    case plat::msg::kEraseBackground:
      // Claims the background as erased. PictureArea and the bar together cover the client area
      // that Paint fills.
      return 1;
    case plat::msg::kTimer:
      if (first == kClockTimer) OnClock(window, *s);
      return 0;
    case plat::msg::kSoundDone:
      // Only a successful report from this window's own device counts, and only while playing. A
      // report arriving after Pause or Rewind is ignored.
      if (s->sound && second == s->sound->Id() && first == plat::sound_outcome::kSuccessful &&
          s->state == MediaState::Playing) {
        // A video goes on to its last frame when its track is shorter.
        if (s->clip.Kind() == ClipKind::Sound || Position(*s) >= s->clip.DurationMs()) {
          Rewind(window, *s);
        }
      }
      return 0;
    case plat::msg::kLeftDown: {
      // Focus comes first, so Space works afterwards even when the press lands nowhere useful.
      plat::SetFocus(window);
      if (!s->clip.Playable()) return 0;
      plat::Point p = plat::PointOf(second);
      Part part = PartAt(window, p);
      if (part == Part::Play) TogglePlay(window, *s);
      if (part == Part::Stop) Rewind(window, *s);
      if (part == Part::Track) {
        // The press records whether the clip was playing and freezes it, then captures the pointer
        // so moves and the release arrive even outside the window.
        s->resumeAfterDrag = s->state == MediaState::Playing;
        Pause(window, *s);
        // A stopped clip becomes Paused, so once the seek moves it off its start it no longer
        // counts as stopped.
        if (s->state == MediaState::Stopped) s->state = MediaState::Paused;
        s->dragging = true;
        plat::SetCapture(window);
        SeekTo(window, *s, TrackTime(window, *s, p.x));
      }
      if (part == Part::Play) {
        // The hint follows the button's new meaning.
        s->hover = Part::None;
        Hover(window, *s, part);
      }
      return 0;
    }
    case plat::msg::kMouseMove: {
      plat::Point p = plat::PointOf(second);
      if (s->dragging) {
        // While dragging, every move seeks and hints wait.
        SeekTo(window, *s, TrackTime(window, *s, p.x));
      } else {
        Hover(window, *s, PartAt(window, p));
      }
      return 0;
    }
    case plat::msg::kLeftUp:
      if (s->dragging) {
        s->dragging = false;
        // dragging is cleared before the capture is released, so if the capture-changed path runs
        // it does nothing and the clip does not resume twice.
        if (plat::CaptureWindow() == window) plat::ReleaseCapture();
        if (s->resumeAfterDrag) Play(window, *s);
      }
      return 0;
    case plat::msg::kCaptureChanged:
      // Another window took the pointer mid-drag: the drag ends where it is and a clip that
      // was playing plays on, as after a release.
      if (s->dragging) {
        s->dragging = false;
        if (s->resumeAfterDrag) Play(window, *s);
      }
      return 0;
    case plat::msg::kKeyDown:
      // Only Space on a playable clip is handled. Other keys go to the default handling.
      if (first == plat::key::kSpace && s->clip.Playable()) {
        TogglePlay(window, *s);
        return 0;
      }
      break;
    case media_message::kStop:
      // A stop during a drag stays a stop when the capture goes.
      s->dragging = false;
      s->resumeAfterDrag = false;
      // Rewinding comes before releasing the capture, and resume is already cleared, so the
      // capture loss cannot restart playback.
      Rewind(window, *s);
      if (plat::CaptureWindow() == window) plat::ReleaseCapture();
      return 1;
    case media_message::kRewindPlay:
      // Always starts from 0, whatever the state was.
      Rewind(window, *s);
      Play(window, *s);
      return 1;
    case media_message::kRepaint:
      plat::Invalidate(window, nullptr, false);
      return 1;
    case media_message::kOwnsWindow:
      // Answers 1 only when the second parameter equals this window's WindowParam value.
      return second == plat::WindowParam(window) ? 1 : 0;
    case plat::msg::kDestroy:
      // The timer and this window's hint are dropped before the state is deleted.
      plat::StopTimer(window, kClockTimer);
      if (s->hover != Part::None) {
        if (xListItemWindowClass* floating = FloatingItemWindow()) floating->HideItem();
      }
      // The slot is cleared before the delete, so any later message finds null.
      plat::SetWindowSlot(window, 0);
      delete s;  // closes the wave device: silence at once
      return 0;
    default:
      break;
  }
  return plat::DefaultProcedure(window, message, first, second);
}

}  // namespace

MediaBarLayout MediaBarOf(const plat::Rect& client) {
  MediaBarLayout layout;
  // The bar takes the bottom kMediaBarHeight pixels, or the whole client area when that is
  // shorter.
  int top = std::max(client.top, client.bottom - kMediaBarHeight);
  layout.bar = {client.left, top, client.right, client.bottom};
  layout.play = {client.left, top, client.left + kMediaBarHeight, client.bottom};
  layout.stop = {layout.play.right, top, layout.play.right + kMediaBarHeight, client.bottom};
  // Room for the widest time of a clip under ten minutes, in the strip's font.
  static const int timeWidth = [] {
    plat::Canvas measure;
    measure.SelectFont(UiFont());
    return measure.TextExtent("0:00 / 0:00").width + kTimeMargin;
  }();
  // The time text never starts left of the stop button, and it ends 4 pixels in from the right.
  int timeLeft = std::max(layout.stop.right, client.right - timeWidth);
  layout.time = {timeLeft, top, client.right - 4, client.bottom};
  // The track lies between stop and time with its margins. Its right edge is never left of its
  // left edge, so its width is never negative.
  layout.track = {layout.stop.right + kTrackMargin, top,
                  std::max(layout.stop.right + kTrackMargin, timeLeft - kTrackMargin),
                  client.bottom};
  return layout;
}

std::string MediaTimeText(std::uint32_t positionMs, std::uint32_t durationMs) {
  // A length under a second reads as one, so a short loop never shows "0:00".
  auto clock = [](std::uint32_t ms, bool length) {
    // A position is rounded down, but a non-zero length under a second reads as 1. So 65400 ms
    // gives "1:05" and a 400 ms length gives "0:01".
    std::uint32_t seconds = length && ms > 0 && ms < 1000 ? 1 : ms / 1000;
    char text[24];
    // Minutes have no upper limit. Seconds always take two digits.
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return std::string(text);
  };
  return clock(positionMs, false) + " / " + clock(durationMs, true);
}

std::optional<MediaWindowFacts> MediaWindowFactsOf(plat::Window window) {
  // No facts for anything that is not a live media window.
  const MediaWindowState* s = StateOf(window);
  if (!s) return std::nullopt;
  MediaWindowFacts facts;
  facts.kind = s->clip.Kind();
  facts.state = s->state;
  // The shown position, so a strip's reported position loops.
  facts.positionMs = ShownPosition(*s);
  facts.durationMs = s->clip.DurationMs();
  facts.frame = s->shownFrame;
  facts.file = s->parameter.file;
  facts.problem = s->clip.Problem();
  return facts;
}

plat::Window MakeMediaWindow(plat::Window parent, std::string_view parameter,
                             const plat::Rect& frame) {
  plat::WindowClassInfo info;
  info.name = kMediaWindowClassName;
  info.procedure = &MediaProcedure;
  info.cursor = plat::CursorShape::Arrow;
  plat::RegisterWindowClass(info);

  auto state = std::make_unique<MediaWindowState>();
  state->parameter = ParseMediaParameter(parameter);
  // An empty file name gives a refused clip, and nothing is opened.
  state->clip = state->parameter.file.empty()
                    ? MediaClip::Refused("no file named")
                    : OpenMediaClip(OnDisk(state->parameter.file), state->parameter.delayMs);
  // Only clips with wave data get a device. It is given the file name and a copy of the bytes.
  if (!state->clip.Wave().empty()) {
    std::span<const std::uint8_t> wave = state->clip.Wave();
    state->sound = plat::WaveDevice::OpenImage(state->parameter.file,
                                               std::vector<std::uint8_t>(wave.begin(), wave.end()));
  }
  // If the skin stays empty or too narrow, plain shapes are drawn instead.
  state->bar.Load(kMediaBarResource);

  plat::WindowCreateInfo create;
  create.className = kMediaWindowClassName;
  create.style =
      plat::window_style::kChild | plat::window_style::kClipSiblings | plat::window_style::kVisible;
  create.frame = frame;
  create.parent = parent;
  plat::Window window = plat::CreateWindow(create);
  // When creation fails the null window is returned and the unique_ptr frees the state.
  if (!window) return window;
  // From here the window owns the state, and its destroy message deletes it.
  MediaWindowState* s = state.release();
  plat::SetWindowSlot(window, reinterpret_cast<std::uintptr_t>(s));
  // Video and strips decode frame 0 at once so the first paint has a picture. The -1 keeps the
  // index check from skipping it.
  if (s->clip.Kind() == ClipKind::Video || s->clip.Kind() == ClipKind::Strip) {
    s->shownFrame = -1;
    ShowFrame(window, *s, 0);
  }
  return window;
}

}  // namespace lexo
