#pragma once
// The smear of the camera's motion in a frame, found from the frame itself, and its undoing.

#include <opencv2/core.hpp>

namespace fa::tracker {

// A straight smear of the whole frame, as a camera moving during the exposure leaves it.
struct MotionBlur {
  double length_px = 0;
  double angle_deg = 0;  // of the smear's direction, in [0, 180), x towards y
};

// The smear a frame most likely shows. Along a smear of length L, each edge appears twice,
// L apart, with opposite slopes, so the image's derivative in that direction correlates
// negatively with itself shifted by about L. The page's own edges and strokes do so in every
// direction alike, so the dip is measured against the mean over all directions, and against
// the lags either side of it; lines of text at a regular pitch dip too, but rise again
// farther on. A frame too small to measure, or flat, gets length 0; a sharp frame gets an
// arbitrary smear, and the print's own regular patterns can still mislead the estimate
// (within 20° and 2 pixels is close enough to undo a smear).
MotionBlur estimate_motion_blur(const cv::Mat& gray);

// The smear as a filter kernel: a line of `length_px` pixels at `angle_deg` through the centre
// of an odd-sized square, summing to 1.
cv::Mat smear_kernel(const MotionBlur& blur);

// The frame with the smear undone as far as its noise allows (a Wiener filter whose
// `noise_to_signal` keeps the frequencies the smear all but erased from being amplified).
cv::Mat remove_motion_blur(const cv::Mat& gray, const MotionBlur& blur, double noise_to_signal);

}  // namespace fa::tracker
