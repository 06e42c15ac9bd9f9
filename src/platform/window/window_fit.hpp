#pragma once
// The window shows the whole screen image, scaled down (never up) to fit the desktop with
// the screen's aspect kept. Should the screen's aspect change later, the image is fitted
// inside the window with bars. Clicks in the window map back to screen pixels, whose
// origin is the bottom-left corner while the window's is the top-left.

namespace fa {

struct Size {
  int width = 0, height = 0;
};

// Where the screen image sits in the window, in window pixels from the top-left.
struct View {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ScreenPoint {
  float x = 0, y = 0;
};

// The window size for a screen of `screen` pixels on a desktop area of `room` pixels
// (no limit along a side of `room` that is 0).
Size fit_window(Size screen, Size room);
// The largest rectangle of the screen's aspect centred in the window.
View fit_view(Size screen, Size window);
// The screen point under the centre of window pixel (x, y); empty off the image.
bool window_to_screen(int x, int y, View view, Size screen, ScreenPoint& point);

}  // namespace fa
