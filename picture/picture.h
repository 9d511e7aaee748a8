#pragma once

#include "model/formats.h"
#include "state/state.h"

#include <QImage>
#include <string>

// The window's panes as files: "all" sets the three panes on the grey client area with its
// frames; "splane", "magnitude" or "time" gives one pane alone, "phase" the phase plot at
// kPhasePictureSize.
inline const QSize kPhasePictureSize(640, 400);
QImage PanesImage(const TZentrixState& state, const std::string& pane = "all");
// Each pixel as a scale x scale block.
QImage Enlarged(const QImage& image, int scale);
// "" when the image cannot be encoded.
std::string PngBytes(const QImage& image);
// The client area as drawing operations: lines, text and the glyphs' pixels as rectangles.
std::string PanesSvg(const TZentrixState& state);
// The panes in one of the picture forms: PNG, PNG with each pixel as a 2x2 block, or SVG; ""
// when the image cannot be encoded.
std::string PanesBytes(const TZentrixState& state, TExportFormat format);
